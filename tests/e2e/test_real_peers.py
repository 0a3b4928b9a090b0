"""boardscrape and trainscrape against real peers, nothing of ours on the
other end: nginx as the site's web server, serving the bundled example
pages, and tinyproxy as the HTTP proxy that PROXY names, each started with
a configuration of its own in a temporary folder and stopped afterwards.
Every run must give the schedule text that the same pages give from files
on disk.

nginx listens on port 80 of a loopback address of its own (one of
127.0.0.2 to 127.0.0.254, tried in an order of this process's own, so that
test processes that run side by side take different ones), so that a
request line without a port reaches it through the proxy too. The example
pages name the invented hosts horaires.example and orario.example, which
no name lookup finds. The French pages (the saved boards and station page,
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
import pwd
import random
import shutil
import socket
import subprocess
import tempfile
import time
import unittest

import harness
from harness import console, disk

PACKAGES = {"nginx": "nginx-light", "tinyproxy": "tinyproxy"}
START_TIMEOUT = 10


def find_program(name):
    """The path of `name`. A missing program fails the test when this user
    could have installed its package (root), and skips it otherwise."""
    search = os.pathsep.join([os.environ.get("PATH", ""), "/usr/sbin", "/sbin", "/usr/bin"])
    path = shutil.which(name, path=search)
    if path:
        return path
    package = PACKAGES[name]
    if os.geteuid() == 0:
        raise AssertionError("%s is missing: install the Debian package %s "
                             "(tests/run-all installs it when run as root)" % (name, package))
    raise unittest.SkipTest("%s is not installed and only root can install it: "
                            "the Debian package %s is needed for the real-peer tests" % (name, package))


def require_port_80():
    """Non-root users can bind port 80 only where the system allows it."""
    if os.geteuid() == 0:
        return
    try:
        with open("/proc/sys/net/ipv4/ip_unprivileged_port_start") as f:
            first = int(f.read())
    except (OSError, ValueError):
        first = 1024
    if first > 80:
        raise unittest.SkipTest("nginx must listen on port 80, which this user (not root) cannot bind")


def can_bind(address, port):
    with socket.socket() as s:
        try:
            s.bind((address, port))
        except OSError:
            return False
    return True


def wait_until(ready, process, timeout=START_TIMEOUT):
    """Polls `ready` until it holds; False when `process` ended first."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if ready():
            return True
        if process.poll() is not None:
            return False
        time.sleep(0.05)
    return False


def stop_process(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


NGINX_CONF = """daemon off;
master_process on;
worker_processes 1;
pid {folder}/nginx.pid;
error_log {folder}/logs/error.log notice;
{user}
events {{ worker_connections 64; }}
http {{
  log_format request_line '$request';
  access_log {folder}/logs/access.log request_line;
  client_body_temp_path {folder}/temp/body;
  proxy_temp_path {folder}/temp/proxy;
  fastcgi_temp_path {folder}/temp/fastcgi;
  uwsgi_temp_path {folder}/temp/uwsgi;
  scgi_temp_path {folder}/temp/scgi;
  default_type text/html;
  server {{
    listen {address}:80;
    server_name _;
    root {root};
    # The boards are asked for with a query; the page is the same file
    # whatever the query says.
    location = /fr/board {{
      try_files /fr/board =404;
    }}
  }}
}}
"""


class Nginx:
    """nginx serving the files of `root` on port 80 of a loopback address."""

    def __init__(self, root, folder):
        self.root = root
        self.folder = folder
        for sub in ("logs", "temp"):
            os.makedirs(os.path.join(folder, sub), exist_ok=True)
        self.program = find_program("nginx")
        require_port_80()
        self.process = None
        candidates = ["127.0.0.%d" % n for n in range(2, 255)]
        random.Random(os.getpid()).shuffle(candidates)
        tried = []
        for address in candidates[:20]:
            if not can_bind(address, 80):
                tried.append(address)
                continue
            if self._start(address):
                self.address = address
                return
            tried.append(address)
        if not can_bind("0.0.0.0", 80):
            reason = "something listens on port 80 of every address (a web server started as a service?)"
        else:
            reason = "nginx said:\n" + self.error_log()
        raise AssertionError("nginx could not listen on port 80 of any of %s: %s" % (", ".join(tried), reason))

    def _start(self, address):
        conf = os.path.join(self.folder, "nginx.conf")
        user = "user %s;" % pwd.getpwuid(os.geteuid()).pw_name if os.geteuid() == 0 else ""
        with open(conf, "w") as f:
            f.write(NGINX_CONF.format(folder=self.folder, address=address, root=self.root, user=user))
        pid_file = os.path.join(self.folder, "nginx.pid")
        if os.path.exists(pid_file):
            os.remove(pid_file)
        log = open(os.path.join(self.folder, "logs", "stderr.log"), "ab")
        self.process = subprocess.Popen(
            [self.program, "-p", self.folder, "-c", conf, "-e", os.path.join(self.folder, "logs", "error.log")],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        log.close()

        # The master writes its pid file once it listens.
        def listening():
            try:
                with open(pid_file) as f:
                    return f.read().strip() == str(self.process.pid)
            except OSError:
                return False
        if wait_until(listening, self.process):
            return True
        stop_process(self.process)
        return False

    @property
    def url(self):
        return "http://%s" % self.address

    def error_log(self):
        texts = []
        for name in ("error.log", "stderr.log"):
            try:
                with open(os.path.join(self.folder, "logs", name), "rb") as f:
                    texts.append(f.read().decode("latin-1"))
            except OSError:
                pass
        return "".join(texts)

    def request_lines(self):
        """The request line of every request served so far, in order."""
        try:
            with open(os.path.join(self.folder, "logs", "access.log"), "rb") as f:
                return f.read().decode("latin-1").splitlines()
        except FileNotFoundError:
            return []

    def stop(self):
        if self.process:
            stop_process(self.process)


TINYPROXY_CONF = """Port {port}
Listen 127.0.0.1
Timeout 60
MaxClients 16
Allow 127.0.0.1
LogLevel Connect
LogFile "{folder}/tinyproxy.log"
PidFile "{folder}/tinyproxy.pid"
{upstreams}
"""


class Tinyproxy:
    """tinyproxy on a free port of 127.0.0.1, in the foreground. It goes
    straight to the host of a request only for the hosts in `direct`; all
    others are reached through `upstream` ("address:port") as a further
    proxy, without a name lookup."""

    def __init__(self, folder, upstream, direct):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        self.program = find_program("tinyproxy")
        self.upstreams = ["Upstream http %s" % upstream] + ['Upstream none "%s"' % host for host in direct]
        self.process = None
        for _ in range(5):
            if self._start():
                return
        raise AssertionError("tinyproxy did not start:\n" + self.log())

    def _start(self):
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            self.port = s.getsockname()[1]
        conf = os.path.join(self.folder, "tinyproxy.conf")
        with open(conf, "w") as f:
            f.write(TINYPROXY_CONF.format(port=self.port, folder=self.folder, upstreams="\n".join(self.upstreams)))
        out = open(os.path.join(self.folder, "stderr.log"), "ab")
        self.process = subprocess.Popen([self.program, "-d", "-c", conf],
                                        stdin=subprocess.DEVNULL, stdout=out, stderr=out)
        out.close()

        def accepting():
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                    return True
            except OSError:
                return False
        if wait_until(accepting, self.process):
            return True
        stop_process(self.process)
        return False

    @property
    def url(self):
        return "http://127.0.0.1:%d" % self.port

    def log(self):
        texts = []
        for name in ("tinyproxy.log", "stderr.log"):
            try:
                with open(os.path.join(self.folder, name), "rb") as f:
                    texts.append(f.read().decode("latin-1"))
            except OSError:
                pass
        return "".join(texts)

    def request_lines(self):
        """The request line of every request that the proxy took."""
        lines = []
        for line in self.log().splitlines():
            marker = line.find("]: Request (file descriptor")
            if marker >= 0:
                lines.append(line.split("): ", 1)[1])
        return lines

    def stop(self):
        if self.process:
            stop_process(self.process)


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
