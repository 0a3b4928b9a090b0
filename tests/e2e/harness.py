"""Shared pieces of the end-to-end tests.

The tests run the real programs (named by the BOARDSCRAPE and TRAINSCRAPE
environment variables, possibly through SCRAPERS_LAUNCHER, such as Wine)
in a temporary working directory, against a loopback HTTP server that runs
in a thread of the test process and logs every request it receives.
"""

import errno
import os
import shlex
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import sys
import time
import unittest

EXAMPLES = os.environ.get("EXAMPLES_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "examples"))

# The request-target parser is the demo site's (examples/request_target.py).
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples"))
from request_target import origin_form, request_target  # noqa: E402
# The programs' figures and message wordings (facts.PAUSE_S,
# facts.refusing_file_name, ...), from the facts.py that the build writes
# from their headers and CTest puts on PYTHONPATH; a script run by hand
# outside CTest reads the same headers itself.
try:
    import facts  # noqa: E402
except ImportError:
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake"))
    import write_facts  # noqa: E402
    facts = write_facts.load(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
WINDOWS = os.environ.get("SCRAPERS_PLATFORM") == "windows"
# The version that the build gave the programs (the project's VERSION).
VERSION = os.environ.get("SCRAPERS_VERSION", "")

# The system's text for a refused connection, which the programs print
# after "connect: ": strerror(ECONNREFUSED) on POSIX; on Windows the text
# of the Winsock error WSAECONNREFUSED (10061), here as Wine gives it.
CONNECTION_REFUSED = "Connection refused." if WINDOWS else os.strerror(errno.ECONNREFUSED)
# The same for a receive that timed out: Wine has no text for WSAETIMEDOUT
# (10060), so the programs give its number.
TIMED_OUT = "Winsock error 10060" if WINDOWS else os.strerror(errno.ETIMEDOUT)
RUN_TIMEOUT = 300


# Whether the case running now downloads without needing the real pause:
# then "boardscrape" and "trainscrape" name the test copies with short
# figures (see ProgramTest.setUp and downloads).
_short_pacing_case = False
SHORT_PACED = ("boardscrape", "trainscrape")


def program(name):
    """The command that runs one of the programs: in a case that downloads
    without the real pause, the test copy of boardscrape or trainscrape
    with short figures."""
    if _short_pacing_case and name in SHORT_PACED:
        name += "_short_pacing"
    path = os.environ[name.upper()]
    return shlex.split(os.environ.get("SCRAPERS_LAUNCHER", "")) + [path]


def console(text):
    """What a program's text-mode standard output holds for `text`.

    The Windows programs write every line feed on standard output as a
    carriage return and a line feed; the POSIX ones write it unchanged.
    """
    if isinstance(text, str):
        text = text.encode("latin-1")
    return text.replace(b"\n", b"\r\n") if WINDOWS else text


def disk(text):
    r"""What a text-mode file written by a program holds for `text`.

    On Windows every line feed written to a text file becomes a carriage
    return and a line feed, also one that already follows a carriage
    return: a reply line "x\r\n" that a download writes is "x\r\r\n" in
    the file, and reads back in text mode as "x\r\n".
    """
    return console(text)


class Result:
    def __init__(self, completed):
        self.stdout = completed.stdout
        self.stderr = completed.stderr
        self.status = completed.returncode


def run(name, args, cwd, env=None, stdin=b"", timeout=RUN_TIMEOUT, file_size_blocks=None, trap_xfsz=True):
    """Runs `name` with `args` in `cwd`; stdin is fed from `stdin`.

    With `file_size_blocks`, dash runs the program under that file size
    limit (ulimit -f, in blocks of 512 bytes). With `trap_xfsz` the shell
    ignores SIGXFSZ for the program, so that a write past the limit fails
    with EFBIG whatever the program does; without it the signal is at its
    default, which ends a program that does not ignore it itself.
    """
    full_env = dict(os.environ)
    # Windows finds environment variables whatever the case of their
    # names, so there a "proxy" of the caller's would count as PROXY.
    for variable in [variable for variable in full_env if variable.upper() == "PROXY"]:
        del full_env[variable]
    if env:
        full_env.update(env)
    command = program(name) + list(args)
    if file_size_blocks is not None:
        trap = 'trap "" XFSZ; ' if trap_xfsz else ""
        command = ["dash", "-c", '%sulimit -f %d; exec "$@"' % (trap, file_size_blocks), "dash"] + command
    completed = subprocess.run(command, cwd=cwd, env=full_env,
                               input=stdin, capture_output=True, timeout=timeout)
    return Result(completed)


def bound_silent_socket():
    """A socket bound to a free loopback port that does not listen.

    While it stays open, no other server can take the port, and every
    connection to it is refused.
    """
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    return s


def http_reply(body, status="200 OK"):
    if isinstance(body, str):
        body = body.encode("latin-1")
    return (f"HTTP/1.0 {status}\r\nContent-Type: text/html\r\n\r\n").encode() + body


class Reset(bytes):
    """A reply that the server ends with a reset once these bytes are sent."""


class Drip(bytes):
    """A reply that the server sends `piece` bytes at a time, `gap` seconds
    apart, until it is sent or the client has gone; then it closes."""

    piece = 8
    gap = 0.25


def request_path(request_line):
    """The path of a GET request line, in origin or absolute form, with its query."""
    return origin_form(request_target(request_line))


class LoopbackServer:
    """An HTTP server on 127.0.0.1 that answers from a table of pages.

    `pages` maps a path (query included, or without the query) to the
    reply bytes. Every request is logged as (request line, time received).
    `handler`, when given, is called with the request line and returns the
    reply bytes, or None to close the connection without a reply. A reply
    given as Reset is followed by a reset instead of a normal close.
    Every request counts as a download of the case unless `downloads` is
    False.
    """

    def __init__(self, pages=None, handler=None, downloads=True):
        self.pages = dict(pages or {})
        # Whether the requests are the programs' downloads, which the case
        # declares (see downloads); False for another client, such as wget.
        self.downloads = downloads
        self.handler = handler
        self.requests = []
        self.raw_requests = []
        self.lock = threading.Lock()
        self.listener = socket.socket()
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(16)
        self.listener.settimeout(0.1)
        self.port = self.listener.getsockname()[1]
        self.running = True
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    @property
    def address(self):
        return f"http://127.0.0.1:{self.port}"

    def request_lines(self):
        with self.lock:
            return [line for line, _ in self.requests]

    def _serve(self):
        while self.running:
            try:
                conn, _ = self.listener.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            with conn:
                self._answer(conn)

    def _read_request(self, conn):
        conn.settimeout(10)
        data = b""
        while b"\r\n\r\n" not in data and len(data) < 65536:
            try:
                chunk = conn.recv(4096)
            except OSError:
                break
            if not chunk:
                break
            data += chunk
        return data

    def _answer(self, conn):
        data = self._read_request(conn)
        line = data.split(b"\r\n", 1)[0].decode("latin-1")
        with self.lock:
            self.requests.append((line, time.monotonic()))
            self.raw_requests.append(data)
        reply = self.handler(line) if self.handler else self._page(line)
        if isinstance(reply, Drip):
            self._drip(conn, reply)
        elif reply is not None:
            try:
                conn.sendall(reply)
                if isinstance(reply, Reset):
                    conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            except OSError:
                pass

    def _drip(self, conn, reply):
        for at in range(0, len(reply), Drip.piece):
            if not self.running:
                return
            try:
                conn.sendall(reply[at:at + Drip.piece])
            except OSError:
                return
            time.sleep(Drip.gap)

    def _page(self, line):
        path = request_path(line)
        if path in self.pages:
            return self.pages[path]
        base = path.split("?", 1)[0]
        if base in self.pages:
            return self.pages[base]
        return http_reply("<html><body>Not found</body></html>\n", "404 Not Found")

    def stop(self):
        self.running = False
        self.thread.join(timeout=5)
        self.listener.close()


def downloads(count, entry=None, real_pacing=False, browser_starts=0):
    """Declares that the case below downloads at most `count` pages, each
    followed by the pause; a connection that is refused counts too, since
    the program pauses after it as after any download.

    The case runs the test copies of the programs with short figures
    (boardscrape_short_pacing, trainscrape_short_pacing: a pause of
    facts.SHORT_PAUSE_S), unless it needs the programs' own figures and
    says so with `real_pacing`: a case that measures the pause or its
    absence, stops a run in a pause, or downloads more than the short size
    limit.
    It gets a CTest entry of its own, with a time limit that allows for
    `count` downloads and the pauses in force (see entries.py), labelled
    slow when they are the real ones: named `entry`, or else the class's
    entry_prefix, "_" and the case's name without "test_". In a class
    marked slow_entry, the class's entry counts the downloads of all its
    cases instead. A case that makes more requests to its servers than it
    declares fails. `browser_starts`: as for own_entry.
    """
    def declare(method):
        method.downloads = count
        method.real_pacing = real_pacing
        method.entry = entry
        method.browser_starts = browser_starts
        return method
    return declare


def own_entry(entry=None, browser_starts=0):
    """Gives the case below a CTest entry of its own that is not slow,
    named as for downloads: for a case that skips on one platform, so
    that only it shows as skipped there.

    `browser_starts` is how many times the case starts a browser at most
    (the trial start that tells whether it can run included): each adds
    the time of a browser's start to the entry's limit (entries.py)."""
    def declare(method):
        method.own_entry = True
        method.entry = entry
        method.browser_starts = browser_starts
        return method
    return declare


def slow_entry(name):
    """Runs the cases of the class below as one slow CTest entry `name`,
    whose time limit allows for the downloads all of them declare."""
    def declare(cls):
        cls.slow_entry = name
        return cls
    return declare


def declared_downloads(case):
    """The downloads that `case` (a ProgramTest) declares: 0 unless told."""
    return getattr(getattr(case, case._testMethodName), "downloads", 0)


def short_pacing(case):
    """Whether `case` runs the copies of the programs with short figures:
    it downloads and does not need the real pause."""
    method = getattr(case, case._testMethodName)
    return declared_downloads(case) > 0 and not getattr(method, "real_pacing", False)


def _run_short_pacing(flag):
    global _short_pacing_case
    _short_pacing_case = flag


class ProgramTest(unittest.TestCase):
    """A test case with its own working directory."""

    # The CTest entries of this class's slow cases are named this, "_" and
    # the case's name without "test_" (see downloads).
    entry_prefix = None

    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix="scrapers-e2e-")
        self.addCleanup(shutil.rmtree, self.workdir, ignore_errors=True)
        # Runs last, once every server of the case has stopped.
        self.case_servers = []
        self.addCleanup(self.check_declared_downloads)
        _run_short_pacing(short_pacing(self))
        self.addCleanup(_run_short_pacing, False)

    def downloads_made(self):
        """The requests that the case's servers took from the programs; a
        class with servers of its own adds theirs."""
        return sum(len(s.requests) for s in self.case_servers if s.downloads)

    def check_declared_downloads(self):
        made = self.downloads_made()
        declared = declared_downloads(self)
        if made > declared:
            self.fail("%s made %d downloads and declares %d: declare them with @harness.downloads(%d)"
                      % (self.id(), made, declared, made))

    def pause_s(self):
        """The floor of the pause that the programs of this case make
        after each download, in seconds: the short one of the test copies,
        or the programs' own (facts.PAUSE_S) in a case that needs it."""
        return facts.SHORT_PAUSE_S if short_pacing(self) else facts.PAUSE_S

    def write(self, name, content):
        if isinstance(content, str):
            content = content.encode("latin-1")
        path = os.path.join(self.workdir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)
        return path

    def read(self, name):
        with open(os.path.join(self.workdir, name), "rb") as f:
            return f.read()

    def copy_example(self, relative, name=None):
        target = os.path.join(self.workdir, name or os.path.basename(relative))
        shutil.copyfile(os.path.join(EXAMPLES, relative), target)
        return target

    def closed_port(self):
        """A loopback port that refuses connections for the rest of the case.

        It stays bound, without listening, until the case ends: a port that
        was only found free could be taken meanwhile by a server of a test
        running side by side.
        """
        s = bound_silent_socket()
        self.addCleanup(s.close)
        return s.getsockname()[1]

    def server(self, pages=None, handler=None, downloads=True):
        s = LoopbackServer(pages, handler, downloads)
        self.addCleanup(s.stop)
        self.case_servers.append(s)
        return s

    def boardscrape(self, *args, **kwargs):
        return run("boardscrape", args, self.workdir, **kwargs)

    def trainscrape(self, *args, **kwargs):
        return run("trainscrape", args, self.workdir, **kwargs)

    # The test copies of the programs with a receive window of 2 s, a size
    # limit of 1 MiB and a pause of 0.1 s (tests/e2e/short_pacing.cpp),
    # for a case that needs them whether or not it downloads; they print
    # the programs' own texts, which name the figures in force.
    def boardscrape_short_pacing(self, *args, **kwargs):
        return run("boardscrape_short_pacing", args, self.workdir, **kwargs)

    def trainscrape_short_pacing(self, *args, **kwargs):
        return run("trainscrape_short_pacing", args, self.workdir, **kwargs)
