#!/usr/bin/env python3
"""Writes a small lesson recording for the demo and the tests: a 440 Hz tone
(GSM 6.10 in its WAV49 form, made by sox) and a few board operations,
stamped in 100 ms ticks as the recorder stamps them.

Usage: make_demo_recording.py [go|ichs|cchs] [output]
  go    12 s, tests/fixtures/go/lesson_demo.sgd (the default game)
  ichs  3 s of chess, tests/fixtures/chess/lesson_demo.igd
  cchs  3 s of Chinese chess, tests/fixtures/chess/lesson_demo.cgd
  ichs-study  2 s of chess with a letter in a study,
        tests/fixtures/chess/lesson_study.igd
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

GSM_BYTES_PER_SECOND = 1625
MARKER = b"\x00\x04\xb5\x27"

# (time mark, record code, body): the initial board, then the lesson.
GO_MESSAGES = [
    (0, 100, [19, [], []]),
    (10, 103, [3, 3, 1]),
    (20, 103, [15, 15, 2]),
    (30, 103, [3, 15, 1]),
    (40, 104, [9, 9, "A"]),
    (50, 117, "The corners first, then the sides."),
    (60, 103, [15, 3, 2]),
]


def chess_messages(base, moves):
    """A chess lesson from the opening: INI (room mode 4, the opening played
    on), two moves at one mark, a text, a body of the wrong shape that the
    player skips, a third move, a mark and the marks cleared."""
    ini = [4, "", 0, [], [], [], [], []]
    return [
        (-1, base + 0, ini),
        (5, base + 14, moves[0]),
        (5, base + 14, moves[1]),
        (15, base + 18, "Centre first."),
        (18, base + 14, "not a move"),
        (20, base + 14, moves[2]),
        (22, base + 4, ["A", 3, 3]),
        (25, base + 15, 0),
    ]


def chess_study_messages(base):
    """A chess lesson from the opening: one move, a study begun, a letter in it."""
    ini = [4, "", 0, [], [], [], [], []]
    return [
        (-1, base + 0, ini),
        (5, base + 14, [4, 6, 4, 4, -1]),
        (10, base + 16, 0),
        (12, base + 4, ["B", 4, 3]),
    ]


# game: (type byte, seconds, messages, default file)
GAMES = {
    "go": (1, 12, GO_MESSAGES, ("go", "lesson_demo.sgd")),
    "ichs": (3, 3, chess_messages(2000, [[4, 6, 4, 4, -1], [4, 1, 4, 3, -1], [6, 7, 5, 5, -1]]),
             ("chess", "lesson_demo.igd")),
    "cchs": (2, 3, chess_messages(1000, [[1, 7, 4, 7], [1, 0, 2, 2], [1, 9, 2, 7]]),
             ("chess", "lesson_demo.cgd")),
    "ichs-study": (3, 2, chess_study_messages(2000), ("chess", "lesson_study.igd")),
}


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


def recording(game, sound, messages, seconds):
    image = bytes([game]) + struct.pack(">i", len(sound)) + sound + MARKER
    image += struct.pack(">i", seconds)
    for mark, code, body in messages:
        image += tlv.encode_message(mark, [code], body)
    return zlib.compress(image, 9)


def main():
    args = sys.argv[1:]
    name = args.pop(0) if args and args[0] in GAMES else "go"
    game, seconds, messages, where = GAMES[name]
    out = args[0] if args else os.path.join(HERE, "..", "tests", "fixtures", *where)
    with open(out, "wb") as f:
        f.write(recording(game, gsm_tone(seconds), messages, seconds))


if __name__ == "__main__":
    main()
