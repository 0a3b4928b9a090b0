"""Fails, naming them, when end-to-end cases of this folder belong to no
CTest entry, so that a case listed nowhere cannot silently never run.

    python3 check_registered.py TARGET...

The TARGETs are those of every entry (see run_cases.py); a case belongs
to an entry when its id (module.Class.method) is the target or begins
with the target and a dot.
"""

import glob
import os
import sys
import unittest


def every_case(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from every_case(item)
        else:
            yield item.id()


def main(targets):
    here = os.path.dirname(os.path.abspath(__file__))
    modules = sorted(os.path.basename(path)[:-3] for path in glob.glob(os.path.join(here, "test_*.py")))
    cases = list(every_case(unittest.defaultTestLoader.loadTestsFromNames(modules)))
    missing = [case for case in cases
               if not any(case == target or case.startswith(target + ".") for target in targets)]
    for case in missing:
        print("check_registered: %s is in no CTest entry: register it in an e2e/*.cmake list" % case)
    if not cases:
        print("check_registered: no case found in %s" % here)
        return 1
    print("check_registered: %d cases, %d not registered" % (len(cases), len(missing)))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
