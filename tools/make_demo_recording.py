#!/usr/bin/env python3
"""Writes a small Go lesson recording for the demo and the tests: twelve
seconds of a 440 Hz tone (GSM 6.10 in its WAV49 form, made by sox) and a few
board operations, stamped in 100 ms ticks as the recorder stamps them.

Usage: make_demo_recording.py [output.sgd]   (default tests/fixtures/go/lesson_demo.sgd)
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "peers"))
import tlv  # noqa: E402

SECONDS = 12
GSM_BYTES_PER_SECOND = 1625
MARKER = b"\x00\x04\xb5\x27"
GAME_GO = 1

# (time mark, record code, body): the initial board, then the lesson.
MESSAGES = [
    (0, 100, [19, [], []]),
    (10, 103, [3, 3, 1]),
    (20, 103, [15, 15, 2]),
    (30, 103, [3, 15, 1]),
    (40, 104, [9, 9, "A"]),
    (50, 117, "The corners first, then the sides."),
    (60, 103, [15, 3, 2]),
]


def gsm_tone(seconds):
    """The data chunk of a WAV49 file with the tone, whole seconds only."""
    with tempfile.TemporaryDirectory() as folder:
        wav = os.path.join(folder, "tone.wav")
        subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", "-e", "gsm-full-rate", wav,
                        "synth", str(seconds), "sine", "440", "vol", "0.5"], check=True)
        data = open(wav, "rb").read()
    at = 12
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        if kind == b"data":
            return data[at + 8:at + 8 + size][:seconds * GSM_BYTES_PER_SECOND]
        at += 8 + size + (size & 1)
    raise ValueError("sox wrote no data chunk")


def recording(sound, messages, seconds):
    image = bytes([GAME_GO]) + struct.pack(">i", len(sound)) + sound + MARKER
    image += struct.pack(">i", seconds)
    for mark, code, body in messages:
        image += tlv.encode_message(mark, [code], body)
    return zlib.compress(image, 9)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        HERE, "..", "tests", "fixtures", "go", "lesson_demo.sgd")
    with open(out, "wb") as f:
        f.write(recording(gsm_tone(SECONDS), MESSAGES, SECONDS))


if __name__ == "__main__":
    main()
