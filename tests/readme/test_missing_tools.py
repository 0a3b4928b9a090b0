"""What a user without the tools meets: a build with the tests but no
GoogleTest stops at configure time naming the package, never with a raw
CMake error; tests/run-all without root on a machine without the build's
tools lists every suite as not run, with the one apt-get line, and ends
at once with status 1.
"""

import grp
import os
import pwd
import shutil
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.environ.get("SOURCE_DIR", os.path.join(HERE, "..", ".."))


class MissingGoogleTest(unittest.TestCase):
    def test_configure_names_the_package_and_stops(self):
        with tempfile.TemporaryDirectory() as build:
            done = subprocess.run(
                [os.environ.get("CMAKE_COMMAND", "cmake"), "-S", SOURCE_DIR, "-B", build,
                 "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON",
                 "-DSCRAPERS_GTEST_SOURCE=" + os.path.join(build, "no-googletest")],
                capture_output=True, text=True, stdin=subprocess.DEVNULL, timeout=240)
        message = done.stdout + done.stderr
        self.assertNotEqual(done.returncode, 0, message)
        # CMake wraps the message's lines.
        self.assertIn("install the Debian package googletest", " ".join(message.split()))
        self.assertIn("-DSCRAPERS_TESTS=OFF", message)
        self.assertNotIn("add_subdirectory", message)


class RunAllWithoutBuildTools(unittest.TestCase):
    """run-all as a user who is not root (nobody, when this is root), from
    a copy of its two scripts, with a PATH that holds the shell's tools
    but neither cmake nor a compiler."""

    TOOLS = ["sh", "dirname", "id", "find", "head", "sort", "uniq", "awk", "sed", "cat", "rm"]

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="scrapers-run-all-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        os.chmod(self.folder, 0o755)
        tests = os.path.join(self.folder, "tree", "tests")
        os.makedirs(tests)
        for script in ("run-all", "debian-packages.sh"):
            shutil.copy(os.path.join(SOURCE_DIR, "tests", script), tests)
        self.bin = os.path.join(self.folder, "bin")
        os.mkdir(self.bin)
        for tool in self.TOOLS:
            path = shutil.which(tool)
            self.assertIsNotNone(path, tool)
            os.symlink(path, os.path.join(self.bin, tool))
        # Readable by nobody, whatever the umask.
        for path in (os.path.dirname(tests), tests, self.bin,
                     os.path.join(tests, "run-all"), os.path.join(tests, "debian-packages.sh")):
            os.chmod(path, 0o755)

    def test_every_suite_did_not_run_with_the_install_line(self):
        account = {}
        if os.geteuid() == 0:
            account = dict(user=pwd.getpwnam("nobody").pw_uid, group=grp.getgrnam("nogroup").gr_gid,
                           extra_groups=[])
        done = subprocess.run(["sh", os.path.join(self.folder, "tree", "tests", "run-all")],
                              cwd=self.folder, env={"PATH": self.bin, "HOME": self.folder},
                              capture_output=True, text=True, stdin=subprocess.DEVNULL,
                              timeout=60, **account)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        install_lines = [line for line in done.stderr.splitlines() if "apt-get install" in line]
        self.assertEqual(len(install_lines), 1, done.stderr)
        for package in ("cmake", "g++", "make", "python3"):
            self.assertIn(" %s " % package, install_lines[0] + " ")
        self.assertIn("== run-all: passed: none\n== run-all: failed: none\n", done.stdout)
        not_run = [line for line in done.stdout.splitlines() if line.startswith("== run-all: did not run:")]
        self.assertEqual(len(not_run), 1, done.stdout)
        for suite in ("native", "sanitizers", "sanitizers-clang", "windows", "fuzz"):
            self.assertIn(" %s (" % suite, not_run[0])
        # Stopped at once: no build was tried.
        self.assertNotIn("== build", done.stdout)


if __name__ == "__main__":
    unittest.main()
