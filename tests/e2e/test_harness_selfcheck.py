"""Checks of the test harness itself, so that a broken harness cannot make
program tests pass."""

import socket
import unittest

import harness


class HarnessTest(unittest.TestCase):
    def test_server_logs_request_and_serves_pages(self):
        server = harness.LoopbackServer({"/a": harness.http_reply("hello\n")})
        try:
            with socket.create_connection(("127.0.0.1", server.port)) as s:
                s.sendall(b"GET http://x.example/a HTTP/1.0\r\n\r\n")
                reply = b""
                while chunk := s.recv(4096):
                    reply += chunk
            self.assertTrue(reply.endswith(b"\r\n\r\nhello\n"))
            self.assertEqual(server.request_lines(), ["GET http://x.example/a HTTP/1.0"])
        finally:
            server.stop()

    def test_request_path(self):
        self.assertEqual(harness.request_path("GET http://h/p?q=1 HTTP/1.0"), "/p?q=1")
        self.assertEqual(harness.request_path("GET http://h HTTP/1.0"), "/")
        self.assertEqual(harness.request_path("GET /p HTTP/1.0"), "/p")


if __name__ == "__main__":
    unittest.main()
