"""A web server on 127.0.0.1 for the download benchmarks.

It runs in a thread of the benchmark and answers one connection at a time:
every GET request, in origin form or in the absolute form that a proxy
receives, gets the page registered for its path (the query ignored) or a
404 page. The reply has no Content-Length: it ends when the server closes
its side, as the programs expect.

For every connection it logs when it was accepted, when the request had
arrived, and when the client closed its side after the whole reply had
been sent, that is, once the client had read the reply to its end. So a
transfer is timed on one clock for every client, without the client's
own start-up, and without the pause that the programs make after a
download.
"""

import os
import socket
import sys
import threading
import time

# The request-target parser is the demo site's (examples/request_target.py).
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples"))
from request_target import request_target, target_path  # noqa: E402


def reply(body, status="200 OK"):
    return ("HTTP/1.0 %s\r\nContent-Type: text/html\r\n\r\n" % status).encode("latin-1") + body


def request_path(request_line):
    """The path of a request line, in origin or absolute form, without the query."""
    return target_path(request_target(request_line))


class Transfer:
    def __init__(self, path, accepted, requested, closed, size):
        self.path = path
        self.accepted = accepted
        self.requested = requested
        self.closed = closed
        self.size = size

    @property
    def seconds(self):
        """From the accepted connection to the client's close."""
        return self.closed - self.accepted


class LoopbackServer:
    def __init__(self):
        self.pages = {}
        self.transfers = []
        self.lock = threading.Condition()
        self.listener = socket.socket()
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(16)
        self.listener.settimeout(0.2)
        self.port = self.listener.getsockname()[1]
        self.running = True
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    @property
    def address(self):
        return "http://127.0.0.1:%d" % self.port

    def add_page(self, path, body):
        self.pages[path] = reply(body)

    def take_transfers(self, expected=1, timeout=30):
        """The transfers recorded since the last call, once there are at
        least `expected` of them (or `timeout` seconds have passed).

        A client can end before the server thread has seen its close and
        recorded the transfer, so the caller waits for the record.
        """
        with self.lock:
            self.lock.wait_for(lambda: len(self.transfers) >= expected, timeout)
            done, self.transfers = self.transfers, []
        return done

    def stop(self):
        self.running = False
        self.thread.join(timeout=5)
        self.listener.close()

    def _serve(self):
        while self.running:
            try:
                conn, _ = self.listener.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            accepted = time.perf_counter()
            with conn:
                self._answer(conn, accepted)

    def _answer(self, conn, accepted):
        conn.settimeout(60)
        data = b""
        try:
            while b"\r\n\r\n" not in data and len(data) < 65536:
                chunk = conn.recv(4096)
                if not chunk:
                    break
                data += chunk
            requested = time.perf_counter()
            line = data.split(b"\r\n", 1)[0].decode("latin-1")
            path = request_path(line)
            page = self.pages.get(path) or reply(b"<html><body>Not found</body></html>\r\n", "404 Not Found")
            conn.sendall(page)
            conn.shutdown(socket.SHUT_WR)
            while conn.recv(65536):
                pass
        except OSError:
            return
        closed = time.perf_counter()
        with self.lock:
            self.transfers.append(Transfer(path, accepted, requested, closed, len(page)))
            self.lock.notify_all()
