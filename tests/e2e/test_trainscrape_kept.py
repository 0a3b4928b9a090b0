"""What trainscrape keeps of a download: a cache file only for a reply
that ended well, made through a temporary file that is created anew, never
through whatever stands at its name; and what it reports when it keeps
nothing. Every download is followed by the pause, so each case is a CTest
entry of its own."""

import errno
import os
import unittest

import harness
from harness import Reset, console, disk, facts, http_reply
from test_faults import ITALIAN_PAGE, ITALIAN_RECORD, reply_after_status

GOOD = http_reply(ITALIAN_PAGE)
WITH_LENGTH = ("HTTP/1.0 200 OK\r\nContent-Length: %d\r\n\r\n" % len(ITALIAN_PAGE)).encode() + ITALIAN_PAGE.encode()
# Symbolic links made by this (POSIX) test process look to the Windows
# programs under Wine like the files they point to, not like links.
NO_LINKS = "symbolic links of the host system are not links to the Windows build under Wine"


def record(label, stops=True):
    return "Train: %s\n%s.\n\n" % (label, ITALIAN_RECORD if stops else "")


class KeptRepliesTest(harness.ProgramTest):
    entry_prefix = "e2e_trainscrape_kept"

    def run_links(self, site, names, env=None):
        """Runs trainscrape on links to `names`, handled in this order."""
        self.write("saved.htm", "".join("<a href='/orario/treno/%s'>x</a>\n" % n for n in reversed(names)))
        return self.trainscrape("saved.htm", env=dict(env or {}, PROXY=site.address))

    def site(self, pages):
        return self.server({"/orario/treno/" + n: reply for n, reply in pages.items()})

    def listing(self):
        return sorted(os.listdir(self.workdir))

    @harness.downloads(5)
    def test_cut_replies_are_not_kept_and_tried_again(self):
        short = WITH_LENGTH.replace(b"Content-Length: ", b"Content-Length: 1", 1)
        unended_header = b"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n"
        site = self.site({"short.html": short, "header.html": unended_header, "whole.html": WITH_LENGTH})

        result = self.run_links(site, ["short.html", "header.html", "whole.html"])

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console("#!skedl\n\n" + record("short", False) + record("header", False)
                                                + record("whole")))
        self.assertEqual(result.stderr, console(
            "# Train short.html\nNot keeping short.html: %s\n"
            "# Train header.html\nNot keeping header.html: %s\n"
            "# Train whole.html\nFinished.\n" % (facts.reply_cut_off_text, facts.reply_cut_off_text)))
        self.assertEqual(self.listing(), ["saved.htm", "whole.html"])
        self.assertEqual(self.read("whole.html"), disk(reply_after_status(WITH_LENGTH)))

        # The next run downloads again what it did not keep, and only that.
        site.pages.update({"/orario/treno/short.html": GOOD, "/orario/treno/header.html": GOOD})
        again = self.run_links(site, ["short.html", "header.html", "whole.html"])
        self.assertEqual([harness.request_path(line) for line in site.request_lines()[3:]],
                         ["/orario/treno/short.html", "/orario/treno/header.html"])
        self.assertEqual(again.stdout, console("#!skedl\n\n" + record("short") + record("header") + record("whole")))
        self.assertEqual(self.listing(), ["header.html", "saved.htm", "short.html", "whole.html"])

    @unittest.skipIf(harness.WINDOWS, "Wine reports a reset connection as a normal close")
    @harness.downloads(2)
    def test_reset_in_the_middle_of_a_reply_is_not_kept(self):
        cut = GOOD.index(b"FIRENZE")
        site = self.site({"reset.html": Reset(GOOD[:cut]), "next.html": GOOD})

        result = self.run_links(site, ["reset.html", "next.html"])

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console("#!skedl\n\n" + record("reset", False) + record("next")))
        self.assertEqual(result.stderr, console(
            "# Train reset.html\nread: %s\nNot keeping reset.html: %s\n"
            "# Train next.html\nFinished.\n" % (os.strerror(errno.ECONNRESET), facts.reply_cut_off_text)))
        self.assertEqual(self.listing(), ["next.html", "saved.htm"])

    @harness.downloads(4)
    def test_error_statuses_are_not_kept(self):
        busy = http_reply("<html>Try later</html>\n", "503 Service Unavailable")
        moved = b"HTTP/1.0 302 Found\r\nLocation: /elsewhere\r\n\r\n"
        # gone.html is not on the server, which answers 404 Not Found.
        site = self.site({"RV2101.html": busy, "moved.html": moved, "ok.html": GOOD})

        result = self.run_links(site, ["RV2101.html", "moved.html", "gone.html", "ok.html"])

        self.assertEqual(result.status, 0)
        self.assertEqual(len(site.requests), 4)
        self.assertEqual(result.stdout, console("#!skedl\n\n" + record("RV2101", False) + record("moved", False)
                                                + record("gone", False) + record("ok")))
        self.assertEqual(result.stderr, console(
            "# Train RV2101.html\nNot keeping RV2101.html: the server answered 503 Service Unavailable\n"
            "# Train moved.html\nNot keeping moved.html: the server answered 302 Found\n"
            "# Train gone.html\nNot keeping gone.html: the server answered 404 Not Found\n"
            "# Train ok.html\nFinished.\n"))
        self.assertEqual(self.listing(), ["ok.html", "saved.htm"])

    @harness.downloads(1)
    def test_stale_temporary_file_is_replaced(self):
        # Left by a run that was killed in the middle of the download.
        self.write("A1.html'part", "half a page of an earlier run\n")
        site = self.site({"A1.html": GOOD})

        result = self.run_links(site, ["A1.html"])

        self.assertEqual(result.stdout, console("#!skedl\n\n" + record("A1")))
        self.assertEqual(result.stderr, console("# Train A1.html\nFinished.\n"))
        self.assertEqual(self.listing(), ["A1.html", "saved.htm"])
        self.assertEqual(self.read("A1.html"), disk(reply_after_status(GOOD)))

    @unittest.skipIf(harness.WINDOWS, NO_LINKS)
    @harness.downloads(3)
    def test_links_at_the_temporary_and_cache_names_are_never_followed(self):
        self.write("victim.txt", "not to be touched\n")
        os.symlink("victim.txt", os.path.join(self.workdir, "L1.html'part"))
        os.symlink("planted.txt", os.path.join(self.workdir, "L2.html'part"))
        # A cache name that is a link to nothing counts as missing; the
        # page is downloaded and takes the link's place.
        os.symlink("target.txt", os.path.join(self.workdir, "L3.html"))
        site = self.site({"L1.html": GOOD, "L2.html": GOOD, "L3.html": GOOD})

        result = self.run_links(site, ["L1.html", "L2.html", "L3.html"])

        self.assertEqual(result.stdout, console("#!skedl\n\n" + record("L1") + record("L2") + record("L3")))
        self.assertEqual(result.stderr, console("# Train L1.html\n# Train L2.html\n# Train L3.html\nFinished.\n"))
        self.assertEqual(self.listing(), ["L1.html", "L2.html", "L3.html", "saved.htm", "victim.txt"])
        self.assertEqual(self.read("victim.txt"), b"not to be touched\n")
        for name in ("L1.html", "L2.html", "L3.html"):
            self.assertFalse(os.path.islink(os.path.join(self.workdir, name)), name)
            self.assertEqual(self.read(name), reply_after_status(GOOD))

    @unittest.skipIf(harness.WINDOWS, "file size limits (ulimit -f, SIGXFSZ) are POSIX ones")
    @harness.downloads(3)
    def test_page_too_large_for_the_file_size_limit_is_not_kept(self):
        big = http_reply(ITALIAN_PAGE.replace("<table>", "<table>" + "<!-- padding -->\n" * 4000, 1))
        site = self.site({"small1.html": GOOD, "big.html": big, "small2.html": GOOD})
        self.write("saved.htm", "".join("<a href='/orario/treno/%s'>x</a>\n" % n
                                        for n in ("small2.html", "big.html", "small1.html")))
        # 32 blocks of 512 bytes: 16 KB, enough for the small pages and
        # not for the big one. SIGXFSZ stays at its default: the program
        # ignores it itself, so the write fails and the run goes on with
        # every record, and the temporary file is removed.
        completed = harness.run("trainscrape", ["saved.htm"], self.workdir, env={"PROXY": site.address},
                                file_size_blocks=32, trap_xfsz=False)

        self.assertEqual(completed.status, 0)
        self.assertEqual(len(site.requests), 3)
        self.assertEqual(completed.stdout, b"#!skedl\n\n" + (record("small1") + record("big", False)
                                                             + record("small2")).encode())
        self.assertEqual(completed.stderr, ("# Train small1.html\n# Train big.html\nbig.html'part: %s\n"
                                            "# Train small2.html\nFinished.\n" % os.strerror(errno.EFBIG)).encode())
        self.assertEqual(self.listing(), ["saved.htm", "small1.html", "small2.html"])


if __name__ == "__main__":
    unittest.main()
