#!/usr/bin/env python3
"""Builds the 19x19 game set of the territory benchmark under tests/engine/games19/.

Plays finished 19x19 games of GNU Go against itself (level 1, never resigning,
one seed a game, a few games at a time) and writes each record with GNU Go's
verdicts of its last position beside it, in the judge corpus's formats. Run by hand:

    tools/judge/make-games19.py [--gnugo /usr/games/gnugo] [--games 32] [--jobs 4]
"""
import argparse
import concurrent.futures
import importlib.util
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_corpus", os.path.join(HERE, "make-corpus.py"))
corpus = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(corpus)

FIRST_SEED = 101


def make_game(program, out, seed):
    name = "game19-s%d" % seed
    path = os.path.abspath(os.path.join(out, name + ".sgf"))
    with open(path, "w") as f:
        f.write(corpus.play_game(program, 19, seed))
    with open(os.path.join(out, name + ".gnugo"), "w") as f:
        f.write(corpus.verdicts(program, path, 19))
    return name


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--gnugo", default=shutil.which("gnugo") or "/usr/games/gnugo")
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "tests", "engine",
                                                      "games19"))
    parser.add_argument("--games", type=int, default=32)
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    seeds = range(FIRST_SEED, FIRST_SEED + args.games)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for name in pool.map(lambda s: make_game(args.gnugo, args.out, s), seeds):
            print("made", name, flush=True)


if __name__ == "__main__":
    main()
