"""trainscrape downloading the train pages that are not yet cached, through
PROXY, from a loopback server that stands in for the site."""

import os
import re
import time
import unittest

import harness
from harness import console, disk, facts, http_reply

SITE = os.path.join(harness.EXAMPLES, "site", "orario", "treno")
CACHE = os.path.join(harness.EXAMPLES, "trainscrape", "cache")

RECORD_23456 = ("Train: 23456\nEnter: 08:10, Montefosco\n\t08:31, 08:33, S. Maria Delle Grazie\n"
                "\t08:55, -, Vallebruna Centrale\n.\n\n")


def site_page(name):
    with open(os.path.join(SITE, name), "rb") as f:
        return f.read()


class TrainscrapeDownloadTest(harness.ProgramTest):
    entry_prefix = "e2e_trainscrape"

    def timed_run(self, *args, env=None):
        result = self.trainscrape(*args, env=env)
        return result, time.monotonic()

    @harness.downloads(1, real_pacing=True)
    def test_missing_page_is_downloaded_once_with_a_pause(self):
        # The page of the train with a blank in its name is missing; the
        # others are cached, one of them as an empty file.
        site = self.server({"/orario/treno/R%2023456.html": http_reply(site_page("23456.html"))})
        self.copy_example(os.path.join("trainscrape", "cache", "12345.html"))
        self.write("empty.html", "")
        self.write("saved.htm", "<a href='/orario/treno/12345.html'>1</a>\n"
                                "<a href='/orario/treno/R 23456.html'>2</a>\n"
                                "<a href='/orario/treno/empty.html'>3</a>\n")
        proxy = {"PROXY": site.address}

        result, ended = self.timed_run("saved.htm", env=proxy)

        self.assertEqual(result.status, 0)
        self.assertEqual(len(site.requests), 1)
        line, received = site.requests[0]
        self.assertTrue(line.startswith("GET http://"), line)
        self.assertTrue(line.endswith(" HTTP/1.0"), line)
        self.assertEqual(harness.request_path(line), "/orario/treno/R%2023456.html")
        self.assertGreater(ended - received, facts.PAUSE_S)
        with open(os.path.join(CACHE, "12345.html"), "rb") as f:
            cached_12345 = f.read()
        expected = console("#!skedl\n\nTrain: empty\n.\n\n" + RECORD_23456.replace("23456", "R 23456", 1) +
                           "Train: 12345\nEnter: 07:05, Vallebruna Centrale\n"
                           "\t07:21, 07:22, San Pietro Al Bosco\n\t07:34, 07:36, Piana D'Oro\n"
                           "\t07:52, -, Montefosco\n.\n\n")
        self.assertEqual(result.stdout, expected)
        self.assertEqual(result.stderr, console(
            "# Train empty.html\n# Train R 23456.html\n# Train 12345.html\nFinished.\n"))
        self.assertEqual(self.read("R 23456.html"), disk(http_reply(site_page("23456.html")).split(b"\r\n", 1)[1]))
        self.assertEqual(sorted(os.listdir(self.workdir)), ["12345.html", "R 23456.html", "empty.html", "saved.htm"])
        self.assertEqual(self.read("12345.html"), cached_12345)

        # A second run reads every page from its file.
        again = self.trainscrape("saved.htm", env=proxy)
        self.assertEqual(len(site.requests), 1)
        self.assertEqual(again.stdout, expected)

    @harness.downloads(2, real_pacing=True)
    def test_failed_download_leaves_no_cache_file(self):
        self.write("saved.htm", "<a href='/orario/treno/23456.html'>23456</a>\n")
        refused = {"PROXY": "http://127.0.0.1:%d" % self.closed_port()}

        started = time.monotonic()
        result, ended = self.timed_run("saved.htm", env=refused)

        self.assertEqual(result.status, 0)
        self.assertRegex(result.stdout, re.escape(console("#!skedl\n\n")) + rb"Cannot connect to [^\r\n]+:80" +
                         re.escape(console("\r\nTrain: 23456\n.\n\n")) + rb"\Z")
        self.assertTrue(result.stderr.startswith(console("# Train 23456.html\n")), result.stderr)
        self.assertTrue(result.stderr.endswith(console("Finished.\n")), result.stderr)
        self.assertGreater(ended - started, facts.PAUSE_S)
        self.assertEqual(os.listdir(self.workdir), ["saved.htm"])

        # So the next run tries again.
        site = self.server({"/orario/treno/23456.html": http_reply(site_page("23456.html"))})
        again = self.trainscrape("saved.htm", env={"PROXY": site.address})
        self.assertEqual(len(site.requests), 1)
        self.assertEqual(again.stdout, console("#!skedl\n\n" + RECORD_23456))
        with open(os.path.join(CACHE, "23456.html"), "rb") as f:
            self.assertEqual(self.read("23456.html"), disk(f.read()))


if __name__ == "__main__":
    unittest.main()
