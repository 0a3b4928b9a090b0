"""Runs end-to-end cases for CTest and tells it what became of them by
the exit status.

    python3 run_cases.py TARGET...

Each TARGET names a test module of this folder, or a class or method in
one (test_x, test_x.SomeTest, test_x.SomeTest.test_y). The status is 0
when every case passed, 1 when one failed or none was found, and
SKIPPED_STATUS (which the CTest entry declares as its SKIP_RETURN_CODE)
when none failed and at least one was skipped, a whole class that skips
in its setUpClass included; the reasons of the skips are printed last.

When SCRAPERS_SKIP_LOG names a file, the reason of each skip is also
appended to it, one line each, so that tests/run-all can sum the skips
of a whole suite up.
"""

import os
import sys
import unittest

SKIPPED_STATUS = 77


def log_skips(skipped):
    path = os.environ.get("SCRAPERS_SKIP_LOG")
    if not path:
        return
    with open(path, "a", encoding="utf-8") as log:
        for _, reason in skipped:
            log.write(" ".join(str(reason).split()) + "\n")


def main(targets):
    suite = unittest.defaultTestLoader.loadTestsFromNames(targets)
    result = unittest.TextTestRunner(stream=sys.stdout, verbosity=2).run(suite)
    if not result.wasSuccessful():
        return 1
    # A class that skips in setUpClass runs none of its cases: its skip
    # is counted, but testsRun stays 0, so the skips come first.
    if result.skipped:
        for case, reason in result.skipped:
            print("run_cases: skipped %s: %s" % (case.id(), reason))
        log_skips(result.skipped)
        return SKIPPED_STATUS
    if result.testsRun == 0:
        print("run_cases: no case found in %s" % " ".join(targets))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
