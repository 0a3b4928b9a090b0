"""boardscrape -a: the 48 hourly boards of each saved station page are
downloaded into Dep00..Dep23 and Arr00..Arr23, and their trains retrieved."""

import unittest

import boards
import harness
from harness import console, disk, facts, http_reply
from test_faults import reply_after_status

ROUTE = [("Amont", None, "06:00"), ("Bourg", "06:40", None)]


class HourlyBoardsTest(harness.ProgramTest):
    @harness.downloads(50, entry="e2e_hourly_boards_all")
    def test_all_48_boards_then_their_trains(self):
        site = self.server()
        site.pages["/fr/board"] = http_reply(boards.board_page([("TER 7", site.address + "/fr/train/TER7")]))
        site.pages["/fr/train/TER7"] = http_reply(boards.train_page(ROUTE))
        site.pages["/fr/train/TER9"] = http_reply(boards.train_page(ROUTE))
        board = site.address + "/fr/board?station=Amont&time=actual&boardType=ARR&lang=fr"
        self.write("Amont.htm", boards.station_page(board))
        # The arrival board of 05:00 is cut short of its Content-Length:
        # it is named, and still read, for the trains it names are real.
        cut_board = boards.board_page([("TER 9", site.address + "/fr/train/TER9")]).encode()
        cut_reply = b"HTTP/1.0 200 OK\r\nContent-Length: %d\r\n\r\n" % (len(cut_board) + 50) + cut_board
        site.pages["/fr/board?station=Amont&time=05:00&boardType=arr&lang=fr"] = cut_reply

        result = self.boardscrape("-a", "Amont.htm")

        self.assertEqual(result.status, 0)
        base = "GET http://127.0.0.1/fr/board?station=Amont&time=%02d:00&boardType=%s&lang=fr HTTP/1.0"
        expected = [base % (h, "dep") for h in range(24)] + [base % (h, "arr") for h in range(24)]
        expected += ["GET http://127.0.0.1/fr/train/TER7 HTTP/1.0", "GET http://127.0.0.1/fr/train/TER9 HTTP/1.0"]
        self.assertEqual(site.request_lines(), expected)
        # The pause in force follows every download, of a board or a train.
        times = [t for _, t in site.requests]
        self.assertGreater(min(later - earlier for earlier, later in zip(times, times[1:])), self.pause_s())
        self.assertEqual(result.stdout, console("#!skedl\n" + boards.record("TER7", ROUTE) + boards.record("TER9", ROUTE)))
        pages = "".join("#   Page Dep%02d\n" % h for h in range(24)) + "".join(
            "#   Page Arr%02d\n" % h for h in range(24))
        pages = pages.replace("#   Page Arr05\n", "#   Page Arr05\nArr05: " + facts.reply_cut_off_text + "\n")
        self.assertEqual(result.stderr, console(
            "#Getting all timetable pages for Amont.htm...\n" + pages
            + "#Retrieving timetable of each train...\n# Reading TER7.tr\n# Read TER7.tr\n"
            "# Reading TER9.tr\n# Read TER9.tr\n"))
        reply = "Content-Type: text/html\r\n\r\n" + boards.board_page(
            [("TER 7", site.address + "/fr/train/TER7")])
        address = board.replace("actual", "07:00").replace("ARR", "dep")
        self.assertEqual(self.read("Dep07"), disk("#wget %s\n" % address + reply))
        self.assertEqual(self.read("Arr23"), disk(reply))
        self.assertEqual(self.read("Arr05"), disk(reply_after_status(cut_reply)))


class StationWithoutBoardTypeTest(harness.ProgramTest):
    @harness.downloads(24, entry="e2e_hourly_boards_no_type")
    def test_departures_only_when_the_address_has_no_board_type(self):
        port = self.closed_port()
        self.write("Bourg.htm", boards.station_page("http://127.0.0.1:%d/b?time=14:30" % port))

        result = self.boardscrape("-a", "Bourg.htm")

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console(
            "#!skedl\n" + "Cannot connect to 127.0.0.1:%d\r\n" % port * 24))
        self.assertTrue(result.stderr.endswith(console(
            "connect: %s\nCannot connect to 127.0.0.1:%d\n" % (harness.CONNECTION_REFUSED, port)
            + "Passing over station 'Bourg.htm': its board address has no board type, so no arrival boards\n"
            "#Retrieving timetable of each train...\n")))
        self.assertEqual(self.read("Dep23"), disk("#wget http://127.0.0.1:%d/b?time=23:30\n" % port))
        with self.assertRaises(FileNotFoundError):
            self.read("Arr00")


class StationWithoutBoardTest(harness.ProgramTest):
    def test_station_pages_without_a_usable_board_address(self):
        self.write("a-nomarker.htm", "<html><a class=\"passive\" href=\"http://x.example/b?time=actual\">x</a>\n")
        self.write("b-notime.htm", boards.station_page("http://127.0.0.1:1/fr/board?boardType=dep"))
        self.write("c-long.htm", boards.station_page("http://127.0.0.1:1/fr/board?time=actual&q=" + "x" * 500))
        # Board addresses at the limit of 511 characters and past it; the
        # one that fits goes on to the next check (it has no time value).
        for name, length in [("d-511.htm", 511), ("e-512.htm", 512), ("f-513.htm", 513)]:
            start = "http://127.0.0.1:1/fr/board?q="
            self.write(name, boards.station_page(start + "x" * (length - len(start))))

        result = self.boardscrape("-a", "*.htm")

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console("#!skedl\n"))
        self.assertEqual(result.stderr, console(
            "a-nomarker.htm: no board address on this page\n"
            "Passing over station 'b-notime.htm': its board address has no time value\n"
            "Passing over station 'c-long.htm': its board address is too long\n"
            "Passing over station 'd-511.htm': its board address has no time value\n"
            "Passing over station 'e-512.htm': its board address is too long\n"
            "Passing over station 'f-513.htm': its board address is too long\n"
            "#Retrieving timetable of each train...\n"))


if __name__ == "__main__":
    unittest.main()
