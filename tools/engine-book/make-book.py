#!/usr/bin/env python3
"""Lays the engine's opening book out as the 7-byte records the engine reads.

Input: the text tree (book.txt). Output: a C++ source with the byte array.
A record is the corner coordinate (a in the high nibble, b in the low one), the
signed value, the flags (weight in the low nibble; 0x10 swap, 0x20 colour, 0x40
and 0x80 finished for colour 1 and 2) and the 32-bit offset of its child list,
low byte first. A list ends with a 0 byte; every empty child list is one shared
0 byte. The root list comes first, then the lists it names, all inside the first
389 bytes (the top-level records); deeper lists start at 389.
"""
import sys

RECORD = 7
TOP_LEVEL_BYTES = 389
FLAG_WORDS = {"swap": 0x10, "colour": 0x20, "done1": 0x40, "done2": 0x80}


class BookError(Exception):
    pass


class List:
    def __init__(self, name):
        self.name = name
        self.records = []
        self.offset = None


class Record:
    def __init__(self, where, coordinate, value, flags):
        self.where = where
        self.coordinate = coordinate
        self.value = value
        self.flags = flags
        self.child = None       # a List
        self.child_name = None  # resolved after reading


def parse_record(text, where):
    words = text.split()
    link = None
    if "=>" in words:
        at = words.index("=>")
        if at != len(words) - 2:
            raise BookError(f"{where}: '=>' takes one list name")
        link = words[at + 1]
        words = words[:at]
    if len(words) < 3:
        raise BookError(f"{where}: a record needs a,b value wN")
    try:
        a, b = (int(part) for part in words[0].split(","))
        value = int(words[1])
    except ValueError:
        raise BookError(f"{where}: bad coordinate or value")
    if not (1 <= a <= 11 and 1 <= b <= 11):
        raise BookError(f"{where}: coordinates run from 1 to 11")
    if not (1 <= abs(value) <= 127):
        raise BookError(f"{where}: values run from 1 to 127 and their negatives")
    if not (words[2].startswith("w") and words[2][1:].isdigit() and 1 <= int(words[2][1:]) <= 4):
        raise BookError(f"{where}: the weight is w1 to w4")
    flags = int(words[2][1:])
    for word in words[3:]:
        if word not in FLAG_WORDS:
            raise BookError(f"{where}: unknown flag '{word}'")
        flags |= FLAG_WORDS[word]
    record = Record(where, (a << 4) | b, value, flags)
    record.child_name = link
    return record


def read_book(path):
    named = {}
    order = []
    current = None
    stack = []  # (indent, list)
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            where = f"{path}:{number}"
            stripped = line.split("#", 1)[0].rstrip()
            if not stripped.strip():
                continue
            indent = len(stripped) - len(stripped.lstrip(" "))
            body = stripped.strip()
            if indent == 0:
                if not body.endswith(":"):
                    raise BookError(f"{where}: a named list starts with 'name:'")
                current = List(body[:-1])
                if current.name in named:
                    raise BookError(f"{where}: list '{current.name}' named twice")
                named[current.name] = current
                order.append(current)
                stack = [(None, current)]
                continue
            if current is None:
                raise BookError(f"{where}: record outside a list")
            while len(stack) > 1 and indent < stack[-1][0]:
                stack.pop()
            if stack[-1][0] is None:
                stack[-1] = (indent, stack[-1][1])
            elif indent > stack[-1][0]:
                parent_list = stack[-1][1]
                if not parent_list.records:
                    raise BookError(f"{where}: indented below nothing")
                parent = parent_list.records[-1]
                if parent.child_name is not None or parent.child is not None:
                    raise BookError(f"{where}: a record has one continuation")
                parent.child = List(None)
                stack.append((indent, parent.child))
            elif indent != stack[-1][0]:
                raise BookError(f"{where}: indentation does not match a list")
            stack[-1][1].records.append(parse_record(body, where))
    if not order or order[0].name != "root":
        raise BookError("the book starts with the root list")
    return order[0], named


def resolve(root, named):
    seen = set()

    def walk(book_list, path):
        if id(book_list) in path:
            raise BookError(f"list '{book_list.name}' continues into itself")
        if id(book_list) in seen:
            return
        seen.add(id(book_list))
        for record in book_list.records:
            if record.child_name is not None:
                if record.child_name not in named:
                    raise BookError(f"{record.where}: no list '{record.child_name}'")
                record.child = named[record.child_name]
            if record.child is not None:
                walk(record.child, path | {id(book_list)})

    walk(root, set())


def list_bytes(book_list):
    return len(book_list.records) * RECORD + 1


def lay_out(root):
    """Offsets: root, its lists, padding to 389, the rest breadth first, then the
    shared empty list."""
    top = [root]
    for record in root.records:
        if record.child is not None and record.child not in top:
            top.append(record.child)
    at = 0
    placed = []
    for book_list in top:
        book_list.offset = at
        at += list_bytes(book_list)
        placed.append(book_list)
    if at > TOP_LEVEL_BYTES:
        raise BookError(f"the top-level lists take {at} bytes, more than {TOP_LEVEL_BYTES}")
    at = TOP_LEVEL_BYTES
    queue = list(top)
    while queue:
        book_list = queue.pop(0)
        for record in book_list.records:
            child = record.child
            if child is not None and child.records and child.offset is None:
                child.offset = at
                at += list_bytes(child)
                placed.append(child)
                queue.append(child)
    empty = at
    return placed, empty, at + 1


def encode(placed, empty, size):
    data = bytearray(size)
    for book_list in placed:
        at = book_list.offset
        for record in book_list.records:
            child = record.child
            target = child.offset if child is not None and child.records else empty
            data[at] = record.coordinate
            data[at + 1] = record.value & 0xFF
            data[at + 2] = record.flags
            data[at + 3:at + 7] = target.to_bytes(4, "little")
            at += RECORD
        data[at] = 0
    return data


def write_source(data, path):
    lines = [
        "// Laid out by tools/engine-book/make-book.py from tools/engine-book/book.txt.",
        '#include "book/EngineBook.h"',
        "",
        "namespace engine {",
        "",
        f"extern const uint8_t kBookData[{len(data)}] = {{",
    ]
    for start in range(0, len(data), 16):
        row = ", ".join(f"0x{byte:02X}" for byte in data[start:start + 16])
        lines.append(f"    {row},")
    lines += ["};", f"extern const int kBookSize = {len(data)};", "", "} // namespace engine", ""]
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def main(argv):
    if len(argv) != 3:
        print("usage: make-book.py book.txt output.cpp", file=sys.stderr)
        return 2
    try:
        root, named = read_book(argv[1])
        resolve(root, named)
        placed, empty, size = lay_out(root)
        write_source(encode(placed, empty, size), argv[2])
    except (BookError, OSError) as error:
        print(f"make-book.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
