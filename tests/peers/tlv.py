#!/usr/bin/env python3
"""An encoder and decoder of the game server's wire format, written apart from
the client's so that the scripted servers check it rather than echo it.

Values map to Python as: bool <-> Boolean, int <-> Integer, str <-> String,
None <-> Null, list <-> Sequence. Raw(tag, content) keeps an item of another
tag. A message is [type, head_list, body, attachment]; a frame is a 4-byte
big-endian length followed by the encoded message.

As a command: `tlv.py encode` reads one JSON message a line and prints the
frame in hex; `tlv.py decode` reads hex frames and prints JSON lines.
"""

import json
import struct
import sys

BOOLEAN, INTEGER, STRING, NULL, SEQUENCE = 0x01, 0x02, 0x04, 0x05, 0x30


class Raw:
    def __init__(self, tag, content=b""):
        self.tag, self.content = tag, bytes(content)

    def __eq__(self, other):
        return isinstance(other, Raw) and (self.tag, self.content) == (other.tag, other.content)

    def __repr__(self):
        return "Raw(0x%02x, %r)" % (self.tag, self.content)


class DecodeError(ValueError):
    pass


def _tlv(tag, content):
    return struct.pack(">BI", tag, len(content)) + content


def encode_value(value):
    if isinstance(value, Raw):
        return _tlv(value.tag, value.content)
    if value is None:
        return _tlv(NULL, b"")
    if isinstance(value, bool):
        return _tlv(BOOLEAN, b"\x01" if value else b"\x00")
    if isinstance(value, int):
        return _tlv(INTEGER, struct.pack(">i", value))
    if isinstance(value, str):
        return _tlv(STRING, value.encode("utf-8"))
    if isinstance(value, (list, tuple)):
        return _tlv(SEQUENCE, b"".join(encode_value(v) for v in value))
    raise TypeError("cannot encode %r" % (value,))


def encode_message(msg_type, head, body, attachment=None):
    if not isinstance(head, (list, tuple)):
        head = [head]
    encoded = encode_value([msg_type, list(head), body, attachment])
    return struct.pack(">I", len(encoded)) + encoded


def decode_value(data, pos=0, end=None):
    """Decodes the value at pos; returns (value, position behind it)."""
    end = len(data) if end is None else end
    if end - pos < 5:
        raise DecodeError("header cut off at %d" % pos)
    tag, length = struct.unpack_from(">BI", data, pos)
    start, stop = pos + 5, pos + 5 + length
    if stop > end:
        raise DecodeError("content cut off at %d" % pos)
    content = bytes(data[start:stop])
    if tag == NULL:
        value = None
    elif tag == BOOLEAN:
        if not content:
            raise DecodeError("empty boolean")
        value = content[0] != 0
    elif tag == INTEGER:
        if len(content) < 4:
            raise DecodeError("short integer")
        value = struct.unpack(">i", content[:4])[0]
    elif tag == STRING:
        value = content.decode("utf-8", errors="replace")
    elif tag == SEQUENCE:
        value, at = [], start
        while at < stop:
            item, at = decode_value(data, at, stop)
            value.append(item)
    else:
        value = Raw(tag, content)
    return value, stop


def decode_message(frame):
    """Decodes one frame; returns (type, head_list, body, attachment)."""
    if len(frame) < 9:
        raise DecodeError("frame too short")
    (length,) = struct.unpack_from(">I", frame, 0)
    if length < 5 or length + 4 > len(frame):
        raise DecodeError("bad frame length")
    whole, _ = decode_value(frame, 4, 4 + length)
    if not isinstance(whole, list) or len(whole) < 4:
        raise DecodeError("not a message")
    return tuple(whole[:4])


def split_frames(buffer):
    """Cuts complete frames off a byte buffer; returns (frames, rest)."""
    frames = []
    while len(buffer) >= 4:
        (length,) = struct.unpack_from(">I", buffer, 0)
        if len(buffer) < length + 4:
            break
        frames.append(bytes(buffer[: length + 4]))
        buffer = buffer[length + 4 :]
    return frames, buffer


def to_json(value):
    if isinstance(value, Raw):
        return {"raw": value.tag, "hex": value.content.hex()}
    if isinstance(value, bool):
        return {"b": value}
    if isinstance(value, int):
        return {"i": value}
    if isinstance(value, str):
        return {"s": value}
    if value is None:
        return None
    return [to_json(v) for v in value]


def from_json(value):
    if value is None:
        return None
    if isinstance(value, list):
        return [from_json(v) for v in value]
    if "b" in value:
        return bool(value["b"])
    if "i" in value:
        return int(value["i"])
    if "s" in value:
        return str(value["s"])
    return Raw(int(value["raw"]), bytes.fromhex(value.get("hex", "")))


def main(argv):
    if len(argv) != 2 or argv[1] not in ("encode", "decode"):
        sys.stderr.write("usage: tlv.py encode|decode < lines\n")
        return 2
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        if argv[1] == "encode":
            msg = from_json(json.loads(line))
            print(encode_message(*msg).hex())
        else:
            try:
                print(json.dumps(to_json(list(decode_message(bytes.fromhex(line)))), ensure_ascii=False, separators=(",", ":")))
            except DecodeError as err:
                print(json.dumps({"error": str(err)}))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
