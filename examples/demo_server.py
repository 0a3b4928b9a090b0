#!/usr/bin/env python3
"""A small web site on 127.0.0.1 that serves the bundled example pages.

It answers every GET request (in origin form or, as a proxy sees it, in
absolute form) with the file under examples/site/ that the request's path
names, ignoring the host and the query. Point the programs at it with
PROXY=http://127.0.0.1:PORT.

    demo_server.py [--port N] [--port-file FILE]

With port 0 (the default) a free port is chosen; --port-file writes the
port that is listened on into FILE once the server is ready. Ctrl-C, or
kill with its process id, stops it.
"""

import argparse
import os
import socketserver
import sys

# request_target.py lies beside this file (python puts the script's folder
# first on the module path); no bytecode is left among the examples.
sys.dont_write_bytecode = True
from request_target import target_path  # noqa: E402

SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "site")


def site_file(target):
    """The file under SITE that a request target names, or None."""
    parts = [p for p in target_path(target).split("/") if p not in ("", ".", "..")]
    candidate = os.path.join(SITE, *parts)
    return candidate if parts and os.path.isfile(candidate) else None


class Handler(socketserver.StreamRequestHandler):
    timeout = 10

    def handle(self):
        try:
            line = self.rfile.readline(8192).decode("latin-1").rstrip("\r\n")
            while self.rfile.readline(8192) not in (b"\r\n", b"\n", b""):
                pass
        except OSError:
            return
        parts = line.split(" ")
        name = site_file(parts[1]) if len(parts) >= 2 and parts[0] == "GET" else None
        if name is None:
            body = b"<html><body><p>No such page.</p></body></html>\r\n"
            head = "HTTP/1.0 404 Not Found\r\n"
        else:
            with open(name, "rb") as f:
                body = f.read()
            head = "HTTP/1.0 200 OK\r\n"
        head += "Content-Type: text/html\r\n\r\n"
        self.wfile.write(head.encode("latin-1") + body)
        sys.stderr.write("demo site: %s\n" % line)


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file")
    args = parser.parse_args()
    with Server(("127.0.0.1", args.port), Handler) as server:
        port = server.server_address[1]
        if args.port_file:
            with open(args.port_file + ".tmp", "w") as f:
                f.write("%d\n" % port)
            os.replace(args.port_file + ".tmp", args.port_file)
        sys.stderr.write("demo site listening on http://127.0.0.1:%d (Ctrl-C stops it)\n" % port)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            sys.stderr.write("demo site stopped\n")


if __name__ == "__main__":
    main()
