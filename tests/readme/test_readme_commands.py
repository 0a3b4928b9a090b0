"""The commands of the README, run as written in a fresh clone.

The README marks its commands with fences: a block opened with ```sh is
run, and one opened with ```sh norun (a command that tests/run-all runs
itself, or one that changes the system) only has its syntax checked.
Other blocks (output, examples of text) and sections without commands
are left alone. The runnable blocks are run in order, in one shell, from
the top of a fresh clone of the source tree's HEAD, as a user would type
them in one terminal: the first is examples/run-demo, which builds the
programs that the others use. HOME is a folder of the case's own, so
that nothing is installed outside it.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.environ.get("SOURCE_DIR", os.path.join(HERE, "..", ".."))
README = os.path.join(SOURCE_DIR, "README.md")
RUN_TIMEOUT = 840
FENCE = re.compile(r"^```(.*)$")


def command_blocks(text):
    """(runs, body, line) for each block fenced as sh or sh norun."""
    blocks = []
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        opening = FENCE.match(lines[i])
        if not opening:
            i += 1
            continue
        info = opening.group(1).split()
        start = i + 1
        i = start
        while i < len(lines) and lines[i].rstrip() != "```":
            i += 1
        if info[:1] == ["sh"]:
            blocks.append((info[1:] != ["norun"], "\n".join(lines[start:i]) + "\n", start))
        i += 1
    return blocks


def require_tool(case, tool, package):
    """A missing tool fails the case for root, who can install it
    (tests/run-all does), and skips it for anyone else."""
    if shutil.which(tool):
        return
    if os.geteuid() == 0:
        case.fail("%s is needed for this test (Debian package %s)" % (tool, package))
    case.skipTest("%s is not installed and only root can install it: "
                  "the Debian package %s is needed for this test" % (tool, package))


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, errors="replace",
                          stdin=subprocess.DEVNULL, timeout=120, **kwargs)


class ReadmeCommands(unittest.TestCase):
    def setUp(self):
        with open(README, encoding="utf-8") as f:
            self.blocks = command_blocks(f.read())
        self.folder = tempfile.mkdtemp(prefix="readme-commands-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def test_norun_blocks_are_shell_commands(self):
        norun = [(body, line) for runs, body, line in self.blocks if not runs]
        self.assertTrue(norun, "no block fenced as sh norun in %s" % README)
        for body, line in norun:
            with self.subTest(line=line):
                checked = run(["sh", "-n", "-c", body])
                self.assertEqual(checked.returncode, 0, checked.stderr)

    def fresh_clone(self):
        require_tool(self, "git", "git")
        head = run(["git", "-C", SOURCE_DIR, "rev-parse", "HEAD"])
        if head.returncode != 0:
            self.skipTest("the source tree is not a git clone: %s" % head.stderr.strip())
        clone = os.path.join(self.folder, "clone")
        for command in (["git", "clone", "-q", "--no-checkout", SOURCE_DIR, clone],
                        ["git", "-C", clone, "checkout", "-q", head.stdout.strip()]):
            done = run(command)
            self.assertEqual(done.returncode, 0, done.stderr)
        return clone

    def test_commands_run_as_written_after_the_demo(self):
        runnable = [body for runs, body, _ in self.blocks if runs]
        self.assertTrue(runnable, "no block fenced as sh in %s" % README)
        self.assertEqual(runnable[0].strip(), "examples/run-demo",
                         "the README's first command must be the demo, which builds the programs")
        require_tool(self, "man", "man-db")
        clone = self.fresh_clone()
        home = os.path.join(self.folder, "home")
        os.mkdir(home)
        env = {name: value for name, value in os.environ.items()
               if name not in ("PROXY", "http_proxy", "MANPATH", "DEMO_BUILD_DIR")}
        env.update(HOME=home, MANPAGER="cat", PAGER="cat")
        # -x shows each command before it runs, so that a failure names it.
        script = "set -ex\n" + "".join(runnable)
        shell = subprocess.Popen(["sh", "-c", script], cwd=clone, env=env, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                 start_new_session=True)
        try:
            output, _ = shell.communicate(timeout=RUN_TIMEOUT)
        finally:
            # The demo site, should a failure leave it running.
            try:
                os.killpg(shell.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            shell.wait()
        text = output.decode("utf-8", "replace")
        self.assertEqual(shell.returncode, 0, "the README's commands failed:\n" + text[-6000:])
        for program in ("boardscrape", "trainscrape"):
            self.assertTrue(os.access(os.path.join(home, ".local", "bin", program), os.X_OK), program)


if __name__ == "__main__":
    unittest.main()
