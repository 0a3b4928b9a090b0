#!/usr/bin/env python3
"""Saves a page with headless Chromium in the three forms a browser saves.

    browser_save.py PAGE OUT_PREFIX

writes OUT_PREFIX.dom.htm (the DOM as the browser holds it, in UTF-8:
--dump-dom), OUT_PREFIX.complete.htm (that DOM in the document's charset as a
complete save writes it: a "saved from" comment first, and a numeric
reference for each character that the charset lacks; the charset is the
one the browser names in the MHTML snapshot, windows-1252 for the pages
of the sites, UTF-8 for a text file it read as UTF-8) and
OUT_PREFIX.mhtml (Page.captureSnapshot over --remote-debugging-pipe, the
DevTools protocol on file descriptors 3 and 4). Standard library only.

As a module: `chromium_path()` is the browser or None,
`save_forms(page, prefix)` gives the three file names, and
`skip_unless_browser_runs(name, command)` skips the case at hand when a
browser cannot start here (no usable sandbox, no namespace, no display),
with the browser's own first line of error as the reason;
`skip_unless_chromium_runs()` is that for Chromium.
"""

import fcntl
import json
import os
import quopri
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

TIMEOUT_S = 60


def chromium_path():
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    return None


def _browser_command(user_data_dir, *extra):
    command = [chromium_path(), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + user_data_dir]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    return command + list(extra)


# A line of Chromium's log: "[PID:TID:TIME:LEVEL:FILE:LINE] MESSAGE".
_LOG_LINE = re.compile(r"^\[[^\]]*:(?:ERROR|FATAL):([^\]:]*)[^\]]*\] ?(.*)$")

# Why each browser could not start, by name: "" when it started. A test
# process tries each browser once.
_start_failures = {}


def first_error_line(stderr):
    """The browser's own first line of error in `stderr` (text): the
    first line of its log at level ERROR or FATAL, without the log's
    prefix, leaving out those of its message bus (D-Bus), which it writes
    also when it runs; else the first line that is not empty."""
    lines = [line.strip() for line in stderr.splitlines() if line.strip()]
    for line in lines:
        logged = _LOG_LINE.match(line)
        if logged and not logged.group(1).startswith("dbus/"):
            return logged.group(2)
    return lines[0] if lines else ""


def start_failure(name, command):
    """Why browser `name` cannot start, from a trial run of `command` (a
    list, which shows a blank page and ends), or "" when it starts."""
    if name not in _start_failures:
        try:
            done = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, timeout=TIMEOUT_S)
            why = "" if done.returncode == 0 else (
                first_error_line(done.stderr.decode("utf-8", "replace")) or "exit status %d" % done.returncode)
        except OSError as error:
            why = str(error)
        except subprocess.TimeoutExpired:
            why = "it did not show a blank page within %d s" % TIMEOUT_S
        _start_failures[name] = why
    return _start_failures[name]


def skip_unless_browser_runs(name, command):
    """Skips the case at hand (unittest.SkipTest) when browser `name`
    cannot start, naming it and giving its first line of error."""
    why = start_failure(name, command)
    if why:
        raise unittest.SkipTest("%s cannot start here: %s" % (name, why))


def skip_unless_chromium_runs():
    with tempfile.TemporaryDirectory(prefix="browser-save-") as profile:
        skip_unless_browser_runs("chromium", _browser_command(profile, "--dump-dom", "about:blank"))


def _file_url(page):
    return "file://" + os.path.abspath(page)


def dump_dom(page):
    """The page's DOM as the browser serialises it, in UTF-8 (bytes)."""
    with tempfile.TemporaryDirectory(prefix="browser-save-") as profile:
        done = subprocess.run(_browser_command(profile, "--dump-dom", _file_url(page)),
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=TIMEOUT_S, check=True)
    return done.stdout


def complete_save(dom, url, charset="windows-1252"):
    """The DOM (UTF-8 bytes) as a complete save writes it in `charset`."""
    text = dom.decode("utf-8")
    comment = "<!-- saved from url=(%04d)%s -->\n" % (len(url), url)
    return (comment + text).encode(charset, errors="xmlcharrefreplace")


def snapshot_charset(mhtml):
    """The charset that the browser names in the page of its snapshot."""
    found = re.search(rb"charset=([A-Za-z0-9_-]+)", quopri.decodestring(mhtml))
    return found.group(1).decode("ascii") if found else "windows-1252"


class _Pipe:
    """The DevTools protocol over a pipe pair: JSON messages ended by NUL."""

    def __init__(self, to_browser, from_browser):
        self.to_browser = to_browser
        self.from_browser = from_browser
        self.pending = b""
        self.next_id = 0

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        return self.next_id

    def receive(self):
        while b"\0" not in self.pending:
            chunk = os.read(self.from_browser, 65536)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self.pending += chunk
        message, self.pending = self.pending.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=None, wait_event=None):
        """Sends a command and gives its result; with `wait_event`, waits
        for that event too (of the same session) before returning."""
        number = self.send(method, params, session)
        result, seen = None, wait_event is None
        while result is None or not seen:
            message = self.receive()
            if message.get("id") == number:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                result = message["result"]
            elif wait_event and message.get("method") == wait_event and message.get("sessionId") == session:
                seen = True
        return result


def capture_mhtml(page):
    """The page saved as one MHTML file (bytes), as "Webpage, Single File"."""
    with tempfile.TemporaryDirectory(prefix="browser-save-") as profile:
        commands_read, commands_written = os.pipe()
        replies_read, replies_written = os.pipe()
        # The browser's ends are moved above 4 first, so that putting them
        # on 3 and 4 in the child cannot overwrite one with the other.
        # Python opens its own descriptors not inheritable, so only these
        # two reach the browser.
        high_read = fcntl.fcntl(commands_read, fcntl.F_DUPFD_CLOEXEC, 10)
        high_written = fcntl.fcntl(replies_written, fcntl.F_DUPFD_CLOEXEC, 10)
        for end in (commands_read, replies_written):
            os.close(end)
        browser = subprocess.Popen(
            _browser_command(profile, "--remote-debugging-pipe", "about:blank"),
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            close_fds=False, preexec_fn=lambda: (os.dup2(high_read, 3), os.dup2(high_written, 4)))
        os.close(high_read)
        os.close(high_written)
        try:
            pipe = _Pipe(commands_written, replies_read)
            target = pipe.call("Target.createTarget", {"url": "about:blank"})["targetId"]
            session = pipe.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
            pipe.call("Page.enable", session=session)
            pipe.call("Page.navigate", {"url": _file_url(page)}, session, wait_event="Page.loadEventFired")
            data = pipe.call("Page.captureSnapshot", {"format": "mhtml"}, session)["data"]
            try:
                pipe.send("Browser.close")
            except OSError:
                pass
        finally:
            os.close(commands_written)
            os.close(replies_read)
            try:
                browser.wait(timeout=TIMEOUT_S)
            except subprocess.TimeoutExpired:
                browser.kill()
                browser.wait()
    # The protocol gives the snapshot as text: its bytes are ASCII (MIME
    # headers and quoted-printable), with CR LF line ends.
    return data.encode("latin-1")


def save_forms(page, prefix):
    """Saves `page` in the three forms; gives the three file names."""
    dom = dump_dom(page)
    mhtml = capture_mhtml(page)
    names = (prefix + ".dom.htm", prefix + ".complete.htm", prefix + ".mhtml")
    contents = (dom, complete_save(dom, _file_url(page), snapshot_charset(mhtml)), mhtml)
    for name, content in zip(names, contents):
        with open(name, "wb") as out:
            out.write(content)
    return names


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: browser_save.py PAGE OUT_PREFIX\n")
        return 2
    if chromium_path() is None:
        sys.stderr.write("browser_save.py: chromium is not installed\n")
        return 1
    for name in save_forms(argv[1], argv[2]):
        print(name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
