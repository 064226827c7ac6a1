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
through to the next rule. A text "$login" in a reply stands for the id the
connection logged in with.
A text "$body" in a reply stands for the body received, "$body.<n>" for
its item n, so that a rule can echo what it answers.
An object {"file": "<path>"} in a reply stands for a String holding that
file's bytes (a path relative to this folder), for binary answers such as
a lesson recording.
Timed pushes after a rule's reply: "later": [{"after": <seconds>, "msg":
[type, head, body], "to": "sender"}, ...] sends each message that many
seconds after the reply (counted from the reply, not from each other), to
the sender ("sender", the default) or to every connected client ("all");
"$body" and "$login" are filled in as in the reply. A demo plays a game
into a room this way.

Each line written to the server's standard input is a JSON array
[type, head, body] sent at once to every connected client, so a test can
push a server message whenever it likes. A {"file": "<path>"} in its body
works as in a reply; an absolute path names a file the test made itself.

Fault scenarios, for tests of a hostile or broken server:
  a reply may also be {"spoil": [type, head, [record, ...]]}: the list with,
  for every item of the first record, a copy whose item has the wrong value
  kind (and, when the id item is a text, the id "spoilt<n>"), among the good
  records; or {"cut": [type, head, body], "keep": n}: only the first n bytes
  of that frame, after which the rule sends nothing more (a stall); or
  {"chunks": [type, head, body], "parts": n, "pause": s}: the whole frame
  in n socket writes (2) with s seconds (0.2) between them, as a slow link
  delivers a long message ({"file": path} in its body as in a reply). A
  standard input line may be the same object, sent so to every client.
  A standard input line may also be {"random": {"messages": [[type, head],
  ...], "count": n, "seed": s}}: n messages going round those heads, each
  with a random body; or {"voice": n}: n seconds of lesson voice (850 bytes,
  then 775) from the UDP port to every address that sent a probe; or
  {"relay": {...}}: relay options set from now on ({"lesson_voice": true}).

Relay mode, for two real clients meeting as users do:
  "relay": {"first_room": 55}
Each connection is known by the id of its login (1001). Requests between
users are forwarded to the user they name or to the other player of the
room, as the game server does (see RELAYS): a play request 3/0 reaches the
named user as 4/0 with the requester's id, its answer 4/1 goes back as 3/1
with the answerer's id, and an accepted answer opens the next room with
107 [room, requester, answerer] to both; game terms 601/0, 602/1 and the
start 605/0 reach the other player of their room as 602/0, 601/1 and 606/0.
Every game message (GAME_MESSAGES) reaches the other player unchanged. A
request the relay cannot deliver (a user or room of the scenario's own)
falls through to the scenario's rules, so one scenario serves both.
Any id logs in: the relay tells a newcomer of the other logged-in users the
scenario's login list (101) leaves out, and them of the newcomer, as users
coming online (105), with the record the scenario's login list or the
relay's "users" give, else a plain one (nickname = id):
  "relay": {"first_room": 55, "users": [[<user record>], ...]}
A dropped connection becomes 1200 [room, id, nickname] for the other player
of each of its rooms, a claim after the reconnect wait 1203 [room] becomes
1204 [room, absent id, nickname] to the claimer, and a user leaving a room
990 [room, id] is told to the other player.
Room chat 902/2 reaches every logged-in user, the sender included.
A short message 151/0 reaches the user it names as 152/1 from its sender.
A standard input line {"to": "<user id>", "msg": [type, head, body]} goes
to that user alone.
The relay's own rules build a message from a received body:
  "relay": {..., "forward": [{"on": [type, head], "send": [type, head],
             "items": [0, 2], "rooms": {"60": 61}, "to": "all"}]}
A message of the "on" type and head goes out as "send" to every connected
client ("all"), to all but its sender ("others"), to its sender alone
("sender") or to the other members of the room in its item 0 ("room"), with
the received body's items at those positions (the whole body without
"items"; a bare body is item 0) and a room number in item 0 replaced as
"rooms" says. A rule with "from": "<user id>" takes only that user's
messages; one with its own "body" sends that, with "$body.<n>" standing for
the received item n and "$login" for the sender's id:
  {"on": [0, 30114], "from": "lin", "send": [1, 30116],
   "body": ["$body.0", "$login", "WM+"], "to": "all"}
The scenario's rules still answer the sender.
Chess result codes, as a real server writes them and the client's texts
read them: the side letter (R red, W white), the cause and "+" when that
side won, "-" when it lost: M mate (king or general taken, no legal move),
R resignation (also leaving a running game), T time (a clock ran out, or a
disconnected player did not come back), L a rule broken (perpetual check),
J a referee's verdict; "ST" a draw, "WH+"/"WH-" a stalemate.

Chess watching in relay mode: a chess room the relay opened is listed in the
other halls (108/2); a user entering it (904/0) who is no player gets the
running game (20202/1: terms, moves, players and clocks) or the waiting room
(20203/1), and from then on the moves of both players (20101).

A chess game ends as a real server ends it: an agreed draw gives every
member of the room the result "ST" (20116/1), and after any end the room's
owner may review the game (20240/0). An owner's own invitation in his room
(20212/0 [room, id]) makes that user the challenger. A user leaving a chess
room is told to all its other members, and a player who drops from a running
game to the watchers too (1200); when he logs in again he gets the game as it
stands (20215/1) and the room hears of his return (20216/1).

In relay mode a datagram whose text is a logged-in user's id is that user's
probe: his UDP endpoint is learnt from it and his own channel confirmed (109)
after udp_ok_after of his probes; any other datagram from an endpoint that
probed is lesson voice and goes on unchanged to every other endpoint that
probed; with "relay": {..., "echo_voice": true} also back to its sender, from
the relay port, so that one client hears its own lesson.

Start-up prints one line "PORTS <tcp> <udp>". Each message the client sends is
appended to the record file as a JSON line {"tcp": [type, head, body]} or
{"udp": "<text>", "len": <bytes>, "hex": "<bytes in hex>", "port": <client
port>} (voice is binary: its bytes are in "hex"), each with "t", the
server's monotonic clock in seconds when it arrived.
"""

import argparse
import heapq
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


def first_item_is(body, value):
    """Whether a message body is a list whose first item (its room) is value."""
    return isinstance(body, list) and len(body) > 0 and body[0] == value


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
        self.relay = scenario.get("relay")
        self.next_room = (self.relay or {}).get("first_room", 55)
        self.users = {}
        listed = scenario_users(self.rules)
        self.scenario_ids = set(listed)
        self.known_records = {r[0]: r for r in (self.relay or {}).get("users", [])}
        self.known_records.update(listed)
        self.playing = set()
        self.rooms = {}
        self.probes = 0
        self.udp_peers = []
        self.udp_users = {}
        self.user_probes = {}
        self.timed = []
        self.timed_count = 0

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
        user = self.users.pop(conn, None)
        conn.close()
        if self.relay is not None and user is not None and self.conn_of(user) is None:
            self.relay_disconnect(user)

    def handle(self, conn, frame):
        msg_type, heads, body, _ = tlv.decode_message(frame)
        head = heads[0] if isinstance(heads, list) and heads else heads
        if head == 1 and isinstance(body, list) and body:
            self.users[conn] = body[0]
        entry = {"tcp": [msg_type, head, plain(body)]}
        if self.relay is not None:
            entry["from"] = self.users.get(conn, "")
        self.note(entry)
        if self.relay is not None and self.relayed(conn, msg_type, head, body):
            return
        if self.relay is not None and head == 1:
            self.answer_rules(conn, head, body)
            self.relay_login(conn)
            return
        if head == 2102 and self.echo_heartbeat:
            self.send(conn, 0, 2103, 1)
        self.answer_rules(conn, head, body)

    def answer_rules(self, conn, head, body):
        for rule in self.rules:
            if rule.get("on") != head:
                continue
            if "if_body" in rule and rule["if_body"] != plain(body):
                continue
            if "if_room" in rule and not first_item_is(plain(body), rule["if_room"]):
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
                body_out = reply[2] if len(reply) > 2 else None
                body_out = with_files(with_received(body_out, plain(body)))
                self.send(conn, reply[0], reply[1], with_login(body_out, self.users.get(conn, "")))
            self.schedule(conn, rule.get("later", []), body)
            if rule.get("close"):
                self.drop(conn)
            return

    def schedule(self, conn, later, received):
        """A rule's timed pushes, each due its delay after now."""
        now = time.monotonic()
        login = self.users.get(conn, "")
        for push in later:
            msg = push["msg"]
            body_out = with_login(with_received(msg[2] if len(msg) > 2 else None,
                                                plain(received)), login)
            target = None if push.get("to") == "all" else conn
            self.timed_count += 1
            heapq.heappush(self.timed, (now + float(push.get("after", 0)), self.timed_count,
                                        target, [msg[0], msg[1], body_out]))

    def send_due(self):
        """The timed pushes whose time has come; the seconds until the next."""
        now = time.monotonic()
        while self.timed and self.timed[0][0] <= now:
            _, _, target, msg = heapq.heappop(self.timed)
            if target is None:
                self.broadcast(*msg)
            elif target in self.clients:
                try:
                    self.send(target, *msg)
                except OSError:
                    self.drop(target)
        return max(0.0, self.timed[0][0] - now) if self.timed else None

    def on_udp(self):
        data, addr = self.udp.recvfrom(2048)
        text = data.decode("utf-8", errors="replace")
        self.note({"udp": text, "len": len(data), "hex": data.hex(), "port": addr[1]})
        if self.relay is not None:
            if text in set(self.users.values()):
                self.relay_probe(text, addr)
            elif addr in self.udp_peers:
                self.relay_voice(addr, data)
            return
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
                if isinstance(msg, dict) and "to" in msg:
                    self.send_to(msg["to"], *with_files(msg["msg"]))
                    continue
                if isinstance(msg, dict):
                    self.push_fault(msg)
                    continue
                self.broadcast(msg[0], msg[1], with_files(msg[2]) if len(msg) > 2 else None)
            except (ValueError, IndexError, TypeError, OSError) as err:
                print("bad push: %s" % err, file=sys.stderr, flush=True)

    # Relay mode

    def conn_of(self, user):
        for conn, name in self.users.items():
            if name == user:
                return conn
        return None

    def send_to(self, user, msg_type, head, body=None):
        conn = self.conn_of(user)
        if conn is None:
            return False
        try:
            self.send(conn, msg_type, head, body)
        except OSError:
            self.drop(conn)
        return True

    def forward(self, conn, msg_type, head, body):
        """The relay's own rules: a message built from the received body."""
        sender = self.users.get(conn, "")
        for rule in (self.relay or {}).get("forward", []):
            if list(rule["on"]) != [msg_type, head]:
                continue
            if "from" in rule and rule["from"] != sender:
                continue
            out = forwarded_body(rule, body, sender)
            for other in self.forward_targets(rule.get("to", "all"), conn, body):
                try:
                    self.send(other, rule["send"][0], rule["send"][1], out)
                except OSError:
                    self.drop(other)

    def forward_targets(self, to, conn, body):
        """The connections a forward rule's "to" names."""
        if to == "sender":
            return [conn]
        if to == "room":
            sender = self.users.get(conn, "")
            members = room_members(self, room_of_game(plain(body))) - {sender}
            return [c for c in (self.conn_of(m) for m in members) if c is not None]
        return [c for c in list(self.clients) if to != "others" or c is not conn]

    def relay_probe(self, user, addr):
        """A user's probe: his endpoint is learnt, and his own UDP channel
        confirmed after udp_ok_after of them."""
        self.udp_users[user] = addr
        if addr not in self.udp_peers:
            self.udp_peers.append(addr)
        self.user_probes[user] = self.user_probes.get(user, 0) + 1
        if self.user_probes[user] == self.udp_ok_after:
            self.send_to(user, 2, 109, None)

    def relay_voice(self, sender, data):
        """Lesson voice from one client's endpoint reaches every other one."""
        echo = (self.relay or {}).get("echo_voice", False)
        for addr in self.udp_peers:
            if addr != sender or echo:
                self.udp.sendto(data, addr)

    def udp_port_of(self, user):
        """The UDP port a user's probes came from (else the latest probe's)."""
        if user in self.udp_users:
            return self.udp_users[user][1]
        return self.udp_peers[-1][1] if self.udp_peers else 1

    def other_player(self, room, user):
        players = self.rooms.get(room, ())
        return next((p for p in players if p != user), None)

    def relayed(self, conn, msg_type, head, body):
        """Forwards a request between users; False when no relay rule
        delivers it, so that the scenario's rules answer it."""
        self.forward(conn, msg_type, head, body)
        if head in CHESS_ENDS:
            self.follow_game(head, body)
        rule = RELAYS.get((head, msg_type))
        if rule is None:
            return False
        sender = self.users.get(conn, "")
        try:
            delivered = bool(rule(self, sender, body))
        except (IndexError, TypeError, KeyError):
            return False
        if delivered:
            self.follow_game(head, body)
        return delivered

    def follow_game(self, head, body):
        """Keeps which rooms play a game: a disconnect matters only there."""
        if head == 605 or head in CHESS_STARTS:
            self.playing.add(room_first(body))
        elif head in GAME_ENDS and (head != 709 or body[1] is True):
            self.playing.discard(room_of_game(body))
        elif head in CHESS_ENDS:
            self.playing.discard(room_of_game(body))
            chess_game_over(self, room_of_game(body))
            chess_over_told(self, room_of_game(body))
            chess_review_to_owner(self, room_of_game(body))

    def record_of(self, user):
        return self.known_records.get(user) or plain_user(user)

    def relay_login(self, conn):
        user = self.users.get(conn)
        if user is None:
            return
        # The scenario's own login list (101) already names its users; the
        # others come one by one after it, as users coming online do.
        others = [u for c, u in self.users.items() if c is not conn and u != user]
        for other in others:
            if other not in self.scenario_ids:
                self.send(conn, 2, 105, self.record_of(other))
        if user not in self.scenario_ids:
            for other in others:
                self.send_to(other, 2, 105, self.record_of(user))

    def relay_disconnect(self, user):
        for room, players in list(self.rooms.items()):
            if user in players and room in self.playing:
                other = self.other_player(room, user)
                if other is not None:
                    self.send_to(other, 0, 1200, [room, user, self.record_of(user)[1]])

    def relay_claim(self, sender, body):
        room = room_of_game(body)
        absent = self.other_player(room, sender)
        if absent is None:
            return False
        self.send_to(sender, 0, 1204, [room, absent, self.record_of(absent)[1]])
        self.playing.discard(room)
        return True

    def relay_leave(self, sender, body):
        room = room_of_game(body)
        other = self.other_player(room, sender)
        if other is None:
            return False
        self.send_to(other, 0, 990, [room, sender])
        del self.rooms[room]
        self.playing.discard(room)
        return True

    def open_game_room(self, requester, answerer, msg_type, head):
        room = self.next_room
        self.next_room += 1
        self.rooms[room] = (requester, answerer)
        for user in (requester, answerer):
            self.send_to(user, msg_type, head, [room, requester, answerer])
        if head in CHESS_ROOM_OPENINGS:
            chess_room_opened(self, room, requester, answerer, head - 20007)
        elif head == 107:
            go_room_opened(self, room, requester, answerer)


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
        if "chunks" in reply:
            self.send_in_parts(conn, reply)
            return True
        raise ValueError("unknown fault reply %r" % (reply,))

    def send_in_parts(self, conn, plan):
        msg_type, head, body = plan["chunks"]
        frame = tlv.encode_message(msg_type, head, with_files(body))
        size = -(-len(frame) // max(1, plan.get("parts", 2)))
        for start in range(0, len(frame), size):
            if start:
                time.sleep(plan.get("pause", 0.2))
            conn.sendall(frame[start:start + size])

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
        elif "chunks" in push:
            for conn in list(self.clients):
                try:
                    self.send_in_parts(conn, push)
                except OSError:
                    self.drop(conn)
        elif "relay" in push:
            self.relay = dict(self.relay or {}, **push["relay"])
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
            readable, _, _ = select.select(watched, [], [], self.send_due())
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


def with_received(reply, received):
    """The reply with every text "$body" replaced by the received body and
    "$body.<n>" by its item n (null when there is none)."""
    if isinstance(reply, str) and reply.startswith("$body"):
        if reply == "$body":
            return received
        index = reply[len("$body."):]
        if index.isdigit() and isinstance(received, list) and int(index) < len(received):
            return received[int(index)]
        return None
    if isinstance(reply, list):
        return [with_received(item, received) for item in reply]
    return reply


def with_files(body):
    """The body with every {"file": path} replaced by the file's bytes."""
    if isinstance(body, dict) and set(body) == {"file"}:
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), body["file"])
        with open(path, "rb") as f:
            return tlv.Raw(tlv.STRING, f.read())
    if isinstance(body, list):
        return [with_files(item) for item in body]
    return body


def with_login(body, login):
    """The body with every text "$login" replaced by the connection's login id."""
    if body == "$login":
        return login
    if isinstance(body, list):
        return [with_login(item, login) for item in body]
    return body


def forwarded_body(rule, body, sender=""):
    """The received body's items a forward rule names, its room replaced; or
    the rule's own "body" with "$body.<n>" and "$login" (the sender) filled in."""
    items = body if isinstance(body, list) else [body]
    if "body" in rule:
        return with_login(with_received(rule["body"], plain(items)), sender)
    if "items" in rule:
        items = [items[k] for k in rule["items"] if k < len(items)]
    else:
        items = list(items)
    rooms = rule.get("rooms", {})
    if items and str(items[0]) in rooms:
        items[0] = rooms[str(items[0])]
    return items if isinstance(body, list) or len(items) != 1 else items[0]


def play_request(msg_type, head):
    """An invitation reaches the user it names, with the requester's id."""
    def forward(server, sender, body):
        named = body[0] if isinstance(body, list) else body
        return server.send_to(named, msg_type, head, sender)
    return forward


def play_answer(answer, room_opening):
    """An answer [code, requester] goes back with the answerer's id; an
    accepted one (code 0) opens the next room for both."""
    def forward(server, sender, body):
        code, requester = body[0], body[1]
        if not server.send_to(requester, answer[0], answer[1], [code, sender]):
            return False
        if code == 0:
            server.open_game_room(requester, sender, *room_opening)
        return True
    return forward


def to_other_player(msg_type, head, room_of):
    """A relay rule that hands the body to the other player of its room."""
    def forward(server, sender, body):
        other = server.other_player(room_of(body), sender)
        return other is not None and server.send_to(other, msg_type, head, body)
    return forward


def room_first(body):
    return body[0]


def room_second(body):
    """Answers to terms carry [code, room], or [2, [room, ...]] for changed terms."""
    return body[1][0] if isinstance(body[1], list) else body[1]


def room_of_game(body):
    """Game messages carry the room alone or first in a list."""
    return body[0] if isinstance(body, list) else body


# Moves, passes, requests and answers, counting and the ends of a game reach
# the other player unchanged.
GAME_MESSAGES = [(701, 0), (704, 0), (702, 0), (703, 1), (708, 0), (709, 1),
                 (801, 0), (802, 0), (803, 0), (808, 0), (804, 0), (805, 0),
                 (806, 0), (807, 0), (706, 0), (712, 0)]

# Resignation, loss on time, an agreed draw and an accepted count end a game.
GAME_ENDS = {706, 712, 709, 806}

# (head, type) of what a client sends -> how the relay forwards it.
RELAYS = {
    **{key: to_other_player(key[1], key[0], room_of_game) for key in GAME_MESSAGES},
    (3, 0): play_request(0, 4),
    (4, 1): play_answer((1, 3), (2, 107)),
    (601, 0): to_other_player(0, 602, room_first),
    (602, 1): to_other_player(1, 601, room_second),
    (605, 0): to_other_player(0, 606, room_first),
    (1203, 0): Server.relay_claim,
    (990, 0): Server.relay_leave,
    (902, 2): lambda server, sender, body: to_everyone(server, 2, 902, body),
    (151, 0): lambda server, sender, body: relay_short_message(server, sender, body),
}


def relay_short_message(server, sender, body):
    """A short message reaches the user it names, from its sender."""
    return server.send_to(body[0], 1, 152, [sender, body[1]])


def to_everyone(server, msg_type, head, body):
    """Room chat reaches every logged-in user, the sender too, as the server
    echoes it to everyone in the room."""
    for user in set(server.users.values()):
        server.send_to(user, msg_type, head, body)
    return True


def plain_user(user):
    """A user record of an id the scenario does not know: its nickname is the id."""
    return [user, user, 20, 0, 0, True, 0, 0, 0, True, 0, 0, 0, True, 1, 0, 0, 0,
            "127.0.0.1", "1"]


def scenario_users(rules):
    """The user records of the scenario's login lists (101), by id."""
    found = {}
    for rule in rules:
        for reply in rule.get("reply", []):
            if isinstance(reply, list) and len(reply) > 2 and reply[1] == 101:
                for record in (reply[2] or [[]])[0]:
                    if isinstance(record, list) and record:
                        found[record[0]] = record
    return found


# Go lessons in relay mode: a teacher's new lesson room (1001/0, answered
# 1024/1 [room, voice], voice as asked when the relay's "lesson_voice" is on)
# takes the relay's "lesson_room" number (else the
# next room), which the other users' halls list (108/2); a user entering it
# (904/0) gets the free-board join 1020/1 with
# the board as the teacher left it untouched [room, voice, 19, teacher,
# teacher's UDP port, users, [], []], and the teacher hears of him as 1016/1
# [room, id, his UDP port], the ports those of their probes. The
# teacher's operations 1002 to 1015 reach every student of the room under the
# same head; a loaded record (1012) reaches them as [room, record text] and a
# cleared board (1015) as the bare room.
def lesson_create(server, sender, body):
    lessons = server.__dict__.setdefault("lessons", {})
    room = (server.relay or {}).get("lesson_room")
    if room is None or room in lessons:
        room = server.next_room
        server.next_room += 1
    # Voice when the teacher asked for it (item 1) and the relay offers it.
    asked = body[1] if isinstance(body, list) and len(body) > 1 else False
    voice = asked is True and bool((server.relay or {}).get("lesson_voice", False))
    lessons[room] = {"teacher": sender, "students": [], "voice": voice}
    # The other halls list the new lesson room, so that it can be entered.
    teacher = server.record_of(sender)
    for other in set(server.users.values()) - {sender}:
        server.send_to(other, 2, 108, [room, 1, 1, 0, teacher[1], str(teacher[2]), 0, "", "0",
                                       0, 1, "", False, False, 1])
    return server.send_to(sender, 1, 1024, [room, voice])


def lesson_enter(server, sender, body):
    lessons = server.__dict__.get("lessons", {})
    room = body[0] if isinstance(body, list) else body
    lesson = lessons.get(room)
    if lesson is None or sender == lesson["teacher"]:
        # Entering any other room is what it was before lessons.
        return bool(OTHER_ROOM_ENTRY(server, sender, body)) if OTHER_ROOM_ENTRY else False
    if sender not in lesson["students"]:
        lesson["students"].append(sender)
    users = [lesson["teacher"]] + lesson["students"]
    server.send_to(sender, 1, 1020, [room, lesson["voice"], 19, lesson["teacher"],
                                     server.udp_port_of(lesson["teacher"]), users, [], []])
    server.send_to(lesson["teacher"], 1, 1016, [room, sender, server.udp_port_of(sender)])
    return True


def lesson_operation(head, reshape):
    def forward(server, sender, body):
        room = body[0] if isinstance(body, list) else body
        lesson = server.__dict__.get("lessons", {}).get(room)
        if lesson is None or sender != lesson["teacher"]:
            return False
        for student in lesson["students"]:
            server.send_to(student, 0, head, reshape(body))
        return True
    return forward


LESSON_RESHAPES = {1012: lambda body: [body[0], body[3]], 1015: lambda body: body[0]}


# Watching and the review in relay mode: a user asking to watch a room (904)
# joins its members, who hear of him as 907/1 [room, id], and the scenario's
# rules answer him; a review step 2301 to 2315 (heads 1250 to 1278) reaches
# every member of its room, the sender included, one head up. The players of
# the rooms the relay opened are members; the relay's "rooms" names the
# members of others: "relay": {"rooms": {"60": ["tester"]}}.
def room_members(server, room):
    members = server.__dict__.setdefault("members", {
        int(number): set(users) for number, users in (server.relay or {}).get("rooms", {}).items()})
    return members.setdefault(room, set()) | set(server.rooms.get(room, ()))


def join_room(server, room, user):
    room_members(server, room)
    server.members[room].add(user)


def watch_enter(server, sender, body):
    room = room_first(body)
    for member in room_members(server, room) - {sender}:
        server.send_to(member, 1, 907, [room, sender])
    join_room(server, room, sender)
    return False


def review_step(head, to_sender=True):
    def forward(server, sender, body):
        room = room_of_game(body)
        join_room(server, room, sender)
        for member in room_members(server, room):
            if to_sender or member != sender:
                server.send_to(member, 1, head + 1, body)
        return True
    return forward


RELAYS.update({
    (904, 0): watch_enter,
    **{(head, 0): review_step(head) for head in range(1250, 1280, 2)},
})


# Chess in relay mode, for both games: numbers are the Chinese-chess ones,
# international chess adds 10000. An invitation 20003/0 reaches the named
# user as 20004/1 with the requester's id, its answer 20005/0 goes back as
# 20006/1 with the answerer's id, and an accepted one opens the next room
# with 20007/1 [room, requester, answerer] to both. Terms, their answers,
# the start, moves, undo and draw requests and their answers reach the other
# player of the room (CHESS_GAME_MESSAGES); a review step 20241 to 20269
# reaches the other members of its room one head up, since the sender's board
# has taken it already. The result of a claim depends on who claims: the
# scenario's forward rules keyed by "from" give it.
CHESS_OFFSETS = (0, 10000)

# (type, head) received -> (type, head) sent on, and where the room is.
CHESS_GAME_MESSAGES = {
    (0, 20051): ((0, 20052), room_first),
    (1, 20053): ((1, 20053), room_second),
    (1, 20054): ((1, 20054), room_first),
    (0, 20056): ((0, 20057), room_first),
    (0, 20101): ((0, 20101), room_first),
    (0, 20102): ((1, 20102), room_of_game),
    (0, 20103): ((1, 20103), room_first),
    (0, 20108): ((1, 20108), room_of_game),
    (0, 20109): ((1, 20109), room_first),
}
CHESS_STARTS = {20056 + offset for offset in CHESS_OFFSETS}
# Resignation, time-out, mate and the rule claim end a chess game.
CHESS_ENDS = {head + offset for head in (20106, 20112, 20114, 20118) for offset in CHESS_OFFSETS}


def chess_relays(offset):
    relays = {
        (20003 + offset, 0): play_request(1, 20004 + offset),
        (20005 + offset, 0): play_answer((1, 20006 + offset), (1, 20007 + offset)),
        **{(head + offset, 0): review_step(head + offset, to_sender=False) for head in range(20241, 20270, 2)},
    }
    for (msg_type, head), ((out_type, out_head), room_of) in CHESS_GAME_MESSAGES.items():
        relays[(head + offset, msg_type)] = to_other_player(out_type, out_head + offset, room_of)
    return relays


for chess_offset in CHESS_OFFSETS:
    RELAYS.update(chess_relays(chess_offset))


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


# Registered last: entering a room that is no lesson goes on to the rule before.
OTHER_ROOM_ENTRY = RELAYS.get((904, 0))
RELAYS.update({
    (1001, 0): lesson_create,
    (904, 0): lesson_enter,
    **{(head, 0): lesson_operation(head, LESSON_RESHAPES.get(head, lambda body: body))
       for head in range(1002, 1016)},
})


# Chess watching in relay mode: the relay keeps each chess room's terms,
# moves and clocks, so that a watcher coming in sees the game as it stands.
CHESS_ROOM_OPENINGS = {20007 + offset for offset in CHESS_OFFSETS}
CHESS_LEVEL_ITEM = {0: 6, 10000: 10}


def chess_room_opened(server, room, owner, rival, offset):
    rooms = server.__dict__.setdefault("chess_rooms", {})
    rooms[room] = {"offset": offset, "owner": owner, "rival": rival, "rule": None,
                   "moves": [], "started": False, "left": {}, "black": None}
    chess_room_state(server, room, rooms[room], 1)


def chess_game_over(server, room):
    game = server.__dict__.get("chess_rooms", {}).get(room)
    if game is not None:
        game["started"] = False


def chess_room_of(server, body):
    return server.__dict__.get("chess_rooms", {}).get(room_of_game(body))


def chess_watchers(server, room, game):
    return room_members(server, room) - {game["owner"], game["rival"]}


def chess_terms(previous):
    def follow(server, sender, body):
        game = chess_room_of(server, body)
        if game is not None and sender == game["owner"]:
            game["rule"] = body
        return previous(server, sender, body)
    return follow


def chess_start(previous):
    def follow(server, sender, body):
        game = chess_room_of(server, body)
        if game is not None:
            game.update(started=True, moves=[], left={})
        return previous(server, sender, body)
    return follow


def chess_move(previous, head):
    def follow(server, sender, body):
        game = chess_room_of(server, body)
        if game is not None:
            game["moves"].append(body[2:])
            game["left"][sender] = body[1]
            for watcher in chess_watchers(server, body[0], game):
                server.send_to(watcher, 0, head, body)
        return previous(server, sender, body)
    return follow


def chess_watch_enter(previous):
    def enter(server, sender, body):
        room = room_first(body) if isinstance(body, list) else body
        game = server.__dict__.get("chess_rooms", {}).get(room)
        if game is None or sender in (game["owner"], game["rival"]):
            return previous(server, sender, body)
        watch_enter(server, sender, [room])
        owner, rival, offset = game["owner"], game["rival"], game["offset"]
        users = [owner, rival] + sorted(chess_watchers(server, room, game))
        if not game["started"] or game["rule"] is None:
            return server.send_to(sender, 1, 20203 + offset, [room, users, owner])
        rule = game["rule"]
        owner_first = game["black"] != owner if game.get("black") else rule[2][2] == 1
        first, black = (owner, rival) if owner_first else (rival, owner)
        level = CHESS_LEVEL_ITEM[offset]
        base = rule[1][0] * 60
        return server.send_to(sender, 1, 20202 + offset, [
            [room, rule[1], rule[2]], game["moves"], users, owner, rival,
            server.record_of(first)[1], server.record_of(first)[level],
            server.record_of(black)[1], server.record_of(black)[level], owner_first,
            game["left"].get(owner, base), game["left"].get(rival, base)])
    return enter


for chess_offset in CHESS_OFFSETS:
    for key, wrap in (((20051 + chess_offset, 0), chess_terms),
                      ((20056 + chess_offset, 0), chess_start)):
        RELAYS[key] = wrap(RELAYS[key])
    RELAYS[(20101 + chess_offset, 0)] = chess_move(RELAYS[(20101 + chess_offset, 0)],
                                                   20101 + chess_offset)
RELAYS[(904, 0)] = chess_watch_enter(RELAYS[(904, 0)])


# What a real server tells the others of a chess room beyond the moves: a
# watcher hears of take-back and draw requests (20122/2, 20128/2 [room, id])
# and their answers (20123/2, 20129/2 [room, id, agreed]), and a granted
# take-back leaves the kept game two moves shorter; a watcher who came in
# before the start gets the start (20058/2 [first mover, black, terms]); the
# halls see the room's state change (108/2, status 3 playing, 4 over) and
# the room go once both players left it (991/0). After a Go game the room's
# owner may review it (1249/0 [room]).
CHESS_ROOM_PLAYING, CHESS_ROOM_OVER = 3, 4


def chess_tell_watchers(head, answer):
    def tell(previous):
        def follow(server, sender, body):
            game = chess_room_of(server, body)
            room = room_of_game(body)
            if game is not None and sender in (game["owner"], game["rival"]):
                told = [room, sender] + ([bool(body[1])] if answer else [])
                for watcher in chess_watchers(server, room, game):
                    server.send_to(watcher, 2, head, told)
                if answer and head % 100 == 23 and body[1] in (True, 1, "1"):
                    del game["moves"][-2:]
            return previous(server, sender, body)
        return follow
    return tell


def chess_room_state(server, room, game, status):
    """The room's line in every hall, with its state: black in the black
    fields and the first mover in the other ones once the start named them."""
    black = game.get("black") or game["owner"]
    first = game["rival"] if black == game["owner"] else game["owner"]
    black_record, first_record = server.record_of(black), server.record_of(first)
    level = CHESS_LEVEL_ITEM[game["offset"]]
    listing = [room, 3, 2, 1 if game["offset"] == 0 else 2, black_record[1],
               str(black_record[level]), 0, first_record[1], str(first_record[level]), 0, status,
               "", False, False, stake_state(server, status)]
    for user in set(server.users.values()):
        server.send_to(user, 2, 108, listing)


def chess_start_told(previous):
    def follow(server, sender, body):
        delivered = previous(server, sender, body)
        game = chess_room_of(server, body)
        if game is not None and game["rule"] is not None:
            room = room_first(body)
            first = body[1]
            black = game["rival"] if first == game["owner"] else game["owner"]
            game["black"] = black
            for watcher in chess_watchers(server, room, game):
                server.send_to(watcher, 2, 20058 + game["offset"], [first, black, game["rule"]])
            chess_room_state(server, room, game, CHESS_ROOM_PLAYING)
            stakes_open(server, room)
        return delivered
    return follow


def chess_over_told(server, room):
    game = server.__dict__.get("chess_rooms", {}).get(room)
    if game is not None:
        chess_room_state(server, room, game, CHESS_ROOM_OVER)


def chess_leave_told(previous):
    def leave(server, sender, body):
        room = room_of_game(body)
        game = server.__dict__.get("chess_rooms", {}).get(room)
        delivered = previous(server, sender, body)
        if game is not None:
            room_members(server, room)
            server.members[room].discard(sender)
            game.setdefault("gone", set()).add(sender)
            if {game["owner"], game["rival"]} <= game["gone"]:
                del server.chess_rooms[room]
                for other in set(server.users.values()):
                    server.send_to(other, 0, 991, room)
                return True
        return delivered
    return leave


def go_review_allowed(previous, head):
    def follow(server, sender, body):
        delivered = previous(server, sender, body)
        room = room_of_game(body)
        players = server.rooms.get(room)
        # The answer 709 ends the game only when it agrees.
        if delivered and players and (head != 709 or body[1] is True):
            server.send_to(players[0], 0, 1249, room)
        return delivered
    return follow


for chess_offset in CHESS_OFFSETS:
    for chess_head, chess_answer in ((20102, False), (20103, True), (20108, False), (20109, True)):
        chess_key = (chess_head + chess_offset, 0)
        RELAYS[chess_key] = chess_tell_watchers(chess_head + 20 + chess_offset, chess_answer)(
            RELAYS[chess_key])
    RELAYS[(20056 + chess_offset, 0)] = chess_start_told(RELAYS[(20056 + chess_offset, 0)])
RELAYS[(990, 0)] = chess_leave_told(RELAYS[(990, 0)])
for go_end in GAME_ENDS:
    go_key = (go_end, 1 if go_end == 709 else 0)
    RELAYS[go_key] = go_review_allowed(RELAYS[go_key], go_end)


# Chess lessons in relay mode, both games (Chinese-chess numbers; international
# chess adds 10000): a teacher's new lesson room 20210/0 takes the next room
# and is answered 20211/1 [room, voice] (voice as for a Go lesson) and listed
# in the other halls (108/2); each teacher's operation 20300 to 20332 reaches
# every student of the room one head up (type 1) with the same body, and the
# relay follows the board as the server does; the halls of users logging in
# later list the room too, so that a user entering the
# room (904/0) gets the whole lesson state 20334/1 and its members hear of him
# (907/1 [room, id]); a student leaving it (990/0) is told to the others.
CHESS_LESSON_LISTS = {1: "setup", 2: "play", 4: "play"}


def chess_lesson_of(server, body):
    room = room_of_game(body)
    return room, server.__dict__.setdefault("chess_lessons", {}).get(room)


def chess_lesson_create(offset):
    def create(server, sender, body):
        room = server.next_room
        server.next_room += 1
        asked = body[1] if isinstance(body, list) and len(body) > 1 else False
        voice = asked is True and bool((server.relay or {}).get("lesson_voice", False))
        server.__dict__.setdefault("chess_lessons", {})[room] = {
            "teacher": sender, "students": [], "voice": voice, "offset": offset}
        chess_lesson_reset(server.chess_lessons[room], -1)
        for other in set(server.users.values()) - {sender}:
            server.send_to(other, 2, 108, chess_lesson_listing(server, room))
        return server.send_to(sender, 1, 20211 + offset, [room, voice])
    return create


def chess_lesson_listing(server, room):
    lesson = server.chess_lessons[room]
    teacher, offset = server.record_of(lesson["teacher"]), lesson["offset"]
    return [room, 1, 1, 1 if offset == 0 else 2, teacher[1], str(teacher[CHESS_LEVEL_ITEM[offset]]),
            0, "", "0", 0, 1, "", False, False, 1]


def relay_login_with_lessons(previous):
    """A newcomer's hall lists the lesson rooms already open."""
    def login(server, conn):
        previous(server, conn)
        user = server.users.get(conn)
        for room, lesson in server.__dict__.get("chess_lessons", {}).items():
            if user != lesson["teacher"]:
                server.send(conn, 2, 108, chess_lesson_listing(server, room))
    return login


def chess_lesson_reset(lesson, mode, record="", keep_setup=False):
    lesson.update(mode=mode, record=record, step=0, play=[], study=[], study_marks=[])
    if not keep_setup:
        lesson.update(setup=[], marks=[])


def chess_lesson_follow(lesson, op, body):
    """The board as the teacher's operation op (0 to 32) leaves it."""
    mode, item = lesson["mode"], body[1] if isinstance(body, list) and len(body) > 1 else None
    studying = mode in (3, 5, 7)
    steps = lesson["study"] if studying else lesson.get(CHESS_LESSON_LISTS.get(mode), [])
    if op == 0:
        chess_lesson_reset(lesson, -1)
    elif op == 2:
        chess_lesson_reset(lesson, 1)
    elif op == 4:
        lesson["setup"].append(item)
    elif op == 6:
        lesson["study_marks" if studying else "marks"].append(item)
    elif op == 8:
        chess_lesson_reset(lesson, 2, keep_setup=True)
    elif op == 10:
        chess_lesson_reset(lesson, 4)
    elif op == 12:
        chess_lesson_reset(lesson, 6, record=item)
    elif op in (14, 16, 18) or (op in (20, 22, 24) and mode == 6):
        lesson["step"] = item
    elif op in (20, 22, 24):
        del steps[len(steps) - {20: 1, 22: 5, 24: len(steps)}[op]:]
    elif op == 26:
        steps.append(item)
    elif op == 28:
        lesson["study_marks" if studying else "marks"].clear()
    elif op == 30:
        lesson.update(mode=mode + 1, study=[], study_marks=[])
    elif op == 32:
        lesson.update(mode=mode - 1, study=[], study_marks=[])


def chess_lesson_operation(offset, op):
    def forward(server, sender, body):
        room, lesson = chess_lesson_of(server, body)
        if lesson is None or sender != lesson["teacher"]:
            return False
        chess_lesson_follow(lesson, op, body)
        for student in lesson["students"]:
            server.send_to(student, 1, 20301 + offset + op, body)
        return True
    return forward


def chess_lesson_enter(previous):
    def enter(server, sender, body):
        room, lesson = chess_lesson_of(server, body)
        if lesson is None or sender == lesson["teacher"]:
            return previous(server, sender, body)
        users = [lesson["teacher"]] + lesson["students"]
        for member in users:
            server.send_to(member, 1, 907, [room, sender])
        if sender not in lesson["students"]:
            lesson["students"].append(sender)
        teacher = server.record_of(lesson["teacher"])
        return server.send_to(sender, 1, 20334 + lesson["offset"], [
            room, lesson["voice"], lesson["teacher"], teacher[1],
            teacher[CHESS_LEVEL_ITEM[lesson["offset"]]], lesson["mode"], lesson["record"],
            lesson["step"], users + [sender], lesson["setup"], lesson["marks"], lesson["play"],
            lesson["study"], lesson["study_marks"], True])
    return enter


def chess_lesson_leave(previous):
    def leave(server, sender, body):
        room, lesson = chess_lesson_of(server, body)
        if lesson is None or sender not in lesson["students"]:
            return previous(server, sender, body)
        lesson["students"].remove(sender)
        for member in [lesson["teacher"]] + lesson["students"]:
            server.send_to(member, 0, 990, [room, sender])
        return True
    return leave


for chess_offset in CHESS_OFFSETS:
    RELAYS[(20210 + chess_offset, 0)] = chess_lesson_create(chess_offset)
    for lesson_op in range(0, 33, 2):
        RELAYS[(20300 + chess_offset + lesson_op, 0)] = chess_lesson_operation(chess_offset,
                                                                               lesson_op)
RELAYS[(904, 0)] = chess_lesson_enter(RELAYS[(904, 0)])
RELAYS[(990, 0)] = chess_lesson_leave(RELAYS[(990, 0)])
Server.relay_login = relay_login_with_lessons(Server.relay_login)


# Go pair rooms as a real server keeps them: the other halls list a room the
# relay opened (108/2, status 1 waiting), its owner in the black fields until
# the start (605/0 [room, black id]) names black, then 3 while the game runs
# and 4 once it ended. A user entering such a room (904/0) while its game
# runs is no player: he gets the game so far (905/1 [terms, moves, users,
# owner, challenger, black's nickname and level, white's, whether the owner
# is black, both main times, both byo-yomi periods]) and from then on every
# move, pass, request, answer and end of the players as its look-on message
# (type 2, the play head + 20, the player's id where the look-on body has it).
GO_ROOM_WAITING, GO_ROOM_PLAYING, GO_ROOM_OVER = 1, 3, 4
GO_BLACK, GO_WHITE = 1, 2


def go_game_of(server, room):
    return server.__dict__.get("go_games", {}).get(room)


def go_room_listing(server, room, game, status):
    listing = go_room_row(server, room, game, status)
    for user in set(server.users.values()):
        server.send_to(user, 2, 108, listing)


def go_room_row(server, room, game, status):
    black = game["black"] or game["owner"]
    white = game["rival"] if black == game["owner"] else game["owner"]
    black_record, white_record = server.record_of(black), server.record_of(white)
    return [room, 3, 2, 0, black_record[1], str(black_record[2]), 0, white_record[1],
            str(white_record[2]), 0, status, "", False, False, stake_state(server, status)]


def go_rooms_for_newcomer(previous):
    """A newcomer's hall lists the Go pair rooms already open, as they stand."""
    def login(server, conn):
        previous(server, conn)
        for room, game in server.__dict__.get("go_games", {}).items():
            if room not in server.rooms:
                continue
            status = GO_ROOM_PLAYING if game["started"] else \
                GO_ROOM_OVER if game["moves"] else GO_ROOM_WAITING
            server.send(conn, 2, 108, go_room_row(server, room, game, status))
    return login


def go_room_opened(server, room, owner, rival):
    server.__dict__.setdefault("go_games", {})[room] = {
        "owner": owner, "rival": rival, "terms": None, "black": None, "moves": [],
        "clocks": {}, "started": False, "result": None}
    go_room_listing(server, room, server.go_games[room], GO_ROOM_WAITING)


def go_watchers(server, room, game):
    return room_members(server, room) - {game["owner"], game["rival"]}


def go_colour_of(game, user):
    return GO_BLACK if user == game["black"] else GO_WHITE


def go_terms(server, sender, body, game):
    game["terms"] = body


def go_start(server, sender, body, game):
    terms = game["terms"]
    base = terms[1][0] * 60 if terms else 0
    periods = terms[1][2] if terms else 0
    game.update(black=body[1], moves=[], started=True,
                clocks={GO_BLACK: [base, periods], GO_WHITE: [base, periods]})
    handicap = terms[2][3] if terms and len(terms[2]) > 3 else 0
    go_turn_begins(game, GO_WHITE if handicap >= 2 else GO_BLACK)
    go_room_listing(server, body[0], game, GO_ROOM_PLAYING)
    stakes_open(server, body[0])


def go_clock(game, sender, body):
    game["clocks"][go_colour_of(game, sender)] = [body[1], body[2]]
    go_turn_begins(game, GO_WHITE if go_colour_of(game, sender) == GO_BLACK else GO_BLACK)


# The clock of the side to move runs on the server between moves: a watcher
# who comes in gets it as it stands now, not as it stood at the last move.
def go_turn_begins(game, colour):
    game.update(to_move=colour, turn_since=time.monotonic())


def go_clocks_now(game):
    clocks = {colour: list(clock) for colour, clock in game["clocks"].items()}
    mover, since = game.get("to_move"), game.get("turn_since")
    if mover not in clocks or since is None:
        return clocks
    base, periods = clocks[mover]
    left = base - int(time.monotonic() - since)
    if left < -1:
        # Main time counts down to -1; the seconds after it use up periods.
        terms = game["terms"]
        period = terms[1][1] if terms else 0
        if period > 0:
            periods = max(0, periods - (-1 - left) // period)
        left = -1
    clocks[mover] = [left, periods]
    return clocks


def go_move(server, sender, body, game):
    game["moves"].append(body[3])
    go_clock(game, sender, body)
    return [body]


def go_pass(server, sender, body, game):
    go_clock(game, sender, body)
    return [[body[0], body[1], body[2], sender]]


def go_undo_answer(server, sender, body, game):
    if body[1] is True:
        del game["moves"][-2:]
    return [[body[0], sender, body[1]]]


def go_over(server, room, game):
    game["started"] = False
    go_room_listing(server, room, game, GO_ROOM_OVER)


def go_by_player(server, sender, body, game):
    return [[room_of_game(body), sender]]


def go_answer(server, sender, body, game):
    return [[body[0], sender, body[1]]]


def go_same(server, sender, body, game):
    return [body]


def go_result(server, sender, body, game):
    game["result"] = body
    return []


def go_result_agreed(server, sender, body, game):
    result = game["result"]
    return [[result[0], result[1], result[2]]] if result else []


# (head, type) -> (look-on head, what the watchers get); None: they get nothing.
GO_LOOK_ON = {
    (601, 0): (None, go_terms), (605, 0): (None, go_start),
    (701, 0): (721, go_move), (704, 0): (724, go_pass),
    (702, 0): (722, go_by_player), (703, 1): (723, go_undo_answer),
    (706, 0): (726, go_by_player), (708, 0): (728, go_by_player), (709, 1): (729, go_answer),
    (712, 0): (732, go_by_player), (801, 0): (821, go_by_player), (802, 0): (822, go_answer),
    (803, 0): (823, go_same), (804, 0): (824, go_by_player), (805, 0): (None, go_result),
    (806, 0): (826, go_result_agreed), (807, 0): (827, go_by_player), (808, 0): (828, go_same),
}


def go_look_on(key, previous):
    look_on, tell = GO_LOOK_ON[key]

    def follow(server, sender, body):
        game = go_game_of(server, room_of_game(body))
        if game is None or sender not in (game["owner"], game["rival"]):
            return previous(server, sender, body)
        room = room_of_game(body)
        told = tell(server, sender, body, game) or []
        for watcher in go_watchers(server, room, game):
            for item in told:
                server.send_to(watcher, 2, look_on, item)
        delivered = previous(server, sender, body)
        if game["started"] and key[0] in GAME_ENDS and (key[0] != 709 or body[1] is True):
            go_over(server, room, game)
        return delivered
    return follow


def go_watch_enter(previous):
    def enter(server, sender, body):
        room = room_first(body) if isinstance(body, list) else body
        game = go_game_of(server, room)
        if game is None or sender in (game["owner"], game["rival"]) or not game["started"]:
            return previous(server, sender, body)
        watch_enter(server, sender, [room])
        owner, rival = game["owner"], game["rival"]
        white = rival if game["black"] == owner else owner
        black_record, white_record = server.record_of(game["black"]), server.record_of(white)
        users = [owner, rival] + sorted(go_watchers(server, room, game))
        terms = game["terms"] or [room, [0, 0, 0], []]
        clocks = go_clocks_now(game)
        return server.send_to(sender, 1, 905, [
            [room, terms[1], terms[2]], game["moves"], users, owner, rival,
            black_record[1], black_record[2], white_record[1], white_record[2],
            game["black"] == owner, clocks[GO_BLACK][0], clocks[GO_WHITE][0],
            clocks[GO_BLACK][1], clocks[GO_WHITE][1]])
    return enter




# Stakes on a pair room's game, with the relay's "stakes" on (each user has
# the relay's "money", 50000 unless it says): the halls list the room as
# taking none (1), open (2) while its game runs or closed (3) after it; at
# the start every member gets the room's stakes (413/2 [room, stakes on
# black, stakes on white, black's record, white's record]), and so does a
# watcher entering later; a member asking to stake (415/0 [room]) hears his
# money (416/1), and a stake (411/0 [room, colour, amount]) within it reaches
# every member of the room (414/2 [room, colour, id, nickname, amount]) and
# the staker his money left (412/1).
STAKES_NONE, STAKES_OPEN, STAKES_CLOSED = 1, 2, 3
STAKE_PLAYER_RECORD = [0, 0, "", "", []]


def stakes_on(server):
    return bool((server.relay or {}).get("stakes", False))


def stake_state(server, status):
    if not stakes_on(server):
        return STAKES_NONE
    return STAKES_OPEN if status == GO_ROOM_PLAYING else STAKES_CLOSED if status == 4 else STAKES_NONE


def room_stakes(server, room):
    return server.__dict__.setdefault("stakes", {}).setdefault(room, {GO_BLACK: [], GO_WHITE: []})


def money_of(server, user):
    wallets = server.__dict__.setdefault("wallets", {})
    return wallets.setdefault(user, int((server.relay or {}).get("money", 50000)))


def stakes_told(server, room, users):
    stakes = room_stakes(server, room)
    for user in users:
        server.send_to(user, 2, 413, [room, stakes[GO_BLACK], stakes[GO_WHITE],
                                      STAKE_PLAYER_RECORD, STAKE_PLAYER_RECORD])


def stakes_open(server, room):
    if stakes_on(server):
        stakes_told(server, room, room_members(server, room))


def stake_asked(server, sender, body):
    if not stakes_on(server):
        return False
    room = room_of_game(body)
    return server.send_to(sender, 1, 416, [room, str(money_of(server, sender))])


def stake_placed(server, sender, body):
    if not stakes_on(server):
        return False
    room, colour, amount = body[0], body[1], int(body[2])
    game = go_game_of(server, room) or server.__dict__.get("chess_rooms", {}).get(room)
    running = game is not None and game["started"]
    if not running or colour not in (GO_BLACK, GO_WHITE) or \
            not 0 < amount <= money_of(server, sender):
        return server.send_to(sender, 1, 412, [room, str(money_of(server, sender))])
    server.wallets[sender] -= amount
    nickname = server.record_of(sender)[1]
    room_stakes(server, room)[colour].append([sender, nickname, str(amount)])
    for member in room_members(server, room):
        server.send_to(member, 2, 414, [room, colour, sender, nickname, str(amount)])
    return server.send_to(sender, 1, 412, [room, str(money_of(server, sender))])


def stakes_for_watcher(previous):
    def enter(server, sender, body):
        delivered = previous(server, sender, body)
        room = room_first(body) if isinstance(body, list) else body
        game = go_game_of(server, room) or server.__dict__.get("chess_rooms", {}).get(room)
        if stakes_on(server) and game is not None and game["started"] and \
                sender not in (game["owner"], game["rival"]):
            stakes_told(server, room, [sender])
        return delivered
    return enter


RELAYS[(415, 0)] = stake_asked
RELAYS[(411, 0)] = stake_placed

for go_key in GO_LOOK_ON:
    RELAYS[go_key] = go_look_on(go_key, RELAYS.get(go_key, lambda server, sender, body: False))
RELAYS[(904, 0)] = stakes_for_watcher(go_watch_enter(RELAYS[(904, 0)]))
Server.relay_login = go_rooms_for_newcomer(Server.relay_login)
# Chess play rooms to their ends and back, as a real server keeps them (the
# numbers of Chinese chess; international chess adds 10000).
CHESS_DRAW_RESULT = "ST"


def chess_review_to_owner(server, room):
    """After a chess game's result the room's owner, whoever he is, may
    review it (20240/0 [room])."""
    game = server.__dict__.get("chess_rooms", {}).get(room)
    if game is not None:
        server.send_to(game["owner"], 0, 20240 + game["offset"], room)


def chess_draw_agreed(previous):
    """An agreed draw (20109/0 [room, true]) ends the game: once the answer
    is on its way, every member of the room gets the result 20116/1 [room,
    owner, "ST"], and the game is over as after any other end."""
    def answer(server, sender, body):
        delivered = previous(server, sender, body)
        game = chess_room_of(server, body)
        room = room_first(body)
        if game is None or sender not in (game["owner"], game["rival"]):
            return delivered
        if body[1] not in (True, 1, "1") or not game["started"]:
            return delivered
        for member in room_members(server, room) | {game["owner"], game["rival"]}:
            server.send_to(member, 1, 20116 + game["offset"], [room, game["owner"], CHESS_DRAW_RESULT])
        server.playing.discard(room)
        chess_game_over(server, room)
        chess_over_told(server, room)
        chess_review_to_owner(server, room)
        return True
    return answer


def chess_set_rival(offset):
    """The owner of a chess room asks a user to play in it (20212/0 [room,
    id]): that user becomes the room's challenger, whom the owner's terms
    then reach, and the owner is answered 20213/1 [room, 1]; a user who is
    not logged in is refused with 3."""
    def ask(server, sender, body):
        game = chess_room_of(server, body)
        room, rival = room_first(body), body[1]
        if game is None or sender != game["owner"]:
            return False
        if server.conn_of(rival) is None:
            server.send_to(sender, 1, 20213 + offset, [room, 3])
            return True
        game["rival"] = rival
        server.rooms[room] = (sender, rival)
        join_room(server, room, rival)
        server.send_to(sender, 1, 20213 + offset, [room, 1])
        return True
    return ask


def pair_leave_to_room(previous):
    """A user leaving a Go or chess pair room (990/0 [room, id]) is told to
    every other member of it, the watchers too; a watcher who leaves takes
    nobody's game with him."""
    def leave(server, sender, body):
        room = room_of_game(body)
        game = server.__dict__.get("chess_rooms", {}).get(room) or go_game_of(server, room)
        if game is None:
            return previous(server, sender, body)
        others = room_members(server, room) - {sender}
        if sender not in (game["owner"], game["rival"]):
            server.members[room].discard(sender)
            for member in others:
                server.send_to(member, 0, 990, [room, sender])
            return True
        delivered = previous(server, sender, body)
        for member in others - {game["owner"], game["rival"]}:
            server.send_to(member, 0, 990, [room, sender])
        return delivered
    return leave


def chess_undo_counted(previous):
    """A granted take-back (20103/0 [room, true]) is one fewer for the player
    who asked, as a player who comes back is told."""
    def answer(server, sender, body):
        game = chess_room_of(server, body)
        if game is not None and body[1] in (True, 1, "1"):
            asker = game["rival"] if sender == game["owner"] else game["owner"]
            undos = game.setdefault("undos", {})
            undos[asker] = undos.get(asker, 0) + 1
        return previous(server, sender, body)
    return answer


def chess_away_told(previous):
    """A player of a running chess game who drops is waited for: the other
    player hears of it as before, and the watchers too (1200/0 [room, id,
    nickname])."""
    def disconnect(server, user):
        previous(server, user)
        for room, game in server.__dict__.get("chess_rooms", {}).items():
            if user in (game["owner"], game["rival"]) and game["started"] and room in server.playing:
                game.setdefault("away", set()).add(user)
                for watcher in chess_watchers(server, room, game):
                    server.send_to(watcher, 0, 1200, [room, user, server.record_of(user)[1]])
    return disconnect


def chess_back_message(server, room, game, user):
    """20215/1 for a player coming back: [room, first side's main time,
    black's, owner, challenger, owner plays black, take-backs left, terms
    [room, [minutes, move, count-down], [type, take-backs, owner's colour]],
    moves, users]."""
    rule = game["rule"]
    owner, rival = game["owner"], game["rival"]
    # The start named the first mover; terms may leave the colour to the draw.
    owner_first = game["black"] != owner if game.get("black") else rule[2][2] == 1
    first, black = (owner, rival) if owner_first else (rival, owner)
    base = rule[1][0] * 60
    left = game["left"]
    undos_left = max(0, rule[2][1] - game.get("undos", {}).get(user, 0))
    users = [owner, rival] + sorted(chess_watchers(server, room, game))
    return [room, left.get(first, base), left.get(black, base), owner, rival, not owner_first,
            undos_left, [room, rule[1], rule[2]], game["moves"], users]


def chess_back_in_game(previous):
    """A player who comes back (logs in again) while his chess game waits for
    him gets the game as it stands (20215/1), and the others in the room hear
    of his return (20216/1 [room, id, is the owner, owner plays the first
    side, first side's main time, black's])."""
    def login(server, conn):
        previous(server, conn)
        user = server.users.get(conn)
        for room, game in server.__dict__.get("chess_rooms", {}).items():
            away = game.get("away", set())
            if user not in away:
                continue
            away.discard(user)
            if room not in server.playing or game["rule"] is None:
                continue
            offset = game["offset"]
            back = chess_back_message(server, room, game, user)
            server.send(conn, 1, 20215 + offset, back)
            owner_first = not back[5]
            told = [room, user, user == game["owner"], owner_first, back[1], back[2]]
            for member in room_members(server, room) - {user}:
                server.send_to(member, 1, 20216 + offset, told)
    return login


for chess_offset in CHESS_OFFSETS:
    chess_key = (20109 + chess_offset, 0)
    RELAYS[chess_key] = chess_draw_agreed(RELAYS[chess_key])
    chess_key = (20103 + chess_offset, 0)
    RELAYS[chess_key] = chess_undo_counted(RELAYS[chess_key])
    RELAYS[(20212 + chess_offset, 0)] = chess_set_rival(chess_offset)
RELAYS[(990, 0)] = pair_leave_to_room(RELAYS[(990, 0)])
Server.relay_disconnect = chess_away_told(Server.relay_disconnect)
Server.relay_login = chess_back_in_game(Server.relay_login)


# A new login in relay mode, as a real server answers it: the user's UDP
# channel is confirmed again after his next probes; the hall's room list holds
# every open chess room (108/2, with its stakes state), so that a player coming
# back finds his room as it is listed; and a player coming back into a game
# that takes stakes gets the stakes placed so far (413/2) after the game.
def chess_room_listed(server, room, game, users):
    status = CHESS_ROOM_PLAYING if game["started"] and room in server.playing else CHESS_ROOM_OVER
    if not game["started"] and game["rule"] is None:
        status = 1
    black = game.get("black") or game["owner"]
    first = game["rival"] if black == game["owner"] else game["owner"]
    black_record, first_record = server.record_of(black), server.record_of(first)
    level = CHESS_LEVEL_ITEM[game["offset"]]
    listing = [room, 3, 2, 1 if game["offset"] == 0 else 2, black_record[1],
               str(black_record[level]), 0, first_record[1], str(first_record[level]), 0, status,
               "", False, False, stake_state(server, status)]
    for user in users:
        server.send_to(user, 2, 108, listing)


def relay_login_anew(previous):
    def login(server, conn):
        user = server.users.get(conn)
        if user is not None:
            server.user_probes.pop(user, None)
            for room, game in list(server.__dict__.get("chess_rooms", {}).items()):
                chess_room_listed(server, room, game, [user])
        returning = [room for room, game in server.__dict__.get("chess_rooms", {}).items()
                     if user in game.get("away", set()) and room in server.playing]
        previous(server, conn)
        for room in returning:
            if stakes_on(server):
                stakes_told(server, room, [user])
    return login


Server.relay_login = relay_login_anew(Server.relay_login)


# A rematch in relay mode with "rematch": true: once the owner ends the review
# of a finished chess game (20269/0), the server asks both players to play
# again with the colours changed (owner 20220/0, challenger 20222/0 [room,
# game type]); the two answers (20221/1, 20223/1 [room, agreed]) go to the
# owner as one (20224/1 [room, both agreed]); the owner's start (20225/0
# [room]) starts the new game for the challenger (20226/0 [room]), the
# watchers (20227/0 [room, game type, first side, black]) and the halls.
def chess_rematch_asked(previous):
    def ended(server, sender, body):
        delivered = previous(server, sender, body)
        game = chess_room_of(server, body)
        room = room_of_game(body)
        if not (server.relay or {}).get("rematch") or game is None:
            return delivered
        if sender != game["owner"] or game["rule"] is None or game["started"]:
            return delivered
        game["rematch"] = {}
        game_type = game["rule"][2][0]
        server.send_to(game["owner"], 0, 20220 + game["offset"], [room, game_type])
        server.send_to(game["rival"], 0, 20222 + game["offset"], [room, game_type])
        return True
    return ended


def chess_rematch_answer(server, sender, body):
    game = chess_room_of(server, body)
    if game is None or "rematch" not in game or sender not in (game["owner"], game["rival"]):
        return False
    answers = game["rematch"]
    answers[sender] = body[1] in (True, 1, "1")
    if len(answers) == 2:
        both = all(answers.values())
        server.send_to(game["owner"], 1, 20224 + game["offset"], [room_of_game(body), both])
        if not both:
            del game["rematch"]
    return True


def chess_rematch_start(server, sender, body):
    game = chess_room_of(server, body)
    room = room_of_game(body)
    if game is None or sender != game["owner"] or not all(game.pop("rematch", {False: False}).values()):
        return False
    terms = game["rule"]
    owner_first = terms[2][2] != 1
    game["rule"] = [terms[0], terms[1], [terms[2][0], terms[2][1], 1 if owner_first else 2]]
    first, black = (game["owner"], game["rival"]) if owner_first else (game["rival"], game["owner"])
    game.update(started=True, moves=[], left={}, black=black, away=set())
    server.playing.add(room)
    server.send_to(game["rival"], 0, 20226 + game["offset"], room)
    for watcher in chess_watchers(server, room, game):
        server.send_to(watcher, 0, 20227 + game["offset"], [room, terms[2][0], first, black])
    chess_room_state(server, room, game, CHESS_ROOM_PLAYING)
    stakes_open(server, room)
    return True


# With "chess_results": true a chess player's claim ends the game as a real
# server judges it, by the colours the start named: resigning (20106) and
# running out of time (20112) lose, taking the king or mating (20114) and a
# rule broken by the other side (20118) win; every connection gets the result
# 20116/1 [room, winner, code] (codes as above: side letter, cause, and "+"
# when the first side won).
CHESS_CLAIMS = {20106: ("R", False), 20112: ("T", False), 20114: ("M", True), 20118: ("L", True)}


def chess_judged_forward(previous):
    def forward(server, conn, msg_type, head, body):
        previous(server, conn, msg_type, head, body)
        if msg_type != 0 or head not in CHESS_ENDS or not (server.relay or {}).get("chess_results"):
            return
        game = chess_room_of(server, body)
        sender = server.users.get(conn, "")
        if game is None or not game["started"] or sender not in (game["owner"], game["rival"]):
            return
        cause, sender_wins = CHESS_CLAIMS[head - game["offset"]]
        other = game["rival"] if sender == game["owner"] else game["owner"]
        winner = sender if sender_wins else other
        black = game.get("black") or game["owner"]
        code = ("W" if game["offset"] else "R") + cause + ("-" if winner == black else "+")
        game["result"] = code
        for other_conn in list(server.clients):
            try:
                server.send(other_conn, 1, 20116 + game["offset"], [room_of_game(body), winner, code])
            except OSError:
                server.drop(other_conn)
    return forward


Server.forward = chess_judged_forward(Server.forward)


# A finished chess game keeps its result: a player whose opponent stayed away
# wins on time once he claims it (1203/0 [room]); a player of the room who
# comes in again after its game ended (904/0) gets the finished game
# (20204/1 [terms, moves, users, first side's nickname and level, black's,
# result, owner]).
def chess_claim_judged(previous):
    def claim(server, sender, body):
        delivered = previous(server, sender, body)
        game = chess_room_of(server, body)
        if delivered and game is not None and game["started"]:
            black = game.get("black") or game["owner"]
            letter = "W" if game["offset"] else "R"
            game["result"] = letter + "T" + ("-" if sender == black else "+")
            game["started"] = False
            chess_over_told(server, room_of_game(body))
        return delivered
    return claim


def chess_finished_to_player(previous):
    def enter(server, sender, body):
        room = room_first(body) if isinstance(body, list) else body
        game = server.__dict__.get("chess_rooms", {}).get(room)
        if game is None or sender not in (game["owner"], game["rival"]) or game["started"]:
            return previous(server, sender, body)
        if game["rule"] is None or "result" not in game:
            return previous(server, sender, body)
        watch_enter(server, sender, [room])
        owner, rival, offset = game["owner"], game["rival"], game["offset"]
        black = game.get("black") or owner
        first = rival if black == owner else owner
        level = CHESS_LEVEL_ITEM[offset]
        users = [owner, rival] + sorted(chess_watchers(server, room, game))
        rule = game["rule"]
        return server.send_to(sender, 1, 20204 + offset, [
            [room, rule[1], rule[2]], game["moves"], users,
            server.record_of(first)[1], server.record_of(first)[level],
            server.record_of(black)[1], server.record_of(black)[level], game["result"], owner])
    return enter


# A watcher of a chess room who loses the connection leaves it: its other
# members hear of it (1200/0 [room, id, nickname]), as of any user who goes.
def chess_watcher_gone(previous):
    def disconnect(server, user):
        previous(server, user)
        for room, game in server.__dict__.get("chess_rooms", {}).items():
            if user in (game["owner"], game["rival"]) or user not in room_members(server, room):
                continue
            server.members[room].discard(user)
            for member in room_members(server, room):
                server.send_to(member, 0, 1200, [room, user, server.record_of(user)[1]])
    return disconnect


Server.relay_disconnect = chess_watcher_gone(Server.relay_disconnect)
Server.relay_claim = chess_claim_judged(Server.relay_claim)
RELAYS[(1203, 0)] = Server.relay_claim
RELAYS[(904, 0)] = chess_finished_to_player(RELAYS[(904, 0)])


for chess_offset in CHESS_OFFSETS:
    chess_key = (20269 + chess_offset, 0)
    RELAYS[chess_key] = chess_rematch_asked(RELAYS[chess_key])
    RELAYS[(20221 + chess_offset, 1)] = chess_rematch_answer
    RELAYS[(20223 + chess_offset, 1)] = chess_rematch_answer
    RELAYS[(20225 + chess_offset, 0)] = chess_rematch_start



# Chess terms in relay mode as a real server keeps them (Chinese-chess
# numbers; international chess adds 10000): a proposal (20051/0) or a
# counter-proposal (20054/1 [room, times, [type, take-backs, sender's
# colour]]) waits for its answer (20053/1 [code, room]); the start the
# owner's client names (20056/0) counts only once a player accepted with
# code 0: one sent before waits for the acceptance and goes on after it, a
# refusal drops it. A counter-proposal becomes the room's terms, its colour
# seen from the owner's side.
def chess_terms_pending(counter):
    def wrap(previous):
        def follow(server, sender, body):
            game = chess_room_of(server, body)
            if game is not None and sender in (game["owner"], game["rival"]):
                game["terms_agreed"] = False
                game.pop("held_start", None)
                if counter:
                    colour = body[2][2]
                    if sender == game["rival"]:
                        colour = {1: 2, 2: 1}.get(colour, colour)
                    game["rule"] = [body[0], body[1], [body[2][0], body[2][1], colour]]
            return previous(server, sender, body)
        return follow
    return wrap


def chess_start_on_agreed_terms(previous):
    def start(server, sender, body):
        game = chess_room_of(server, body)
        if game is not None and game.get("terms_agreed") is False:
            game["held_start"] = (sender, body)
            return False
        return previous(server, sender, body)
    return start


def chess_terms_answered(previous, start_key):
    def answer(server, sender, body):
        delivered = previous(server, sender, body)
        game = server.__dict__.get("chess_rooms", {}).get(room_second(body))
        if game is None or sender not in (game["owner"], game["rival"]):
            return delivered
        game["terms_agreed"] = body[0] in (0, "0")
        held = game.pop("held_start", None)
        if held is not None and game["terms_agreed"] and RELAYS[start_key](server, *held):
            server.follow_game(start_key[0], held[1])
        return delivered
    return answer


for chess_offset in CHESS_OFFSETS:
    chess_key = (20051 + chess_offset, 0)
    RELAYS[chess_key] = chess_terms_pending(False)(RELAYS[chess_key])
    chess_key = (20054 + chess_offset, 1)
    RELAYS[chess_key] = chess_terms_pending(True)(RELAYS[chess_key])
    chess_key = (20056 + chess_offset, 0)
    RELAYS[chess_key] = chess_start_on_agreed_terms(RELAYS[chess_key])
    RELAYS[(20053 + chess_offset, 1)] = chess_terms_answered(RELAYS[(20053 + chess_offset, 1)], chess_key)


# A Go re-game in relay mode with "go_regame": <kind> (or a list of kinds, the
# n-th for a room's n-th re-game, the last for all after it): once a pair room's
# game has ended, the server asks both players to play again, the owner and
# the challenger each with his own question (type 0): kind 1 with the colours
# changed and no handicap (owner 611, challenger 613 [room]), kind 2 with the
# same colours and terms (621, 623 [room]), kind 3 with one handicap stone and
# the owner taking black (631, 633 [room, 1 for the one who takes black, 2 for
# the one who takes white]). Each answers on the next head (612, 614, 622, 624,
# 632, 634/1 [room, agreed]); once the owner agreed, the challenger's answer
# reaches him (615/1 [room, agreed]). The owner's start (616/0 [room]) starts
# the new game for the challenger (617/0 [room]), the watchers (618/0 [room,
# black]) and the halls; the clocks start from the terms again.
GO_REGAME_ASKS = {1: (611, 613), 2: (621, 623), 3: (631, 633)}


def go_regame_asked(previous):
    def ended(server, sender, body):
        delivered = previous(server, sender, body)
        game = go_game_of(server, room_of_game(body))
        if game is None or game["started"] or "regame" in game:
            return delivered
        kinds = (server.relay or {}).get("go_regame") or []
        kinds = kinds if isinstance(kinds, list) else [kinds]
        kind = kinds[min(game.get("regames", 0), len(kinds) - 1)] if kinds else None
        if kind not in GO_REGAME_ASKS:
            return delivered
        if sender not in (game["owner"], game["rival"]) or game["terms"] is None:
            return delivered
        room = room_of_game(body)
        game["regame"] = {"kind": kind, "answers": {}}
        owner_ask, rival_ask = GO_REGAME_ASKS[kind]
        server.send_to(game["owner"], 0, owner_ask, [room, 1] if kind == 3 else room)
        server.send_to(game["rival"], 0, rival_ask, [room, 2] if kind == 3 else room)
        return delivered
    return ended


def go_regame_answer(server, sender, body):
    game = go_game_of(server, room_of_game(body))
    if game is None or "regame" not in game or sender not in (game["owner"], game["rival"]):
        return False
    answers = game["regame"]["answers"]
    answers[sender] = body[1] in (True, 1, "1")
    if len(answers) < 2:
        return True
    if answers[game["owner"]]:
        server.send_to(game["owner"], 1, 615, [room_of_game(body), answers[game["rival"]]])
    if not all(answers.values()):
        del game["regame"]
    return True


def go_regame_terms(game, kind):
    """The terms and the black player of the new game."""
    room, clock, rule = game["terms"]
    rule = list(rule)
    owner, rival = game["owner"], game["rival"]
    black = game["black"] or owner
    if kind == 1:
        rule[3] = 0
        black = rival if black == owner else owner
    elif kind == 3:
        rule[3] = 1
        black = owner
    rule[7] = GO_BLACK if black == owner else GO_WHITE
    return [room, clock, rule], black


def go_regame_start(server, sender, body):
    room = room_of_game(body)
    game = go_game_of(server, room)
    if game is None or sender != game["owner"]:
        return False
    regame = game.pop("regame", None)
    if regame is None or len(regame["answers"]) < 2 or not all(regame["answers"].values()):
        return False
    game["regames"] = game.get("regames", 0) + 1
    game["terms"], black = go_regame_terms(game, regame["kind"])
    go_start(server, sender, [room, black], game)
    server.playing.add(room)
    server.send_to(game["rival"], 0, 617, room)
    for watcher in go_watchers(server, room, game):
        server.send_to(watcher, 0, 618, [room, black])
    return True


for go_end in [(706, 0), (712, 0), (709, 1), (806, 0)]:
    RELAYS[go_end] = go_regame_asked(RELAYS[go_end])
for go_answer_head in (612, 614, 622, 624, 632, 634):
    RELAYS[(go_answer_head, 1)] = go_regame_answer
RELAYS[(616, 0)] = go_regame_start


# A manager's removal of a user from a room: the request 2000/0 [room, user],
# or the standard input line {"remove": [room, user]}. As the game server does
# it, the removed user is told 2001/1 [room], the room's other player hears
# that he left (990/0 [room, user]), and the room is no longer his.
def manager_removal(server, sender, body):
    room, user = body[0], body[1]
    if not server.send_to(user, 1, 2001, room):
        return False
    other = server.other_player(room, user)
    if other is not None:
        server.send_to(other, 0, 990, [room, user])
    if room in server.rooms:
        server.rooms[room] = tuple(p for p in server.rooms[room] if p != user)
    server.playing.discard(room)
    return True


def removal_pushed(previous):
    def push(server, instruction):
        if "remove" in instruction:
            manager_removal(server, "", instruction["remove"])
        else:
            previous(server, instruction)
    return push


RELAYS[(2000, 0)] = manager_removal
Server.push_fault = removal_pushed(Server.push_fault)


# A new game of a room, as a real server starts it: no stakes, no result and
# no review of the game before; once a chess game's result is known every
# stake on the side that won gets back its amount and its share of the
# stakes on the other side (a draw, or a result the server does not know,
# gives every stake back), and the service tells each staker in a short
# message (152/1 ["system", text]). The first side's stakes are colour 2.
STAKES_SENDER = "system"


def game_anew(previous):
    def open_anew(server, room):
        server.__dict__.setdefault("stakes", {}).pop(room, None)
        game = server.__dict__.get("chess_rooms", {}).get(room)
        if game is not None:
            game.pop("result", None)
            game.pop("review", None)
        return previous(server, room)
    return open_anew


def stakes_settled(server, room, code):
    stakes = server.__dict__.get("stakes", {}).pop(room, None)
    if not stakes_on(server) or not stakes:
        return
    decided = isinstance(code, str) and code[-1:] in ("+", "-")
    won = (GO_WHITE if code.endswith("+") else GO_BLACK) if decided else None
    pools = {colour: sum(int(stake[2]) for stake in stakes[colour]) for colour in (GO_BLACK, GO_WHITE)}
    for colour in (GO_BLACK, GO_WHITE):
        for user, _, amount in stakes[colour]:
            amount = int(amount)
            if won is None:
                paid, word = amount, "came back"
            elif colour == won:
                paid, word = amount + amount * pools[3 - colour] // max(1, pools[colour]), "won"
            else:
                paid, word = 0, "lost"
            money_of(server, user)
            server.wallets[user] += paid
            server.send_to(user, 1, 152, [STAKES_SENDER, "Room %d: your stake of %d %s, %d paid; money %d" %
                                          (room, amount, word, paid, server.wallets[user])])


def chess_stakes_settled(previous):
    def told(server, room):
        previous(server, room)
        game = server.__dict__.get("chess_rooms", {}).get(room)
        if game is not None:
            stakes_settled(server, room, game.get("result"))
    return told


def chess_draw_kept(previous):
    """An agreed draw stays the game's result, as any other end's does."""
    def answer(server, sender, body):
        delivered = previous(server, sender, body)
        game = chess_room_of(server, body)
        if game is not None and not game["started"] and "result" not in game and game["rule"] is not None:
            game["result"] = CHESS_DRAW_RESULT
        return delivered
    return answer


stakes_open = game_anew(stakes_open)
chess_over_told = chess_stakes_settled(chess_over_told)
for chess_offset in CHESS_OFFSETS:
    chess_key = (20109 + chess_offset, 0)
    RELAYS[chess_key] = chess_draw_kept(RELAYS[chess_key])


# A chess room's review as a real server keeps it: the owner's start (20241)
# puts him in control at the game's last move; the steps move the index
# (20243 to 20253 [room, index after the step], -1 inside a study line; 20247
# to the start), control goes to a user (20259 [room, id]) and back to the
# owner (20261), and the end (20269) closes it. A watcher who comes in after
# the game's end gets the finished game (20204/1, as a player coming back
# does) or, while it is reviewed, the review at its move (20205/1 [as 20204,
# then the controlling user and the index]).
CHESS_REVIEW_INDEXED = {20243, 20245, 20249, 20251, 20253}


def chess_review_kept(head):
    def keep(previous):
        def follow(server, sender, body):
            game = chess_room_of(server, body)
            if game is not None and not game["started"]:
                step, review = head - game["offset"], game.get("review")
                if step == 20241 and sender == game["owner"]:
                    game["review"] = {"control": sender, "index": len(game["moves"])}
                elif review is not None and step in CHESS_REVIEW_INDEXED and int(body[1]) >= 0:
                    review["index"] = int(body[1])
                elif review is not None and step == 20247:
                    review["index"] = 0
                elif review is not None and step == 20259:
                    review["control"] = body[1]
                elif review is not None and step == 20261:
                    review["control"] = game["owner"]
                elif step == 20269:
                    game.pop("review", None)
            return previous(server, sender, body)
        return follow
    return keep


def chess_finished_to_watcher(previous):
    def enter(server, sender, body):
        room = room_first(body) if isinstance(body, list) else body
        game = server.__dict__.get("chess_rooms", {}).get(room)
        if game is None or sender in (game["owner"], game["rival"]) or game["started"] or \
                game["rule"] is None or "result" not in game:
            return previous(server, sender, body)
        watch_enter(server, sender, [room])
        owner, rival, offset = game["owner"], game["rival"], game["offset"]
        black = game.get("black") or owner
        first = rival if black == owner else owner
        level = CHESS_LEVEL_ITEM[offset]
        users = [owner, rival] + sorted(chess_watchers(server, room, game))
        rule = game["rule"]
        finished = [[room, rule[1], rule[2]], game["moves"], users,
                    server.record_of(first)[1], server.record_of(first)[level],
                    server.record_of(black)[1], server.record_of(black)[level], game["result"], owner]
        review = game.get("review")
        if review is None:
            return server.send_to(sender, 1, 20204 + offset, finished)
        return server.send_to(sender, 1, 20205 + offset, finished + [review["control"], review["index"]])
    return enter


for chess_offset in CHESS_OFFSETS:
    for chess_head in range(20241, 20270, 2):
        chess_key = (chess_head + chess_offset, 0)
        RELAYS[chess_key] = chess_review_kept(chess_head + chess_offset)(RELAYS[chess_key])
RELAYS[(904, 0)] = chess_finished_to_watcher(RELAYS[(904, 0)])


# The outcome of a rematch reaches both players (20224/1 [room, both
# agreed]), as a real server tells it: the owner starts the new game on it,
# the challenger hears who did not want one.
def chess_rematch_told_to_rival(previous):
    def answer(server, sender, body):
        game = chess_room_of(server, body)
        answers = dict(game.get("rematch", {})) if game is not None else {}
        delivered = previous(server, sender, body)
        if game is None or not delivered or sender not in (game["owner"], game["rival"]):
            return delivered
        answers[sender] = body[1] in (True, 1, "1")
        if len(answers) == 2:
            server.send_to(game["rival"], 1, 20224 + game["offset"],
                           [room_of_game(body), all(answers.values())])
        return delivered
    return answer


for chess_offset in CHESS_OFFSETS:
    for chess_head in (20221, 20223):
        chess_key = (chess_head + chess_offset, 1)
        RELAYS[chess_key] = chess_rematch_told_to_rival(RELAYS[chess_key])


# With "rematch" the relay asks both players for another game once a chess
# game's result is out, as a real server does after a game, so that after a
# resignation too both hear of it and a refusal frees the room for another
# invitation; the owner's end of a review asks only when no question went
# out for that game.
def chess_rematch_after_end(previous):
    def told(server, room):
        previous(server, room)
        game = server.__dict__.get("chess_rooms", {}).get(room)
        if not (server.relay or {}).get("rematch") or game is None or game["started"] or \
                game["rule"] is None or game.get("rematch_offered"):
            return
        game["rematch_offered"] = True
        game["rematch"] = {}
        game_type = game["rule"][2][0]
        server.send_to(game["owner"], 0, 20220 + game["offset"], [room, game_type])
        server.send_to(game["rival"], 0, 20222 + game["offset"], [room, game_type])
    return told


def chess_rematch_once(previous):
    def ended(server, sender, body):
        game = chess_room_of(server, body)
        if game is None or not game.get("rematch_offered") or not server.relay:
            return previous(server, sender, body)
        asks = server.relay.get("rematch")
        server.relay["rematch"] = False
        try:
            return previous(server, sender, body)
        finally:
            server.relay["rematch"] = asks
    return ended


def rematch_anew(previous):
    def open_anew(server, room):
        game = server.__dict__.get("chess_rooms", {}).get(room)
        if game is not None:
            game.pop("rematch_offered", None)
        return previous(server, room)
    return open_anew


chess_over_told = chess_rematch_after_end(chess_over_told)
stakes_open = rematch_anew(stakes_open)
for chess_offset in CHESS_OFFSETS:
    chess_key = (20269 + chess_offset, 0)
    RELAYS[chess_key] = chess_rematch_once(RELAYS[chess_key])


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
