#!/usr/bin/env python3
"""A scripted update server for the updater's tests and for trying it by hand.
It listens on 127.0.0.1 (a port chosen by the system unless given), answers
the updater's requests from a scenario and records what the updater sent.

Scenario (JSON):
  {"files": [[name, version], ...],   # the list of reply 200, in this order
   "folder": "<path>",                # the contents, one file per listed name
   "fault": {...}}                    # at most one of the faults below
A reply 400 carries the file folder/<name> compressed as one zlib stream.
Faults:
  {"cut": name, "after": k}      close after k bytes of the reply for name
  {"promise": name}              a length prefix promising more than is sent, then silence
  {"oversize": name}             a length prefix beyond the frame limit for name
  {"bad_zlib": name}             the reply for name carries a damaged zlib stream
  {"bomb": name, "bytes": n}     the reply for name inflates to n zero bytes
  {"trickle": name, "every": s}  the reply for name one byte every s seconds
  {"rename": name, "as": other}  the reply for name names other (unrequested, escaping)
  {"refuse_service": text}       reply 500 with text instead of the list
  {"silent": true}               accept and never answer
  {"refuse": true}               the port refuses connections

Start-up prints one line "PORT <port>". Each connection is recorded as
{"connect": <n>} and each message the updater sends as {"tcp": [type, head,
body]}, JSON lines in the record file, with "t", the server's monotonic clock.
"""

import argparse
import json
import os
import select
import socket
import struct
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tlv  # noqa: E402

MAX_FRAME = 64 * 1024 * 1024


class Server:
    def __init__(self, scenario, record_path, port):
        self.files = scenario.get("files", [])
        self.folder = scenario.get("folder", ".")
        self.fault = scenario.get("fault") or {}
        self.record = open(record_path, "a", encoding="utf-8") if record_path else None
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", port))
        if not self.fault.get("refuse"):
            self.listener.listen(4)
        self.clients = {}
        self.connections = 0
        # Made before the port is told, so that the reply goes out at once.
        self.bomb = None
        if "bomb" in self.fault:
            self.bomb = zlib.compress(bytes(self.fault.get("bytes", 1 << 26)), 9)

    def port(self):
        return self.listener.getsockname()[1]

    def note(self, entry):
        if self.record:
            entry["t"] = time.monotonic()
            self.record.write(json.dumps(entry) + "\n")
            self.record.flush()

    def handle(self, conn, frame):
        msg_type, heads, body, _ = tlv.decode_message(frame)
        head = heads[0] if isinstance(heads, list) and heads else heads
        self.note({"tcp": [msg_type, head, tlv.to_json(body)]})
        if self.fault.get("silent"):
            return True
        if head == 100:
            if "refuse_service" in self.fault:
                conn.sendall(tlv.encode_message(1, 500, self.fault["refuse_service"]))
            else:
                conn.sendall(tlv.encode_message(1, 200, [list(entry) for entry in self.files]))
            return True
        if head == 300 and isinstance(body, list) and body and isinstance(body[0], str):
            return self.send_file(conn, body[0])
        return True

    def send_file(self, conn, name):
        """Sends reply 400 for name; False when the connection is to end."""
        fault = self.fault
        if fault.get("bomb") == name:
            packed = self.bomb
        else:
            with open(os.path.join(self.folder, name), "rb") as f:
                packed = zlib.compress(f.read())
        if fault.get("bad_zlib") == name:
            packed = packed[:2] + bytes(b ^ 0x5A for b in packed[2:])
        reply_name = fault["as"] if fault.get("rename") == name else name
        frame = tlv.encode_message(1, 400, [reply_name, tlv.Raw(tlv.STRING, packed)])
        if fault.get("cut") == name:
            conn.sendall(frame[: fault.get("after", 16)])
            return False
        if fault.get("promise") == name:
            conn.sendall(struct.pack(">I", len(frame) + 1000) + frame[4:])
            self.fault = {"silent": True}
            return True
        if fault.get("trickle") == name:
            for k in range(len(frame)):
                try:
                    conn.sendall(frame[k:k + 1])
                except OSError:
                    return False
                time.sleep(fault.get("every", 1.0))
            return True
        if fault.get("oversize") == name:
            conn.sendall(struct.pack(">I", MAX_FRAME + 1) + frame[4:])
            return True
        conn.sendall(frame)
        return True

    def drop(self, conn):
        self.clients.pop(conn, None)
        conn.close()

    def run(self):
        while True:
            readable, _, _ = select.select([self.listener] + list(self.clients), [], [])
            for sock in readable:
                if sock is self.listener:
                    conn, _ = self.listener.accept()
                    self.connections += 1
                    self.note({"connect": self.connections})
                    self.clients[conn] = b""
                    continue
                try:
                    data = sock.recv(65536)
                except OSError:
                    data = b""
                if not data:
                    self.drop(sock)
                    continue
                frames, rest = tlv.split_frames(self.clients[sock] + data)
                self.clients[sock] = rest
                for frame in frames:
                    if not self.handle(sock, frame):
                        self.drop(sock)
                        break


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("scenario", nargs="?", help="scenario file; none gives an empty file list")
    parser.add_argument("--record", help="append what the updater sends to this file")
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()
    scenario = {}
    if args.scenario:
        with open(args.scenario, encoding="utf-8") as f:
            scenario = json.load(f)
    server = Server(scenario, args.record, args.port)
    print("PORT %d" % server.port(), flush=True)
    if scenario.get("fault", {}).get("refuse"):
        # Bound but never listening: connections are refused.
        while True:
            time.sleep(3600)
    server.run()


if __name__ == "__main__":
    main()
