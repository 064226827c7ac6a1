#!/usr/bin/env python3
"""Builds the territory judgement corpus under tests/engine/corpus/.

Plays finished games of GNU Go against itself and writes hand-made positions,
then stores GNU Go's final status verdicts and per-point owner map of each
last position, so the tests never wait for GNU Go. Run by hand:

    tools/judge/make-corpus.py [--gnugo /usr/games/gnugo] [--out DIR]

Our own outputs on the corpus are frozen in the .golden files beside; after a
new corpus or an intended change of the engine's results, rewrite them with

    ZQ_UPDATE_GOLDEN=1 ctest --test-dir <build dir> -R JudgeCorpus.OutputsEqual
"""
import argparse
import os
import shutil
import subprocess
import sys

COLUMNS = "ABCDEFGHJKLMNOPQRSTUVWXYZ"
SGF_LETTERS = "abcdefghijklmnopqrstuvwxyz"

# (name, size, seed): GNU Go self-play at level 1, never resigning.
GAMES = [("game9-%d" % s, 9, s) for s in (1, 2, 3)] + \
        [("game13-%d" % s, 13, s) for s in (1, 2)] + \
        [("game19-%d" % s, 19, s) for s in (1, 2)]

# Hand-made 9x9 positions, rows from the top; X black, O white.
SPLIT = [
    "...XO....",
    "...XO....",
    "...XO....",
    "...XO....",
    "...XO....",
    "...XO....",
    "...XO....",
    "...XO....",
    "...XO....",
]
FIXTURES = {
    # Two closed territories split by touching walls.
    "fixed-closed": SPLIT,
    # A lone stone of the other colour in each large area.
    "fixed-lone-dead": [
        "...XO....",
        "...XO....",
        "...XO....",
        "...XO....",
        ".O.XO..X.",
        "...XO....",
        "...XO....",
        "...XO....",
        "...XO....",
    ],
    # A black group with two eyes in the corner of white's side.
    "fixed-two-eyes": [
        "...XO....",
        "...XO....",
        "...XO....",
        "...XO....",
        "...XOOOOO",
        "...XOXXXX",
        "...XOX.X.",
        "...XOXXXX",
        "...XOX.X.",
    ],
}


class Gtp:
    def __init__(self, program, options):
        self.proc = subprocess.Popen([program, "--mode", "gtp"] + options,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True)

    def ask(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        lines = []
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("gnugo ended at: " + command)
            if line.strip() == "" and lines:
                break
            if line.strip():
                lines.append(line.rstrip("\n"))
        text = "\n".join(lines)
        if not text.startswith("="):
            raise RuntimeError("%s: %s" % (command, text))
        return text[1:].strip()

    def close(self):
        self.ask("quit")
        self.proc.wait(10)


def vertex_point(vertex, size):
    """(x, y) with y counted from the top, or None for a pass."""
    v = vertex.strip().upper()
    if v in ("PASS", ""):
        return None
    return COLUMNS.index(v[0]), size - int(v[1:])


def sgf_point(p):
    return "" if p is None else SGF_LETTERS[p[0]] + SGF_LETTERS[p[1]]


def play_game(program, size, seed):
    gtp = Gtp(program, ["--level", "1", "--never-resign", "--seed", str(seed)])
    gtp.ask("boardsize %d" % size)
    gtp.ask("clear_board")
    gtp.ask("komi 6.5")
    moves, passes, colour = [], 0, "black"
    while passes < 2 and len(moves) < size * size * 3:
        p = vertex_point(gtp.ask("genmove " + colour), size)
        moves.append((colour, p))
        passes = passes + 1 if p is None else 0
        colour = "white" if colour == "black" else "black"
    gtp.close()
    nodes = "".join(";%s[%s]" % ("B" if c == "black" else "W", sgf_point(p)) for c, p in moves)
    return "(;GM[1]FF[4]SZ[%d]KM[6.5]PB[GNU Go]PW[GNU Go]%s)\n" % (size, nodes)


def fixture_sgf(rows):
    size = len(rows)
    black = "".join("[%s]" % sgf_point((x, y)) for y, r in enumerate(rows)
                    for x, c in enumerate(r) if c == "X")
    white = "".join("[%s]" % sgf_point((x, y)) for y, r in enumerate(rows)
                    for x, c in enumerate(r) if c == "O")
    return "(;GM[1]FF[4]SZ[%d]KM[0]AB%sAW%s)\n" % (size, black, white)


def verdicts(program, sgf_path, size):
    """GNU Go's status lists and owner map: 1 black, -1 white, 0 nobody."""
    gtp = Gtp(program, [])
    gtp.ask("loadsgf " + sgf_path)
    lists = {k: gtp.ask("final_status_list " + k).split()
             for k in ("alive", "dead", "seki", "black_territory", "white_territory")}
    stones = {}
    for colour, code in (("black", 1), ("white", -1)):
        for v in gtp.ask("list_stones " + colour).split():
            stones[vertex_point(v, size)] = code
    gtp.close()
    owners = [[0] * size for _ in range(size)]
    for kind, code in (("black_territory", 1), ("white_territory", -1)):
        for v in lists[kind]:
            x, y = vertex_point(v, size)
            owners[y][x] = code
    for v in lists["alive"]:
        x, y = vertex_point(v, size)
        owners[y][x] = stones[(x, y)]
    for v in lists["dead"]:
        x, y = vertex_point(v, size)
        owners[y][x] = -stones[(x, y)]
    out = ["# GNU Go final_status_list verdicts of the last position"]
    for kind in ("dead", "alive", "seki"):
        out.append(" ".join([kind] + sorted(lists[kind], key=lambda v: (v[0], int(v[1:])))))
    out.append("owners")
    out += [" ".join("%2d" % c for c in row) for row in owners]
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--gnugo", default=shutil.which("gnugo") or "/usr/games/gnugo")
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "tests", "engine",
                                                      "corpus"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    records = [(name, len(rows), fixture_sgf(rows)) for name, rows in FIXTURES.items()]
    for name, size, seed in GAMES:
        print("playing", name, file=sys.stderr)
        records.append((name, size, play_game(args.gnugo, size, seed)))
    for name, size, sgf in records:
        path = os.path.abspath(os.path.join(args.out, name + ".sgf"))
        with open(path, "w") as f:
            f.write(sgf)
        with open(os.path.join(args.out, name + ".gnugo"), "w") as f:
            f.write(verdicts(args.gnugo, path, size))


if __name__ == "__main__":
    main()
