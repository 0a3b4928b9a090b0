"""tests/debian-packages.sh, run by dash as tests/run-all runs it, leaves
no trace: the policy file that holds services back while packages install
is removed however the install ends (apt-get done or failed, Ctrl-C,
TERM, HUP), and one that was there before is never touched.

Each case runs in a private mount namespace, with a scratch folder bound
over /usr/sbin, so the machine's own policy file is never touched, and
with a stand-in apt-get first on PATH that records its start, then ends
as the case says or waits to be interrupted."""

import os
import shutil
import signal
import subprocess
import time
import unittest

import harness

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "debian-packages.sh")
POLICY = "policy-rc.d"
# Set up as tests/run-all does, then install one package.
INSTALL = '. "$1"; install_debian_packages test-install some-package'
WAIT_LIMIT = 20


def namespace_reason():
    """Why a private mount namespace cannot be made here, or ""."""
    if harness.WINDOWS:
        return "the set-up script runs on the host, and the POSIX suite tries it"
    if os.geteuid() != 0:
        return "needs root for a mount namespace and for the script's install step"
    if shutil.which("unshare") is None or shutil.which("dash") is None:
        return "needs unshare and dash"
    probe = subprocess.run(["unshare", "-m", "--propagation", "private", "true"], capture_output=True)
    if probe.returncode != 0:
        return "cannot make a mount namespace: %s" % probe.stderr.decode(errors="replace").strip()
    return ""


@unittest.skipIf(namespace_reason(), namespace_reason())
class DebianPackagesTest(harness.ProgramTest):
    def setUp(self):
        super().setUp()
        self.sbin = os.path.join(self.workdir, "sbin")
        self.bin = os.path.join(self.workdir, "bin")
        os.mkdir(self.sbin)
        os.mkdir(self.bin)
        self.started = os.path.join(self.workdir, "apt-get-started")

    def stand_in(self, end):
        """An apt-get that records its start and whether the policy file
        stood then, then runs `end`."""
        path = os.path.join(self.bin, "apt-get")
        with open(path, "w") as f:
            f.write("#!/bin/sh\n"
                    "[ -e /usr/sbin/%s ] && echo policy >>'%s' || echo none >>'%s'\n%s\n"
                    % (POLICY, self.started, self.started, end))
        os.chmod(path, 0o755)

    def start(self):
        """The install, in a process group of its own, inside the namespace."""
        inner = 'mount --bind "$1" /usr/sbin && shift && exec dash -c "$0" install "$@"'
        env = dict(os.environ, PATH=self.bin + ":" + os.environ["PATH"])
        return subprocess.Popen(
            ["unshare", "-m", "--propagation", "private", "sh", "-c", inner, INSTALL, self.sbin, SCRIPT],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            start_new_session=True)

    def wait_for_group(self, process):
        """Waits until the install and every process of its group ended."""
        process.communicate(timeout=WAIT_LIMIT)
        deadline = time.monotonic() + WAIT_LIMIT
        while time.monotonic() < deadline:
            try:
                os.killpg(process.pid, 0)
            except ProcessLookupError:
                return
            time.sleep(0.05)
        os.killpg(process.pid, signal.SIGKILL)
        self.fail("the install left processes running")

    def starts(self):
        with open(self.started) as f:
            return f.read().split()

    def test_the_policy_file_is_removed_after_apt_get_ends(self):
        for end, status in [("exit 0", 0), ("exit 100", 1)]:
            with self.subTest(end=end):
                os.path.exists(self.started) and os.remove(self.started)
                self.stand_in(end)
                process = self.start()
                self.wait_for_group(process)
                self.assertEqual(process.returncode, status)
                # The policy file stood while apt-get ran: twice on success
                # (update, install), once when the update failed.
                self.assertEqual(self.starts(), ["policy"] * (2 if status == 0 else 1))
                self.assertEqual(os.listdir(self.sbin), [])

    def test_the_policy_file_is_removed_when_the_install_is_interrupted(self):
        for sig in [signal.SIGINT, signal.SIGTERM, signal.SIGHUP]:
            with self.subTest(signal=sig.name):
                os.path.exists(self.started) and os.remove(self.started)
                self.stand_in("exec sleep 60")
                process = self.start()
                deadline = time.monotonic() + WAIT_LIMIT
                while not os.path.exists(self.started) and time.monotonic() < deadline:
                    time.sleep(0.05)
                self.assertEqual(self.starts(), ["policy"])
                self.assertEqual(os.listdir(self.sbin), [POLICY])
                # As a terminal does: the signal goes to the whole group.
                os.killpg(process.pid, sig)
                self.wait_for_group(process)
                self.assertNotEqual(process.returncode, 0)
                self.assertEqual(os.listdir(self.sbin), [])

    def test_a_policy_file_that_was_there_is_left_as_it_is(self):
        mine = "#!/bin/sh\nexit 0\n"
        path = os.path.join(self.sbin, POLICY)
        with open(path, "w") as f:
            f.write(mine)
        os.chmod(path, 0o700)
        for end in ["exit 0", "exec sleep 60"]:
            with self.subTest(end=end):
                os.path.exists(self.started) and os.remove(self.started)
                self.stand_in(end)
                process = self.start()
                if end != "exit 0":
                    deadline = time.monotonic() + WAIT_LIMIT
                    while not os.path.exists(self.started) and time.monotonic() < deadline:
                        time.sleep(0.05)
                    os.killpg(process.pid, signal.SIGTERM)
                self.wait_for_group(process)
                with open(path) as f:
                    self.assertEqual(f.read(), mine)
                self.assertEqual(os.stat(path).st_mode & 0o777, 0o700)
