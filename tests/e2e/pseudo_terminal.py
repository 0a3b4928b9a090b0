"""Runs a program with its standard error (and, if asked, its standard
output) on a pseudo-terminal, as a person at a terminal would, and keeps
what the terminal showed. POSIX only: Windows has no such device."""

import os
import select
import subprocess
import threading
import time

import harness


class TerminalResult:
    def __init__(self, shown, stdout, status):
        self.shown = shown      # the bytes written on the terminal
        self.stdout = stdout    # standard output, when it was a pipe
        self.status = status


def _read_all(controller, into):
    while True:
        try:
            block = os.read(controller, 4096)
        except OSError:  # EIO: every end of the terminal side is closed
            return
        if not block:
            return
        into.append(block)


def _start(name, args, cwd, env, stdout_on_terminal):
    """The process, with standard error on a new pseudo-terminal, and the
    controller of that terminal."""
    import pty
    import termios
    controller, terminal = pty.openpty()
    # The bytes as the program writes them: no line feed turned into CR LF.
    attributes = termios.tcgetattr(terminal)
    attributes[1] &= ~termios.OPOST
    termios.tcsetattr(terminal, termios.TCSANOW, attributes)

    full_env = {key: value for key, value in os.environ.items() if key.upper() != "PROXY"}
    full_env.update(env or {})
    try:
        process = subprocess.Popen(harness.program(name) + list(args), cwd=cwd, env=full_env,
                                   stdin=subprocess.DEVNULL,
                                   stdout=terminal if stdout_on_terminal else subprocess.PIPE,
                                   stderr=terminal)
    except BaseException:
        os.close(controller)
        raise
    finally:
        os.close(terminal)
    return process, controller


def run(name, args, cwd, env=None, stdout_on_terminal=False):
    """Runs `name` with `args` in `cwd`, standard input empty, standard
    error on a new pseudo-terminal, standard output on the same terminal
    or (by default) a pipe."""
    process, controller = _start(name, args, cwd, env, stdout_on_terminal)
    blocks = []
    reader = threading.Thread(target=_read_all, args=(controller, blocks), daemon=True)
    reader.start()
    try:
        stdout, _ = process.communicate(timeout=harness.RUN_TIMEOUT)
        reader.join(timeout=harness.RUN_TIMEOUT)
    finally:
        os.close(controller)
    return TerminalResult(b"".join(blocks), stdout if not stdout_on_terminal else None, process.returncode)


def first_lines(name, args, cwd, count, env=None, timeout=60):
    """The first `count` lines that `name` shows on the terminal, after
    which the run is ended (a long run need not be waited for)."""
    process, controller = _start(name, args, cwd, env, False)
    shown = b""
    deadline = time.monotonic() + timeout
    try:
        while shown.count(b"\n") < count and time.monotonic() < deadline:
            ready, _, _ = select.select([controller], [], [], 0.2)
            if not ready:
                continue
            try:
                block = os.read(controller, 4096)
            except OSError:
                break
            if not block:
                break
            shown += block
    finally:
        process.kill()
        process.communicate()
        os.close(controller)
    return shown.splitlines(keepends=True)[:count]
