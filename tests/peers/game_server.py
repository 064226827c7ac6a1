#!/usr/bin/env python3
"""A scripted game server for the client's end-to-end tests and for trying the
client by hand. It listens on 127.0.0.1 (TCP and UDP, ports chosen by the
system unless given), plays a scenario file and records what the client sent.

Scenario (JSON):
  {"rules": [{"on": <head>, "if_body": <body>, "reply": [[type, head, body], ...],
              "close": false}, ...],
   "echo_heartbeat": true,          # answer each heartbeat (head 2102) with 2103
   "udp_ok_after": 3}               # confirm the UDP probe (109) after n probes
The first rule whose head (and body, when given) matches a received message
answers it. Bodies use plain JSON: numbers, strings, lists, true/false, null.
A rule with "times": n answers only its first n matches; later matches fall
through to the next rule.

Each line written to the server's standard input is a JSON array
[type, head, body] sent at once to every connected client, so a test can
push a server message whenever it likes.

Fault scenarios, for tests of a hostile or broken server:
  a reply may also be {"spoil": [type, head, [record, ...]]}: the list with,
  for every item of the first record, a copy whose item has the wrong value
  kind (and, when the id item is a text, the id "spoilt<n>"), among the good
  records; or {"cut": [type, head, body], "keep": n}: only the first n bytes
  of that frame, after which the rule sends nothing more (a stall).
  A standard input line may also be {"random": {"messages": [[type, head],
  ...], "count": n, "seed": s}}: n messages going round those heads, each
  with a random body; or {"voice": n}: n seconds of lesson voice (850 bytes,
  then 775) from the UDP port to every address that sent a probe.

Start-up prints one line "PORTS <tcp> <udp>". Each message the client sends is
appended to the record file as a JSON line {"tcp": [type, head, body]} or
{"udp": "<text>", "port": <client port>}, each with "t", the server's
monotonic clock in seconds when it arrived.
"""

import argparse
import json
import os
import random
import select
import socket
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tlv  # noqa: E402

MAX_FRAME = 16 * 1024 * 1024


def plain(value):
    """tlv values as plain JSON (Raw items as hex)."""
    if isinstance(value, tlv.Raw):
        return {"raw": value.tag, "hex": value.content.hex()}
    if isinstance(value, list):
        return [plain(v) for v in value]
    return value


class Server:
    def __init__(self, scenario, record_path, tcp_port, udp_port):
        self.rules = scenario.get("rules", [])
        self.echo_heartbeat = scenario.get("echo_heartbeat", True)
        self.udp_ok_after = scenario.get("udp_ok_after", 1)
        self.record = open(record_path, "a", encoding="utf-8") if record_path else None
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", tcp_port))
        self.listener.listen(4)
        self.udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.udp.bind(("127.0.0.1", udp_port))
        self.clients = {}
        self.probes = 0
        self.udp_peers = []

    def ports(self):
        return self.listener.getsockname()[1], self.udp.getsockname()[1]

    def note(self, entry):
        if self.record:
            entry["t"] = time.monotonic()
            self.record.write(json.dumps(entry) + "\n")
            self.record.flush()

    def send(self, conn, msg_type, head, body):
        conn.sendall(tlv.encode_message(msg_type, head, body))

    def broadcast(self, msg_type, head, body):
        for conn in list(self.clients):
            try:
                self.send(conn, msg_type, head, body)
            except OSError:
                self.drop(conn)

    def drop(self, conn):
        self.clients.pop(conn, None)
        conn.close()

    def handle(self, conn, frame):
        msg_type, heads, body, _ = tlv.decode_message(frame)
        head = heads[0] if isinstance(heads, list) and heads else heads
        self.note({"tcp": [msg_type, head, plain(body)]})
        if head == 2102 and self.echo_heartbeat:
            self.send(conn, 0, 2103, 1)
        for rule in self.rules:
            if rule.get("on") != head:
                continue
            if "if_body" in rule and rule["if_body"] != plain(body):
                continue
            if "times" in rule:
                if rule["times"] <= 0:
                    continue
                rule["times"] -= 1
            for reply in rule.get("reply", []):
                if isinstance(reply, dict):
                    if not self.send_fault(conn, reply):
                        return
                    continue
                self.send(conn, reply[0], reply[1], reply[2] if len(reply) > 2 else None)
            if rule.get("close"):
                self.drop(conn)
            return

    def on_udp(self):
        data, addr = self.udp.recvfrom(2048)
        self.note({"udp": data.decode("utf-8", errors="replace"), "port": addr[1]})
        if addr not in self.udp_peers:
            self.udp_peers.append(addr)
        self.probes += 1
        if self.probes == self.udp_ok_after:
            self.broadcast(2, 109, None)

    def on_stdin(self):
        data = os.read(sys.stdin.fileno(), 65536)
        if not data:
            self.stdin_open = False
            return
        self.pushes += data
        *lines, self.pushes = self.pushes.split(b"\n")
        for line in lines:
            if not line.strip():
                continue
            try:
                msg = json.loads(line)
                if isinstance(msg, dict):
                    self.push_fault(msg)
                    continue
                self.broadcast(msg[0], msg[1], msg[2] if len(msg) > 2 else None)
            except (ValueError, IndexError, TypeError) as err:
                print("bad push: %s" % err, file=sys.stderr, flush=True)

    # Fault scenarios

    def send_fault(self, conn, reply):
        """Sends a faulty reply; False when the rule stalls after it."""
        if "spoil" in reply:
            msg_type, head, records = reply["spoil"]
            self.send(conn, msg_type, head, [spoilt_list(records)])
            return True
        if "cut" in reply:
            msg_type, head, body = reply["cut"]
            conn.sendall(tlv.encode_message(msg_type, head, body)[:reply.get("keep", 8)])
            return False
        raise ValueError("unknown fault reply %r" % (reply,))

    def push_fault(self, push):
        if "random" in push:
            plan = push["random"]
            rng = random.Random(plan.get("seed", 0))
            messages = plan["messages"]
            for n in range(plan["count"]):
                msg_type, head = messages[n % len(messages)]
                body = random_value(rng, 0)
                if rng.random() < 0.7:
                    body = [random_value(rng, 1) for _ in range(rng.randrange(7))]
                self.broadcast(msg_type, head, body)
        elif "voice" in push:
            for _ in range(push["voice"]):
                for size in (850, 775):
                    for addr in self.udp_peers:
                        self.udp.sendto(bytes(size), addr)
        else:
            raise ValueError("unknown push")

    def run(self):
        self.stdin_open = True
        self.pushes = b""
        while True:
            watched = [self.listener, self.udp] + list(self.clients)
            if self.stdin_open:
                watched.append(sys.stdin)
            readable, _, _ = select.select(watched, [], [])
            for sock in readable:
                if sock is sys.stdin:
                    self.on_stdin()
                elif sock is self.listener:
                    conn, _ = self.listener.accept()
                    self.clients[conn] = b""
                elif sock is self.udp:
                    self.on_udp()
                else:
                    self.on_tcp(sock)

    def on_tcp(self, conn):
        try:
            data = conn.recv(65536)
        except OSError:
            data = b""
        if not data:
            self.note({"closed": True})
            self.drop(conn)
            return
        buffer = self.clients[conn] + data
        frames, rest = tlv.split_frames(buffer)
        if len(rest) >= 4 and int.from_bytes(rest[:4], "big") > MAX_FRAME:
            self.drop(conn)
            return
        self.clients[conn] = rest
        for frame in frames:
            self.handle(conn, frame)
            if conn not in self.clients:
                return


def spoilt_list(records):
    """The records with, for each item of the first, a copy spoilt at it."""
    model = records[0]
    out = []
    for at, item in enumerate(model):
        copy = list(model)
        if isinstance(copy[0], str):
            copy[0] = "spoilt%d" % at
        copy[at] = wrong_kind(item)
        out.append(copy)
        if at < len(records):
            out.append(records[at])
    out.extend(records[len(model):])
    return out


def wrong_kind(value):
    if isinstance(value, bool):
        return "yes"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, str):
        return 7
    return None


def random_value(rng, depth):
    kind = rng.randrange(6 if depth < 3 else 5)
    if kind == 0:
        return rng.choice([0, 1, 2, rng.randrange(-2**31, 2**31)])
    if kind == 1:
        return "".join(rng.choice("ab1 -.") for _ in range(rng.randrange(12)))
    if kind == 2:
        return rng.random() < 0.5
    if kind == 3:
        return None
    if kind == 4:
        return rng.randrange(-2**31, 2**31)
    return [random_value(rng, depth + 1) for _ in range(rng.randrange(5))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("scenario")
    parser.add_argument("--record", default="")
    parser.add_argument("--tcp-port", type=int, default=0)
    parser.add_argument("--udp-port", type=int, default=0)
    args = parser.parse_args()
    with open(args.scenario, encoding="utf-8") as f:
        scenario = json.load(f)
    server = Server(scenario, args.record, args.tcp_port, args.udp_port)
    print("PORTS %d %d" % server.ports(), flush=True)
    try:
        server.run()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
