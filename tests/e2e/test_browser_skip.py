"""A browser that is installed but cannot start here (no usable sandbox,
no namespace, no display) makes its cases skip, with the browser's own
first line of error as the reason (browser_save.skip_unless_browser_runs),
which run-all lists like every other skip."""

import os
import subprocess
import sys
import unittest

import browser_save
import harness

HERE = os.path.dirname(os.path.abspath(__file__))
WITHOUT_NAMESPACES = [sys.executable, os.path.join(HERE, "without_user_namespaces.py")]
SANDBOX = "/usr/lib/chromium/chrome-sandbox"

# Chromium's log lines, as it writes them on standard error.
BUS = ("[9:9:0104/203309.151037:ERROR:dbus/bus.cc:405] Failed to connect to the bus: "
       "Failed to connect to socket /run/dbus/system_bus_socket: No such file or directory")
NO_SANDBOX = ("[7:7:0104/203349.600392:ERROR:content/browser/zygote_host/zygote_host_impl_linux.cc:130] "
              "No usable sandbox! If this is a Debian system, please install the chromium-sandbox package")
NO_DISPLAY = "[5:5:0104/1.2:FATAL:ozone_platform_x11.cc(240)] Missing X server or $DISPLAY"


class BrowserSkipTest(harness.ProgramTest):
    entry_prefix = "e2e_browser_skip"

    @harness.own_entry()
    def test_the_reason_is_the_browsers_first_line_of_error(self):
        cases = [
            # The lines of its message bus come also when it runs: passed over.
            ("/usr/bin/chromium: 9: [: 1: unexpected operator\n%s\n%s\n" % (BUS, NO_SANDBOX),
             "No usable sandbox! If this is a Debian system, please install the chromium-sandbox package"),
            (NO_DISPLAY + "\n", "Missing X server or $DISPLAY"),
            ("\n  Error: no DISPLAY environment variable specified\n", "Error: no DISPLAY environment variable specified"),
            ("", ""),
        ]
        for stderr, line in cases:
            with self.subTest(stderr=stderr):
                self.assertEqual(browser_save.first_error_line(stderr), line)

    @harness.own_entry(browser_starts=2)
    def test_chromium_without_a_sandbox_skips_the_saved_pages_naming_why(self):
        if browser_save.chromium_path() is None:
            self.skipTest("chromium is not installed (tests/run-all installs it)")
        if os.geteuid() != 0:
            self.skipTest("making a user namespace without further ones needs root")
        if os.path.exists(SANDBOX):
            self.skipTest("chromium has its own sandbox here (%s, chromium-sandbox)" % SANDBOX)
        os.chmod(self.workdir, 0o777)
        # The interpreter that runs the tests may lie where nobody cannot
        # go (under root's home); the system's serves then.
        reach = "import os, sys; sys.exit(not os.access(%r, os.R_OK))" % os.path.join(HERE, "run_cases.py")
        python = next((p for p in (sys.executable, "/usr/bin/python3") if os.path.exists(p) and subprocess.run(
            WITHOUT_NAMESPACES + [p, "-c", reach], capture_output=True).returncode == 0), None)
        if python is None:
            self.skipTest("the user nobody cannot run Python on %s" % HERE)
        skip_log = os.path.join(self.workdir, "skipped-cases.log")
        env = dict(os.environ, HOME=self.workdir, SCRAPERS_SKIP_LOG=skip_log, PYTHONDONTWRITEBYTECODE="1")
        run = subprocess.run(WITHOUT_NAMESPACES + [python, "run_cases.py",
                                                   "test_saved_pages.SavedPagesTest.test_link_list"],
                             cwd=HERE, env=env, capture_output=True, timeout=120)
        self.assertEqual(run.returncode, 77, run.stdout.decode(errors="replace") + run.stderr.decode(errors="replace"))
        with open(skip_log) as f:
            reasons = f.read().splitlines()
        self.assertEqual(len(reasons), 1, reasons)
        self.assertTrue(reasons[0].startswith("chromium cannot start here: No usable sandbox!"), reasons[0])


if __name__ == "__main__":
    unittest.main()
