#!/usr/bin/env python3
"""A scripted upload page on 127.0.0.1.

    upload_server.py --record PATH [--answer TEXT] [--status N] [--delay S]

Prints its port (chosen by the system) on the first line of standard output,
then serves POST requests: each request's multipart form is parsed with the
standard library's e-mail parser and appended to the record file as one JSON
line: {"path", "content_type", "parts": [{"name", "filename", "content_type",
"data"}]}, data in base64. The answer is TEXT with status N (default 200)
after waiting S seconds (default 0); a request's query may override them
with answer=, status= and delay=. Ends when standard input closes.
"""

import argparse
import base64
import email.parser
import email.policy
import http.server
import json
import sys
import threading
import time
import urllib.parse

MAX_BODY = 16 * 1024 * 1024


def parse_form(content_type, body):
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body)
    parts = []
    if not message.is_multipart():
        return parts
    for part in message.iter_parts():
        disposition = part.get("Content-Disposition", "")
        parts.append({
            "name": part.get_param("name", header="content-disposition"),
            "filename": part.get_filename(),
            "content_type": part.get_content_type(),
            "disposition": str(disposition),
            "data": base64.b64encode(part.get_payload(decode=True) or b"").decode("ascii"),
        })
    return parts


def make_handler(args, lock):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *values):
            pass

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            if length < 0 or length > MAX_BODY:
                self.send_error(413)
                return
            body = self.rfile.read(length)
            content_type = self.headers.get("Content-Type", "")
            entry = {
                "path": self.path,
                "content_type": content_type,
                "parts": parse_form(content_type, body),
            }
            with lock, open(args.record, "a", encoding="utf-8") as record:
                record.write(json.dumps(entry) + "\n")
            query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query,
                                          keep_blank_values=True)
            answer = query.get("answer", [args.answer])[0].encode("utf-8")
            status = int(query.get("status", [args.status])[0])
            delay = float(query.get("delay", [args.delay])[0])
            if delay > 0:
                time.sleep(delay)
            try:
                self.send_response(status)
                self.send_header("Content-Type", "text/plain; charset=utf-8")
                self.send_header("Content-Length", str(len(answer)))
                self.end_headers()
                self.wfile.write(answer)
            except (BrokenPipeError, ConnectionResetError):
                pass

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--record", required=True)
    parser.add_argument("--answer", default="")
    parser.add_argument("--status", type=int, default=200)
    parser.add_argument("--delay", type=float, default=0.0)
    args = parser.parse_args()

    open(args.record, "w").close()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(args, threading.Lock()))
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
