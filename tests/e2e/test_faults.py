"""Faults that both programs must survive: servers that cut a reply in the
middle of a line, send a line of a megabyte or an error page; files that
cannot be created; saved pages that are not HTML at all. Each time the
run goes on as it should, and nothing written before is lost: earlier
records stay on standard output and earlier files stay as they were.

A server that never answers is not tried here: the programs give up on
a receive window (net/pacing.h) that brings too little. The unit
tests shorten that window through its seam instead (net_tests:
GivesUpOnASilentPeerAfterOneWait, EndsOnASilentServerAfterOneWait,
net_silent_server, EndsADripAtTheFirstWindowThatBringsTooLittle), and
test_reply_rule.py runs the test copies of the programs with a window of
2 s against a dripping server.
"""

import errno
import gzip
import grp
import os
import pwd
import shutil
import socket
import stat
import subprocess
import tempfile
import time
import unittest

import boards
import harness
from harness import console, disk, http_reply

ROUTE = [("Amont", None, "07:05"), ("Bourg", "07:30", "07:32"), ("Cluses", "08:10", None)]
TRAIN_PAGE = boards.train_page(ROUTE).encode("latin-1")
MEGABYTE = 1 << 20
# What the system says when a folder is opened as a file.
FOLDER_AS_FILE = "Permission denied" if harness.WINDOWS else "Is a directory"

# Bytes that no parser can take for a page: every byte value, NULs and
# end marks among them, in long runs without a line end.
NOT_HTML = bytes(range(256)) * 64 + b"\x00" * 3000 + b"\x7f\r\r\n" + bytes(range(255, -1, -1)) * 64
ITALIAN_PAGE = ("<html><body><table>\n<tr><td style='color:#E6;'>X</td></tr>\nAnnuncio sonoro\n"
                "<td style='background:#E6E6E6;'>ROMA TERMINI</td><td style='x:#E6E6E6;'>----</td>"
                "<td style='x:#E6E6E6;'>07.05</td>\n"
                "<td style='x:#E6E6E6;'>FIRENZE S. M. N.</td><td style='x:#E6E6E6;'>08.40</td>"
                "<td style='x:#E6E6E6;'>----</td>\n</table></body></html>\n")
ITALIAN_RECORD = "Enter: 07:05, Roma Termini\n\t08:40, -, Firenze S. M. N.\n"


def reply_after_status(reply):
    """What a program writes of a reply: everything after its status line."""
    return reply.split(b"\n", 1)[1]


class BoardFaultsTest(harness.ProgramTest):
    """boardscrape in board mode, its trains served by a loopback server."""

    entry_prefix = "e2e_faults_board"

    def retrieve(self, pages, names, *args, **kwargs):
        site = self.server({"/fr/train/" + n: reply for n, reply in pages.items()})
        self.write("board.htm", boards.board_page([(n, site.address + "/fr/train/" + n) for n in names]))
        return site, self.boardscrape("board.htm", *args, **kwargs)

    def progress(self, names):
        return "#Retrieving timetable of each train...\n" + "".join(
            "# Reading %s.tr\n# Read %s.tr\n" % (n, n) for n in names)

    @harness.downloads(4)
    def test_server_closing_in_the_middle_of_a_line(self):
        whole = http_reply(TRAIN_PAGE)
        # A2's reply ends with "</body" after the stop table, A3's with
        # "07:" in the middle of the table, before its "</table>".
        after_table = whole.index(b"</body></html>") + 6
        in_table = whole.index(b"07:32\n") + 3
        pages = {"A1": whole, "A2": whole[:after_table], "A3": whole[:in_table], "A4": whole}
        site, result = self.retrieve(pages, ["A1", "A2", "A3", "A4"])

        self.assertEqual(result.status, 0)
        self.assertEqual(len(site.requests), 4)
        self.assertEqual(result.stdout, console(
            "#!skedl\n" + boards.record("A1", ROUTE) + boards.record("A2", ROUTE) + ".\n\n"
            + boards.record("A4", ROUTE)))
        # A3's table has no end, and the page that gives no stop says so.
        self.assertEqual(result.stderr, console(
            self.progress(["A1", "A2", "A3"])
            + "A3.tr: no end of the stop table on this page, so no stop is read\n# Reading A4.tr\n# Read A4.tr\n"))
        # Every byte that arrived is in the file, the unended last line too.
        for name, cut in (("A2", after_table), ("A3", in_table)):
            self.assertEqual(self.read(name + ".tr"), disk(reply_after_status(whole[:cut])))
        self.assertEqual(self.read("A1.tr"), disk(reply_after_status(whole)))

    @harness.downloads(2, real_pacing=True)
    def test_megabyte_lines(self):
        long_line = b"<!-- " + b"x" * MEGABYTE + b" -->\n"
        in_body = http_reply(TRAIN_PAGE.replace(b"<body>\n", b"<body>\n" + long_line, 1))
        in_status = b"HTTP/1.0 200 " + b"y" * MEGABYTE + b"\r\n" + reply_after_status(http_reply(TRAIN_PAGE))
        site, result = self.retrieve({"M1": in_body, "M2": in_status}, ["M1", "M2"])

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console("#!skedl\n" + boards.record("M1", ROUTE) + boards.record("M2", ROUTE)))
        self.assertEqual(result.stderr, console(self.progress(["M1", "M2"])))
        self.assertEqual(self.read("M1.tr"), disk(reply_after_status(in_body)))
        self.assertEqual(self.read("M2.tr"), disk(reply_after_status(http_reply(TRAIN_PAGE))))

    @harness.downloads(3)
    def test_error_page_is_kept_and_the_next_train_retrieved(self):
        # The server knows no page of N2 and answers 404 Not Found.
        site, result = self.retrieve({"N1": http_reply(TRAIN_PAGE), "N3": http_reply(TRAIN_PAGE)}, ["N1", "N2", "N3"])

        self.assertEqual(result.status, 0)
        self.assertEqual(len(site.requests), 3)
        self.assertEqual(result.stdout, console(
            "#!skedl\n" + boards.record("N1", ROUTE) + ".\n\n" + boards.record("N3", ROUTE)))
        self.assertEqual(self.read("N2.tr"), disk("Content-Type: text/html\r\n\r\n<html><body>Not found</body></html>\n"))

    @harness.downloads(2)
    def test_train_file_that_is_a_directory(self):
        os.mkdir(os.path.join(self.workdir, "D2.tr"))
        self.write(os.path.join("D2.tr", "kept"), "an earlier file\n")
        page = http_reply(TRAIN_PAGE)
        site, result = self.retrieve({"D1": page, "D2": page, "D3": page}, ["D1", "D2", "D3"])

        self.assertEqual(result.status, 0)
        self.assertEqual([harness.request_path(line) for line in site.request_lines()], ["/fr/train/D1", "/fr/train/D3"])
        self.assertEqual(result.stdout, console("#!skedl\n" + boards.record("D1", ROUTE) + boards.record("D3", ROUTE)))
        self.assertEqual(result.stderr, console(
            "#Retrieving timetable of each train...\n# Reading D1.tr\n# Read D1.tr\n"
            "D2.tr: %s\n# Reading D3.tr\n# Read D3.tr\n" % FOLDER_AS_FILE))
        self.assertEqual(self.read(os.path.join("D2.tr", "kept")), b"an earlier file\n")
        self.assertEqual(self.read("D1.tr"), disk(reply_after_status(page)))


def unreachable_for_others(path):
    """The first folder on the way to `path` that other users cannot pass
    through (no search permission for others), or None."""
    folder = os.path.dirname(os.path.abspath(path))
    while True:
        if not os.stat(folder).st_mode & stat.S_IXOTH:
            return folder
        parent = os.path.dirname(folder)
        if parent == folder:
            return None
        folder = parent


class ReadOnlyFolderTest(harness.ProgramTest):
    """Working folders in which no file can be created. Permissions do not
    stop root, so as root the programs run as the user nobody, from copies
    in a folder of their own that nobody can reach (the build tree may lie
    in a folder that only its owner may enter, such as a home of mode
    0700)."""

    def setUp(self):
        if harness.WINDOWS:
            self.skipTest("folder permissions are POSIX ones; the Windows build runs under an emulator")
        super().setUp()

    def program_for_nobody(self, name):
        programs = tempfile.mkdtemp(prefix="scrapers-nobody-")
        self.addCleanup(shutil.rmtree, programs, ignore_errors=True)
        os.chmod(programs, 0o755)
        copy = os.path.join(programs, name)
        shutil.copy2(os.environ[name.upper()], copy)
        os.chmod(copy, 0o755)
        for path in (copy, os.path.join(self.workdir, "x")):
            closed = unreachable_for_others(path)
            if closed:
                self.skipTest("the user nobody cannot enter %s, on the way to %s" % (closed, os.path.dirname(path)))
        return [copy]

    def run_read_only(self, name, args, env=None):
        os.chmod(self.workdir, 0o555)
        self.addCleanup(os.chmod, self.workdir, 0o755)
        account = {}
        command = harness.program(name)
        if os.geteuid() == 0:
            try:
                account = dict(user=pwd.getpwnam("nobody").pw_uid, group=grp.getgrnam("nogroup").gr_gid,
                               extra_groups=[])
            except KeyError:
                account = dict(user=65534, group=65534, extra_groups=[])
            command = self.program_for_nobody(name)
        elif os.access(self.workdir, os.W_OK):
            self.skipTest("this user can write into a folder without write permission")
        full_env = {k: v for k, v in os.environ.items() if k.upper() != "PROXY"}
        full_env.update(env or {})
        completed = subprocess.run(command + list(args), cwd=self.workdir, env=full_env,
                                   capture_output=True, timeout=harness.RUN_TIMEOUT, **account)
        return harness.Result(completed)

    def test_board_mode_reports_every_train_and_downloads_none(self):
        site = self.server({"/fr/train/R1": http_reply(TRAIN_PAGE)})
        self.write("board.htm", boards.board_page([("R1", site.address + "/fr/train/R1"),
                                                   ("R2", site.address + "/fr/train/R2")]))

        result = self.run_read_only("boardscrape", ["board.htm"])

        self.assertEqual(result.status, 0)
        self.assertEqual(site.requests, [])
        self.assertEqual(result.stdout, console("#!skedl\n"))
        self.assertEqual(result.stderr, console(
            "#Retrieving timetable of each train...\n"
            "R1.tr: Permission denied\nR2.tr: Permission denied\n"))

    def test_all_boards_mode_passes_over_every_hour(self):
        site = self.server()
        self.write("Amont.htm", boards.station_page(site.address + "/fr/board?time=actual&boardType=dep"))

        result = self.run_read_only("boardscrape", ["-a", "Amont.htm"])

        self.assertEqual(result.status, 0)
        self.assertEqual(site.requests, [])
        self.assertEqual(result.stdout, console("#!skedl\n"))
        pages = ["Dep%02d" % h for h in range(24)] + ["Arr%02d" % h for h in range(24)]
        self.assertEqual(result.stderr, console(
            "#Getting all timetable pages for Amont.htm...\n"
            + "".join("#   Page %s\n%s: Permission denied\n" % (p, p) for p in pages)
            + "#Retrieving timetable of each train...\n"))
        self.assertEqual(sorted(os.listdir(self.workdir)), ["Amont.htm"])

    def test_trainscrape_cannot_make_its_cache_file(self):
        site = self.server({"/orario/treno/1.html": http_reply(ITALIAN_PAGE)})
        self.write("cached.html", ITALIAN_PAGE)
        self.write("saved.htm", "<a href='/orario/treno/1.html'>1</a> <a href='/orario/treno/cached.html'>2</a>\n")

        result = self.run_read_only("trainscrape", ["saved.htm"], env={"PROXY": site.address})

        self.assertEqual(result.status, 0)
        self.assertEqual(site.requests, [])
        self.assertEqual(result.stdout, console(
            "#!skedl\n\nTrain: cached\n" + ITALIAN_RECORD + ".\n\nTrain: 1\n.\n\n"))
        self.assertIn(b"Permission denied", result.stderr)
        self.assertTrue(result.stderr.startswith(console("# Train cached.html\n# Train 1.html\n")), result.stderr)
        self.assertTrue(result.stderr.endswith(console("Finished.\n")), result.stderr)
        self.assertEqual(sorted(os.listdir(self.workdir)), ["cached.html", "saved.htm"])


class TrainscrapeFaultsTest(harness.ProgramTest):
    """trainscrape downloading through PROXY from a loopback server."""

    def run_links(self, pages, names):
        """Links to the train pages `names`, found in this order from the
        last to the first; the server answers 404 for those not in `pages`."""
        site = self.server({"/orario/treno/" + n: reply for n, reply in pages.items()})
        self.write("saved.htm", "".join("<a href='/orario/treno/%s'>x</a>\n" % n for n in reversed(names)))
        return site, self.trainscrape("saved.htm", env={"PROXY": site.address})

    @harness.downloads(3, entry="e2e_faults_trainscrape_server", real_pacing=True)
    def test_cut_reply_long_cell_and_error_page(self):
        whole = http_reply(ITALIAN_PAGE)
        cut = whole.index(b"FIRENZE") + 4  # the reply ends in the middle of a cell
        long_station = "SAN " + "B" * MEGABYTE
        long_page = http_reply(ITALIAN_PAGE.replace("ROMA TERMINI", long_station))
        site, result = self.run_links({"cut.html": whole[:cut], "long.html": long_page},
                                      ["cut.html", "long.html", "gone.html"])

        self.assertEqual(result.status, 0)
        self.assertEqual(len(site.requests), 3)
        self.assertEqual(result.stdout, console(
            "#!skedl\n\n"
            "Train: cut\nEnter: 07:05, Roma Termini\n.\n\n"
            "Train: long\nEnter: 07:05, San B" + "b" * 250 + "\n\t08:40, -, Firenze S. M. N.\n.\n\n"
            "Train: gone\n.\n\n"))
        self.assertEqual(result.stderr, console(
            "# Train cut.html\n# Train long.html\n"
            "# Train gone.html\nNot keeping gone.html: the server answered 404 Not Found\nFinished.\n"))
        # A reply that names no Content-Length and ends with a normal close
        # looks whole, so the cut one is kept as it came, its unended last
        # line included; the error page is not kept.
        self.assertEqual(self.read("cut.html"), disk(reply_after_status(whole[:cut])))
        self.assertEqual(self.read("long.html"), disk(reply_after_status(long_page)))
        self.assertEqual(sorted(os.listdir(self.workdir)), ["cut.html", "long.html", "saved.htm"])

    def test_cache_file_that_is_a_directory(self):
        os.mkdir(os.path.join(self.workdir, "dir.html"))
        self.write("ok.html", ITALIAN_PAGE)
        self.write("saved.htm", "<a href='/orario/treno/ok.html'>1</a> <a href='/orario/treno/dir.html'>2</a>\n")

        result = self.trainscrape("saved.htm")

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console("#!skedl\n\nTrain: dir\n.\n\nTrain: ok\n" + ITALIAN_RECORD + ".\n\n"))
        self.assertEqual(result.stderr, console(
            "# Train dir.html\ndir.html: %s\n# Train ok.html\nFinished.\n" % FOLDER_AS_FILE))


class UnansweredConnectTest(harness.ProgramTest):
    """A peer that drops connection requests (a full accept queue, here)
    costs each program one receive window, in the test copies 2 s, and the
    connect fails as a refused one does."""

    def full_listener(self):
        """A loopback port whose accept queue is full, so that the system
        drops every further connection request, for the rest of the case."""
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.addCleanup(listener.close)
        listener.bind(("127.0.0.1", 0))
        listener.listen(0)
        port = listener.getsockname()[1]
        for _ in range(8):
            client = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            self.addCleanup(client.close)
            client.setblocking(False)
            if client.connect_ex(("127.0.0.1", port)) not in (0, errno.EINPROGRESS):
                break
        return port

    def test_a_connect_never_completed_fails_within_the_window(self):
        port = self.full_listener()
        url = "http://127.0.0.1:%d/fr/train/IC1" % port
        self.write("board.htm", boards.board_page([("IC1", url)]))
        failure = "connect: %s\nCannot connect to 127.0.0.1:%d\n" % (harness.TIMED_OUT, port)

        started = time.monotonic()
        result = self.boardscrape_short_pacing("board.htm")
        elapsed = time.monotonic() - started

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console("#!skedl\nCannot connect to 127.0.0.1:%d\r\n" % port))
        self.assertEqual(result.stderr, console(
            "#Retrieving timetable of each train...\n# Reading IC1.tr\n" + failure))
        self.assertLess(elapsed, 20)


@harness.slow_entry("e2e_faults_not_html")
class NotHtmlTest(harness.ProgramTest):
    """Saved pages that are not HTML at all: raw bytes and a compressed
    page. They give what a page without any marker gives, and the line
    that names such a page."""

    def test_train_pages(self):
        self.write("a.bin", NOT_HTML)
        self.write("b.gz", gzip.compress(TRAIN_PAGE, mtime=0))
        self.write("c.htm", TRAIN_PAGE)

        result = self.boardscrape("-t", "a.bin", "b.gz", "c.htm")

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console("#!skedl\n.\n\n.\n\n" + boards.record("c.htm", ROUTE)))
        self.assertEqual(result.stderr, console("a.bin: no stop table on this page\nb.gz: no stop table on this page\n"))

    @harness.downloads(1)
    def test_boards_and_station_pages(self):
        site = self.server({"/fr/train/G1": http_reply(TRAIN_PAGE)})
        self.write("a.bin", NOT_HTML)
        self.write("b.gz", gzip.compress(boards.board_page([("Z9", site.address + "/fr/train/Z9")]).encode(), mtime=0))
        self.write("c.htm", boards.board_page([("G1", site.address + "/fr/train/G1")]))

        result = self.boardscrape("a.bin", "b.gz", "c.htm")
        self.assertEqual(result.status, 0)
        self.assertEqual(site.request_lines(), ["GET http://127.0.0.1/fr/train/G1 HTTP/1.0"])
        self.assertEqual(result.stdout, console("#!skedl\n" + boards.record("G1", ROUTE)))
        self.assertTrue(result.stderr.startswith(console(
            "a.bin: no station board on this page\nb.gz: no station board on this page\n"
            "#Retrieving timetable of each train...\n")), result.stderr)

        stations = self.boardscrape("-a", "a.bin", "b.gz")
        self.assertEqual(stations.status, 0)
        self.assertEqual(stations.stdout, console("#!skedl\n"))
        self.assertEqual(stations.stderr, console("a.bin: no board address on this page\nb.gz: no board address on this page\n"
                                                  "#Retrieving timetable of each train...\n"))

        piped = self.boardscrape(stdin=NOT_HTML)
        self.assertEqual((piped.stdout, piped.stderr), (b"", b""))

    def test_trainscrape_saved_and_cached_pages(self):
        self.write("a.bin", NOT_HTML)
        self.write("b.gz", gzip.compress(b"<a href='/orario/treno/z.html'>z</a>\n", mtime=0))
        self.write("c.htm", "<a href='/orario/treno/junk.html'>1</a><a href='/orario/treno/ok.html'>2</a>\n")
        self.write("junk.html", NOT_HTML)
        self.write("ok.html", ITALIAN_PAGE)

        result = self.trainscrape("a.bin", "b.gz", "c.htm")

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console("#!skedl\n\nTrain: ok\n" + ITALIAN_RECORD + ".\n\nTrain: junk\n.\n\n"))
        self.assertEqual(result.stderr, console("a.bin: no train link on this page\nb.gz: no train link on this page\n"
                                                "# Train ok.html\n# Train junk.html\nFinished.\n"))


if __name__ == "__main__":
    unittest.main()
