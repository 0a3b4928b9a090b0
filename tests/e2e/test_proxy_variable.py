"""PROXY as the programs find it in their environment at start: an empty
value fails every download, and whether a name in another case counts
depends on the platform."""

import unittest

import boards
import harness
from harness import console, http_reply

ROUTE = [("Amont", None, "07:05"), ("Bourg", "07:30", None)]


@harness.slow_entry("e2e_proxy_variable")
class ProxyVariableTest(harness.ProgramTest):
    def board_of_unreachable_trains(self, names):
        """A board whose trains live on a port where nothing listens, so
        that only a proxy can fetch them. Returns that port."""
        port = self.closed_port()
        self.write("board.htm", boards.board_page(
            [(name, "http://127.0.0.1:%d/fr/train/%s" % (port, name)) for name in names]))
        return port

    def test_an_empty_value_fails_the_download(self):
        # Checked here rather than in the unit tests because the Windows C
        # library cannot give a variable an empty value in a running
        # process; a program started with one sees it, as on POSIX.
        self.board_of_unreachable_trains(["T1", "T2"])
        result = self.boardscrape("board.htm", env={"PROXY": ""})
        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console("#!skedl\nCannot parse proxy ''\r\n"))
        self.assertEqual(result.stderr, console("#Retrieving timetable of each train...\n# Reading T1.tr\n"))
        self.assertEqual(self.read("T1.tr"), b"")

    @harness.downloads(1)
    def test_a_lower_case_name_counts_only_on_windows(self):
        proxy = self.server({"/fr/train/T1": http_reply(boards.train_page(ROUTE))})
        port = self.board_of_unreachable_trains(["T1"])

        result = self.boardscrape("board.htm", env={"proxy": proxy.address})

        self.assertEqual(result.status, 0)
        if harness.WINDOWS:
            # Windows matches environment names without regard to case:
            # "proxy" is PROXY, and the page comes through the proxy.
            self.assertEqual(proxy.request_lines(), ["GET http://127.0.0.1/fr/train/T1 HTTP/1.0"])
            self.assertEqual(result.stdout, console("#!skedl\n" + boards.record("T1", ROUTE)))
        else:
            # POSIX names are case-sensitive: there is no PROXY, and the
            # page's own server refuses the connection.
            self.assertEqual(proxy.request_lines(), [])
            self.assertEqual(result.stdout, console("#!skedl\nCannot connect to 127.0.0.1:%d\r\n" % port))


if __name__ == "__main__":
    unittest.main()
