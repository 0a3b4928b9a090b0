"""trainscrape from train pages already in their cache files: no network.

Every run gets a loopback server as PROXY, so that any download it tried
would show in the server's log."""

import errno
import os
import shutil
import unittest

import harness
from harness import console, facts, http_reply

SAVED = os.path.join(harness.EXAMPLES, "trainscrape", "saved")
CACHE = os.path.join(harness.EXAMPLES, "trainscrape", "cache")
SITE = os.path.join(harness.EXAMPLES, "site", "orario", "treno")
NO_SUCH_FILE = os.strerror(errno.ENOENT)


def cell(text):
    return "<td style='background-color:#E6E6E6;'>" + text + "</td>"


def train_page(station, departure, last_station, arrival):
    return ("<p><a href='/a.wav'>Annuncio sonoro</a></p>\n<table>\n"
            "<tr>" + cell(station) + cell("----") + cell(departure) + "</tr>\n"
            "<tr>" + cell(last_station) + cell(arrival) + cell("----") + "</tr>\n"
            "</table>\n")


def files_of(folder):
    with os.scandir(folder) as entries:
        return {e.name: open(e.path, "rb").read() for e in entries if e.is_file()}


class TrainscrapeCacheTest(harness.ProgramTest):
    def run_with_logging_proxy(self, *args):
        site = self.server()
        result = self.trainscrape(*args, env={"PROXY": site.address})
        self.assertEqual(site.request_lines(), [])
        self.assertEqual(result.status, 0)
        return result

    def test_examples_from_their_full_cache(self):
        for name in os.listdir(CACHE):
            shutil.copyfile(os.path.join(CACHE, name), os.path.join(self.workdir, name))
        os.mkdir(os.path.join(self.workdir, "saved"))
        for name in os.listdir(SAVED):
            self.copy_example(os.path.join("trainscrape", "saved", name), os.path.join("saved", name))

        result = self.run_with_logging_proxy("saved/arrivi.htm", "saved/partenze.htm")

        with open(os.path.join(harness.EXAMPLES, "trainscrape", "expected.skedl"), "rb") as f:
            self.assertEqual(result.stdout, console(f.read()))
        self.assertEqual(result.stderr, console(
            "# Train 12345.html\n# Train 34567.html\n# Train 23456.html\nFinished.\n"))
        self.assertEqual(files_of(self.workdir), files_of(CACHE))

    def test_example_cache_holds_what_a_download_from_the_site_writes(self):
        site_pages = files_of(SITE)
        self.assertEqual(set(files_of(CACHE)), set(site_pages))
        for name, body in site_pages.items():
            reply_after_status_line = http_reply(body).split(b"\r\n", 1)[1]
            self.assertEqual(files_of(CACHE)[name], reply_after_status_line, name)

    def test_without_arguments_prints_the_header_alone(self):
        result = self.run_with_logging_proxy()
        self.assertEqual(result.stdout, console("#!skedl\n\n"))
        self.assertEqual(result.stderr, console("Finished.\n"))

    def test_links_of_all_files_newest_first_each_path_once(self):
        self.write("1.html", train_page("UNO", "07.00", "DUE", "07.30"))
        self.write("2.html", train_page("TRE", "08.00", "QUATTRO", "08.30"))
        self.write("3.html", train_page("CINQUE", "09.00", "SEI", "09.30"))
        self.write("a.htm", "<a href='/orario/treno/1.html'>1</a><a href='/orario/treno/2.html'>2</a>\n")
        self.write("b.htm", "<a href='/orario/treno/3.html'>3</a>\n<a href='/orario/treno/1.html'>1</a>\n"
                            "<a href='http://orario.example/orario/treno/old/2.html'>2</a>\n")
        os.mkdir(os.path.join(self.workdir, "folder"))

        result = self.run_with_logging_proxy("-x", "a.htm", "folder", "b.htm")

        two = "Train: 2\nEnter: 08:00, Tre\n\t08:30, -, Quattro\n.\n\n"
        self.assertEqual(result.stdout, console(
            "#!skedl\n\n" + two +
            "Train: 3\nEnter: 09:00, Cinque\n\t09:30, -, Sei\n.\n\n" + two +
            "Train: 1\nEnter: 07:00, Uno\n\t07:30, -, Due\n.\n\n"))
        lines = result.stderr.decode("latin-1").splitlines()
        # An argument like an option is a file name, and the usage line
        # follows its report.
        self.assertEqual(lines[:2], ["-x: " + NO_SUCH_FILE, facts.trainscrape_usage])
        self.assertTrue(lines[2].startswith("folder: "), lines[2])
        self.assertEqual(lines[3:], ["# Train 2.html", "# Train 3.html", "# Train 2.html",
                                     "# Train 1.html", "Finished."])

    def test_unusable_page_names_give_a_bare_record_and_no_download(self):
        self.write("saved.htm", "'/orario/treno/..' '/orario/treno/' '/orario/treno/a\\b.html' "
                                "'/orario/treno/x/' '/orario/treno/empty.html'\n")
        self.write("empty.html", "")
        self.write("a\\b.html", train_page("UNO", "07.00", "DUE", "07.30"))

        result = self.run_with_logging_proxy("saved.htm")

        self.assertEqual(result.stdout, console(
            "#!skedl\n\nTrain: empty\n.\n\nTrain: \n.\n\nTrain: a\\b\n.\n\nTrain: \n.\n\nTrain: .\n.\n\n"))
        self.assertEqual(result.stderr, console(
            "# Train empty.html\n"
            "# Train \n" + NO_SUCH_FILE + "\n"
            "# Train a\\b.html\n" + facts.refusing_file_name("a\\b.html", "it holds a backslash")
            + "# Train \n" + NO_SUCH_FILE + "\n"
            "# Train ..\n" + facts.refusing_file_name("..", "it names a directory")
            + "Finished.\n"))
        self.assertEqual(sorted(files_of(self.workdir)), ["a\\b.html", "empty.html", "saved.htm"])


if __name__ == "__main__":
    unittest.main()
