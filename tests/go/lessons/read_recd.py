#!/usr/bin/env python3
"""Reads a lesson record file on its own, with zlib and struct only, and prints
its game type, seconds, sound bytes and messages as one JSON object. Values
map as: int <-> Integer, str <-> String, None <-> Null, list <-> Sequence."""

import json
import struct
import sys
import zlib

MARKER = b"\x00\x04\xb5\x27"


def decode_value(data, at):
    tag, length = struct.unpack_from(">BI", data, at)
    content = data[at + 5:at + 5 + length]
    if len(content) != length:
        raise ValueError("value runs past its end")
    end = at + 5 + length
    if tag == 0x02:
        return struct.unpack(">i", content)[0], end
    if tag == 0x04:
        return content.decode("utf-8"), end
    if tag == 0x05:
        return None, end
    if tag == 0x01:
        return content != b"\x00", end
    if tag == 0x30:
        items, pos = [], 0
        while pos < length:
            item, pos = decode_value(content, pos)
            items.append(item)
        return items, end
    raise ValueError("unknown tag 0x%02x" % tag)


def read(path):
    image = zlib.decompress(open(path, "rb").read())
    game = image[0]
    (sound_len,) = struct.unpack_from(">i", image, 1)
    sound = image[5:5 + sound_len]
    if image[5 + sound_len:9 + sound_len] != MARKER:
        raise ValueError("no format marker")
    (seconds,) = struct.unpack_from(">i", image, 9 + sound_len)
    at, messages = 13 + sound_len, []
    while len(image) - at > 4:
        (n,) = struct.unpack_from(">i", image, at)
        value, _ = decode_value(image[at + 4:at + 4 + n], 0)
        messages.append(value)
        at += 4 + n
    return {"type": game, "seconds": seconds, "sound": sound.hex(), "messages": messages}


if __name__ == "__main__":
    print(json.dumps(read(sys.argv[1]), ensure_ascii=False))
