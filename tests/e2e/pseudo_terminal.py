"""Runs a program with its standard error (and, if asked, its standard
output) on a pseudo-terminal, as a person at a terminal would, and keeps
what the terminal showed. POSIX only: Windows has no such device."""

import os
import subprocess
import threading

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


def run(name, args, cwd, env=None, stdout_on_terminal=False):
    """Runs `name` with `args` in `cwd`, standard input empty, standard
    error on a new pseudo-terminal, standard output on the same terminal
    or (by default) a pipe."""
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
    finally:
        os.close(terminal)
    blocks = []
    reader = threading.Thread(target=_read_all, args=(controller, blocks), daemon=True)
    reader.start()
    try:
        stdout, _ = process.communicate(timeout=harness.RUN_TIMEOUT)
        reader.join(timeout=harness.RUN_TIMEOUT)
    finally:
        os.close(controller)
    return TerminalResult(b"".join(blocks), stdout if not stdout_on_terminal else None, process.returncode)
