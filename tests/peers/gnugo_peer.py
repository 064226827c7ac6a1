#!/usr/bin/env python3
"""A scripted opponent: a user of the relaying game server (game_server.py in
relay mode) who plays Go with GNU Go over GTP at level 1.

It logs in with its id, accepts every Go invitation and the terms it is
offered, plays GNU Go's moves with its own clock, agrees to take-backs (two
GTP undo), asks to count once both sides have passed, agrees to count when
asked, marks its own stones that GNU Go holds dead, confirms, accepts the
room owner's result and resigns when GNU Go does. Draw offers are refused.

  gnugo_peer.py --port <tcp> [--id gnugo] [--gnugo <path>]

It prints one line "READY" once logged in, and "OVER <room>" at the end of
each game. Without gnugo it says so and ends with status 2.
"""

import argparse
import os
import shutil
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tlv  # noqa: E402

LETTERS = "ABCDEFGHJKLMNOPQRST"
BLACK, WHITE = 1, 2


def find_gnugo():
    """gnugo on PATH, else in Debian's games folder, which PATH may lack."""
    return shutil.which("gnugo") or shutil.which("gnugo", path="/usr/games")


class Gtp:
    def __init__(self, program):
        self.process = subprocess.Popen([program, "--mode", "gtp", "--level", "1"],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True)

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise EOFError("gnugo ended")
            if line.strip() == "" and lines:
                break
            if line.strip():
                lines.append(line.strip())
        answer = " ".join(lines)
        if not answer.startswith("="):
            raise ValueError("%s: %s" % (command, answer))
        return answer[1:].strip()

    def close(self):
        try:
            self.ask("quit")
        except (EOFError, ValueError, OSError):
            pass
        self.process.wait(5)


def vertex(size, x, y):
    if x < 0 or y < 0 or x >= size or y >= size:
        return "pass"
    return "%s%d" % (LETTERS[x], size - y)


def point(size, text):
    """Our point of a GTP vertex; None for a pass or anything else."""
    text = text.strip().upper()
    if len(text) < 2 or text[0] not in LETTERS[:size]:
        return None
    try:
        row = int(text[1:])
    except ValueError:
        return None
    return LETTERS.index(text[0]), size - row


class Game:
    """One game in one room, from GNU Go's side."""

    def __init__(self, peer, room, terms):
        self.peer = peer
        self.room = room
        times, rule = terms
        self.size = rule[2]
        self.base = times[0] * 60
        self.periods = times[2]
        self.colour = None
        self.turn = BLACK
        self.passes = 0
        self.counting = False
        self.asked_count = False
        self.started = time.monotonic()
        self.used = 0.0
        self.gtp = Gtp(peer.gnugo)
        self.gtp.ask("boardsize %d" % self.size)
        self.gtp.ask("clear_board")
        # Even games of either counting: GNU Go needs a komi to judge passes.
        self.gtp.ask("komi %s" % ("7.5" if rule[1] == 1 else "6.5"))

    def clock(self):
        return max(-1, int(self.base - self.used)), self.periods

    def start(self, black):
        self.colour = BLACK if black == self.peer.user else WHITE
        self.turn = BLACK
        if self.colour == BLACK:
            self.play_own()

    def other(self, colour):
        return WHITE if colour == BLACK else BLACK

    def play_own(self):
        began = time.monotonic()
        name = "black" if self.colour == BLACK else "white"
        answer = self.gtp.ask("genmove " + name).upper()
        self.used += time.monotonic() - began
        seconds, periods = self.clock()
        if answer == "RESIGN":
            self.peer.send(0, 706, self.room)
            self.end()
            return
        self.turn = self.other(self.colour)
        at = point(self.size, answer)
        if at is None:
            self.peer.send(0, 704, [self.room, seconds, periods])
            self.passes += 1
            if self.passes >= 2:
                self.asked_count = True
                self.peer.send(0, 801, self.room)
            return
        self.passes = 0
        self.peer.send(0, 701, [self.room, seconds, periods, [self.colour, at[0], at[1]]])

    def on_move(self, colour, x, y):
        if colour != self.other(self.colour) or self.turn != colour or self.counting:
            return
        name = "black" if colour == BLACK else "white"
        try:
            self.gtp.ask("play %s %s" % (name, vertex(self.size, x, y)))
        except ValueError:
            return
        self.passes = 0 if vertex(self.size, x, y) != "pass" else self.passes + 1
        self.turn = self.colour
        self.play_own()

    def on_pass(self):
        self.on_move(self.other(self.colour), -1, -1)

    def on_undo(self):
        # The other side asks on its turn: its last move and ours go back.
        agreed = True
        for _ in range(2):
            try:
                self.gtp.ask("undo")
            except ValueError:
                agreed = False
                break
        self.peer.send(1, 703, [self.room, agreed])
        self.passes = 0

    def on_count_request(self):
        self.peer.send(0, 802, [self.room, True])
        self.count()

    def on_count_answer(self, agreed):
        if agreed:
            self.count()
        else:
            self.asked_count = False

    def count(self):
        self.counting = True
        for text in self.gtp.ask("final_status_list dead").split():
            at = point(self.size, text)
            if at is None:
                continue
            colour = self.gtp.ask("color %s" % text).lower()
            if colour == ("black" if self.colour == BLACK else "white"):
                self.peer.send(0, 803, [self.room, [self.colour, at[0], at[1]]])
        self.peer.send(0, 804, self.room)

    def on_count_off(self):
        self.counting = False
        self.asked_count = False
        self.passes = 0

    def end(self):
        self.gtp.close()
        self.peer.games.pop(self.room, None)
        print("OVER %d" % self.room, flush=True)


class Peer:
    def __init__(self, port, user, gnugo):
        self.user = user
        self.gnugo = gnugo
        self.sock = socket.create_connection(("127.0.0.1", port))
        self.buffer = b""
        self.terms = {}
        self.games = {}

    def send(self, msg_type, head, body):
        self.sock.sendall(tlv.encode_message(msg_type, head, body))

    def messages(self):
        while True:
            data = self.sock.recv(65536)
            if not data:
                return
            self.buffer += data
            frames, self.buffer = tlv.split_frames(self.buffer)
            for frame in frames:
                msg_type, heads, body, _ = tlv.decode_message(frame)
                head = heads[0] if isinstance(heads, list) and heads else heads
                yield msg_type, head, body

    def run(self):
        self.send(0, 1, [self.user, "pw"])
        for msg_type, head, body in self.messages():
            if head == 1 and msg_type == 0:
                print("READY", flush=True)
            try:
                self.handle(msg_type, head, body)
            except (IndexError, TypeError, KeyError, ValueError) as err:
                print("dropped %d: %s" % (head, err), file=sys.stderr, flush=True)

    def game(self, body):
        room = body[0] if isinstance(body, list) else body
        return self.games.get(room)

    def handle(self, msg_type, head, body):
        if head == 4 and msg_type == 0:
            # A Go invitation: accepted.
            self.send(1, 4, [0, body])
        elif head == 602 and msg_type == 0:
            # The owner's terms: agreed as they are.
            room = body[0]
            self.terms[room] = (body[1], body[2])
            self.send(1, 602, [0, room])
        elif head == 606:
            room, black = body[0], body[1]
            if room in self.terms:
                self.games[room] = Game(self, room, self.terms.pop(room))
                self.games[room].start(black)
        elif head == 708:
            self.send(1, 709, [body, False])
        else:
            self.handle_game(head, body)

    def handle_game(self, head, body):
        game = self.game(body)
        if game is None:
            return
        if head == 701:
            stone = body[3]
            game.on_move(stone[0], stone[1], stone[2])
        elif head == 704:
            game.on_pass()
        elif head == 702:
            game.on_undo()
        elif head == 801:
            game.on_count_request()
        elif head == 802:
            game.on_count_answer(body[1] is True)
        elif head == 805:
            self.send(0, 806, game.room)
            game.end()
        elif head == 806:
            game.end()
        elif head == 807:
            game.on_count_off()
        elif head in (706, 712, 709):
            if head != 709 or body[1] is True:
                game.end()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--id", default="gnugo")
    parser.add_argument("--gnugo", default="")
    args = parser.parse_args()
    gnugo = args.gnugo or find_gnugo()
    if not gnugo:
        print("gnugo is not installed", file=sys.stderr, flush=True)
        sys.exit(2)
    try:
        Peer(args.port, args.id, gnugo).run()
    except (KeyboardInterrupt, ConnectionError):
        pass


if __name__ == "__main__":
    main()
