"""Prints the CTest entries that the cases of this folder declare with
harness.downloads, harness.slow_entry and harness.own_entry, one a line:

    NAME TARGET REAL SHORT BROWSERS

TARGET is the case (module.Class.method) or, for a slow_entry class, the
class; REAL and SHORT are the downloads that the case declares, or that
all the class's cases declare together, followed by the programs' own
pause and by the short one of their test copies (harness.downloads,
real_pacing), or "- -" for an entry of its own that does not download;
BROWSERS the browser starts that they declare (browser_starts).
tests/CMakeLists.txt reads the lines when it is configured. The status is
1, with the reason on standard error, when a declaration cannot make an
entry.
"""

import glob
import os
import sys
import unittest

sys.dont_write_bytecode = True


def every_case(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from every_case(item)
        else:
            yield item


def case_classes(modules):
    """Each class of the modules with its cases, in the order of the loader."""
    classes = {}
    for case in every_case(unittest.defaultTestLoader.loadTestsFromNames(modules)):
        if isinstance(case, unittest.loader._FailedTest):
            raise SystemExit("entries: cannot load %s" % case.id())
        classes.setdefault(type(case), []).append(case)
    return classes.items()


def declared(case):
    """The downloads that the case declares, as (real, short): those
    followed by the real pause and by the short one; "-" for an entry of
    its own that does not download, None for no entry of its own. And the
    entry's name."""
    method = getattr(type(case), case._testMethodName)
    entry = getattr(method, "entry", None)
    if not hasattr(method, "downloads"):
        return ("-" if getattr(method, "own_entry", False) else None), entry
    count = method.downloads
    return ((count, 0) if getattr(method, "real_pacing", False) else (0, count)), entry


def browser_starts(case):
    return getattr(getattr(type(case), case._testMethodName), "browser_starts", 0)


def entries_of(cls, cases):
    """(name, target, downloads, browser starts) of each entry."""
    module_class = "%s.%s" % (cls.__module__, cls.__name__)
    name = cls.__dict__.get("slow_entry")
    if name:
        counts = [count for count, _ in map(declared, cases) if isinstance(count, tuple)]
        return [(name, module_class, tuple(map(sum, zip((0, 0), *counts))), sum(map(browser_starts, cases)))]
    entries = []
    for case in cases:
        count, entry = declared(case)
        if count is None:
            continue
        method = case._testMethodName
        if not entry:
            if not getattr(cls, "entry_prefix", None):
                raise SystemExit("entries: %s.%s declares an entry, but its class has no entry_prefix"
                                 % (module_class, method))
            entry = "%s_%s" % (cls.entry_prefix, method[len("test_"):])
        entries.append((entry, "%s.%s" % (module_class, method), count, browser_starts(case)))
    return entries


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, here)
    modules = sorted(os.path.basename(path)[:-3] for path in glob.glob(os.path.join(here, "test_*.py")))
    names = set()
    for cls, cases in case_classes(modules):
        for name, target, count, browsers in entries_of(cls, cases):
            if name in names:
                raise SystemExit("entries: two entries are named %s" % name)
            names.add(name)
            print(name, target, *(count if isinstance(count, tuple) else (count, count)), browsers)
    return 0


if __name__ == "__main__":
    sys.exit(main())
