"""Checks of the test harness itself, so that a broken harness cannot make
program tests pass."""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import textwrap
import unittest
import unittest.mock

import harness

HERE = os.path.dirname(os.path.abspath(__file__))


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

    def test_request_target_parser_of_all_three_servers(self):
        # One parser serves the harness, the benchmark's server and the
        # demo site: each reads the same line as the other two do.
        sys.path.insert(0, os.path.join(HERE, "..", "..", "bench"))
        import loopback_server
        import demo_server
        cases = [
            # request line, harness (query kept), benchmark (path alone)
            ("GET http://h:81/a/b.html?x=1#top HTTP/1.0", "/a/b.html?x=1#top", "/a/b.html"),
            ("GET http://h HTTP/1.0", "/", "/"),
            ("GET http://h?q HTTP/1.0", "/", "/"),
            ("GET /p?q=1 HTTP/1.0", "/p?q=1", "/p"),
            ("GET /p#f HTTP/1.0", "/p#f", "/p"),
            ("GET", "", ""),
            ("", "", ""),
        ]
        for line, with_query, path in cases:
            with self.subTest(line=line):
                self.assertEqual(harness.request_path(line), with_query)
                self.assertEqual(loopback_server.request_path(line), path)
        page = os.path.join(demo_server.SITE, "fr", "train", "IC4711")
        self.assertTrue(os.path.isfile(page))
        site_cases = [
            ("http://h:81/fr/train/IC4711?x=1#top", page),
            ("/fr/train/IC4711", page),
            ("/../fr/./train/IC4711", page),  # no way out of the site
            ("http://h/fr/train", None),      # a folder
            ("http://h", None),
            ("/", None),
        ]
        for target, name in site_cases:
            with self.subTest(target=target):
                self.assertEqual(demo_server.site_file(target), name)


def send_requests(server, count):
    for _ in range(count):
        with socket.create_connection(("127.0.0.1", server.port)) as s:
            s.sendall(b"GET http://x.example/a HTTP/1.0\r\n\r\n")
            while s.recv(4096):
                pass


class DeclaredDownloadsTest(unittest.TestCase):
    """A case that makes more requests to its servers than it declares
    fails, so that no slow entry has a time limit too short for it."""

    def outcome(self, declared, made, downloads=True):
        class Case(harness.ProgramTest):
            def test_it(self):
                send_requests(self.server(downloads=downloads), made)
        if declared is not None:
            Case.test_it = harness.downloads(declared)(Case.test_it)
        result = unittest.TestResult()
        Case("test_it").run(result)
        return result

    def test_requests_beyond_the_declared_count_fail_the_case(self):
        cases = [
            # declared, requests made, whether they are downloads, passes
            (None, 0, True, True),
            (None, 1, True, False),
            (0, 1, True, False),
            (2, 2, True, True),
            (2, 3, True, False),
            (3, 1, True, True),     # a refused connection reaches no server
            (None, 2, False, True),  # another client's requests, such as wget's
        ]
        for declared, made, downloads, passes in cases:
            with self.subTest(declared=declared, made=made, downloads=downloads):
                result = self.outcome(declared, made, downloads)
                self.assertEqual(result.wasSuccessful(), passes, result.failures + result.errors)
                if not passes:
                    self.assertIn("made %d downloads and declares %d" % (made, declared or 0),
                                  result.failures[0][1])


class ShortPacingTest(unittest.TestCase):
    """A case that downloads runs the copies of the programs with short
    figures unless it needs the real ones; its entry allows for the pauses
    in force."""

    PROGRAMS = {"BOARDSCRAPE": "b", "TRAINSCRAPE": "t", "SKEDLCHART": "s",
                "BOARDSCRAPE_SHORT_PACING": "b-short", "TRAINSCRAPE_SHORT_PACING": "t-short"}

    def programs_run(self, declaration):
        class Case(harness.ProgramTest):
            def test_it(self):
                self.seen = [harness.program(n)[-1] for n in ("boardscrape", "trainscrape", "skedlchart")]
        if declaration:
            Case.test_it = declaration(Case.test_it)
        case = Case("test_it")
        result = unittest.TestResult()
        case.run(result)
        self.assertTrue(result.wasSuccessful(), result.errors)
        return case.seen

    def test_the_programs_a_case_runs(self):
        cases = [
            # declaration, the programs that boardscrape, trainscrape, skedlchart name
            (None, ["b", "t", "s"]),
            (harness.downloads(0), ["b", "t", "s"]),
            (harness.downloads(2), ["b-short", "t-short", "s"]),
            (harness.downloads(2, real_pacing=True), ["b", "t", "s"]),
            (harness.own_entry(), ["b", "t", "s"]),
        ]
        with unittest.mock.patch.dict(os.environ, self.PROGRAMS):
            for declaration, programs in cases:
                with self.subTest(programs=programs):
                    self.assertEqual(self.programs_run(declaration), programs)
                    # The choice ends with the case.
                    self.assertEqual(harness.program("boardscrape")[-1], "b")

    def test_an_entry_counts_the_downloads_of_each_pause(self):
        import entries

        @harness.slow_entry("e2e_mixed")
        class Mixed(harness.ProgramTest):
            @harness.downloads(2, browser_starts=3)
            def test_a(self):
                pass

            @harness.downloads(3, real_pacing=True)
            def test_b(self):
                pass

            @harness.downloads(4)
            def test_c(self):
                pass

            def test_d(self):
                pass

        class Alone(harness.ProgramTest):
            entry_prefix = "e2e_alone"

            @harness.downloads(5, real_pacing=True)
            def test_real(self):
                pass

            @harness.downloads(6)
            def test_short(self):
                pass

            @harness.own_entry(browser_starts=7)
            def test_own(self):
                pass

        def listed(cls):
            cases = [cls(name) for name in unittest.defaultTestLoader.getTestCaseNames(cls)]
            return [(name, count, browsers) for name, _, count, browsers in entries.entries_of(cls, cases)]
        # The browser starts of a case count towards its entry's limit.
        self.assertEqual(listed(Mixed), [("e2e_mixed", (3, 6), 3)])
        self.assertEqual(listed(Alone), [("e2e_alone_own", "-", 7), ("e2e_alone_real", (5, 0), 0),
                                         ("e2e_alone_short", (0, 6), 0)])


class ClosedPortTest(harness.ProgramTest):
    def test_closed_port_refuses_and_stays_taken_for_the_whole_case(self):
        port = self.closed_port()
        with self.assertRaises(ConnectionRefusedError):
            socket.create_connection(("127.0.0.1", port), timeout=5).close()
        # A server started meanwhile, as the harness's own are (with
        # SO_REUSEADDR), cannot take the port away.
        with socket.socket() as other:
            other.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            with self.assertRaises(OSError):
                other.bind(("127.0.0.1", port))


class FactsWriterTest(unittest.TestCase):
    """cmake/write_facts.py, which gives the tests the programs' figures:
    it reads a constant over several lines or holding a ";", and stops,
    naming the place, at one it cannot read rather than leave it out."""

    ROOT = os.path.dirname(os.path.dirname(HERE))

    def write_facts(self, extra_lines):
        source = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, source)
        sys.path.insert(0, os.path.join(self.ROOT, "cmake"))
        import write_facts
        for header in write_facts.HEADERS:
            os.makedirs(os.path.join(source, os.path.dirname(header)), exist_ok=True)
            shutil.copy(os.path.join(self.ROOT, header), os.path.join(source, header))
        with open(os.path.join(source, "net/pacing.h"), "a") as f:
            f.write(extra_lines)
        out = os.path.join(source, "facts")
        done = subprocess.run([sys.executable, os.path.join(self.ROOT, "cmake", "write_facts.py"), source, out],
                              capture_output=True, text=True)
        facts = {}
        if done.returncode == 0:
            with open(os.path.join(out, "facts.py")) as f:
                exec(f.read(), facts)
        return done, facts

    def test_reads_constants_over_lines_and_with_semicolons(self):
        done, facts = self.write_facts('constexpr char two_lines[] =\n\t"a; b " // why\n\t"c";\n'
                                       "constexpr int spread = 2 *\n\t3;\n")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(facts["two_lines"], "a; b c")
        self.assertEqual(facts["spread"], 6)
        self.assertEqual(facts["receive_window_ms"], 60 * 1000)

    def test_stops_at_a_constant_it_cannot_read(self):
        done, _ = self.write_facts("constexpr int computed = twice(3);\n")
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("net/pacing.h:", done.stderr)
        self.assertIn("computed", done.stderr)


class RunCasesStatusTest(unittest.TestCase):
    """run_cases.py tells CTest by its status what became of an entry's
    cases: a skip, a whole class's included, must show as a skip (77)
    and never as a failure, and neither a failure nor an empty target
    may show as a pass or a skip."""

    FIXTURE = textwrap.dedent("""\
        import unittest

        class Passes(unittest.TestCase):
            def test_it(self):
                pass

        class SkipsOne(unittest.TestCase):
            def test_it(self):
                self.skipTest("needs a tool that is missing")

        class SkipsWholeClass(unittest.TestCase):
            @classmethod
            def setUpClass(cls):
                raise unittest.SkipTest("needs root (port 80)")

            def test_it(self):
                pass

        class Fails(unittest.TestCase):
            def test_it(self):
                self.fail("broken")

        class Empty(unittest.TestCase):
            pass
        """)

    def run_cases(self, folder, *targets):
        log = os.path.join(folder, "skips.log")
        env = dict(os.environ, PYTHONPATH=folder, SCRAPERS_SKIP_LOG=log)
        done = subprocess.run([sys.executable, os.path.join(HERE, "run_cases.py"), *targets],
                              cwd=folder, env=env, capture_output=True, text=True, timeout=60)
        skips = open(log).read() if os.path.exists(log) else ""
        return done.returncode, done.stdout + done.stderr, skips

    def test_status_of_each_outcome(self):
        cases = [
            # targets, status, reasons logged
            (["cases.Passes"], 0, ""),
            (["cases.SkipsOne"], 77, "needs a tool that is missing\n"),
            (["cases.SkipsWholeClass"], 77, "needs root (port 80)\n"),
            (["cases.Passes", "cases.SkipsWholeClass"], 77, "needs root (port 80)\n"),
            (["cases.Fails", "cases.SkipsWholeClass"], 1, ""),
            (["cases.Empty"], 1, ""),
        ]
        for targets, status, logged in cases:
            with self.subTest(targets=targets), tempfile.TemporaryDirectory() as folder:
                with open(os.path.join(folder, "cases.py"), "w") as f:
                    f.write(self.FIXTURE)
                code, output, skips = self.run_cases(folder, *targets)
                self.assertEqual(code, status, output)
                self.assertEqual(skips, logged)
                for reason in logged.splitlines():
                    self.assertIn(": " + reason, output)


if __name__ == "__main__":
    unittest.main()
