"""Names and addresses from pages that the programs pass over: names that
begin with a dot would make hidden files (.bash_login, .profile) in the
working directory, which may be a home folder; an address that holds a
control byte cannot go into a request line. Each is reported on standard
error and the run goes on with the next train or link."""

import os
import shutil
import unittest

import boards
import harness
from harness import console, facts, http_reply

ROUTE = [("Amont", None, "07:05"), ("Bourg", "07:30", "07:32"), ("Cluses", "08:10", None)]
CACHE = os.path.join(harness.EXAMPLES, "trainscrape", "cache")


class BoardRetrievalTest(harness.ProgramTest):
    @harness.downloads(2, entry="e2e_passed_over_board_retrieval", real_pacing=True)
    def test_hidden_name_and_address_with_a_tab_are_passed_over(self):
        page = http_reply(boards.train_page(ROUTE))
        site = self.server({"/fr/train/" + n: page for n in ["x", "IC1", "IC2", "IC3"]})
        url = site.address + "/fr/train/"
        self.write("board.htm", boards.board_page([
            ("IC3", url + "IC3"), ("IC2", url + "IC\t2"), (".x", url + "x"), ("IC1", url + "IC1")]))

        result = self.boardscrape("board.htm")

        self.assertEqual(result.status, 0)
        self.assertEqual([harness.request_path(line) for line in site.request_lines()],
                         ["/fr/train/IC1", "/fr/train/IC3"])
        self.assertEqual(result.stdout, console("#!skedl\n" + boards.record("IC1", ROUTE) + boards.record("IC3", ROUTE)))
        self.assertEqual(result.stderr, console(
            "#Retrieving timetable of each train...\n"
            + facts.refusing_file_name(".x", "it begins with a dot") +
            "# Reading IC1.tr\n# Read IC1.tr\n"
            "Passing over train 'IC2': its address holds a control byte\n"
            "# Reading IC3.tr\n# Read IC3.tr\n"))
        self.assertEqual(sorted(os.listdir(self.workdir)), ["IC1.tr", "IC3.tr", "board.htm"])
        # One pause (3 to 4 s) between the two downloads: none for IC2.
        (_, first), (_, second) = site.requests
        self.assertGreater(second - first, facts.PAUSE_S)
        self.assertLess(second - first, 6.5)


class ScriptTest(harness.ProgramTest):
    def test_hidden_link_names_are_refused_and_the_empty_name_kept(self):
        self.write("links.txt", "#'.bash_login http://x.example/a\n#'IC1 http://x.example/b\n"
                                "#' http://x.example/c\n#'... http://x.example/d\n")

        result = self.boardscrape("-l", "links.txt")

        self.assertEqual(result.status, 0)
        # The empty name keeps its line: its train file is ".tr".
        if harness.WINDOWS:
            lines = ('wget -O - "http://x.example/c" > ".tr"\n'
                     'wget -O - "http://x.example/b" > "IC1.tr"\n')
        else:
            lines = "wget -O - http://x.example/c > .tr\nwget -O - http://x.example/b > IC1.tr\n"
        self.assertEqual(result.stdout, console("#!skedl\n" + lines))
        self.assertEqual(result.stderr, console(
            facts.refusing_file_name(".bash_login", "it begins with a dot") + facts.refusing_file_name("...", "it begins with a dot")))


class TrainscrapeTest(harness.ProgramTest):
    def test_hidden_page_name_is_neither_read_nor_downloaded(self):
        site = self.server({"/orario/treno/.bash_login": http_reply("echo owned\n")})
        shutil.copyfile(os.path.join(CACHE, "12345.html"), os.path.join(self.workdir, "12345.html"))
        self.write("saved.htm", "<a href='/orario/treno/.bash_login'>x</a>\n"
                                "<a href='/orario/treno/12345.html'>1</a>\n")
        with open(os.path.join(harness.EXAMPLES, "trainscrape", "expected.skedl"), "rb") as f:
            expected = f.read()

        result = self.trainscrape("saved.htm", env={"PROXY": site.address})

        self.assertEqual(result.status, 0)
        self.assertEqual(site.request_lines(), [])
        self.assertEqual(sorted(os.listdir(self.workdir)), ["12345.html", "saved.htm"])
        self.assertEqual(result.stderr, console(
            "# Train 12345.html\n# Train .bash_login\n"
            + facts.refusing_file_name(".bash_login", "it begins with a dot") + "Finished.\n"))
        self.assertTrue(result.stdout.startswith(console("#!skedl\n\nTrain: 12345\n")), result.stdout)
        # The refused page's record is its train line and the terminator.
        self.assertTrue(result.stdout.endswith(console(".\n\nTrain: \n.\n\n")), result.stdout)


if __name__ == "__main__":
    unittest.main()
