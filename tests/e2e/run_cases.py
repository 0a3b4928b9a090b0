"""Runs end-to-end cases for CTest and tells it what became of them by
the exit status.

    python3 run_cases.py TARGET...

Each TARGET names a test module of this folder, or a class or method in
one (test_x, test_x.SomeTest, test_x.SomeTest.test_y). The status is 0
when every case passed, 1 when one failed or none was found, and
SKIPPED_STATUS (which the CTest entry declares as its SKIP_RETURN_CODE)
when none failed and at least one was skipped; the reasons of the skips
are printed last.
"""

import sys
import unittest

SKIPPED_STATUS = 77


def main(targets):
    suite = unittest.defaultTestLoader.loadTestsFromNames(targets)
    result = unittest.TextTestRunner(stream=sys.stdout, verbosity=2).run(suite)
    if not result.wasSuccessful():
        return 1
    if result.testsRun == 0:
        print("run_cases: no case found in %s" % " ".join(targets))
        return 1
    if result.skipped:
        for case, reason in result.skipped:
            print("run_cases: skipped %s: %s" % (case.id(), reason))
        return SKIPPED_STATUS
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
