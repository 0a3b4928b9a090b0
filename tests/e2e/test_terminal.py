"""What the programs show only to a person at a terminal (standard error a
terminal): what trainscrape expects when it has no argument, the
failure lines of redirected standard output, which say which host they
name, and counts with the time left in the progress lines. Without a
terminal on standard error every byte stays as it was."""

import os
import re
import subprocess
import unittest

import boards
import harness
import pseudo_terminal
from harness import console, facts, http_reply

HEADER = "#!skedl\n"
RETRIEVING = "#Retrieving timetable of each train...\n"
ROUTE = [("Amont", None, "07:05"), ("Bourg", "07:30", "07:32"), ("Ch&#226;teau", "08:10", None)]
TRAIN_PAGE = os.path.join(harness.EXAMPLES, "boardscrape", "trains", "IC4711.htm")
IC4711 = ("Train: x.htm\nEnter: 07:05, Amont\n\t07:30, 07:32, Bourg\n"
          "\t07:58, 08:00, Ch&#226;teau-Vieux\n\t08:41, -, Dorville\n.\n\n")


USAGE = facts.boardscrape_usage + "\n"


def folder(name):
    return "%s: a folder; name its pages, as in '%s/*.htm'\n" % (name, name)


def no_match(pattern):
    return "boardscrape: no file matches '%s'; the manual page boardscrape(1) says more\n" % pattern


def connect_line(port):
    return "Cannot connect to 127.0.0.1:%d" % port


def only_on_posix(case):
    return unittest.skipIf(harness.WINDOWS, "the pseudo-terminal is a POSIX device")(case)


class MistakesTest(harness.ProgramTest):
    """Runs that download nothing: each mistake, with standard error on a
    terminal and without."""

    entry_prefix = "e2e_terminal"

    def setUp(self):
        super().setUp()
        self.copy_example("boardscrape/trains/IC4711.htm", "x.htm")
        os.mkdir(os.path.join(self.workdir, "dir.htm"))
        self.refused_port = self.closed_port()

    def patterns(self):
        """(arguments, standard error on a terminal, standard output,
        standard error without a terminal). The line for a pattern that
        matches no file comes in its pattern's turn, with or without a
        terminal, and so does the usage line after a pattern that begins
        with "-"."""
        cases = [
            (["-t", "nosuch.htm"], no_match("nosuch.htm"), HEADER, no_match("nosuch.htm")),
            (["-t", "dir.htm"], folder("dir.htm"), HEADER, folder("dir.htm")),
            (["-t", "x.htm", "*.none", "x.htm"], no_match("*.none"), HEADER + IC4711 + IC4711,
             no_match("*.none")),
            # A near option and a long one are patterns of board mode, in
            # which the train page x.htm gives nothing.
            (["-T", "x.htm"],
             no_match("-T") + USAGE + "x.htm: a train page, which -t reads; no station board on this page\n"
             + RETRIEVING,
             HEADER, no_match("-T") + USAGE + "x.htm: no station board on this page\n" + RETRIEVING),
            (["--help"], no_match("--help") + USAGE + RETRIEVING, HEADER, no_match("--help") + USAGE + RETRIEVING),
            # -l after -t is a pattern too.
            (["-t", "-l"], no_match("-l") + USAGE, HEADER, no_match("-l") + USAGE),
        ]
        if not harness.WINDOWS:
            # POSIX file names tell capital and small letters apart.
            cases.append((["-t", "X.HTM"], no_match("X.HTM"), HEADER, no_match("X.HTM")))
        return cases

    def failures(self):
        """(arguments, environment, terminal-only lines, standard output,
        standard error without a terminal) of failed downloads."""
        refused = "http://127.0.0.1:%d/fr/train/T1" % self.refused_port
        self.write("refused.htm", boards.board_page([("T1", refused)]))
        self.write("ftp.htm", boards.board_page([("T2", "ftp://127.0.0.1/fr/train/T2")]))
        connect = "Cannot connect to 127.0.0.1:%d" % self.refused_port
        connect_error = "connect: %s\n%s\n" % (harness.CONNECTION_REFUSED, connect)
        page_host = " (%s)\n" % facts.page_host_role
        return [
            (["refused.htm"], {"PROXY": ""}, "Cannot parse proxy ''\n",
             HEADER + "Cannot parse proxy ''\r\n", RETRIEVING + "# Reading T1.tr\n"),
            (["refused.htm"], {}, connect + page_host,
             HEADER + connect + "\r\n", RETRIEVING + "# Reading T1.tr\n" + connect_error),
            # A proxy that names no host that can be found.
            (["refused.htm"], {"PROXY": "http://1.2:80"}, "%s (%s)\n" % (connect, facts.page_host_through_proxy_role),
             HEADER + connect + "\r\n",
             RETRIEVING + "# Reading T1.tr\ncannot find host '1.2' in database\n"),
            (["ftp.htm"], {}, "Cannor parse URL 'ftp://127.0.0.1/fr/train/T2'\n",
             HEADER + "Cannor parse URL 'ftp://127.0.0.1/fr/train/T2'\r\n", RETRIEVING + "# Reading T2.tr\n"),
        ]

    @harness.own_entry()
    @only_on_posix
    def test_a_pattern_that_matches_no_file_gets_its_words_on_a_terminal(self):
        for args, shown, stdout, _ in self.patterns():
            with self.subTest(args=args):
                result = pseudo_terminal.run("boardscrape", args, self.workdir)
                self.assertEqual(result.stdout, stdout.encode())
                self.assertEqual(result.shown, shown.encode())
                self.assertEqual(result.status, 0)

    @harness.own_entry()
    @only_on_posix
    def test_failure_lines_of_redirected_output_are_shown_on_the_terminal(self):
        for args, env, mirrored, stdout, stderr in self.failures():
            with self.subTest(args=args, env=env):
                result = pseudo_terminal.run("boardscrape", args, self.workdir, env=env)
                self.assertEqual(result.stdout, stdout.encode())
                expected = stderr.replace("# Reading T1.tr\n", "# Reading T1.tr (1 of 1)\n")
                expected = expected.replace("# Reading T2.tr\n", "# Reading T2.tr (1 of 1)\n")
                # The socket layer's line says which host it names.
                expected = expected.replace(connect_line(self.refused_port) + "\n",
                                            connect_line(self.refused_port) + " (%s)\n" % facts.page_host_role)
                self.assertEqual(result.shown, (expected + mirrored).encode())

    @harness.own_entry()
    @only_on_posix
    def test_output_on_the_same_terminal_shows_a_failure_line_once(self):
        self.failures()
        result = pseudo_terminal.run("boardscrape", ["refused.htm"], self.workdir,
                                     env={"PROXY": ""}, stdout_on_terminal=True)
        self.assertEqual(result.shown, (HEADER + RETRIEVING + "# Reading T1.tr (1 of 1)\n"
                                        "Cannot parse proxy ''\r\n").encode())

    @harness.own_entry()
    @only_on_posix
    def test_a_proxy_that_refuses_is_named_as_the_proxy_and_the_page_host_as_the_page_host(self):
        # Also on a terminal that shows standard output, where the socket
        # layer's line is the only one that names the proxy.
        self.write("far.htm", boards.board_page([("T1", "http://horaires.example/fr/train/T1")]))
        proxy = {"PROXY": "http://127.0.0.1:%d" % self.refused_port}
        before = RETRIEVING + "# Reading T1.tr (1 of 1)\nconnect: %s\n%s (%s)\n" % (
            harness.CONNECTION_REFUSED, connect_line(self.refused_port), facts.proxy_role)
        page_line = "Cannot connect to horaires.example:80"

        redirected = pseudo_terminal.run("boardscrape", ["far.htm"], self.workdir, env=proxy)
        self.assertEqual(redirected.stdout, (HEADER + page_line + "\r\n").encode())
        self.assertEqual(redirected.shown,
                         (before + "%s (%s)\n" % (page_line, facts.page_host_through_proxy_role)).encode())

        shared = pseudo_terminal.run("boardscrape", ["far.htm"], self.workdir, env=proxy, stdout_on_terminal=True)
        self.assertEqual(shared.shown, (HEADER + before + page_line + "\r\n").encode())

    @harness.own_entry()
    @only_on_posix
    def test_trainscrape_without_arguments_says_what_it_expects(self):
        result = pseudo_terminal.run("trainscrape", [], self.workdir)
        self.assertEqual((result.stdout, result.shown, result.status),
                         (b"#!skedl\n\n", (facts.trainscrape_usage + "\nFinished.\n").encode(), 0))

    @only_on_posix
    @harness.downloads(1)
    def test_trainscrape_shows_its_failure_lines_on_the_terminal(self):
        self.write("saved.htm", "<a href='/orario/treno/9.html'>9</a>\n")
        result = pseudo_terminal.run("trainscrape", ["saved.htm"], self.workdir, env={"PROXY": "ftp:x"})
        self.assertEqual(result.stdout, b"#!skedl\n\nCannot parse proxy 'ftp:x'\r\nTrain: 9\n.\n\n")
        self.assertEqual(result.shown, b"# Train 9.html (1 of 1)\nCannot parse proxy 'ftp:x'\n"
                                       b"Finished.\n")

    @harness.own_entry()
    def test_without_a_terminal_every_byte_is_as_before(self):
        """Standard error a pipe, and, on POSIX, standard output a terminal
        that standard error is not."""
        runs = [(args, {}, stdout, stderr) for args, _, stdout, stderr in self.patterns()]
        runs += [(args, env, stdout, stderr) for args, env, _, stdout, stderr in self.failures()]
        for args, env, stdout, stderr in runs:
            with self.subTest(args=args, env=env):
                result = self.boardscrape(*args, env=env)
                self.assertEqual((result.stdout, result.stderr, result.status),
                                 (console(stdout), console(stderr), 0))
                if not harness.WINDOWS:
                    self.assertEqual(self.stdout_on_a_terminal(args, env), stderr.encode())

    def stdout_on_a_terminal(self, args, env):
        import pty
        controller, terminal = pty.openpty()
        self.addCleanup(os.close, controller)
        full_env = {key: value for key, value in os.environ.items() if key.upper() != "PROXY"}
        full_env.update(env)
        completed = subprocess.run(harness.program("boardscrape") + args, cwd=self.workdir, env=full_env,
                                   stdin=subprocess.DEVNULL, stdout=terminal, stderr=subprocess.PIPE,
                                   timeout=harness.RUN_TIMEOUT)
        os.close(terminal)
        return completed.stderr


def figure_of(line, unit=b"s"):
    """The figure of "about N s left" (or of another unit) in `line`, or
    None."""
    found = re.search(rb", about (\d+) " + unit + rb" left\)", line)
    return int(found.group(1)) if found else None


# The pause alone makes a download last more than facts.PAUSE_S, which
# bounds the figures from below; a busy machine makes them larger, so the
# bound above is loose: the figures are not a measure of speed.
ONE_DOWNLOAD_LEFT = range(int(facts.PAUSE_S), int(facts.PAUSE_S) + 8)
# The same for the 47 boards left after a station's first download, in
# minutes.
BOARDS_LEFT_MIN = range(int(47 * facts.PAUSE_S) // 60, int(47 * facts.PAUSE_S) // 60 + 7)


@unittest.skipIf(harness.WINDOWS, "the pseudo-terminal is a POSIX device")
class ProgressCountsTest(harness.ProgramTest):
    """The counts from the first line on, the time left from the second
    download on; every item is counted, only downloads are timed."""

    entry_prefix = "e2e_terminal_progress"

    @harness.downloads(2, real_pacing=True)
    def test_board_mode_counts_every_train_and_times_the_downloads(self):
        names = ["T1", "T2/x", "T3"]
        site = self.server({"/fr/train/%s" % n: http_reply(boards.train_page(ROUTE)) for n in names})
        url = site.address + "/fr/train/"
        self.write("board.htm", boards.board_page([(n, url + n) for n in names]))

        result = pseudo_terminal.run("boardscrape", ["board.htm"], self.workdir)

        self.assertEqual(result.stdout, (HEADER + boards.record("T1", ROUTE) + boards.record("T3", ROUTE)).encode())
        lines = result.shown.splitlines(keepends=True)
        self.assertEqual(lines[:3], [RETRIEVING.encode(), b"# Reading T1.tr (1 of 3)\n", b"# Read T1.tr\n"])
        self.assertEqual(lines[3], facts.refusing_file_name("T2/x", "it holds a slash").encode())
        # The second train is passed over without a line: the third is
        # numbered 3, and the one download so far (a pause with it) is the
        # estimate for the one left.
        self.assertRegex(lines[4], rb"^# Reading T3\.tr \(3 of 3, about \d+ s left\)\n$")
        self.assertIn(figure_of(lines[4]), ONE_DOWNLOAD_LEFT)
        self.assertEqual(lines[5:], [b"# Read T3.tr\n"])

    @harness.downloads(3, real_pacing=True)
    def test_all_boards_mode_counts_the_boards_of_the_station(self):
        # Each run is ended once its first lines are shown: the count of a
        # station with arrivals is 48, of one without 24.
        # The boards of the first station say that no train runs, which
        # needs no line; those of the second are empty pages, each named.
        quiet = http_reply(boards.board_page([]).replace("</table>", "aucun train ne circule</table>"))
        site = self.server(handler=lambda line: quiet if "boardType" in line else http_reply(""))
        self.write("both.htm", boards.station_page(site.address + "/b?boardType=dep&time=actual"))
        self.write("departures.htm", boards.station_page(site.address + "/b?time=actual"))

        both = pseudo_terminal.first_lines("boardscrape", ["-a", "both.htm"], self.workdir, 3)
        self.assertEqual(both[:2], [b"#Getting all timetable pages for both.htm...\n", b"#   Page Dep00 (1 of 48)\n"])
        # One download of more than the pause, 47 boards left.
        self.assertRegex(both[2], rb"^#   Page Dep01 \(2 of 48, about \d+ min left\)\n$")
        self.assertIn(figure_of(both[2], b"min"), BOARDS_LEFT_MIN)

        departures = pseudo_terminal.first_lines("boardscrape", ["-a", "departures.htm"], self.workdir, 3)
        self.assertEqual(departures[1:], [b"#   Page Dep00 (1 of 24)\n", b"Dep00: no station board on this page\n"])

    @harness.downloads(2, real_pacing=True)
    def test_trainscrape_counts_cached_pages_but_times_only_downloads(self):
        # The link found last comes first: c3.html, which is cached, then
        # the two that are downloaded.
        self.write("c3.html", "")
        site = self.server({"/orario/treno/%s.html" % n: http_reply("") for n in ("c1", "c2")})
        self.write("saved.htm", "".join("<a href='/orario/treno/%s.html'>x</a>\n" % n for n in ("c1", "c2", "c3")))

        result = pseudo_terminal.run("trainscrape", ["saved.htm"], self.workdir, env={"PROXY": site.address})

        self.assertEqual(len(site.requests), 2)
        lines = result.shown.splitlines(keepends=True)
        self.assertEqual(lines[:2], [b"# Train c3.html (1 of 3)\n", b"# Train c2.html (2 of 3)\n"])
        self.assertRegex(lines[2], rb"^# Train c1\.html \(3 of 3, about \d+ s left\)\n$")
        self.assertIn(figure_of(lines[2]), ONE_DOWNLOAD_LEFT)
        self.assertEqual(lines[3:], [b"Finished.\n"])


if __name__ == "__main__":
    unittest.main()
