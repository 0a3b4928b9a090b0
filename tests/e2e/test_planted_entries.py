"""What a folder or a page holds cannot redirect, stall or forge a run: a
link at the name of a file that a program writes is not written through,
a FIFO there is refused at once instead of waited on, a name or address
that holds a control byte is passed over without a download or a pause,
and no control byte from a page reaches standard output. Each refusal is
one line on standard error, and the run goes on with the next train,
hour or page."""

import errno
import os
import stat
import time
import unittest

import boards
import harness
from harness import console, facts, http_reply
from test_faults import ITALIAN_PAGE, ITALIAN_RECORD
from test_trainscrape_kept import NO_LINKS

ROUTE = [("Amont", None, "07:05"), ("Bourg", "07:30", "07:32"), ("Cluses", "08:10", None)]
LINK_LOOP = os.strerror(errno.ELOOP)
NOT_REGULAR = "not a regular file"
NO_FIFOS = "FIFOs of the host system are not FIFOs to the Windows build under Wine"
# A run that would wait on a FIFO is stopped well before the entry's limit.
HANG_LIMIT = 60
# A pause after a download lasts more than facts.PAUSE_S; a run that
# pauses for nothing takes far less. Under Wine a program start alone may
# take some seconds, so the time is measured on POSIX only.
NO_PAUSE = facts.PAUSE_S


def forged_name(lines):
    """A page name that would put `lines` into the schedule text if a
    control byte could reach it."""
    return "A\n" + "".join(line + "\n" for line in lines) + "\tB.html"


class PlantedTrainFilesTest(harness.ProgramTest):
    entry_prefix = "e2e_planted"

    @unittest.skipIf(harness.WINDOWS, NO_LINKS)
    @harness.downloads(2, real_pacing=True)
    def test_links_fifos_and_control_bytes_at_train_names_are_refused(self):
        self.write("victim.txt", "not to be touched\n")
        os.symlink("victim.txt", os.path.join(self.workdir, "IC5.tr"))
        os.symlink("made-by-the-run.txt", os.path.join(self.workdir, "IC6.tr"))
        os.mkfifo(os.path.join(self.workdir, "IC7.tr"))
        page = http_reply(boards.train_page(ROUTE))
        site = self.server({"/fr/train/" + n: page for n in ["IC4", "IC5", "IC6", "IC7", "IC8", "X"]})
        url = site.address + "/fr/train/"
        names = ["IC8", "IC7", "IC6", "IC5", "IC4", "IC\x1b9"]
        self.write("board.htm", boards.board_page([(n, url + ("X" if "\x1b" in n else n)) for n in names]))

        started = time.monotonic()
        result = self.boardscrape("board.htm", timeout=HANG_LIMIT)
        elapsed = time.monotonic() - started

        self.assertEqual(result.status, 0)
        self.assertEqual([harness.request_path(line) for line in site.request_lines()],
                         ["/fr/train/IC4", "/fr/train/IC8"])
        self.assertEqual(result.stdout, console("#!skedl\n" + boards.record("IC4", ROUTE) + boards.record("IC8", ROUTE)))
        self.assertEqual(result.stderr, console(
            "#Retrieving timetable of each train...\n"
            + facts.refusing_file_name("IC?9", "it holds a control character") +
            "# Reading IC4.tr\n# Read IC4.tr\n"
            "IC5.tr: %s\nIC6.tr: %s\nIC7.tr: %s\n"
            "# Reading IC8.tr\n# Read IC8.tr\n" % (LINK_LOOP, LINK_LOOP, NOT_REGULAR)))
        self.assertEqual(self.read("victim.txt"), b"not to be touched\n")
        self.assertTrue(os.path.islink(os.path.join(self.workdir, "IC5.tr")))
        self.assertTrue(stat.S_ISFIFO(os.lstat(os.path.join(self.workdir, "IC7.tr")).st_mode))
        self.assertEqual(sorted(os.listdir(self.workdir)),
                         ["IC4.tr", "IC5.tr", "IC6.tr", "IC7.tr", "IC8.tr", "board.htm", "victim.txt"])
        # One pause after each of the two downloads, none for the refusals.
        self.assertLess(elapsed, 2 * (facts.PAUSE_CEILING_S + 0.07) + NO_PAUSE)

    @unittest.skipIf(harness.WINDOWS, NO_LINKS)
    @harness.downloads(47)
    def test_link_and_fifo_at_hourly_board_names_cost_their_hour_only(self):
        self.write("victim.txt", "not to be touched\n")
        os.symlink("victim.txt", os.path.join(self.workdir, "Dep07"))
        os.mkfifo(os.path.join(self.workdir, "Arr03"))
        site = self.server()
        site.pages["/fr/board"] = http_reply(boards.board_page([("TER7", site.address + "/fr/train/TER7")]))
        site.pages["/fr/train/TER7"] = http_reply(boards.train_page(ROUTE))
        self.write("Amont.htm", boards.station_page(site.address + "/fr/board?time=actual&boardType=dep"))

        result = self.boardscrape("-a", "Amont.htm", timeout=harness.RUN_TIMEOUT)

        self.assertEqual(result.status, 0)
        paths = [harness.request_path(line) for line in site.request_lines()]
        self.assertEqual(len(paths), 47)
        self.assertNotIn("/fr/board?time=07:00&boardType=dep", paths)
        self.assertNotIn("/fr/board?time=03:00&boardType=arr", paths)
        self.assertEqual(paths[-1], "/fr/train/TER7")
        self.assertEqual(result.stdout, console("#!skedl\n" + boards.record("TER7", ROUTE)))
        self.assertIn(console("#   Page Dep07\nDep07: %s\n#   Page Dep08\n" % LINK_LOOP), result.stderr)
        self.assertIn(console("#   Page Arr03\nArr03: %s\n#   Page Arr04\n" % NOT_REGULAR), result.stderr)
        self.assertEqual(self.read("victim.txt"), b"not to be touched\n")
        self.assertTrue(os.path.islink(os.path.join(self.workdir, "Dep07")))


class UnsafeBoardAddressTest(harness.ProgramTest):
    def test_station_is_passed_over_once_without_a_request(self):
        site = self.server()
        self.write("Amont.htm", boards.station_page(site.address + "/fr/board?time=actual&boardType=dep\t"))

        started = time.monotonic()
        result = self.boardscrape("-a", "Amont.htm")
        elapsed = time.monotonic() - started

        self.assertEqual(result.status, 0)
        self.assertEqual(site.requests, [])
        self.assertEqual(result.stdout, console("#!skedl\n"))
        self.assertEqual(result.stderr, console(
            "Passing over station 'Amont.htm': its board address holds a control byte\n"
            "#Retrieving timetable of each train...\n"))
        self.assertEqual(sorted(os.listdir(self.workdir)), ["Amont.htm"])
        if not harness.WINDOWS:
            self.assertLess(elapsed, NO_PAUSE)


class PlantedCacheFilesTest(harness.ProgramTest):
    @unittest.skipIf(harness.WINDOWS, NO_LINKS)
    def test_fifo_and_link_to_a_file_at_cache_names_are_refused_at_once(self):
        self.write("victim.txt", ITALIAN_PAGE)
        self.write("ok.html", ITALIAN_PAGE)
        os.symlink("victim.txt", os.path.join(self.workdir, "link.html"))
        os.mkfifo(os.path.join(self.workdir, "fifo.html"))
        site = self.server({"/orario/treno/" + n: http_reply(ITALIAN_PAGE) for n in ["link.html", "fifo.html"]})
        self.write("saved.htm", "".join("<a href='/orario/treno/%s'>x</a>\n" % n
                                        for n in ["fifo.html", "link.html", "ok.html"]))

        result = self.trainscrape("saved.htm", env={"PROXY": site.address}, timeout=HANG_LIMIT)

        self.assertEqual(result.status, 0)
        self.assertEqual(site.requests, [])
        self.assertEqual(result.stdout, console(
            "#!skedl\n\nTrain: ok\n" + ITALIAN_RECORD + ".\n\nTrain: link\n.\n\nTrain: fifo\n.\n\n"))
        self.assertEqual(result.stderr, console(
            "# Train ok.html\n# Train link.html\nlink.html: %s\n# Train fifo.html\nfifo.html: %s\nFinished.\n"
            % (LINK_LOOP, NOT_REGULAR)))
        self.assertEqual(self.read("victim.txt"), ITALIAN_PAGE.encode())
        self.assertTrue(os.path.islink(os.path.join(self.workdir, "link.html")))


@unittest.skipIf(harness.WINDOWS, NO_FIFOS)
class MatchedFifosTest(harness.ProgramTest):
    """A FIFO that a pattern matches is refused at once in every mode that
    reads files, and the files after it are read; a link that the pattern
    matches is followed, as the user named it."""

    def test_a_matched_fifo_is_refused_and_the_next_file_read(self):
        self.write("b.tr", boards.train_page(ROUTE))
        os.symlink("b.tr", os.path.join(self.workdir, "c.tr"))
        self.write("d.tr", "#'X http://127.0.0.1/x\n")
        os.mkfifo(os.path.join(self.workdir, "a.tr"))
        refused = "a.tr: %s\n" % NOT_REGULAR
        runs = [
            (["-t", "*.tr"], "#!skedl\n" + boards.record("b.tr", ROUTE) + boards.record("c.tr", ROUTE)
             + ".\n\n", refused + "d.tr: no stop table on this page\n"),
            (["*.tr"], "#!skedl\n", refused + "".join("%s.tr: no station board on this page\n" % name
                                                       for name in "bcd")
             + "#Retrieving timetable of each train...\n"),
            (["-l", "*.tr"], "#!skedl\nwget -O - http://127.0.0.1/x > X.tr\n", refused),
        ]
        for args, stdout, stderr in runs:
            with self.subTest(args=args):
                result = self.boardscrape(*args, timeout=HANG_LIMIT)
                self.assertEqual(result.status, 0)
                self.assertEqual(result.stdout, console(stdout))
                self.assertEqual(result.stderr, console(stderr))


class ForgedPageNamesTest(harness.ProgramTest):
    def test_links_with_control_bytes_are_passed_over_without_a_request(self):
        forged = forged_name(["Enter: 99:99, Fake", "Train: Forged"])
        self.write("12345.html", ITALIAN_PAGE)
        self.write("saved.htm", "<a href='/orario/treno/12345.html'>1</a>\n"
                                "<a href='/orario/treno/x\ty/12345.html'>2</a>\n"
                                "<a href='/orario/treno/%s'>3</a>\n" % forged)
        site = self.server()

        started = time.monotonic()
        result = self.trainscrape("saved.htm", env={"PROXY": site.address})
        elapsed = time.monotonic() - started

        self.assertEqual(result.status, 0)
        self.assertEqual(site.requests, [])
        self.assertEqual(result.stdout, console("#!skedl\n\nTrain: 12345\n" + ITALIAN_RECORD + ".\n\n"))
        shown = "A?Enter: 99:99, Fake?Train: Forged??B.html"
        self.assertEqual(result.stderr, console(
            "# Train %s\nPassing over train page '%s': its address holds a control byte\n"
            "# Train 12345.html\nPassing over train page '12345.html': its address holds a control byte\n"
            "# Train 12345.html\nFinished.\n" % (shown, shown)))
        self.assertEqual(sorted(os.listdir(self.workdir)), ["12345.html", "saved.htm"])
        if not harness.WINDOWS:
            self.assertLess(elapsed, NO_PAUSE)


class ForgedFileNamesTest(harness.ProgramTest):
    @unittest.skipIf(harness.WINDOWS, "Windows file names cannot hold control characters")
    def test_train_page_mode_keeps_a_file_name_with_line_ends_on_its_line(self):
        self.write("IC1\nEnter: 99:99, Fake\n.tr", boards.train_page(ROUTE))

        result = self.boardscrape("-t", "*.tr")

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, b"#!skedl\n" + boards.record("IC1?Enter: 99:99, Fake?.tr", ROUTE).encode())
        self.assertEqual(result.stderr, b"")


@unittest.skipUnless(harness.WINDOWS, "on POSIX a dot or a blank at the end is part of the name")
class WindowsNameEndsTest(harness.ProgramTest):
    def test_names_that_windows_would_shorten_are_refused(self):
        # Windows opens IC1.html for all three names.
        self.write("IC1.html", ITALIAN_PAGE)
        self.write("saved.htm", "".join("<a href='/orario/treno/%s'>x</a>\n" % n
                                        for n in ["IC1.html", "IC1.html.", "IC1.html "]))
        site = self.server()

        result = self.trainscrape("saved.htm", env={"PROXY": site.address})

        self.assertEqual(result.status, 0)
        self.assertEqual(site.requests, [])
        self.assertEqual(result.stdout, console(
            "#!skedl\n\nTrain: IC1\n.\n\nTrain: IC1.html\n.\n\nTrain: IC1\n" + ITALIAN_RECORD + ".\n\n"))
        self.assertEqual(result.stderr, console(
            "# Train IC1.html \n" + facts.refusing_file_name("IC1.html ", "it ends in a blank")
            + "# Train IC1.html.\n" + facts.refusing_file_name("IC1.html.", "it ends in a dot")
            + "# Train IC1.html\nFinished.\n"))
        self.assertEqual(sorted(os.listdir(self.workdir)), ["IC1.html", "saved.htm"])


if __name__ == "__main__":
    unittest.main()
