"""The download script of `boardscrape -l` run by the interpreters users
run it with.

POSIX: the script runs under dash and under bash with the system's wget
(Debian package wget) against a loopback server; each NAME.tr must hold
the page the server sent for that train's own address, and no canary
command inside an address or a name may run. Windows: the script runs as
a batch file under Wine's cmd with a stand-in wget.exe (WGET_STANDIN)
that records its arguments; each call must receive "-O", "-" and the
address exactly, and its output must land in NAME.tr.
"""

import os
import re
import shlex
import shutil
import subprocess
import unittest
import urllib.parse

import harness
from harness import console, facts

HEADER = "#!skedl\n"
RUN_TIMEOUT = 120


def train_page(number):
    """The example train page IC4711 with a last stop of its own."""
    with open(os.path.join(harness.EXAMPLES, "boardscrape", "trains", "IC4711.htm"), "rb") as f:
        return f.read().replace(b"Dorville", b"Dorville-%d" % number)


def train_record(name, number):
    return ("Train: %s\n"
            "Enter: 07:05, Amont\n"
            "\t07:30, 07:32, Bourg\n"
            "\t07:58, 08:00, Ch&#226;teau-Vieux\n"
            "\t08:41, -, Dorville-%d\n"
            ".\n\n" % (name, number))


def link_file(links):
    return "".join("#'%s %s\n" % (name, address) for name, address in links)


# POSIX: (train name, path after the server's address). Every path begins
# with /t/NUMBER, by which the server picks the page it sends; the rest
# holds what a shell would read as its own, with canary commands that
# would leave a file behind. A name ends at the first blank.
POSIX_LINKS = [
    ("IC1", "/t/1?a=1&touch canary-amp&b=2"),
    ("IC2", "/t/2;touch canary-semicolon"),
    ("IC3", "/t/3$(touch canary-dollar)"),
    ("IC4", "/t/4`touch canary-backtick`"),
    ("IC5", "/t/5'x\"y'\"touch canary-quotes\""),
    ("IC6", "/t/6|touch canary-pipe"),
    ("IC7", "/t/7>canary-redirect"),
    ("IC8", "/t/8*"),
    ("IC9", "/t/9\\x\\"),
    ("IC10", "/t/10 a  b\t c"),
    ("IC11", "/t/11%20d"),
    ("$(touch${IFS}canary-name)", "/t/12"),
    ("O'Brien*;|>&`x`", "/t/13"),
    ("-n", "/t/14"),
]


def require_tool(case, tool, package):
    path = shutil.which(tool)
    if path is None:
        case.fail("%s is needed for this test (Debian package %s)" % (tool, package))
    return path


@unittest.skipIf(harness.WINDOWS, "the POSIX shells run the POSIX script")
class PosixShellTest(harness.ProgramTest):

    def setUp(self):
        super().setUp()
        require_tool(self, "wget", "wget")
        self.targets = []
        # wget's requests: the script's, not the programs' downloads.
        self.site = self.server(handler=self.answer, downloads=False)
        self.write("links.txt", link_file(
            [(name, self.site.address + path) for name, path in POSIX_LINKS]))
        result = self.boardscrape("-l", "links.txt")
        self.assertEqual(result.stderr, b"")
        self.assertEqual(result.status, 0)
        self.assertTrue(result.stdout.startswith(HEADER.encode()), result.stdout)
        self.script = result.stdout

    def answer(self, request_line):
        target = harness.request_path(request_line)
        self.targets.append(target)
        number = re.match(r"/t/(\d+)", target)
        if number is None:
            return harness.http_reply("no such page\n", "404 Not Found")
        return harness.http_reply(train_page(int(number.group(1))))

    def run_script(self, shell, package):
        program = require_tool(self, shell, package)
        folder = os.path.join(self.workdir, shell)
        os.mkdir(folder)
        with open(os.path.join(folder, "get.sh"), "wb") as f:
            f.write(self.script)
        ran = subprocess.run([program, "get.sh"], cwd=folder, capture_output=True, timeout=RUN_TIMEOUT)
        self.assertEqual(ran.returncode, 0, ran.stderr)
        # The header line is a comment to the shell: nothing but wget runs.
        self.assertEqual(ran.stdout, b"")
        return folder

    def check_downloads(self, folder):
        names = [name for name, _ in POSIX_LINKS]
        self.assertEqual(sorted(os.listdir(folder)), sorted(["get.sh"] + [n + ".tr" for n in names]))
        for number, (name, path) in enumerate(POSIX_LINKS, 1):
            with open(os.path.join(folder, name + ".tr"), "rb") as f:
                self.assertEqual(f.read(), train_page(number), name)
        # wget percent-encodes some bytes of the address; decoded, what the
        # server was asked for is each address, each exactly once.
        self.assertEqual(sorted(urllib.parse.unquote(t) for t in self.targets),
                         sorted(urllib.parse.unquote(path) for _, path in POSIX_LINKS))

        converted = harness.run("boardscrape", ["-t", "*.tr"], folder)
        self.assertEqual(converted.stderr, b"")
        files = sorted((name + ".tr", number) for number, (name, _) in enumerate(POSIX_LINKS, 1))
        self.assertEqual(converted.stdout.decode("latin-1"),
                         HEADER + "".join(train_record(file, number) for file, number in files))

    def test_dash_runs_the_script(self):
        self.check_downloads(self.run_script("dash", "dash"))

    def test_bash_runs_the_script(self):
        self.check_downloads(self.run_script("bash", "bash"))

    def test_script_runs_with_sh_and_its_wget_reads_http_proxy(self):
        # The host does not exist: the page comes only through the proxy
        # that http_proxy names. PROXY, which the programs read, is not
        # wget's.
        self.write("proxied.txt", link_file([("P1", "http://trains.invalid/t/1")]))
        script = self.boardscrape("-l", "proxied.txt").stdout
        path = self.write("get.sh", script)
        os.chmod(path, 0o755)
        env = {k: v for k, v in os.environ.items() if k.lower() not in ("http_proxy", "no_proxy", "proxy")}
        env["http_proxy"] = self.site.address
        env["PROXY"] = "http://127.0.0.1:%d" % self.closed_port()
        ran = subprocess.run(["sh", "get.sh"], cwd=self.workdir, env=env, capture_output=True,
                             timeout=RUN_TIMEOUT)
        self.assertEqual(ran.returncode, 0, ran.stderr)
        self.assertEqual(self.read("P1.tr"), train_page(1))
        self.assertEqual(self.site.request_lines()[-1].split(" ")[1], "http://trains.invalid/t/1")
        # Run as a program, the header line names an interpreter that does
        # not exist.
        with self.assertRaises(FileNotFoundError):
            subprocess.run(["./get.sh"], cwd=self.workdir, env=env, capture_output=True, timeout=RUN_TIMEOUT)


# Windows: (train name, address). What cmd would read as its own stands
# outside any double quote if the quoting failed, with canary commands
# that would leave a file behind; "%" would expand a variable or a batch
# argument, and the trailing backslashes would swallow the closing quote.
WINDOWS_LINKS = [
    ("W1", "http://h.example/t?a=1&echo>canary-amp"),
    ("W2", "http://h.example/x|echo>canary-pipe"),
    ("W3", "http://h.example/x>canary-redirect"),
    ("W4", "http://h.example/x^&echo>canary-caret"),
    ("W5", "http://h.example/(x)!y!(&echo>canary-paren)"),
    ("W6", "http://h.example/%PATH%/a%20b%1%~dp0%%"),
    ("W7", "http://h.example/a b  c"),
    ("W8", "http://h.example/x\\"),
    ("W9", "http://h.example/x\\y\\\\"),
    ("W10", "-x"),
    ("N&echo^(1)%PATH%!", "http://h.example/n"),
]
# Refused, with the line on standard error that stands in for each: a
# double quote cannot be written inside a batch file's word, and cmd reads
# the batch file in the console's code page, so a byte above 127 would
# reach wget, or name the file, as another byte.
ABOVE_127 = "it holds a byte above 127, which cmd would change"
WINDOWS_REFUSED = [
    ("R1", 'http://h.example/a"&echo>canary-quote', facts.refusing("address", 'http://h.example/a"&echo>canary-quote',
                                                                     "it holds a double quote")),
    ("R2", "http://h.example/p\xe9", facts.refusing("address", "http://h.example/p\xe9", ABOVE_127)),
    ("G\xe9", "http://h.example/g", facts.refusing_file_name("G\xe9", ABOVE_127)),
]


@unittest.skipUnless(harness.WINDOWS, "Wine's cmd runs the Windows script")
class BatchFileTest(harness.ProgramTest):

    def test_cmd_hands_wget_each_address_exactly(self):
        standin = os.environ.get("WGET_STANDIN")
        self.assertTrue(standin and os.path.isfile(standin), "no stand-in wget.exe (WGET_STANDIN)")
        self.write("links.txt", link_file([(name, address) for name, address, _ in WINDOWS_REFUSED] + WINDOWS_LINKS))
        result = self.boardscrape("-l", "links.txt")
        # The entries read first come last, and none of them gets a line.
        self.assertEqual(result.stderr, console("".join(line for _, _, line in reversed(WINDOWS_REFUSED))))
        self.assertNotIn(b"\xe9", result.stdout)
        self.assertEqual(result.status, 0)

        folder = os.path.join(self.workdir, "run")
        os.mkdir(folder)
        with open(os.path.join(folder, "get.bat"), "wb") as f:
            f.write(result.stdout)
        shutil.copyfile(standin, os.path.join(folder, "wget.exe"))
        ran = subprocess.run(shlex.split(os.environ.get("SCRAPERS_LAUNCHER", "")) + ["cmd", "/c", "get.bat"],
                             cwd=folder, capture_output=True, timeout=RUN_TIMEOUT,
                             env=dict(os.environ, WGET_STANDIN_LOG="..\\wget-calls.log"))
        # cmd reports the header line once as an unknown command and goes on.
        self.assertEqual(ran.stderr.count(b"#!skedl"), 1, ran.stderr)

        names = [name for name, _ in WINDOWS_LINKS]
        self.assertEqual(sorted(os.listdir(folder)),
                         sorted(["get.bat", "wget.exe"] + [n + ".tr" for n in names]))
        # One call per line, in the script's order (the newest name first).
        with open(os.path.join(self.workdir, "wget-calls.log"), "rb") as f:
            calls = [line.split(b"\0")[:-1] for line in f.read().split(b"\n")[:-1]]
        expected_calls = []
        for _, address in reversed(WINDOWS_LINKS):
            option_end = [b"--"] if address.startswith("-") else []
            expected_calls.append([b"-O", b"-"] + option_end + [address.encode("latin-1")])
        self.assertEqual(calls, expected_calls)
        for name, address in WINDOWS_LINKS:
            with open(os.path.join(folder, name + ".tr"), "rb") as f:
                self.assertEqual(f.read(), console("page of %s\n" % address), name)
