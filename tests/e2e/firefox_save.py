#!/usr/bin/env python3
"""Saves pages with headless Firefox, through its own Save Page As.

    firefox_save.py PAGES.json

PAGES.json names the pages: a list of {"url", "file", "content_type",
"prefix"}. Each page is served, under its site's address and content
type, by a loopback server that Firefox reaches as its HTTP proxy, and
saved as "Web Page, complete" (PREFIX.firefox.complete.htm, with its
PREFIX.firefox.complete_files folder), "Web Page, HTML only"
(PREFIX.firefox.html) and "Text Files" (PREFIX.firefox.txt).

The save is the one of Ctrl+S: `saveBrowser` of the browser window, run
over Marionette in the chrome context, with the window's file picker
replaced by one that answers at once with the file and the type chosen.
Firefox looks up its update hosts even behind a proxy, so everything runs
in a network namespace of its own where loopback alone is up
(`unshare -n`, or `unshare -rn` without root). Standard library only.

As a module: `firefox_path()` is the browser or None,
`unavailable_reason()` says why no save can be made (None when one can),
and `save_pages(pages, folder)` saves them and gives, for each prefix,
the file names by form.
"""

import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT_S = 120
MARIONETTE_PORT = 2828
# The filter index of each form in Firefox's file picker.
FORMS = (("complete", 0, ".firefox.complete.htm"), ("html_only", 1, ".firefox.html"),
         ("text", 2, ".firefox.txt"))

PREFERENCES = {
    "marionette.port": MARIONETTE_PORT,
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.no_proxies_on": "",
    "network.proxy.allow_hijacking_localhost": True,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "app.update.disabledForTesting": True,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "browser.download.panel.shown": True,
    "browser.download.always_ask_before_handling_new_types": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
}

# Run in the browser window: the file picker gives `path` and the filter
# `index` without asking; saveBrowser saves the page of the selected tab
# as Ctrl+S does; the script ends once the download of the save is done.
SAVE_SCRIPT = """
const [path, index, resolve] = arguments;
const file = Cc["@mozilla.org/file/local;1"].createInstance(Ci.nsIFile);
file.initWithPath(path);
window.makeFilePicker = () => ({
  init() {}, appendFilters() {}, appendFilter() {},
  set displayDirectory(d) {}, set defaultExtension(e) {}, set defaultString(s) {},
  get filterIndex() { return index; }, set filterIndex(i) {},
  get file() { return file; },
  open(done) { done(Ci.nsIFilePicker.returnOK); },
});
(async () => {
  const list = await Downloads.getList(Downloads.ALL);
  saveBrowser(gBrowser.selectedBrowser);
  for (let i = 0; i < 600; i++) {
    const saved = (await list.getAll()).find(d => d.target.path == path);
    if (saved && saved.stopped)
      return saved.succeeded ? "saved" : "failed: " + saved.error;
    await new Promise(r => setTimeout(r, 100));
  }
  return "no download";
})().then(resolve, e => resolve("failed: " + e));
"""


def content_type_of(path):
    """The content type under which a site serves the page of `path`: its
    pages in ISO-8859-1; a text file (a link list) as text."""
    if path.endswith(".txt"):
        return "text/plain; charset=utf-8"
    return "text/html; charset=iso-8859-1"


def firefox_path():
    for name in ("firefox-esr", "firefox"):
        found = shutil.which(name)
        if found:
            return found
    return None


def _namespace_command():
    return ["unshare", "-n"] if os.geteuid() == 0 else ["unshare", "-rn"]


def unavailable_reason():
    """Why no save can be made here, or None."""
    if firefox_path() is None:
        return "firefox-esr is not installed (tests/run-all installs it)"
    if shutil.which("unshare") is None or shutil.which("ip") is None:
        return "unshare or ip is missing, so Firefox gets no network namespace"
    try:
        made = subprocess.run(_namespace_command() + ["ip", "link", "set", "lo", "up"],
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    except (OSError, subprocess.TimeoutExpired) as e:
        return "no network namespace can be made (%s)" % e
    if made.returncode != 0:
        return "no network namespace can be made (%s)" % made.stderr.decode(errors="replace").strip()
    return None


def save_pages(pages, folder):
    """Saves `pages` (dicts of url, file, content_type, prefix) into
    `folder`; gives {prefix: {form: file name}}."""
    page_list = os.path.join(folder, "firefox-pages.json")
    with open(page_list, "w") as f:
        json.dump(pages, f)
    subprocess.run(_namespace_command() + [sys.executable, os.path.abspath(__file__), page_list],
                   stdin=subprocess.DEVNULL, check=True, timeout=TIMEOUT_S * (1 + len(pages)))
    return {page["prefix"]: {form: page["prefix"] + ending for form, _, ending in FORMS} for page in pages}


class _Site(http.server.BaseHTTPRequestHandler):
    """The pages by address, as a proxy is asked for them."""
    pages = {}

    def do_GET(self):
        page = self.pages.get(self.path)
        if page is None:
            self.send_error(404)
            return
        with open(page["file"], "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", page["content_type"])
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class _Marionette:
    """The Marionette protocol: "LENGTH:JSON" messages over TCP."""

    def __init__(self, port):
        deadline = time.monotonic() + TIMEOUT_S
        while True:
            try:
                self.socket = socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT_S)
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.2)
        self.pending = b""
        self.next_id = 0
        self._receive()

    def _receive(self):
        while b":" not in self.pending:
            self._read()
        length, self.pending = self.pending.split(b":", 1)
        while len(self.pending) < int(length):
            self._read()
        message, self.pending = self.pending[:int(length)], self.pending[int(length):]
        return json.loads(message)

    def _read(self):
        chunk = self.socket.recv(65536)
        if not chunk:
            raise RuntimeError("Marionette closed the connection")
        self.pending += chunk

    def call(self, command, params=None):
        self.next_id += 1
        body = json.dumps([0, self.next_id, command, params or {}]).encode()
        self.socket.sendall(b"%d:%s" % (len(body), body))
        while True:
            reply = self._receive()
            if reply[0] == 1 and reply[1] == self.next_id:
                if reply[2]:
                    raise RuntimeError("%s: %s" % (command, reply[2]))
                return reply[3]


def _profile(folder, proxy_port):
    profile = os.path.join(folder, "profile")
    os.makedirs(profile)
    preferences = dict(PREFERENCES, **{"network.proxy.http_port": proxy_port})
    with open(os.path.join(profile, "user.js"), "w") as f:
        for name, value in preferences.items():
            f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
    return profile


def _save_inside(page_list):
    """In the namespace: loopback up, the site served, each page saved."""
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
    with open(page_list) as f:
        pages = json.load(f)
    _Site.pages = {page["url"]: page for page in pages}
    site = http.server.ThreadingHTTPServer(("127.0.0.1", 0), _Site)
    threading.Thread(target=site.serve_forever, daemon=True).start()
    with tempfile.TemporaryDirectory(prefix="firefox-save-") as work:
        env = dict(os.environ, HOME=work, MOZ_HEADLESS="1", TMPDIR=work)
        browser = subprocess.Popen(
            [firefox_path(), "--headless", "--marionette", "--remote-allow-system-access", "--no-remote",
             "--profile", _profile(work, site.server_address[1]), "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        try:
            client = _Marionette(MARIONETTE_PORT)
            client.call("WebDriver:NewSession", {"capabilities": {}})
            for page in pages:
                client.call("Marionette:SetContext", {"value": "content"})
                client.call("WebDriver:Navigate", {"url": page["url"]})
                client.call("Marionette:SetContext", {"value": "chrome"})
                for form, index, ending in FORMS:
                    path = os.path.abspath(page["prefix"] + ending)
                    done = client.call("WebDriver:ExecuteAsyncScript",
                                       {"script": SAVE_SCRIPT, "args": [path, index],
                                        "scriptTimeout": TIMEOUT_S * 1000})
                    if done.get("value") != "saved":
                        raise RuntimeError("%s as %s: %s" % (page["url"], form, done.get("value")))
            try:
                client.call("Marionette:Quit")
            except (OSError, RuntimeError):
                pass
            browser.wait(timeout=TIMEOUT_S)
        finally:
            if browser.poll() is None:
                browser.kill()
                browser.wait()
            site.shutdown()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: firefox_save.py PAGES.json")
    _save_inside(sys.argv[1])
