"""boardscrape and trainscrape against real peers, nothing of ours on the
other end: nginx as the site's web server, serving the bundled example
pages, and tinyproxy as the HTTP proxy that PROXY names, each started with
a configuration of its own in a temporary folder and stopped afterwards.
Every run must give the schedule text that the same pages give from files
on disk.

nginx listens on port 80 of a loopback address of its own (see
real_peers.py), so that a request line without a port reaches it through
the proxy too. The example pages name the invented hosts horaires.example
and orario.example, which no name lookup finds. The French pages (the saved boards and station page,
and the copy of the site that nginx serves) name the nginx address
instead. trainscrape takes its site's address from its build setting
(http://orario.example by default), so it is run through the proxy only:
tinyproxy sends the requests for every host but the nginx address on to
nginx as a further proxy, and nginx serves them by their path.

The tests need the Debian packages nginx-light and tinyproxy. They fail
when a package is missing and this user is root (who can install it), and
are skipped, with the reason, when this user cannot install it or cannot
bind port 80.
"""

import glob
import os
import shutil
import tempfile
import unittest

import harness
from harness import console, disk
from real_peers import Nginx, Tinyproxy

SITE = os.path.join(harness.EXAMPLES, "site")
EXAMPLE_HOST = b"http://horaires.example"
BOARD_TRAINS = ["IC4711", "RE802", "TER17"]


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def reply_body(saved):
    """The page that a saved reply holds after its header lines."""
    separator = disk("\r\n\r\n")
    return saved.split(separator, 1)[1] if separator in saved else None


class RealPeersTest(harness.ProgramTest):
    """One nginx and one tinyproxy for the test cases of one process."""

    entry_prefix = "e2e_real_peers"

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="scrapers-peers-")
        cls.nginx = cls.proxy = None
        try:
            cls.root = os.path.join(cls.folder, "root")
            shutil.copytree(SITE, cls.root)
            cls.nginx = Nginx(cls.root, os.path.join(cls.folder, "nginx"))
            for name in glob.glob(os.path.join(cls.root, "fr", "**"), recursive=True):
                if os.path.isfile(name):
                    cls.rewrite_file(name)
            # The nginx address is reached straight, every other host
            # (the site address that trainscrape was built with) through
            # nginx.
            cls.proxy = Tinyproxy(os.path.join(cls.folder, "tinyproxy"), cls.nginx.address + ":80",
                                  [cls.nginx.address])
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        for peer in (cls.proxy, cls.nginx):
            if peer:
                peer.stop()
        shutil.rmtree(cls.folder, ignore_errors=True)

    @classmethod
    def local(cls, text):
        """`text` with the invented host of the French site replaced by
        the nginx address."""
        return text.replace(EXAMPLE_HOST, cls.nginx.url.encode())

    @classmethod
    def rewrite_file(cls, name):
        text = read_bytes(name)
        with open(name, "wb") as f:
            f.write(cls.local(text))

    def setUp(self):
        super().setUp()
        self.nginx_seen = len(self.nginx.request_lines())
        self.proxy_seen = len(self.proxy.request_lines())

    def served(self):
        """The request lines that nginx served during this test."""
        return self.nginx.request_lines()[self.nginx_seen:]

    def proxied(self):
        """The request lines that tinyproxy took during this test."""
        return self.proxy.request_lines()[self.proxy_seen:]

    def downloads_made(self):
        # A request through the proxy reaches nginx too, unless the proxy
        # cannot pass it on: the greater count is the programs' requests.
        return super().downloads_made() + max(len(self.served()), len(self.proxied()))

    def write_local_example(self, relative, name=None):
        text = read_bytes(os.path.join(harness.EXAMPLES, relative))
        return self.write(name or os.path.basename(relative), self.local(text))

    def train_records_from_disk(self, names):
        """What boardscrape -t prints for the served train pages, each
        saved under its train's name."""
        folder = tempfile.mkdtemp(prefix="scrapers-peers-disk-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        for name in names:
            shutil.copyfile(os.path.join(self.root, "fr", "train", name), os.path.join(folder, name))
        result = harness.run("boardscrape", ["-t"] + sorted(names), folder)
        self.assertEqual(result.status, 0)
        return result.stdout

    def assert_train_files(self, names):
        for name in names:
            saved = self.read(name + ".tr")
            self.assertEqual(reply_body(saved), disk(read_bytes(os.path.join(self.root, "fr", "train", name))),
                             name + ".tr")

    def retrieval_progress(self, names):
        return console("#Retrieving timetable of each train...\n" + "".join(
            "# Reading %s.tr\n# Read %s.tr\n" % (n, n) for n in names))

    @harness.downloads(3)
    def test_board_mode_straight_to_the_server(self):
        for name in ("Amont.htm", "Bourg.htm"):
            self.write_local_example(os.path.join("boardscrape", "boards", name))

        result = self.boardscrape("*.htm")

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, self.train_records_from_disk(BOARD_TRAINS))
        self.assertEqual(result.stderr, self.retrieval_progress(BOARD_TRAINS))
        self.assertEqual(self.served(), ["GET %s/fr/train/%s HTTP/1.0" % (self.nginx.url, n) for n in BOARD_TRAINS])
        self.assertEqual(self.proxied(), [])
        self.assert_train_files(BOARD_TRAINS)

    @harness.downloads(3)
    def test_board_mode_through_the_proxy(self):
        for name in ("Amont.htm", "Bourg.htm"):
            self.write_local_example(os.path.join("boardscrape", "boards", name))

        result = self.boardscrape("*.htm", env={"PROXY": self.proxy.url})

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, self.train_records_from_disk(BOARD_TRAINS))
        self.assertEqual(result.stderr, self.retrieval_progress(BOARD_TRAINS))
        self.assertEqual(self.proxied(), ["GET %s/fr/train/%s HTTP/1.0" % (self.nginx.url, n) for n in BOARD_TRAINS])
        # The proxy went to the server itself, with the request in origin form.
        self.assertEqual(self.served(), ["GET /fr/train/%s HTTP/1.0" % n for n in BOARD_TRAINS])
        self.assert_train_files(BOARD_TRAINS)

    @harness.downloads(51)
    def test_all_boards_of_a_station_through_the_proxy(self):
        self.write_local_example(os.path.join("boardscrape", "stations", "Amont-station.htm"))

        result = self.boardscrape("-a", "Amont-station.htm", env={"PROXY": self.proxy.url})

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, self.train_records_from_disk(BOARD_TRAINS))
        pages = ["Dep%02d" % h for h in range(24)] + ["Arr%02d" % h for h in range(24)]
        self.assertEqual(result.stderr, console(
            "#Getting all timetable pages for Amont-station.htm...\n"
            + "".join("#   Page %s\n" % p for p in pages)) + self.retrieval_progress(BOARD_TRAINS))
        board = self.nginx.url + "/fr/board?station=Amont&time=%02d:00&boardType=%s"
        boards = [board % (h, "dep") for h in range(24)] + [board % (h, "arr") for h in range(24)]
        trains = ["%s/fr/train/%s" % (self.nginx.url, n) for n in BOARD_TRAINS]
        self.assertEqual(self.proxied(), ["GET %s HTTP/1.0" % a for a in boards + trains])
        self.assertEqual(self.served(), ["GET %s HTTP/1.0" % a[len(self.nginx.url):] for a in boards + trains])
        board_page = disk(read_bytes(os.path.join(self.root, "fr", "board")))
        for hour in (0, 7, 23):
            saved = self.read("Dep%02d" % hour)
            self.assertTrue(saved.startswith(disk("#wget %s\n" % boards[hour])), saved[:200])
            self.assertEqual(reply_body(saved), board_page)
            self.assertEqual(reply_body(self.read("Arr%02d" % hour)), board_page)
        self.assert_train_files(BOARD_TRAINS)

    @harness.downloads(3)
    def test_trainscrape_with_an_empty_cache_through_the_proxy(self):
        saved = sorted(glob.glob(os.path.join(harness.EXAMPLES, "trainscrape", "saved", "*.htm")))
        cache = os.path.join(harness.EXAMPLES, "trainscrape", "cache")
        pages = sorted(os.listdir(cache))
        from_disk = tempfile.mkdtemp(prefix="scrapers-peers-cache-")
        self.addCleanup(shutil.rmtree, from_disk, ignore_errors=True)
        for page in pages:
            shutil.copyfile(os.path.join(cache, page), os.path.join(from_disk, page))
        expected = harness.run("trainscrape", saved, from_disk)

        result = self.trainscrape(*saved, env={"PROXY": self.proxy.url})

        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, expected.stdout)
        self.assertEqual(result.stderr, expected.stderr)
        self.assertEqual(sorted(harness.request_path(line) for line in self.proxied()),
                         ["/orario/treno/%s" % p for p in pages])
        self.assertEqual(sorted(harness.request_path(line) for line in self.served()),
                         ["/orario/treno/%s" % p for p in pages])
        for page in pages:
            self.assertEqual(reply_body(self.read(page)),
                             disk(read_bytes(os.path.join(SITE, "orario", "treno", page))), page)

        # The cache is full now: a second run asks nobody.
        again = self.trainscrape(*saved, env={"PROXY": self.proxy.url})
        self.assertEqual(again.stdout, expected.stdout)
        self.assertEqual(len(self.proxied()), len(pages))


if __name__ == "__main__":
    unittest.main()
