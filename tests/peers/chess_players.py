#!/usr/bin/env python3
"""Two chess players, lin and mori, over the relay of game_server.py, so that
a client under test can watch them: lin invites mori, the relay opens the
room, lin sets the terms (1 minute, 30 s a move, 10 s byo-yomi, one undo,
the colours left to the draw), mori accepts them, and lin starts naming himself the first mover, and each line read from standard input makes the side
to move send the next move of the list given. Prints "READY <room>" once the
first move went out. With "drop" after the moves, mori's connection goes once
every move is out, "AWAY <room>" is printed, and lin waits for the end of
standard input, so that the client under test may log in as mori and come
back into the game.

With "probe:<udp port>" mori probes the UDP port once and waits for his
channel's confirmation first. With "watcher" beside "drop" otto comes in to watch on the next line read
("IN <room>" is printed) and loses the connection on the line after it ("GONE <room>"). With "claim"
beside "drop" lin claims the game at once, as after the wait
for a disconnected player, and prints "CLAIMED <room>" once the server
answered. With "mori_first" the start names mori the first mover; with
"resign" lin resigns on the line read after the moves and waits for the
result, and with "review" beside it lin then reviews the game on the next
line and goes one move back ("REVIEW <room>"), and with "again" after them
the pair starts a new game in the room, mori moving first; with "undo" the side to move asks to take back on that line and the
other grants it on the next one.

    chess_players.py <tcp port> <offset: 0 Chinese chess, 10000 chess> <moves as json>
        [probe:<udp port>] [drop [claim] [watcher]] [mori_first] [resign [review] [again]] [undo]
"""

import json
import os
import socket
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tlv  # noqa: E402


class Player:
    def __init__(self, port, user):
        self.sock = socket.create_connection(("127.0.0.1", port))
        self.buffer = b""
        self.frames = []
        self.send(0, 1, [user, "pw"])
        # Logged in before anyone asks for him.
        self.wait_for(1)

    def send(self, msg_type, head, body):
        self.sock.sendall(tlv.encode_message(msg_type, head, body))

    def wait_for(self, head):
        while True:
            frames, self.buffer = tlv.split_frames(self.buffer)
            self.frames += frames
            while self.frames:
                _, heads, body, _ = tlv.decode_message(self.frames.pop(0))
                if (heads[0] if isinstance(heads, list) else heads) == head:
                    return body
            data = self.sock.recv(65536)
            if not data:
                raise SystemExit("relay closed")
            self.buffer += data


def take_back(players, side, room, offset):
    """The side to move asks to take back ("ASKED <room>" once the other has
    the request); on the next line read the other grants it ("GRANTED")."""
    players[side].send(0, 20102 + offset, room)
    players[1 - side].wait_for(20102 + offset)
    print("ASKED %d" % room, flush=True)
    sys.stdin.readline()
    players[1 - side].send(0, 20103 + offset, [room, True])
    players[side].wait_for(20103 + offset)
    print("GRANTED %d" % room, flush=True)
    sys.stdin.readline()


def main():
    port, offset, moves = int(sys.argv[1]), int(sys.argv[2]), json.loads(sys.argv[3])
    lin, mori = Player(port, "lin"), Player(port, "mori")
    for option in sys.argv[4:]:
        if option.startswith("probe:"):
            # Mori's own UDP channel, confirmed before he goes.
            probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            probe.sendto(b"mori", ("127.0.0.1", int(option.split(":")[1])))
            mori.wait_for(109)
            probe.close()
    lin.send(0, 20003 + offset, ["mori"])
    mori.wait_for(20004 + offset)
    mori.send(0, 20005 + offset, [0, "lin"])
    room = lin.wait_for(20007 + offset)[0]
    lin.send(0, 20051 + offset, [room, [1, 30, 10], [1, 1, 0]])
    # Mori accepts the terms; the start counts only after that.
    mori.wait_for(20052 + offset)
    mori.send(1, 20053 + offset, [0, room])
    lin.wait_for(20053 + offset)
    options = sys.argv[4:]
    first = "mori" if "mori_first" in options else "lin"
    lin.send(0, 20056 + offset, [room, first])
    # The relay has the start once mori has it; only then may mori move first.
    mori.wait_for(20057 + offset)
    players, left = ([mori, lin] if first == "mori" else [lin, mori]), [58, 58]
    for n, move in enumerate(moves):
        if n:
            sys.stdin.readline()
        side = n % 2
        left[side] -= 1
        players[side].send(0, 20101 + offset, [room, left[side]] + move)
        # The relay has the move once the opponent has it.
        players[1 - side].wait_for(20101 + offset)
        if n == 0:
            print("READY %d" % room, flush=True)
    if "drop" in options:
        mori.sock.close()
        print("AWAY %d" % room, flush=True)
        if "watcher" in options:
            # On the next line otto comes in to watch ("IN <room>"), on the
            # line after it he loses the connection.
            sys.stdin.readline()
            otto = Player(port, "otto")
            otto.send(0, 904, [room, ""])
            otto.wait_for(20202 + offset)
            print("IN %d" % room, flush=True)
            sys.stdin.readline()
            otto.sock.close()
            print("GONE %d" % room, flush=True)
        if "claim" in options:
            lin.send(0, 1203, room)
            lin.wait_for(1204)
            print("CLAIMED %d" % room, flush=True)
        sys.stdin.read()
        return
    sys.stdin.readline()
    if "undo" in options:
        take_back(players, len(moves) % 2, room, offset)
    if "resign" in options:
        lin.send(0, 20106 + offset, room)
        lin.wait_for(20116 + offset)
        sys.stdin.readline()
    if "review" in options:
        # The owner lin reviews the game and goes one move back.
        lin.send(0, 20241 + offset, room)
        lin.send(0, 20243 + offset, [room, len(moves) - 1])
        mori.wait_for(20244 + offset)
        print("REVIEW %d" % room, flush=True)
        sys.stdin.readline()
    if "again" in options:
        # The pair plays again in the room, mori moving first ("AGAIN <room>").
        lin.send(0, 20051 + offset, [room, [1, 30, 10], [1, 1, 0]])
        mori.wait_for(20052 + offset)
        mori.send(1, 20053 + offset, [0, room])
        lin.wait_for(20053 + offset)
        lin.send(0, 20056 + offset, [room, "mori"])
        mori.wait_for(20057 + offset)
        print("AGAIN %d" % room, flush=True)
        sys.stdin.readline()


if __name__ == "__main__":
    main()
