#!/usr/bin/env python3
"""A logging HTTP proxy for trying the app by hand: forwards every request
from LISTEN to TARGET (both on 127.0.0.1), writes one line per request
(time, method, path with query, status, body sent) to the log, and can delay
or fail replies.

  logging_proxy.py --listen 8765 --target 8766 --log requests.log
                   [--delay-ms N] [--delay-path SUBSTRING] [--delay-method POST]
                   [--fail-path SUBSTRING]

Developer tooling only; it never leaves loopback.
"""
import argparse
import http.client
import http.server
import json
import socketserver
import sys
import threading
import time

args = None
log_lock = threading.Lock()


def log(line):
    with log_lock:
        with open(args.log, "a", encoding="utf-8") as out:
            out.write(line + "\n")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *_):
        pass

    def forward(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        shown = body[:400].decode("utf-8", "replace")
        if "multipart" in (self.headers.get("Content-Type") or ""):
            shown = "<multipart %d bytes>" % len(body)
        if args.delay_ms and (not args.delay_path or args.delay_path in self.path) and (
                not args.delay_method or args.delay_method == self.command):
            time.sleep(args.delay_ms / 1000.0)
        if args.fail_path and args.fail_path in self.path:
            log("%.3f %s %s -> 503 (failed by the proxy) %s" % (time.time(), self.command, self.path, shown))
            payload = json.dumps({"success": False, "message": "Service unavailable"}).encode()
            self.send_response(503)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(payload)))
            self.end_headers()
            self.wfile.write(payload)
            return
        upstream = http.client.HTTPConnection("127.0.0.1", args.target, timeout=60)
        headers = {k: v for k, v in self.headers.items() if k.lower() not in ("host", "connection")}
        headers["Host"] = "127.0.0.1:%d" % args.target
        upstream.request(self.command, self.path, body=body or None, headers=headers)
        reply = upstream.getresponse()
        data = reply.read()
        token = "token" if self.headers.get("Authorization") else "no-token"
        log("%.3f %s %s -> %d [%s] %s" % (time.time(), self.command, self.path, reply.status, token, shown))
        self.send_response(reply.status)
        for key, value in reply.getheaders():
            if key.lower() in ("transfer-encoding", "connection", "content-length"):
                continue
            self.send_header(key, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    do_GET = do_POST = do_PUT = do_DELETE = do_PATCH = forward


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    global args
    parser = argparse.ArgumentParser()
    parser.add_argument("--listen", type=int, required=True)
    parser.add_argument("--target", type=int, required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--delay-ms", type=int, default=0)
    parser.add_argument("--delay-path", default="")
    parser.add_argument("--delay-method", default="")
    parser.add_argument("--fail-path", default="")
    args = parser.parse_args()
    Server(("127.0.0.1", args.listen), Handler).serve_forever()


if __name__ == "__main__":
    sys.exit(main())
