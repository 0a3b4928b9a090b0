"""The Debian package and the manual pages.

DebianPackage makes the .deb with cpack from the build tree (named by
CPACK_COMMAND and CPACK_CONFIG), unpacks it into a temporary root with
dpkg -x and runs the installed programs on the bundled examples, against
the expected schedule text and against the programs of the build tree
(BOARDSCRAPE, TRAINSCRAPE). ManualPages lints the manual pages that the
build made from man/*.1.in (in MANUAL_PAGES_DIR) with groff and mandoc,
and checks the version in their footer. A missing tool fails the tests,
naming the Debian package that brings it, when this user is root (who
can install it: tests/run-all does), and skips them so otherwise.
"""

import filecmp
import glob
import gzip
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.environ.get("SOURCE_DIR", os.path.join(HERE, "..", ".."))
EXAMPLES = os.path.join(SOURCE_DIR, "examples")
MANUAL_PAGES = ["boardscrape.1", "trainscrape.1", "skedlchart.1", "skedlgtfs.1"]
# The pages as the build made them, with the project's version filled in.
MANUAL_PAGES_DIR = os.environ.get("MANUAL_PAGES_DIR", "")
RUN_TIMEOUT = 120

# No download may happen: every page comes from the examples. Should one be
# attempted, it fails at once on a closed local port instead of looking up
# the site's host.
OFFLINE_PROXY = "http://127.0.0.1:1"


def require_tool(case, tool, package):
    if shutil.which(tool) is not None:
        return
    if os.geteuid() == 0:
        case.fail("%s is needed for this test (Debian package %s)" % (tool, package))
    case.skipTest("%s is not installed and only root can install it: "
                  "the Debian package %s is needed for this test" % (tool, package))


def run(command, cwd, env=None):
    full_env = dict(os.environ)
    full_env.pop("PROXY", None)
    full_env.update(env or {})
    return subprocess.run(command, cwd=cwd, env=full_env, capture_output=True,
                          timeout=RUN_TIMEOUT)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def tree_snapshot(directory):
    return {name: read_bytes(os.path.join(directory, name)) for name in sorted(os.listdir(directory))}


class DebianPackage(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="package-deb-")
        cls.deb = None
        cls.make_error = None
        if shutil.which("dpkg") is None:
            cls.make_error = "dpkg is needed for this test (Debian package dpkg)"
            return
        packages = os.path.join(cls.work, "packages")
        made = run([os.environ["CPACK_COMMAND"], "-G", "DEB", "--config", os.environ["CPACK_CONFIG"],
                    "-B", packages], cwd=cls.work)
        debs = glob.glob(os.path.join(packages, "*.deb"))
        if made.returncode != 0 or len(debs) != 1:
            cls.make_error = "cpack failed:\n%s%s" % (made.stdout.decode(errors="replace"),
                                                       made.stderr.decode(errors="replace"))
            return
        cls.deb = debs[0]
        cls.root = os.path.join(cls.work, "root")
        unpacked = run(["dpkg", "-x", cls.deb, cls.root], cwd=cls.work)
        if unpacked.returncode != 0:
            cls.make_error = "dpkg -x failed:\n" + unpacked.stderr.decode(errors="replace")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def setUp(self):
        if self.make_error:
            self.fail(self.make_error)
        self.cwd = tempfile.mkdtemp(dir=self.work)

    def installed(self, name):
        return os.path.join(self.root, "usr", "bin", name)

    def field(self, name):
        shown = run(["dpkg-deb", "-f", self.deb, name], cwd=self.work)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        return shown.stdout.decode().strip()

    def run_both(self, program, args, installed_cwd, build_cwd=None):
        """Runs the installed and the build tree's `program` with `args`;
        both must print the same on each stream and end alike."""
        build_program = os.environ[program.upper()]
        installed = run([self.installed(program)] + args, installed_cwd, {"PROXY": OFFLINE_PROXY})
        built = run([build_program] + args, build_cwd or installed_cwd, {"PROXY": OFFLINE_PROXY})
        self.assertEqual(installed.stdout, built.stdout)
        self.assertEqual(installed.stderr, built.stderr)
        self.assertEqual(installed.returncode, built.returncode)
        self.assertEqual(installed.returncode, 0, installed.stderr)
        return installed

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), "skedl-scrapers")
        self.assertEqual(self.field("Version"), os.environ["PACKAGE_VERSION"])
        self.assertEqual(self.field("Section"), "web")
        self.assertRegex(self.field("Maintainer"), r"^[^<>]+ <[^<>@]+@[^<>@]+>$")
        depends = self.field("Depends")
        for library in ("libc6", "libstdc++6", "zlib1g"):
            self.assertRegex(depends, r"(^|, )%s( \(|,|$)" % library.replace("+", r"\+"))
        self.assertTrue(self.field("Description").startswith("harvest railway timetables"))
        # wget runs the download script, python3 the demo site.
        self.assertEqual(sorted(self.field("Suggests").split(", ")), ["python3", "wget"])

    def test_lintian_reports_no_errors(self):
        require_tool(self, "lintian", "lintian")
        checked = run(["lintian", "--no-tag-display-limit", self.deb], cwd=self.work)
        report = checked.stdout.decode(errors="replace")
        errors = [line for line in report.splitlines() if line.startswith("E: ")]
        self.assertEqual(errors, [], report + checked.stderr.decode(errors="replace"))
        self.assertEqual(checked.returncode, 0, report + checked.stderr.decode(errors="replace"))

    def test_copyright_file_carries_the_licence(self):
        doc = os.path.join(self.root, "usr", "share", "doc", "skedl-scrapers")
        copyright_text = read_bytes(os.path.join(doc, "copyright")).decode()
        licence = read_bytes(os.path.join(SOURCE_DIR, "LICENSE")).decode()
        self.assertIn("Copyright: 2026 The skedl-scrapers authors\n", copyright_text)
        # The licence's own words, as the copyright format indents them.
        body = licence.split("\n\n", 2)[2].rstrip("\n")
        indented = "\n".join(" " + line if line else " ." for line in body.split("\n"))
        self.assertIn(indented, copyright_text)
        self.assertIn("Copyright (c) 2026 The skedl-scrapers authors\n", licence)

    def test_files_are_installed_under_usr(self):
        for program in ("boardscrape", "trainscrape", "skedlchart", "skedlgtfs"):
            self.assertTrue(os.access(self.installed(program), os.X_OK), program)
        man1 = os.path.join(self.root, "usr", "share", "man", "man1")
        for page in MANUAL_PAGES:
            with gzip.open(os.path.join(man1, page + ".gz"), "rb") as f:
                self.assertEqual(f.read(), read_bytes(os.path.join(MANUAL_PAGES_DIR, page)), page)
        readme = os.path.join(self.root, "usr", "share", "doc", "skedl-scrapers", "README.md")
        self.assertTrue(filecmp.cmp(readme, os.path.join(SOURCE_DIR, "README.md"), shallow=False))

    def test_examples_are_installed_with_the_readme_and_run(self):
        installed = os.path.join(self.root, "usr", "share", "doc", "skedl-scrapers", "examples")
        wanted = ["demo_server.py", "request_target.py"] + [
            os.path.relpath(os.path.join(folder, name), EXAMPLES)
            for part in ("boardscrape", "trainscrape", "skedlgtfs", "site")
            for folder, _, names in os.walk(os.path.join(EXAMPLES, part)) for name in names]
        for relative in wanted:
            with self.subTest(example=relative):
                self.assertTrue(filecmp.cmp(os.path.join(installed, relative),
                                            os.path.join(EXAMPLES, relative), shallow=False))
        self.assertFalse(os.path.exists(os.path.join(installed, "run-demo")))
        pattern = os.path.join(installed, "boardscrape", "trains", "*.htm")
        result = run([self.installed("boardscrape"), "-t", pattern], self.cwd, {"PROXY": OFFLINE_PROXY})
        self.assertEqual((result.stdout, result.returncode),
                         (read_bytes(os.path.join(HERE, "boardscrape-trains.skedl")), 0))

    def test_installed_demo_site_runs_on_its_own(self):
        # It imports request_target.py from its own folder, and from no
        # other: the source tree is not on the module path.
        installed = os.path.join(self.root, "usr", "share", "doc", "skedl-scrapers", "examples")
        port_file = os.path.join(self.cwd, "port")
        server = subprocess.Popen([sys.executable, os.path.join(installed, "demo_server.py"), "--port-file", port_file],
                                  cwd=self.cwd, stderr=subprocess.PIPE)
        try:
            for _ in range(100):
                if os.path.exists(port_file) or server.poll() is not None:
                    break
                time.sleep(0.1)
            self.assertTrue(os.path.exists(port_file), "the demo site did not start")
            port = int(read_bytes(port_file))
            with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
                connection.sendall(b"GET http://127.0.0.1/fr/train/IC4711?x=1 HTTP/1.0\r\n\r\n")
                reply = b""
                while len(reply) < 1 << 20:
                    block = connection.recv(65536)
                    if not block:
                        break
                    reply += block
        finally:
            server.terminate()
            server.communicate(timeout=RUN_TIMEOUT)
        page = read_bytes(os.path.join(EXAMPLES, "site", "fr", "train", "IC4711"))
        self.assertEqual(reply, b"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + page)

    def test_train_pages_give_the_expected_schedule_text(self):
        pattern = os.path.join(EXAMPLES, "boardscrape", "trains", "*.htm")
        result = self.run_both("boardscrape", ["-t", pattern], self.cwd)
        self.assertEqual(result.stdout, read_bytes(os.path.join(HERE, "boardscrape-trains.skedl")))
        self.assertEqual(os.listdir(self.cwd), [])

    def test_installed_chart_program_draws_the_example_harvest(self):
        harvest = os.path.join(EXAMPLES, "trainscrape", "expected.skedl")
        result = self.run_both("skedlchart", [harvest], self.cwd)
        self.assertTrue(result.stdout.startswith(b"<?xml"), result.stdout[:100])

    def test_installed_feed_program_writes_the_example_harvest(self):
        harvest = os.path.join(EXAMPLES, "trainscrape", "expected.skedl")
        stations = os.path.join(self.root, "usr", "share", "doc", "skedl-scrapers", "examples", "skedlgtfs",
                                "stations.csv")
        feeds = []
        for program in (self.installed("skedlgtfs"), os.environ["SKEDLGTFS"]):
            feed = os.path.join(self.cwd, "%d.zip" % len(feeds))
            result = run([program, "-s", stations, "-d", "20270104", "-a", "Demo", "-u", "http://127.0.0.1/",
                          "-z", "Europe/Rome", "-o", feed, harvest], self.cwd)
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            feeds.append(read_bytes(feed))
        self.assertEqual(feeds[0], feeds[1])
        self.assertTrue(feeds[0].startswith(b"PK\x03\x04"))

    def test_link_file_gives_the_download_script(self):
        result = self.run_both("boardscrape", ["-l", os.path.join(EXAMPLES, "boardscrape", "links.txt")],
                               self.cwd)
        # The newest name first; the second address of IC4711 is dropped.
        self.assertEqual(result.stdout,
                         b"#!skedl\n"
                         b"wget -O - http://horaires.example/fr/train/RE802 > RE802.tr\n"
                         b"wget -O - http://horaires.example/fr/train/TER17 > TER17.tr\n"
                         b"wget -O - http://horaires.example/fr/train/IC4711 > IC4711.tr\n")
        self.assertEqual(result.stderr, b"")
        self.assertEqual(os.listdir(self.cwd), [])

    def test_trainscrape_reads_the_full_cache(self):
        cache = os.path.join(EXAMPLES, "trainscrape", "cache")
        if not os.path.isdir(cache):
            self.skipTest("no example cache in examples/trainscrape/cache")
        installed_cache = os.path.join(self.cwd, "installed")
        build_cache = os.path.join(self.cwd, "build")
        shutil.copytree(cache, installed_cache)
        shutil.copytree(cache, build_cache)
        saved = sorted(glob.glob(os.path.join(EXAMPLES, "trainscrape", "saved", "*.htm")))
        self.assertTrue(saved)
        result = self.run_both("trainscrape", saved, installed_cache, build_cache)
        self.assertEqual(result.stdout, read_bytes(os.path.join(EXAMPLES, "trainscrape", "expected.skedl")))
        self.assertEqual(tree_snapshot(installed_cache), tree_snapshot(cache))


class ManualPages(unittest.TestCase):

    def pages(self):
        return [os.path.join(MANUAL_PAGES_DIR, page) for page in MANUAL_PAGES]

    def test_footer_names_the_version_of_the_build(self):
        for page in self.pages():
            with self.subTest(page=os.path.basename(page)):
                text = read_bytes(page).decode("latin-1")
                title = text.splitlines()[0].split('"')
                self.assertEqual(title[1], "skedl scrapers " + os.environ["PACKAGE_VERSION"])
                self.assertNotIn("@PROJECT_VERSION@", text)

    def assert_silent(self, command):
        result = run(command, cwd=HERE)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, b""),
                         " ".join(command))

    def test_groff_gives_no_warnings(self):
        require_tool(self, "groff", "groff-base")
        for page in self.pages():
            with self.subTest(page=os.path.basename(page)):
                self.assert_silent(["groff", "-man", "-ww", "-z", page])
                # Rendering for a terminal: line breaking and adjustment.
                rendered = run(["groff", "-man", "-ww", "-Tutf8", page], cwd=HERE)
                self.assertEqual((rendered.returncode, rendered.stderr), (0, b""))

    def test_mandoc_lint_gives_no_messages(self):
        require_tool(self, "mandoc", "mandoc")
        for page in self.pages():
            with self.subTest(page=os.path.basename(page)):
                self.assert_silent(["mandoc", "-T", "lint", "-W", "style", page])


if __name__ == "__main__":
    unittest.main()
