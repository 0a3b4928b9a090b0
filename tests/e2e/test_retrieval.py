"""boardscrape in board mode: every train of the boards is downloaded into
NAME.tr, in name order, with a pause after each, and its record printed."""

import os
import subprocess
import time
import unittest

import boards
import harness
from harness import console, disk, facts, http_reply

ROUTE = [("Amont", None, "07:05"), ("Bourg", "07:30", "07:32"), ("Ch&#226;teau", "08:10", None)]


class RetrievalTest(harness.ProgramTest):
    entry_prefix = "e2e_retrieval"

    def train_site(self, names):
        pages = {"/fr/train/%s" % n: http_reply(boards.train_page(ROUTE)) for n in names}
        return self.server(pages)

    @harness.downloads(5, real_pacing=True)
    def test_trains_are_downloaded_in_name_order_with_a_pause(self):
        # The boards name the trains in neither their order nor its
        # reverse; they come in byte order: capital letters before small
        # ones, "1" before "10" before "9".
        names = ["EC9", "IC1", "IC10", "IC9", "ic1"]
        site = self.train_site(names)
        url = site.address + "/fr/train/"
        self.write("b1.htm", boards.board_page([("IC 9", url + "IC9"), ("ic1", url + "ic1"), ("EC9", url + "EC9")]))
        self.write("b2.htm", boards.board_page([("IC10", url + "IC10"), ("IC9", url + "elsewhere"),
                                                ("IC1", url + "IC1")]))

        result = self.boardscrape("b*.htm")

        self.assertEqual(result.status, 0)
        self.assertEqual(site.request_lines(), ["GET http://127.0.0.1/fr/train/%s HTTP/1.0" % n for n in names])
        self.assertEqual(site.raw_requests[0], b"GET http://127.0.0.1/fr/train/EC9 HTTP/1.0\r\n\r\n")
        self.assertEqual(result.stdout, console("#!skedl\n" + "".join(boards.record(n, ROUTE) for n in names)))
        self.assertEqual(result.stderr, console(
            "#Retrieving timetable of each train...\n"
            + "".join("# Reading %s.tr\n# Read %s.tr\n" % (n, n) for n in names)))
        self.assertEqual(self.read("IC9.tr"),
                         disk("Content-Type: text/html\r\n\r\n" + boards.train_page(ROUTE)))
        times = [t for _, t in site.requests]
        for earlier, later in zip(times, times[1:]):
            self.assertGreater(later - earlier, facts.PAUSE_S)

    @harness.downloads(2)
    def test_retrieval_stops_at_the_first_failed_download(self):
        site = self.train_site(["T1", "T2", "T4", "T5"])
        url = site.address + "/fr/train/"
        refused = "http://127.0.0.1:%d/fr/train/T3" % self.closed_port()
        self.write("T5.tr", "from an earlier run\n")
        self.write("board.htm", boards.board_page(
            [("T5", url + "T5"), ("T4", url + "T4"), ("T3", refused), ("T2", url + "T2"), ("T1", url + "T1")]))

        result = self.boardscrape("board.htm")

        self.assertEqual(result.status, 0)
        self.assertEqual(len(site.requests), 2)
        port = refused.split(":")[2].split("/")[0]
        self.assertEqual(result.stdout, console(
            "#!skedl\n" + boards.record("T1", ROUTE) + boards.record("T2", ROUTE)
            + "Cannot connect to 127.0.0.1:%s\r\n" % port))
        self.assertIn(console("# Reading T3.tr\n"), result.stderr)
        self.assertIn(console("connect: %s\nCannot connect to 127.0.0.1:%s\n" % (harness.CONNECTION_REFUSED, port)),
                      result.stderr)
        self.assertNotIn(b"T4", result.stderr)
        self.assertEqual(self.read("T3.tr"), b"")
        self.assertEqual(self.read("T5.tr"), b"from an earlier run\n")

    @harness.downloads(2)
    def test_unsafe_and_overlong_trains_are_passed_over(self):
        # A name of 252 characters, and ".tr", is the longest file name
        # that fits; one more is too long.
        longest_name = "W" * 252
        long_name = "X" * 253
        site = self.train_site(["IC1", "W252"])
        url = site.address + "/fr/train/"
        self.write("board.htm", boards.board_page([
            ("../evil", url + "evil"), ("..", url + "dots"), (long_name, url + "long"),
            ("IC1", url + "IC1"), ("IC2", url + "IC2?" + "q" * 300), (longest_name, url + "W252")]))

        result = self.boardscrape("board.htm")

        self.assertEqual(site.request_lines(), ["GET http://127.0.0.1/fr/train/IC1 HTTP/1.0",
                                                "GET http://127.0.0.1/fr/train/W252 HTTP/1.0"])
        self.assertEqual(result.stdout, console(
            "#!skedl\n" + boards.record("IC1", ROUTE) + boards.record(longest_name, ROUTE)))
        self.assertEqual(result.stderr, console(
            "#Retrieving timetable of each train...\n"
            + facts.refusing_file_name("..", "it names a directory") + facts.refusing_file_name("../evil", "it holds a slash") +
            "# Reading IC1.tr\n# Read IC1.tr\n"
            "Passing over train 'IC2': its address is too long\n"
            "# Reading %s.tr\n# Read %s.tr\n"
            "Passing over train '%s': its name is too long\n" % (longest_name, longest_name, long_name)))
        self.assertEqual(self.read(longest_name + ".tr"),
                         disk("Content-Type: text/html\r\n\r\n" + boards.train_page(ROUTE)))

    @harness.downloads(2, real_pacing=True)
    def test_records_made_are_kept_when_the_run_is_stopped(self):
        site = self.train_site(["A1", "A2"])
        url = site.address + "/fr/train/"
        self.write("board.htm", boards.board_page([("A1", url + "A1"), ("A2", url + "A2")]))

        with open(os.path.join(self.workdir, "out.skedl"), "wb") as out:
            process = subprocess.Popen(harness.program("boardscrape") + ["board.htm"], cwd=self.workdir,
                                       stdout=out, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
            deadline = time.monotonic() + 30
            while len(site.requests) < 2 and time.monotonic() < deadline:
                time.sleep(0.1)
            time.sleep(1)
            process.kill()
            process.wait()

        self.assertEqual(len(site.requests), 2)
        self.assertEqual(self.read("out.skedl"), console("#!skedl\n" + boards.record("A1", ROUTE)))

    @harness.downloads(0)
    def test_empty_train_list_prints_only_the_progress_line(self):
        self.write("board.htm", boards.board_page([], end_marker=""))
        result = self.boardscrape("board.htm", "missing*.htm")
        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console("#!skedl\n"))
        # Each of the two gives its line, then the retrieval its own.
        self.assertEqual(result.stderr, console(
            "board.htm: no end marker after the rows of this board, so no train is read\n"
            "boardscrape: no file matches 'missing*.htm'; the manual page boardscrape(1) says more\n"
            "#Retrieving timetable of each train...\n"))


if __name__ == "__main__":
    unittest.main()
