#!/usr/bin/env python3
"""Referee between zqgtp and GNU Go.

  play_gnugo.py game   ZQGTP GNUGO --engine-colour black|white [--size 9] [--seed 1]
                       [--move-cap 200]
  play_gnugo.py sweep  ZQGTP GNUGO CORPUS_DIR [--every 10]
  play_gnugo.py match  ZQGTP GNUGO [--games 40] [--size 9] [--jobs 2]

`game` plays one game: before each of our moves reaches GNU Go, GNU Go's
is_legal must accept it, and after every move both programs' list_stones must
agree for both colours. The game ends at two passes, a resignation or the move
cap; the record is kept as an SGF in a temporary folder and GNU Go's
final_score is printed.

`sweep` loads the prefix of every tenth move of each corpus game into both
programs and checks that GNU Go finds every suggested point (both colours) and
every generated move legal, and that a suggestion leaves the position as it was.

`match` plays a series of refereed games, the engine black in the even ones and
white in the odd ones, each with its own GNU Go seed and engine clock reading
(the engine's opening choice reads the clock), under Chinese rules with
komi 7.5, and prints how many the engine won by GNU Go's final_score. It
measures strength; nothing asserts one.
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

LEVEL = "4"
MOVE_CAP = 200
COLUMNS = "ABCDEFGHJKLMNOPQRSTUVWXYZ"


class GtpError(Exception):
    pass


class Gtp:
    def __init__(self, argv, name):
        self.name = name
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)

    def ask(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        lines = []
        while True:
            line = self.proc.stdout.readline()
            if line == "":
                raise GtpError("%s ended during %r" % (self.name, command))
            line = line.rstrip("\r\n")
            if line == "" and lines:
                break
            if line != "" or lines:
                lines.append(line)
        reply = "\n".join(lines)
        if reply.startswith("?"):
            raise GtpError("%s refused %r: %s" % (self.name, command, reply[1:].strip()))
        return reply[1:].strip()

    def close(self):
        try:
            self.ask("quit")
        except (GtpError, BrokenPipeError):
            pass
        self.proc.wait(timeout=30)


KOMI = "7.5"


def gnugo_argv(program, seed):
    return [program, "--mode", "gtp", "--level", "1", "--seed", str(seed), "--chinese-rules"]


def start_engine(program, size, clock_seconds=0):
    engine = Gtp([program], "zqgtp")
    engine.ask("boardsize %d" % size)
    engine.ask("zq_clock %d" % clock_seconds)
    engine.ask("zq_level " + LEVEL)
    return engine


def stones(program, colour):
    return sorted(program.ask("list_stones " + colour).split())


def compare_stones(engine, gnugo, context):
    for colour in ("black", "white"):
        ours, theirs = stones(engine, colour), stones(gnugo, colour)
        if ours != theirs:
            raise GtpError("%s: %s stones differ: zqgtp %s, gnugo %s"
                           % (context, colour, " ".join(ours), " ".join(theirs)))


def check_legal(gnugo, colour, vertex, context):
    if vertex.lower() in ("pass", "resign"):
        return
    if gnugo.ask("is_legal %s %s" % (colour, vertex)) != "1":
        raise GtpError("%s: gnugo finds %s %s illegal" % (context, colour, vertex))


def sgf_point(vertex, size):
    if vertex.lower() == "pass":
        return ""
    x = COLUMNS.index(vertex[0].upper())
    y = size - int(vertex[1:])
    return "abcdefghijklmnopqrs"[x] + "abcdefghijklmnopqrs"[y]


def referee(zqgtp, gnugo_program, size, seed, ours, move_cap=MOVE_CAP):
    # The engine's opening choice reads the clock; the seed sets it, so each game
    # of a series opens in its own way and every game can be replayed.
    engine = start_engine(zqgtp, size, (seed - 1) % 60)
    engine.ask("komi " + KOMI)
    gnugo = Gtp(gnugo_argv(gnugo_program, seed), "gnugo")
    gnugo.ask("boardsize %d" % size)
    gnugo.ask("clear_board")
    gnugo.ask("komi " + KOMI)
    colour, passes, moves, score = "black", 0, [], None
    try:
        while len(moves) < move_cap:
            context = "move %d" % (len(moves) + 1)
            if colour == ours:
                vertex = engine.ask("genmove " + colour)
                check_legal(gnugo, colour, vertex, context)
                if vertex.lower() == "resign":
                    score = ("W" if colour == "black" else "B") + "+R"
                    break
                gnugo.ask("play %s %s" % (colour, vertex))
            else:
                vertex = gnugo.ask("genmove " + colour)
                if vertex.lower() == "resign":
                    score = ("W" if colour == "black" else "B") + "+R"
                    break
                engine.ask("play %s %s" % (colour, vertex))
            moves.append((colour, vertex))
            compare_stones(engine, gnugo, context)
            passes = passes + 1 if vertex.lower() == "pass" else 0
            if passes == 2:
                break
            colour = "white" if colour == "black" else "black"
        if engine.ask("zq_check") != "agree":
            raise GtpError("engine board and judging board differ at the end")
        if score is None:
            score = gnugo.ask("final_score")
    finally:
        engine.close()
        gnugo.close()
    return moves, score


def play_game(args):
    ours = args.engine_colour
    moves, score = referee(args.zqgtp, args.gnugo, args.size, args.seed, ours, args.move_cap)
    folder = tempfile.mkdtemp(prefix="zq-gnugo-game-")
    record = os.path.join(folder, "game.sgf")
    body = "".join(";%s[%s]" % ("B" if c == "black" else "W", sgf_point(v, args.size)) for c, v in moves)
    with open(record, "w", encoding="utf-8") as out:
        out.write("(;GM[1]FF[4]SZ[%d]PB[%s]PW[%s]RE[%s]%s)\n"
                  % (args.size, "zqgtp" if ours == "black" else "gnugo",
                     "zqgtp" if ours == "white" else "gnugo", score, body))
    print("%d moves, gnugo final_score %s, record %s" % (len(moves), score, record))


def engine_won(score, ours):
    return score[:1].upper() == ("B" if ours == "black" else "W")


def match_game(zqgtp, gnugo_program, size, number):
    ours = "black" if number % 2 == 0 else "white"
    try:
        moves, score = referee(zqgtp, gnugo_program, size, number + 1, ours)
    except GtpError as error:
        return ours, None, str(error)
    return ours, engine_won(score, ours), "%d moves, %s" % (len(moves), score)


def match(args):
    won = {"black": [0, 0], "white": [0, 0]}
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        games = [pool.submit(match_game, args.zqgtp, args.gnugo, args.size, n) for n in range(args.games)]
        for number, game in enumerate(games):
            ours, result, text = game.result()
            print("game %d, engine %s: %s" % (number + 1, ours, text), flush=True)
            if result is None:
                failures.append(text)
                continue
            won[ours][0] += int(result)
            won[ours][1] += 1
    total = won["black"][0] + won["white"][0]
    played = won["black"][1] + won["white"][1]
    print("zqgtp won %d of %d games on %dx%d against GNU Go level 1 (black %d of %d, white %d of %d)"
          % (total, played, args.size, args.size, won["black"][0], won["black"][1],
             won["white"][0], won["white"][1]))
    if failures:
        raise GtpError("%d games failed: %s" % (len(failures), failures[0]))


def sgf_moves(text):
    size = int(re.search(r"SZ\[(\d+)\]", text).group(1))
    return size, re.findall(r";\s*([BW])\[([a-s]{0,2})\]", text)


def vertex_of(point, size):
    if point == "":
        return "pass"
    x, y = ord(point[0]) - ord("a"), ord(point[1]) - ord("a")
    if x >= size or y >= size:
        return "pass"
    return "%s%d" % (COLUMNS[x], size - y)


def territory_of(engine):
    return engine.ask("final_status_list dead"), engine.ask("zq_check")


def sweep_position(engine, gnugo, size, moves, count, sgf_path, context):
    engine.ask("clear_board")
    for colour, point in moves[:count]:
        engine.ask("play %s %s" % ("black" if colour == "B" else "white", vertex_of(point, size)))
    gnugo.ask("loadsgf %s %d" % (sgf_path, count + 1))
    to_move = "white" if moves[count - 1][0] == "B" else "black"
    before = (territory_of(engine), stones(engine, "black"), stones(engine, "white"))
    for colour in ("black", "white"):
        vertex = engine.ask("reg_genmove " + colour)
        check_legal(gnugo, colour, vertex, "%s suggestion" % context)
        after = (territory_of(engine), stones(engine, "black"), stones(engine, "white"))
        if after != before:
            raise GtpError("%s: the suggestion for %s changed the position" % (context, colour))
        if after[0][1] != "agree":
            raise GtpError("%s: boards differ after a suggestion: %s" % (context, after[0][1]))
    vertex = engine.ask("genmove " + to_move)
    check_legal(gnugo, to_move, vertex, "%s genmove" % context)
    engine.ask("undo")
    if engine.ask("zq_check") != "agree":
        raise GtpError("%s: boards differ after genmove and undo" % context)


def sweep(args):
    engine = start_engine(args.zqgtp, 19)
    gnugo = Gtp(gnugo_argv(args.gnugo, 1), "gnugo")
    checked = 0
    try:
        for name in sorted(os.listdir(args.corpus)):
            if not name.endswith(".sgf"):
                continue
            path = os.path.join(args.corpus, name)
            with open(path, encoding="utf-8") as f:
                size, moves = sgf_moves(f.read())
            if size > args.max_size:
                continue
            engine.ask("boardsize %d" % size)
            for count in range(args.every, len(moves) + 1, args.every):
                sweep_position(engine, gnugo, size, moves, count, path, "%s after %d" % (name, count))
                checked += 1
    finally:
        engine.close()
        gnugo.close()
    print("%d positions swept" % checked)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="mode", required=True)
    game = sub.add_parser("game")
    game.add_argument("zqgtp")
    game.add_argument("gnugo")
    game.add_argument("--engine-colour", choices=("black", "white"), required=True)
    game.add_argument("--size", type=int, default=9)
    game.add_argument("--seed", type=int, default=1)
    game.add_argument("--move-cap", type=int, default=MOVE_CAP)
    game.set_defaults(run=play_game)
    sw = sub.add_parser("sweep")
    sw.add_argument("zqgtp")
    sw.add_argument("gnugo")
    sw.add_argument("corpus")
    sw.add_argument("--every", type=int, default=10)
    sw.add_argument("--max-size", type=int, default=19, help="leave out larger boards")
    sw.set_defaults(run=sweep)
    mt = sub.add_parser("match")
    mt.add_argument("zqgtp")
    mt.add_argument("gnugo")
    mt.add_argument("--games", type=int, default=40)
    mt.add_argument("--size", type=int, default=9)
    mt.add_argument("--jobs", type=int, default=2, help="games played at once")
    mt.set_defaults(run=match)
    args = parser.parse_args()
    try:
        args.run(args)
    except GtpError as error:
        print("FAILED: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
