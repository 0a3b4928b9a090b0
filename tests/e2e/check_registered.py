"""Fails, naming them, when end-to-end cases of this folder belong to no
CTest entry, so that a case listed nowhere cannot silently never run, or
to more than one, so that no case runs twice (a case declared with
harness.downloads in a class that an e2e/*.cmake list registers whole).

    python3 check_registered.py TARGET...

The TARGETs are those of every entry (see run_cases.py); a case belongs
to an entry when its id (module.Class.method) is the target or begins
with the target and a dot. Whether a case declares all the downloads it
makes is checked by the case itself (harness.ProgramTest).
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
    missing = []
    twice = []
    for case in cases:
        entries = [target for target in targets if case == target or case.startswith(target + ".")]
        if not entries:
            missing.append(case)
            print("check_registered: %s is in no CTest entry: declare its downloads"
                  " (harness.downloads) or register it in an e2e/*.cmake list" % case)
        elif len(entries) > 1:
            twice.append(case)
            print("check_registered: %s is in more than one CTest entry: %s" % (case, " ".join(entries)))
    if not cases:
        print("check_registered: no case found in %s" % here)
        return 1
    print("check_registered: %d cases, %d not registered, %d registered twice"
          % (len(cases), len(missing), len(twice)))
    return 1 if missing or twice else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
