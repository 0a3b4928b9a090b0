"""The one line on standard error for a page that gives nothing: a page of
another kind or site, given to a mode or a program that does not read it,
or a page of the right kind that holds nothing to read. Each mistake gets
its line, standard output is what it always was, and on a terminal the
line also names the mode that reads such a page.

Then the words for a mistaken argument: an option that is none, a folder
named as a pattern, a file of skedlchart that is not schedule text. They
are the same with and without a terminal."""

import os

import unittest

import boards
import harness
import pseudo_terminal
from harness import console, http_reply

HEADER = "#!skedl\n"
TRAIN_HEADER = "#!skedl\n\n"
TERMINATOR = ".\n\n"
RETRIEVING = "#Retrieving timetable of each train...\n"
FINISHED = "Finished.\n"
NO_MATCH = "boardscrape: no file matches '%s'; the manual page boardscrape(1) says more\n"
IC4711 = ("Train: train.htm\nEnter: 07:05, Amont\n\t07:30, 07:32, Bourg\n"
          "\t07:58, 08:00, Ch&#226;teau-Vieux\n\t08:41, -, Dorville\n.\n\n")

# What each page is, as the line on a terminal names it, for each program.
STATION_FOR_BOARDSCRAPE = "a station page, which -a reads"
BOARD_FOR_BOARDSCRAPE = "a station board, which boardscrape reads with no option"
TRAIN_FOR_BOARDSCRAPE = "a train page, which -t reads"
ITALIAN_FOR_BOARDSCRAPE = "a page of the Italian site, which trainscrape reads"
ITALIAN_TRAIN_FOR_BOARDSCRAPE = "a train page of the Italian site, which trainscrape reads through a link to it"

NO_BOARD = "no station board on this page"
NO_STOP_TABLE = "no stop table on this page"
NO_TRAIN_LINK = "no train link on this page"


def word(name, why, kind=None):
    """The line for page `name`, as it is without a terminal and on one."""
    return ("%s: %s\n" % (name, why), "%s: %s; %s\n" % (name, kind, why) if kind else "%s: %s\n" % (name, why))


class PageWordsTest(harness.ProgramTest):
    """Every mistake of the table, run with standard error a pipe and, on
    POSIX, a terminal."""

    entry_prefix = "e2e_page_words"

    def setUp(self):
        super().setUp()
        self.copy_example("boardscrape/stations/Amont-station.htm", "station.htm")
        self.copy_example("boardscrape/boards/Amont.htm", "board.htm")
        self.copy_example("boardscrape/trains/IC4711.htm", "train.htm")
        self.copy_example("trainscrape/saved/partenze.htm", "partenze.htm")
        self.copy_example("trainscrape/cache/12345.html", "12345.html")
        self.write("quiet.htm", boards.board_page([]).replace("</table>", "aucun train ne circule</table>"))
        self.write("unended.htm", boards.board_page([("T1", "http://127.0.0.1:1/T1")], end_marker=""))
        self.write("rowless.htm", boards.board_page([]))
        self.write("no-stops.htm", boards.train_page([]))
        # The marker of an Italian train page as the file's last bytes.
        self.write("ends-in-marker.htm", "<html><body><p>Annuncio sonoro")
        # "passive" only before the station marker: no kind of page.
        self.write("passive-first.htm", '<html><body><p class="passive">x</p>\n'
                   '<div id="hafasContent"><a href="/gare">Amont</a></div></body></html>\n')

    def cases(self):
        """(program, arguments, standard output, the lines of standard
        error before and after the word, the words as (without a terminal,
        on one))."""
        def board_mode(name, why, kind=None):
            return ("boardscrape", [name], HEADER, "", RETRIEVING, [word(name, why, kind)])

        def station_mode(name, kind):
            return ("boardscrape", ["-a", name], HEADER, "", RETRIEVING,
                    [word(name, "no board address on this page", kind)])

        def train_mode(name, why, kind=None):
            return ("boardscrape", ["-t", name], HEADER + TERMINATOR, "", "", [word(name, why, kind)])

        def trainscrape(name, kind):
            return ("trainscrape", [name], TRAIN_HEADER, "", FINISHED, [word(name, NO_TRAIN_LINK, kind)])

        return [
            board_mode("station.htm", NO_BOARD, STATION_FOR_BOARDSCRAPE),
            board_mode("train.htm", NO_BOARD, TRAIN_FOR_BOARDSCRAPE),
            board_mode("partenze.htm", NO_BOARD, ITALIAN_FOR_BOARDSCRAPE),
            board_mode("12345.html", NO_BOARD, ITALIAN_TRAIN_FOR_BOARDSCRAPE),
            # Boards that give no train: the mode is the right one.
            board_mode("unended.htm", "no end marker after the rows of this board, so no train is read"),
            board_mode("rowless.htm", "no train row on this board"),
            # A board that says that no train runs gives nothing, and says so.
            ("boardscrape", ["quiet.htm"], HEADER, "", RETRIEVING, []),
            station_mode("board.htm", BOARD_FOR_BOARDSCRAPE),
            station_mode("train.htm", TRAIN_FOR_BOARDSCRAPE),
            train_mode("board.htm", NO_STOP_TABLE, BOARD_FOR_BOARDSCRAPE),
            train_mode("station.htm", NO_STOP_TABLE, STATION_FOR_BOARDSCRAPE),
            train_mode("partenze.htm", NO_STOP_TABLE, ITALIAN_FOR_BOARDSCRAPE),
            train_mode("no-stops.htm", "no stop row in the stop table on this page"),
            train_mode("passive-first.htm", NO_STOP_TABLE),
            # One line for each page that gives nothing, none for the page
            # that gives its record, in the order of the pages.
            ("boardscrape", ["-t", "board.htm", "train.htm", "station.htm"],
             HEADER + TERMINATOR + IC4711 + TERMINATOR, "", "",
             [word("board.htm", NO_STOP_TABLE, BOARD_FOR_BOARDSCRAPE),
              word("station.htm", NO_STOP_TABLE, STATION_FOR_BOARDSCRAPE)]),
            # A pattern that matches no file is named with or without a
            # terminal.
            ("boardscrape", ["-t", "nosuch.htm"], HEADER, NO_MATCH % "nosuch.htm", "", []),
            trainscrape("train.htm", "a train page of the French site, which boardscrape -t reads"),
            trainscrape("board.htm", "a station board of the French site, which boardscrape reads"),
            trainscrape("station.htm", "a station page of the French site, which boardscrape -a reads"),
            trainscrape("12345.html", "a train page, which trainscrape reads through a link to it"),
            trainscrape("ends-in-marker.htm", "a train page, which trainscrape reads through a link to it"),
        ]

    @harness.own_entry()
    def test_each_mistake_gets_its_line_and_the_output_stays(self):
        for program, args, stdout, before, after, words in self.cases():
            with self.subTest(program=program, args=args):
                result = harness.run(program, args, self.workdir)
                stderr = before + "".join(plain for plain, _ in words) + after
                self.assertEqual((result.stdout, result.stderr, result.status),
                                 (console(stdout), console(stderr), 0))

    @harness.own_entry()
    @unittest.skipIf(harness.WINDOWS, "the pseudo-terminal is a POSIX device")
    def test_on_a_terminal_the_line_names_the_mode_for_the_page(self):
        for program, args, stdout, before, after, words in self.cases():
            with self.subTest(program=program, args=args):
                result = pseudo_terminal.run(program, args, self.workdir)
                shown = before + "".join(on_terminal for _, on_terminal in words) + after
                self.assertEqual((result.stdout, result.shown, result.status),
                                 (stdout.encode(), shown.encode(), 0))

    @harness.downloads(2)
    def test_a_downloaded_train_page_without_stops_is_named_but_an_error_page_keeps_its_line(self):
        site = self.server({"/fr/train/T1": http_reply("<html>a page of another kind</html>\n"),
                            "/fr/train/T2": http_reply(boards.train_page([]), status="404 Not Found")})
        url = site.address + "/fr/train/"
        self.write("b.htm", boards.board_page([("T1", url + "T1"), ("T2", url + "T2")]))
        result = self.boardscrape("b.htm")
        self.assertEqual(result.stdout, console(HEADER + TERMINATOR + TERMINATOR))
        self.assertEqual(result.stderr, console(
            RETRIEVING + "# Reading T1.tr\n# Read T1.tr\nT1.tr: no stop table on this page\n"
            "# Reading T2.tr\nNot reading T2.tr: the server answered 404 Not Found\n"))


USAGE = harness.facts.boardscrape_usage + "\n"
TRAIN_USAGE = harness.facts.trainscrape_usage + "\n"
NOT_SCHEDULE = "%s:%d: not a line of schedule text\n"
A_RECORD = "Train: IC1\nEnter: 07:05, Amont\n\t07:30, -, Bourg\n.\n\n"


def folder(name, tail="/*.htm"):
    return "%s: a folder; name its pages, as in '%s%s'\n" % (name, name, tail)


def not_schedule(name, numbers):
    return "".join(NOT_SCHEDULE % (name, n) for n in numbers)


class ArgumentWordsTest(harness.ProgramTest):
    """Each mistaken argument, with its words on standard error; standard
    output and the status of the harvesters are what the arguments alone
    make them."""

    entry_prefix = "e2e_argument_words"

    def setUp(self):
        super().setUp()
        self.copy_example("boardscrape/trains/IC4711.htm", "train.htm")
        os.makedirs(os.path.join(self.workdir, "pages", "boards"))
        self.write("prose.md", "# A title\n\nSome words.\n" + "A line of prose.\n" * 300)
        self.write("twelve.skedl", "#!skedl\n" + "x\n" * 5 + A_RECORD + "y\n" * 7)
        self.write("ten.skedl", "z\n" * 10 + A_RECORD)
        self.write("header.skedl", "#!skedl\n")
        self.write("empty.skedl", "")

    def cases(self):
        """(program, arguments, standard output, standard error, status)."""
        return [
            ("boardscrape", ["-x"], HEADER, NO_MATCH % "-x" + USAGE + RETRIEVING, 0),
            ("boardscrape", ["--help"], HEADER, NO_MATCH % "--help" + USAGE + RETRIEVING, 0),
            # After an option, a pattern like one is named the same way.
            ("boardscrape", ["-t", "-x", "train.htm"], HEADER + IC4711,
             NO_MATCH % "-x" + USAGE, 0),
            # A pattern without "-" gets no usage line.
            ("boardscrape", ["-t", "nosuch.htm"], HEADER, NO_MATCH % "nosuch.htm", 0),
            ("boardscrape", ["pages"], HEADER, folder("pages") + RETRIEVING, 0),
            ("boardscrape", ["-t", "pages/"], HEADER, folder("pages/", "*.htm"), 0),
            ("boardscrape", ["-t", "pages/boards"], HEADER, folder("pages/boards"), 0),
            ("boardscrape", ["-l", "."], HEADER, folder("."), 0),
            # A wildcard stands for files, even where only a folder matches.
            ("boardscrape", ["-t", "pag*"], HEADER, NO_MATCH % "pag*", 0),
            ("trainscrape", ["-x"], TRAIN_HEADER,
             "-x: %s\n" % os.strerror(2) + TRAIN_USAGE + FINISHED, 0),
            ("trainscrape", ["nosuch.htm"], TRAIN_HEADER, "nosuch.htm: %s\n" % os.strerror(2) + FINISHED, 0),
            # skedlchart names ten lines of a file, counts the rest, and
            # names a file of no schedule text at all once.
            ("skedlchart", ["prose.md"], None, "prose.md: no schedule text in this file\n", 1),
            ("skedlchart", ["twelve.skedl", "ten.skedl"], None,
             not_schedule("twelve.skedl", range(2, 7)) + not_schedule("twelve.skedl", range(12, 17))
             + "twelve.skedl: 2 more lines that are not schedule text\n" + not_schedule("ten.skedl", range(1, 11)), 1),
            ("skedlchart", ["header.skedl", "empty.skedl"], None, "", 0),
        ] + ([
            # On Windows a backslash ends a folder's name too.
            ("boardscrape", ["-t", "pages\\"], HEADER, folder("pages\\", "*.htm"), 0),
            ("boardscrape", ["-t", "pages\\boards"], HEADER, folder("pages\\boards"), 0),
        ] if harness.WINDOWS else [])

    def check(self, result, stdout, stderr, status, shown=None):
        if stdout is not None:
            self.assertEqual(result.stdout, console(stdout) if shown is None else stdout.encode())
        if shown is None:
            self.assertEqual(result.stderr, console(stderr))
        else:
            self.assertEqual(shown, stderr.encode())
        self.assertEqual(result.status, status)

    @harness.own_entry()
    def test_each_mistaken_argument_gets_its_words(self):
        for program, args, stdout, stderr, status in self.cases():
            with self.subTest(program=program, args=args):
                self.check(harness.run(program, args, self.workdir), stdout, stderr, status)

    @harness.own_entry()
    @unittest.skipIf(harness.WINDOWS, "the pseudo-terminal is a POSIX device")
    def test_on_a_terminal_the_words_are_the_same(self):
        for program, args, stdout, stderr, status in self.cases():
            if program == "skedlchart":
                continue
            with self.subTest(program=program, args=args):
                result = pseudo_terminal.run(program, args, self.workdir)
                self.check(result, stdout, stderr, status, shown=result.shown)


if __name__ == "__main__":
    unittest.main()
