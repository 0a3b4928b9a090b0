"""Writes that fail: a train or board file that reaches the file size
limit, and standard output on a full device. A file that cannot be
written in full is reported with the system's text for the failed write,
and its trains or record are left out; standard output that cannot be
written ends the run with status 1 and one message."""

import errno
import os
import signal
import subprocess
import unittest

import boards
import harness
from harness import console, http_reply

ROUTE = [("Amont", None, "07:05"), ("Bourg", "07:30", "07:32"), ("Cluses", "08:10", None)]
TOO_LARGE = os.strerror(errno.EFBIG)
NO_SPACE = "No space left on device"
# The file size limit in dash's 512-byte blocks: 4096 bytes.
LIMIT_BLOCKS = 8
LIMIT_BYTES = LIMIT_BLOCKS * 512


def padded(page, size):
    """`page` with a comment that makes it `size` bytes longer."""
    return page.replace("<body>\n", "<body>\n<!--" + "p" * (size - 7) + "-->\n", 1)


@unittest.skipIf(harness.WINDOWS, "Wine runs the program without the file size limit (ulimit -f) of the shell")
class FileSizeLimitTest(harness.ProgramTest):
    entry_prefix = "e2e_write_failures"

    def limited(self, *args):
        """boardscrape run by dash under the file size limit, with SIGXFSZ
        at its default: the program ignores it itself, so that a write past
        the limit fails with EFBIG instead of ending the run."""
        return harness.run("boardscrape", args, self.workdir, file_size_blocks=LIMIT_BLOCKS, trap_xfsz=False)

    @harness.downloads(3)
    def test_train_file_too_large_is_reported_and_the_next_train_retrieved(self):
        small = http_reply(boards.train_page(ROUTE))
        large = http_reply(padded(boards.train_page(ROUTE), 5 * LIMIT_BYTES))
        site = self.server({"/fr/train/IC1": small, "/fr/train/IC2": large, "/fr/train/IC3": small})
        url = site.address + "/fr/train/"
        self.write("board.htm", boards.board_page([(n, url + n) for n in ["IC3", "IC2", "IC1"]]))

        result = self.limited("board.htm")

        self.assertEqual(result.status, 0)
        self.assertEqual(len(site.requests), 3)
        self.assertEqual(result.stdout, console("#!skedl\n" + boards.record("IC1", ROUTE) + boards.record("IC3", ROUTE)))
        self.assertEqual(result.stderr, console(
            "#Retrieving timetable of each train...\n# Reading IC1.tr\n# Read IC1.tr\n"
            "# Reading IC2.tr\nIC2.tr: %s\n# Reading IC3.tr\n# Read IC3.tr\n" % TOO_LARGE))
        self.assertEqual(os.path.getsize(os.path.join(self.workdir, "IC2.tr")), LIMIT_BYTES)
        # The pause follows the cut download too.
        times = [t for _, t in site.requests]
        self.assertGreater(times[2] - times[1], self.pause_s())

    @harness.downloads(49)
    def test_board_file_too_large_is_reported_and_not_read(self):
        site = self.server()
        board = site.address + "/fr/board?time=actual&boardType=dep"
        small = http_reply(boards.board_page([("TER7", site.address + "/fr/train/TER7")]))
        large = http_reply(padded(boards.board_page([("BIG1", site.address + "/fr/train/BIG1")]), 2 * LIMIT_BYTES))
        site.pages["/fr/board?time=05:00&boardType=dep"] = large
        site.pages["/fr/board"] = small
        site.pages["/fr/train/TER7"] = http_reply(boards.train_page(ROUTE))
        self.write("Amont.htm", boards.station_page(board))

        result = self.limited("-a", "Amont.htm")

        self.assertEqual(result.status, 0)
        self.assertEqual(len(site.requests), 49)
        self.assertEqual(harness.request_path(site.request_lines()[-1]), "/fr/train/TER7")
        self.assertEqual(result.stdout, console("#!skedl\n" + boards.record("TER7", ROUTE)))
        self.assertIn(console("#   Page Dep05\nDep05: %s\n#   Page Dep06\n" % TOO_LARGE), result.stderr)
        self.assertEqual(result.stderr.count(console(": %s\n" % TOO_LARGE)), 1)
        self.assertNotIn(b"BIG1", result.stderr)


class RedirectedRun:
    """Runs of the programs whose standard output goes elsewhere than a pipe
    that the test reads."""

    def run_into(self, stdout, name, *args, stdin=subprocess.DEVNULL):
        env = {key: value for key, value in os.environ.items() if key.upper() != "PROXY"}
        completed = subprocess.run(harness.program(name) + list(args), cwd=self.workdir, stdin=stdin, env=env,
                                   stdout=stdout, stderr=subprocess.PIPE, timeout=harness.RUN_TIMEOUT)
        return completed.returncode, completed.stderr

    def run_full(self, name, *args, **kwargs):
        with open("/dev/full", "wb") as full:
            return self.run_into(full, name, *args, **kwargs)

    def assert_fails_on_full_device(self, name, *args):
        status, stderr = self.run_full(name, *args)
        self.assertEqual(status, 1, args)
        self.assertTrue(stderr.endswith(console("%s: cannot write standard output: %s\n" % (name, NO_SPACE))),
                        (args, stderr))
        self.assertEqual(stderr.count(b"cannot write"), 1, (args, stderr))


class StandardOutputTest(RedirectedRun, harness.ProgramTest):
    def test_every_mode_without_downloads_fails_on_a_full_device(self):
        self.write("board.htm", boards.board_page([], end_marker=""))
        self.write("train.htm", boards.train_page(ROUTE))
        self.write("links.txt", "#'IC1 http://x.example/a\n")
        self.write("saved.htm", "<a href='/orario/treno/12345.html'>1</a>\n")
        self.copy_example(os.path.join("trainscrape", "cache", "12345.html"))
        cases = [("boardscrape", "board.htm"), ("boardscrape", "-a"), ("boardscrape", "-t", "train.htm"),
                 ("boardscrape", "-t"), ("boardscrape", "-l", "links.txt"),
                 ("trainscrape",), ("trainscrape", "saved.htm")]
        for name, *args in cases:
            with self.subTest(args=[name] + args):
                self.assert_fails_on_full_device(name, *args)

    def test_standard_input_mode_writes_nothing_so_nothing_fails(self):
        with open(self.write("board.htm", boards.board_page([("IC1", "http://x.example/IC1")])), "rb") as board:
            status, stderr = self.run_full("boardscrape", stdin=board)
        self.assertEqual((status, stderr), (0, b""))


class RetrievalOutputTest(RedirectedRun, harness.ProgramTest):
    @harness.downloads(1, entry="e2e_write_failures_standard_output_of_the_retrieval")
    def test_records_of_the_retrieval_fail_on_a_full_device(self):
        site = self.server({"/fr/train/IC1": http_reply(boards.train_page(ROUTE))})
        self.write("board.htm", boards.board_page([("IC1", site.address + "/fr/train/IC1")]))
        status, stderr = self.run_full("boardscrape", "board.htm")
        self.assertEqual(status, 1)
        self.assertEqual(stderr, console(
            "#Retrieving timetable of each train...\n# Reading IC1.tr\n# Read IC1.tr\n"
            "boardscrape: cannot write standard output: %s\n" % NO_SPACE))


@unittest.skipIf(harness.WINDOWS, "Windows has no SIGPIPE")
class ClosedPipeTest(RedirectedRun, harness.ProgramTest):
    def test_closed_pipe_keeps_its_signal(self):
        self.write("train.htm", boards.train_page(ROUTE))
        reader, writer = os.pipe()
        os.close(reader)
        try:
            status, stderr = self.run_into(writer, "boardscrape", "-t", "train.htm")
        finally:
            os.close(writer)
        self.assertEqual((status, stderr), (-signal.SIGPIPE, b""))


if __name__ == "__main__":
    unittest.main()
