"""What both programs make of a server's reply: what arrives is written,
the unended last line included, and a reply that did not end well is
named on standard error and not used: trainscrape keeps no cache file of
it, and boardscrape gives its train the terminator alone as its record and
keeps the file as it came. The cases of a reply over the size limit and of
a dripping server run the test copies of the programs with short figures.
Every download is followed by the pause, so each case is a CTest entry of
its own."""

import os

import boards
import harness
from harness import Drip, console, disk, facts, http_reply
from test_faults import ITALIAN_PAGE, ITALIAN_RECORD, ROUTE, TRAIN_PAGE, reply_after_status

ONE_LINE_ITALIAN = ITALIAN_PAGE.replace("\n", "").encode()
# A French train page keeps its cells on lines of their own; the line
# that closes its table is its last, without a line feed.
UNENDED_TRAIN = TRAIN_PAGE.replace(b"</table>\n</body></html>\n", b"</table></body></html>")
CHUNKED_HEAD = b"HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
# As the short-pacing copies, which the cases of these reasons run, name
# their figures in force.
LARGER = facts.reply_over_limit_mib_text % (facts.SHORT_SIZE_LIMIT_BYTES >> 20)
TOO_LITTLE = facts.reply_too_slow_s_text % facts.SHORT_RECEIVE_WINDOW_S


def bare_reply(body, head=b""):
    """A reply whose body follows its header with nothing between."""
    return b"HTTP/1.0 200 OK\r\n" + head + b"\r\n" + body


def with_length(body):
    return bare_reply(body, b"Content-Length: %d\r\n" % len(body))


def chunked(body):
    """`body` in chunks of at most 64 bytes, with the framing."""
    framed = b"".join(b"%x\r\n%s\r\n" % (len(body[at:at + 64]), body[at:at + 64]) for at in range(0, len(body), 64))
    return CHUNKED_HEAD + framed + b"0\r\n\r\n"


def over_limit(body_start):
    """A reply of one line feed and more than the size limit in force
    without line feeds."""
    return bare_reply(body_start + b"x" * (facts.SHORT_SIZE_LIMIT_BYTES + 100))


class TrainscrapeRepliesTest(harness.ProgramTest):
    entry_prefix = "e2e_reply_rule_trainscrape"

    def run_links(self, pages, short_pacing=False):
        """trainscrape on links to `pages` (name to reply), in this order."""
        site = self.server({"/orario/treno/" + n: reply for n, reply in pages.items()})
        self.write("saved.htm", "".join("<a href='/orario/treno/%s'>x</a>\n" % n for n in reversed(list(pages))))
        run = self.trainscrape_short_pacing if short_pacing else self.trainscrape
        return site, run("saved.htm", env={"PROXY": site.address})

    def listing(self):
        return sorted(os.listdir(self.workdir))

    @harness.downloads(2)
    def test_one_line_pages_are_kept_whole(self):
        pages = {"bare.html": bare_reply(ONE_LINE_ITALIAN), "sized.html": with_length(ONE_LINE_ITALIAN)}
        site, result = self.run_links(pages)

        self.assertEqual(result.status, 0)
        record = ITALIAN_RECORD + ".\n\n"
        self.assertEqual(result.stdout, console("#!skedl\n\nTrain: bare\n" + record + "Train: sized\n" + record))
        self.assertEqual(result.stderr, console("# Train bare.html\n# Train sized.html\nFinished.\n"))
        self.assertEqual(self.read("bare.html"), disk(b"\r\n") + ONE_LINE_ITALIAN)
        self.assertEqual(self.read("sized.html"),
                         disk("Content-Length: %d\r\n\r\n" % len(ONE_LINE_ITALIAN)) + ONE_LINE_ITALIAN)

        # Kept for good: the next run reads them and downloads nothing.
        again = self.trainscrape("saved.htm", env={"PROXY": site.address})
        self.assertEqual(len(site.requests), 2)
        self.assertEqual(again.stdout, result.stdout)

    @harness.downloads(4)
    def test_chunked_and_unreadable_lengths_are_not_kept(self):
        page = ITALIAN_PAGE.encode()
        pages = {"chunked.html": chunked(page), "plus.html": bare_reply(page[:100], b"Content-Length: +9999\r\n"),
                 "list.html": bare_reply(page[:100], b"Content-Length: 9999, 9999\r\n"), "ok.html": with_length(page)}
        site, result = self.run_links(pages)

        self.assertEqual(result.status, 0)
        self.assertEqual(len(site.requests), 4)
        self.assertEqual(result.stdout, console(
            "#!skedl\n\nTrain: chunked\n.\n\nTrain: plus\n.\n\nTrain: list\n.\n\nTrain: ok\n" + ITALIAN_RECORD + ".\n\n"))
        self.assertEqual(result.stderr, console(
            "# Train chunked.html\nNot keeping chunked.html: %s\n"
            "# Train plus.html\nNot keeping plus.html: %s\n"
            "# Train list.html\nNot keeping list.html: %s\n"
            "# Train ok.html\nFinished.\n" % (facts.reply_transfer_coded_text, facts.reply_unreadable_length_text,
                                               facts.reply_unreadable_length_text)))
        self.assertEqual(self.listing(), ["ok.html", "saved.htm"])

    @harness.downloads(2)
    def test_reply_over_the_limit_is_not_kept(self):
        site, result = self.run_links({"big.html": over_limit(b"\n"), "ok.html": http_reply(ITALIAN_PAGE)},
                                      short_pacing=True)

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console("#!skedl\n\nTrain: big\n.\n\nTrain: ok\n" + ITALIAN_RECORD + ".\n\n"))
        self.assertEqual(result.stderr, console(
            "# Train big.html\nNot keeping big.html: %s\n# Train ok.html\nFinished.\n" % LARGER))
        self.assertEqual(self.listing(), ["ok.html", "saved.htm"])

    @harness.downloads(2)
    def test_dripping_server_is_given_up(self):
        site, result = self.run_links({"drip.html": Drip(http_reply(ITALIAN_PAGE)),
                                       "ok.html": http_reply(ITALIAN_PAGE)}, short_pacing=True)

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console("#!skedl\n\nTrain: drip\n.\n\nTrain: ok\n" + ITALIAN_RECORD + ".\n\n"))
        self.assertEqual(result.stderr, console(
            "# Train drip.html\nread: %s\nNot keeping drip.html: %s\n# Train ok.html\nFinished.\n"
            % (harness.TIMED_OUT, TOO_LITTLE)))
        self.assertEqual(self.listing(), ["ok.html", "saved.htm"])


class BoardRepliesTest(harness.ProgramTest):
    entry_prefix = "e2e_reply_rule_board"

    def retrieve(self, pages, short_pacing=False):
        """boardscrape on a board that lists `pages` (name to reply; the
        server answers 404 Not Found for a reply of None)."""
        site = self.server({"/fr/train/" + n: reply for n, reply in pages.items() if reply is not None})
        self.write("board.htm", boards.board_page([(n, site.address + "/fr/train/" + n) for n in pages]))
        run = self.boardscrape_short_pacing if short_pacing else self.boardscrape
        return site, run("board.htm")

    @harness.downloads(5)
    def test_failed_replies_between_good_trains(self):
        whole = http_reply(TRAIN_PAGE)
        cut = with_length(TRAIN_PAGE)[:-40]
        busy = http_reply("<html>Try later</html>\n", "503 Service Unavailable")
        # C4 is not on the server, which answers 404 Not Found.
        site, result = self.retrieve({"C1": whole, "C2": cut, "C3": busy, "C4": None, "C5": whole})

        self.assertEqual(result.status, 0)
        self.assertEqual(len(site.requests), 5)
        self.assertEqual(result.stdout, console(
            "#!skedl\n" + boards.record("C1", ROUTE) + ".\n\n.\n\n.\n\n" + boards.record("C5", ROUTE)))
        self.assertEqual(result.stderr, console(
            "#Retrieving timetable of each train...\n"
            "# Reading C1.tr\n# Read C1.tr\n"
            "# Reading C2.tr\nNot reading C2.tr: " + facts.reply_cut_off_text + "\n"
            "# Reading C3.tr\nNot reading C3.tr: the server answered 503 Service Unavailable\n"
            "# Reading C4.tr\nNot reading C4.tr: the server answered 404 Not Found\n"
            "# Reading C5.tr\n# Read C5.tr\n"))
        # Every file holds what arrived, for -t to read later.
        self.assertEqual(self.read("C1.tr"), disk(reply_after_status(whole)))
        self.assertEqual(self.read("C2.tr"), disk(reply_after_status(cut)))
        self.assertEqual(self.read("C3.tr"), disk(reply_after_status(busy)))
        self.assertEqual(self.read("C4.tr"), disk("Content-Type: text/html\r\n\r\n<html><body>Not found</body></html>\n"))
        self.assertEqual(self.read("C5.tr"), disk(reply_after_status(whole)))
        later = self.boardscrape("-t", "C2.tr")
        self.assertEqual(later.stdout, console("#!skedl\n.\n\n"))

    @harness.downloads(3)
    def test_unended_last_lines_and_transfer_coding(self):
        site, result = self.retrieve({"L1": bare_reply(UNENDED_TRAIN), "L2": with_length(UNENDED_TRAIN),
                                      "L3": chunked(TRAIN_PAGE)})

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console(
            "#!skedl\n" + boards.record("L1", ROUTE) + boards.record("L2", ROUTE) + ".\n\n"))
        self.assertEqual(result.stderr, console(
            "#Retrieving timetable of each train...\n# Reading L1.tr\n# Read L1.tr\n# Reading L2.tr\n# Read L2.tr\n"
            "# Reading L3.tr\nNot reading L3.tr: " + facts.reply_transfer_coded_text + "\n"))
        self.assertEqual(self.read("L1.tr"), disk(b"\r\n" + UNENDED_TRAIN))
        self.assertEqual(self.read("L3.tr"), disk(reply_after_status(chunked(TRAIN_PAGE))))

    @harness.downloads(3)
    def test_reply_over_the_limit_and_dripping_server(self):
        site, result = self.retrieve({"B1": over_limit(b""), "B2": Drip(http_reply(TRAIN_PAGE)),
                                      "B3": http_reply(TRAIN_PAGE)}, short_pacing=True)

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console("#!skedl\n.\n\n.\n\n" + boards.record("B3", ROUTE)))
        self.assertEqual(result.stderr, console(
            "#Retrieving timetable of each train...\n"
            "# Reading B1.tr\nNot reading B1.tr: %s\n"
            "# Reading B2.tr\nread: %s\nNot reading B2.tr: %s\n"
            "# Reading B3.tr\n# Read B3.tr\n" % (LARGER, harness.TIMED_OUT, TOO_LITTLE)))
        # The limit's bytes are written, and not one more.
        self.assertEqual(self.read("B1.tr"), disk(b"\r\n") + b"x" * (facts.SHORT_SIZE_LIMIT_BYTES - 2))
        dripped = self.read("B2.tr")
        self.assertTrue(dripped and disk(reply_after_status(http_reply(TRAIN_PAGE))).startswith(dripped), dripped)


if __name__ == "__main__":
    import unittest
    unittest.main()
