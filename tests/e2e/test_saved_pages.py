"""Pages saved by a real browser give the schedule text of the pages as
the server sent them, byte for byte: train pages with -t, a station board
with the trains it lists downloaded, the saved pages and train pages of
trainscrape, and link lists with -l.

Headless Chromium (browser_save.py) saves in its three forms. Headless
Firefox (firefox_save.py) saves through its own Save Page As, each page
served under its site's address, as "Web Page, complete" (the DOM in
windows-1252: a raw byte of the page as sent comes back as a reference,
as the sites write one) and "Web Page, HTML only" (the server's bytes);
"Text Files" keeps no markup and gives no record.

The cases skip when a browser is not installed or cannot start here
(the reason is its own first line of error), or Firefox gets no
network namespace; the committed forms of tests/data/saved let the unit
tests check the same without them."""

import os
import shutil
import unittest

import browser_save
import firefox_save
import harness
from harness import http_reply

HERE = os.path.dirname(os.path.abspath(__file__))
SENT = os.path.join(HERE, "..", "data", "saved", "sent")
EXAMPLES = harness.EXAMPLES
FORMS = ("dom.htm", "complete.htm", "mhtml")
NO_BROWSER = browser_save.chromium_path() is None
NO_BROWSER_REASON = "chromium is not installed (tests/run-all installs it)"
NO_FIREFOX_REASON = firefox_save.unavailable_reason()
FR = "http://horaires.example/fr/"
IT = "http://orario.example/orario/"


def page_alone(content):
    """A cache file's page without the reply's headers that come first."""
    if content.startswith(b"Content-Type:"):
        return content.replace(b"\r\n", b"\n").split(b"\n\n", 1)[1]
    return content


# The boards whose train links follow the first cell's "</td>" directly,
# outside any cell, with the trains they list.
AFTER_CELL_BOARDS = (("Amont_after_cell", ("IC4711", "TER17")), ("Bourg_after_cell", ("IC4711", "RE802")))


def board_run(case, board, trains, folder):
    """boardscrape on the saved `board` in a folder of its own: the
    `trains` it lists (in name order) are downloaded through PROXY, and
    give the records that their pages give with -t."""
    pages = {}
    expected = b"#!skedl\n" if not harness.WINDOWS else b"#!skedl\r\n"
    for train in trains:
        with open(os.path.join(EXAMPLES, "boardscrape", "trains", train + ".htm"), "rb") as f:
            pages["/fr/train/" + train] = http_reply(f.read().decode("latin-1"))
        case.copy_example("boardscrape/trains/%s.htm" % train, train)
        expected += case.boardscrape("-t", train).stdout.split(b"\n", 1)[1]
    site = case.server(pages)
    run = os.path.join(case.workdir, folder)
    os.makedirs(run)
    with open(os.path.join(run, "board.htm"), "wb") as f:
        f.write(board)
    result = harness.run("boardscrape", ["board.htm"], run, env={"PROXY": site.address})
    case.assertEqual(result.status, 0)
    case.assertEqual(site.request_lines(),
                     ["GET http://horaires.example/fr/train/%s HTTP/1.0" % t for t in trains])
    case.assertEqual(result.stdout, expected)


def link_list_forms(case, source, save):
    """-l on each saved form of the list `source` gives the script and the
    messages of the list itself."""
    forms = save(source)
    shutil.copyfile(source, os.path.join(case.workdir, "links"))
    sent = case.boardscrape("-l", "links")
    case.assertIn(b"IC4711", sent.stdout)
    for form, content in forms.items():
        case.write("links", content)
        saved = case.boardscrape("-l", "links")
        case.assertEqual(saved.stdout, sent.stdout, "saved as " + form)
        case.assertEqual(saved.stderr, sent.stderr, "saved as " + form)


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
        with open(os.path.join(EXAMPLES, "boardscrape", "links.txt"), "rb") as f:
            source = self.write("source.txt", f.read() + b"#'A&B http://x/?a=1&b=<2>\n")
        link_list_forms(self, source, lambda source: self.save(source, "links"))

    def board_mode(self, form):
        """boardscrape on the example board Amont saved as `form`."""
        board = self.save(os.path.join(EXAMPLES, "boardscrape", "boards", "Amont.htm"), "Amont")[form]
        board_run(self, board, ("IC4711", "TER17"), "run")

    @harness.downloads(12)
    def test_boards_with_links_after_the_first_cell(self):
        # The browser moves each link out of its row, before the table.
        for name, trains in AFTER_CELL_BOARDS:
            forms = self.save(os.path.join(SENT, name + ".htm"), name)
            for form in FORMS:
                with self.subTest(board=name, form=form):
                    board_run(self, forms[form], trains, "%s_%s" % (name, form.replace(".", "_")))

    @harness.own_entry()
    def test_link_list_in_utf8(self):
        link_list_forms(self, os.path.join(SENT, "links_utf8.txt"), lambda source: self.save(source, "links"))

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


# Firefox's start, with Marionette and a profile of its own, takes about
# four times as long as Chromium's: on a machine loaded three times over
# its cores a session that saves five pages took 40 s, where a Chromium
# start is allowed 6 s.
FIREFOX_START = 4


@unittest.skipIf(NO_FIREFOX_REASON is not None, NO_FIREFOX_REASON)
class FirefoxSavedPagesTest(harness.ProgramTest):
    """The same pages, saved by Firefox under their sites' addresses."""
    entry_prefix = "e2e_firefox_saved_pages"
    # Each case declares its browser starts: FIREFOX_START for each time
    # it starts Firefox, and one for each page that Firefox saves then.
    FORMS = ("complete", "html_only")

    def save(self, pages):
        """Saves the pages (name, source file, address) with Firefox; gives
        the contents of their forms, by name and form ("text" too)."""
        folder = os.path.join(self.workdir, "firefox")
        os.makedirs(folder, exist_ok=True)
        page_list = []
        for name, source, address in pages:
            page = os.path.join(folder, name + ".sent")
            with open(source, "rb") as f:
                content = page_alone(f.read())
            with open(page, "wb") as f:
                f.write(content)
            page_list.append({"url": address, "file": page, "prefix": os.path.join(folder, name),
                         "content_type": firefox_save.content_type_of(source)})
        forms = {}
        for prefix, made in firefox_save.save_pages(page_list, folder).items():
            forms[os.path.basename(prefix)] = {}
            for form, path in made.items():
                with open(path, "rb") as f:
                    forms[os.path.basename(prefix)][form] = f.read()
        return forms

    @harness.own_entry(browser_starts=FIREFOX_START + 5)
    def test_train_pages(self):
        # Besides the examples, a train page with a raw byte: HTML only
        # keeps it; complete gives the reference that the sites write.
        raw = self.write("raw.htm", open(os.path.join(EXAMPLES, "boardscrape", "trains", "IC4711.htm"), "rb")
                         .read().replace(b"Ch&#226;teau", b"Ch\xe2teau"))
        pages = [(n, os.path.join(EXAMPLES, "boardscrape", "trains", n + ".htm"), FR + "train/" + n)
                 for n in ("IC4711", "RE802", "TER17")]
        pages += [("Leman9", os.path.join(SENT, "fr_train_names.htm"), FR + "train/LEM9"),
                  ("Raw", raw, FR + "train/RAW")]
        forms = self.save(pages)
        for name, source, _ in pages:
            shutil.copyfile(source, os.path.join(self.workdir, name))
            sent = self.boardscrape("-t", name)
            self.assertIn(b"Train: " + name.encode(), sent.stdout)
            for form in self.FORMS:
                with self.subTest(page=name, form=form):
                    self.write(name, forms[name][form])
                    saved = self.boardscrape("-t", name)
                    expected = sent.stdout
                    if name == "Raw" and form == "complete":
                        self.assertIn(b"Ch\xe2teau", expected)
                        expected = expected.replace(b"Ch\xe2teau", b"Ch&#226;teau")
                    self.assertEqual(saved.stdout, expected)
                    self.assertEqual(saved.stderr, sent.stderr)
            with self.subTest(page=name, form="text"):
                self.write(name, forms[name]["text"])
                saved = self.boardscrape("-t", name)
                self.assertNotIn(b"Enter:", saved.stdout)
                self.assertTrue(saved.stderr.startswith(name.encode() + b": "), saved.stderr)

    @harness.downloads(16, browser_starts=FIREFOX_START + 6)
    def test_boards(self):
        boards = (("Amont", os.path.join(EXAMPLES, "boardscrape", "boards", "Amont.htm"), ("IC4711", "TER17")),
                  ("Bourg", os.path.join(EXAMPLES, "boardscrape", "boards", "Bourg.htm"), ("IC4711", "RE802")))
        boards += tuple((n, os.path.join(SENT, n + ".htm"), t) for n, t in AFTER_CELL_BOARDS)
        forms = self.save([(n, source, FR + "board?station=%s&boardType=dep" % n) for n, source, _ in boards])
        for name, _, trains in boards:
            for form in self.FORMS:
                with self.subTest(board=name, form=form):
                    board_run(self, forms[name][form], trains, "%s_%s" % (name, form))

    @harness.own_entry(browser_starts=FIREFOX_START + 7)
    def test_trainscrape_pages(self):
        example = os.path.join(EXAMPLES, "trainscrape")
        saved_pages = [("partenze.htm", os.path.join(example, "saved", "partenze.htm"), IT + "partenze/Vallebruna"),
                       ("arrivi.htm", os.path.join(example, "saved", "arrivi.htm"), IT + "arrivi/Vallebruna"),
                       ("forli.htm", os.path.join(SENT, "it_saved_names.htm"), IT + "partenze/Forli")]
        train_pages = [(n, os.path.join(example, "cache", n), IT + "treno/" + n)
                       for n in ("12345.html", "23456.html", "34567.html")]
        train_pages.append(("45678.html", os.path.join(SENT, "45678.html"), IT + "treno/45678.html"))
        forms = self.save(saved_pages + train_pages)
        runs = {}
        for form in ("sent",) + self.FORMS:
            folder = os.path.join(self.workdir, form)
            os.makedirs(folder)
            for name, source, _ in saved_pages + train_pages:
                if form == "sent":
                    shutil.copyfile(source, os.path.join(folder, name))
                else:
                    with open(os.path.join(folder, name), "wb") as f:
                        f.write(forms[name][form])
            runs[form] = harness.run("trainscrape", [n for n, _, _ in saved_pages], folder)
        self.assertIn(b"Train: ", runs["sent"].stdout)
        for form in self.FORMS:
            self.assertEqual(runs[form].stdout, runs["sent"].stdout, "saved as " + form)
            self.assertEqual(runs[form].stderr, runs["sent"].stderr, "saved as " + form)

    @harness.own_entry(browser_starts=2 * (FIREFOX_START + 1))
    def test_link_lists(self):
        for source in (os.path.join(EXAMPLES, "boardscrape", "links.txt"), os.path.join(SENT, "links_utf8.txt")):
            with self.subTest(source=source):
                link_list_forms(self, source, lambda s: self.save([("links", s, "http://horaires.example/liens.txt")])
                                ["links"])


def as_sent(content, joined):
    """A page as a server may send it: some references as raw bytes, and
    with `joined` no line end between its "<html ...>" and "<head>"."""
    content = content.replace(b"&#226;", b"\xe2").replace(b"&#233;", b"\xe9").replace(b"&#204;", b"\xcc")
    if joined:
        content = content.replace(b">\n<head>", b"><head>", 1).replace(b">\r\n<head>", b"><head>", 1)
    return content


class PagesAsSentTest(harness.ProgramTest):
    """Pages as sent are read as they stand, whatever their first bytes."""
    entry_prefix = "e2e_pages_as_sent"

    @harness.downloads(4)
    def test_html_and_head_run_together(self):
        outputs = {}
        for joined in (False, True):
            folder = os.path.join(self.workdir, "joined" if joined else "apart")
            os.makedirs(folder)
            pages = {}
            for train in ("IC4711", "TER17"):
                with open(os.path.join(EXAMPLES, "boardscrape", "trains", train + ".htm"), "rb") as f:
                    pages["/fr/train/" + train] = http_reply(as_sent(f.read(), joined))
            site = self.server(pages)
            for name, source in (("board.htm", "boardscrape/boards/Amont.htm"),
                                 ("train.htm", "boardscrape/trains/IC4711.htm"),
                                 ("saved.htm", "trainscrape/saved/partenze.htm"),
                                 ("12345.html", "trainscrape/cache/12345.html"),
                                 ("34567.html", "trainscrape/cache/34567.html")):
                with open(os.path.join(EXAMPLES, source), "rb") as f:
                    content = as_sent(f.read(), joined)
                if name == "saved.htm":
                    content = content.replace(b"</body>", b"<a href='/orario/treno/34567.html'>Forl\xec</a>\n</body>")
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(content)
            board = harness.run("boardscrape", ["board.htm"], folder, env={"PROXY": site.address})
            train = harness.run("boardscrape", ["-t", "train.htm"], folder)
            routes = harness.run("trainscrape", ["saved.htm"], folder)
            outputs[joined] = [(r.status, r.stdout, r.stderr) for r in (board, train, routes)]
        self.assertEqual(outputs[True], outputs[False])
        self.assertIn(b"Ch\xe2teau", outputs[True][0][1])
        self.assertIn(b"Ch\xe2teau", outputs[True][1][1])
        self.assertIn(b"Train: ", outputs[True][2][1])


if __name__ == "__main__":
    unittest.main()
