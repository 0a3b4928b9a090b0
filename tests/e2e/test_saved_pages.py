"""Pages saved by a real browser (headless Chromium, browser_save.py) in
its three forms give the schedule text of the pages as the server sent
them, byte for byte: train pages with -t, a station board with the trains
it lists downloaded, and the saved pages and train pages of trainscrape.

The cases skip when chromium is not installed or cannot start here (the
reason is its own first line of error); the committed forms of
tests/data/saved let the unit tests check the same without it."""

import os
import shutil
import unittest

import browser_save
import harness
from harness import http_reply

HERE = os.path.dirname(os.path.abspath(__file__))
SENT = os.path.join(HERE, "..", "data", "saved", "sent")
EXAMPLES = harness.EXAMPLES
FORMS = ("dom.htm", "complete.htm", "mhtml")
NO_BROWSER = browser_save.chromium_path() is None
NO_BROWSER_REASON = "chromium is not installed (tests/run-all installs it)"


def page_alone(content):
    """A cache file's page without the reply's headers that come first."""
    if content.startswith(b"Content-Type:"):
        return content.replace(b"\r\n", b"\n").split(b"\n\n", 1)[1]
    return content


@unittest.skipIf(NO_BROWSER, NO_BROWSER_REASON)
class SavedPagesTest(harness.ProgramTest):
    entry_prefix = "e2e_saved_pages"

    # Each case declares its browser starts: two for each page it saves
    # (browser_save.save_forms), and the trial start of setUp.
    def setUp(self):
        # A browser that is installed but cannot start here is a skip too.
        browser_save.skip_unless_chromium_runs()
        super().setUp()

    def save(self, source, name):
        """Saves the page of file `source` with the browser; gives the
        contents of its forms, by form."""
        folder = os.path.join(self.workdir, "browser")
        os.makedirs(folder, exist_ok=True)
        # A text file stays one, for the browser to show it as text.
        page = os.path.join(folder, name + (".txt" if source.endswith(".txt") else ".htm"))
        with open(source, "rb") as f:
            content = page_alone(f.read())
        with open(page, "wb") as f:
            f.write(content)
        forms = {}
        for form, made in zip(FORMS, browser_save.save_forms(page, os.path.join(folder, name))):
            with open(made, "rb") as f:
                forms[form] = f.read()
        return forms

    def train_page_records(self, pages):
        for name, source in pages:
            with self.subTest(page=name):
                forms = self.save(source, name)
                shutil.copyfile(source, os.path.join(self.workdir, name))
                sent = self.boardscrape("-t", name)
                self.assertIn(b"Train: " + name.encode(), sent.stdout)
                for form, content in forms.items():
                    self.write(name, content)
                    saved = self.boardscrape("-t", name)
                    self.assertEqual(saved.stdout, sent.stdout, "%s saved as %s" % (name, form))
                    self.assertEqual(saved.stderr, sent.stderr, "%s saved as %s" % (name, form))

    @harness.own_entry(browser_starts=7)
    def test_example_train_pages(self):
        self.train_page_records([(n, os.path.join(EXAMPLES, "boardscrape", "trains", n + ".htm"))
                                 for n in ("IC4711", "RE802", "TER17")])

    @harness.own_entry(browser_starts=3)
    def test_train_page_with_names_beyond_ascii(self):
        # Characters of windows-1252 and beyond it, in UTF-8 of two to four
        # bytes, "&amp;" and "&nbsp;": the names as the page as sent has them.
        self.train_page_records([("Leman9", os.path.join(SENT, "fr_train_names.htm"))])

    @harness.own_entry(browser_starts=3)
    def test_link_list(self):
        # A text file is shown in a <pre>, with "&" and "<" escaped in the
        # saved forms.
        source = self.write("source.txt", open(os.path.join(EXAMPLES, "boardscrape", "links.txt"), "rb").read()
                            + b"#'A&B http://x/?a=1&b=<2>\n")
        forms = self.save(source, "links")
        shutil.copyfile(source, os.path.join(self.workdir, "links"))
        sent = self.boardscrape("-l", "links")
        self.assertIn(b"IC4711", sent.stdout)
        for form, content in forms.items():
            self.write("links", content)
            saved = self.boardscrape("-l", "links")
            self.assertEqual(saved.stdout, sent.stdout, "saved as " + form)
            self.assertEqual(saved.stderr, sent.stderr, "saved as " + form)

    def board_mode(self, form):
        """boardscrape on the example board Amont saved as `form`: the
        trains it lists are downloaded through PROXY, and give the records
        that their pages give with -t."""
        trains = ("IC4711", "TER17")
        pages = {}
        expected = b"#!skedl\n" if not harness.WINDOWS else b"#!skedl\r\n"
        for train in trains:
            with open(os.path.join(EXAMPLES, "boardscrape", "trains", train + ".htm"), "rb") as f:
                pages["/fr/train/" + train] = http_reply(f.read().decode("latin-1"))
            self.copy_example("boardscrape/trains/%s.htm" % train, train)
            expected += self.boardscrape("-t", train).stdout.split(b"\n", 1)[1]
        site = self.server(pages)
        board = self.save(os.path.join(EXAMPLES, "boardscrape", "boards", "Amont.htm"), "Amont")[form]
        os.makedirs(os.path.join(self.workdir, "run"))
        with open(os.path.join(self.workdir, "run", "Amont.htm"), "wb") as f:
            f.write(board)
        result = harness.run("boardscrape", ["Amont.htm"], os.path.join(self.workdir, "run"),
                             env={"PROXY": site.address})
        self.assertEqual(result.status, 0)
        self.assertEqual(site.request_lines(),
                         ["GET http://horaires.example/fr/train/%s HTTP/1.0" % t for t in trains])
        self.assertEqual(result.stdout, expected)

    @harness.downloads(2, browser_starts=3)
    def test_board_saved_as_dom(self):
        self.board_mode("dom.htm")

    @harness.downloads(2, browser_starts=3)
    def test_board_saved_complete(self):
        self.board_mode("complete.htm")

    @harness.downloads(2, browser_starts=3)
    def test_board_saved_as_mhtml(self):
        self.board_mode("mhtml")

    def trainscrape_forms(self, saved_pages, train_pages):
        """trainscrape on `saved_pages` with the cache files `train_pages`
        (name, source) in place, as sent and in each saved form."""
        forms = {name: self.save(source, name) for name, source in saved_pages + train_pages}
        runs = {}
        for form in ("sent",) + FORMS:
            folder = os.path.join(self.workdir, form.replace(".", "_"))
            os.makedirs(folder)
            for name, source in saved_pages + train_pages:
                if form == "sent":
                    shutil.copyfile(source, os.path.join(folder, name))
                else:
                    with open(os.path.join(folder, name), "wb") as f:
                        f.write(forms[name][form])
            runs[form] = harness.run("trainscrape", [n for n, _ in saved_pages], folder)
        self.assertIn(b"Train: ", runs["sent"].stdout)
        for form in FORMS:
            self.assertEqual(runs[form].stdout, runs["sent"].stdout, "saved as " + form)
            self.assertEqual(runs[form].stderr, runs["sent"].stderr, "saved as " + form)

    @harness.own_entry(browser_starts=11)
    def test_trainscrape_example_pages(self):
        example = os.path.join(EXAMPLES, "trainscrape")
        self.trainscrape_forms(
            [(n, os.path.join(example, "saved", n)) for n in ("partenze.htm", "arrivi.htm")],
            [(n, os.path.join(example, "cache", n)) for n in ("12345.html", "23456.html", "34567.html")])

    @harness.own_entry(browser_starts=7)
    def test_trainscrape_names_beyond_ascii(self):
        self.trainscrape_forms([("forli.htm", os.path.join(SENT, "it_saved_names.htm"))],
                               [("45678.html", os.path.join(SENT, "45678.html")),
                                ("12345.html", os.path.join(EXAMPLES, "trainscrape", "cache", "12345.html"))])


if __name__ == "__main__":
    unittest.main()
