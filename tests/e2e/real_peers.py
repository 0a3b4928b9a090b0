"""Real peers for the end-to-end tests, nothing of ours: nginx as a web
server and tinyproxy as an HTTP proxy, each started in the foreground with
a configuration of its own in a folder that the caller gives, on a
loopback address, and stopped with stop().

nginx listens on port 80 of a loopback address of its own (one of
127.0.0.2 to 127.0.0.254, tried in an order of this process's own, so that
test processes that run side by side take different ones), so that a
request line without a port reaches it through a proxy too.

They need the Debian packages nginx-light and tinyproxy. Starting one
fails when its package is missing and this user is root (who can install
it), and skips the test, with the reason, when this user cannot install it
or cannot bind port 80.
"""

import os
import pwd
import random
import shutil
import socket
import subprocess
import time
import unittest

PACKAGES = {"nginx": "nginx-light", "tinyproxy": "tinyproxy"}
START_TIMEOUT = 10


def find_program(name):
    """The path of `name`. A missing program fails the test when this user
    could have installed its package (root), and skips it otherwise."""
    search = os.pathsep.join([os.environ.get("PATH", ""), "/usr/sbin", "/sbin", "/usr/bin"])
    path = shutil.which(name, path=search)
    if path:
        return path
    package = PACKAGES[name]
    if os.geteuid() == 0:
        raise AssertionError("%s is missing: install the Debian package %s "
                             "(tests/run-all installs it when run as root)" % (name, package))
    raise unittest.SkipTest("%s is not installed and only root can install it: "
                            "the Debian package %s is needed for the real-peer tests" % (name, package))


def require_port_80():
    """Non-root users can bind port 80 only where the system allows it."""
    if os.geteuid() == 0:
        return
    try:
        with open("/proc/sys/net/ipv4/ip_unprivileged_port_start") as f:
            first = int(f.read())
    except (OSError, ValueError):
        first = 1024
    if first > 80:
        raise unittest.SkipTest("nginx must listen on port 80, which this user (not root) cannot bind")


def can_bind(address, port):
    with socket.socket() as s:
        try:
            s.bind((address, port))
        except OSError:
            return False
    return True


def wait_until(ready, process, timeout=START_TIMEOUT):
    """Polls `ready` until it holds; False when `process` ended first."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if ready():
            return True
        if process.poll() is not None:
            return False
        time.sleep(0.05)
    return False


def stop_process(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def read_logs(folder, names):
    """The texts of the log files `names` of `folder`, one after another;
    a file that is not there (yet) gives nothing."""
    texts = []
    for name in names:
        try:
            with open(os.path.join(folder, name), "rb") as f:
                texts.append(f.read().decode("latin-1"))
        except OSError:
            pass
    return "".join(texts)


NGINX_CONF = """daemon off;
master_process on;
worker_processes 1;
pid {folder}/nginx.pid;
error_log {folder}/logs/error.log notice;
{user}
events {{ worker_connections 64; }}
http {{
  log_format request_line '$request';
  access_log {folder}/logs/access.log request_line;
  client_body_temp_path {folder}/temp/body;
  proxy_temp_path {folder}/temp/proxy;
  fastcgi_temp_path {folder}/temp/fastcgi;
  uwsgi_temp_path {folder}/temp/uwsgi;
  scgi_temp_path {folder}/temp/scgi;
  default_type text/html;
  server {{
    listen {address}:80;
    server_name _;
    root {root};
    # The boards are asked for with a query; the page is the same file
    # whatever the query says.
    location = /fr/board {{
      try_files /fr/board =404;
    }}
  }}
}}
"""


class Nginx:
    """nginx serving the files of `root` on port 80 of a loopback address."""

    def __init__(self, root, folder):
        self.root = root
        self.folder = folder
        for sub in ("logs", "temp"):
            os.makedirs(os.path.join(folder, sub), exist_ok=True)
        self.program = find_program("nginx")
        require_port_80()
        self.process = None
        candidates = ["127.0.0.%d" % n for n in range(2, 255)]
        random.Random(os.getpid()).shuffle(candidates)
        tried = []
        for address in candidates[:20]:
            if not can_bind(address, 80):
                tried.append(address)
                continue
            if self._start(address):
                self.address = address
                return
            tried.append(address)
        if not can_bind("0.0.0.0", 80):
            reason = "something listens on port 80 of every address (a web server started as a service?)"
        else:
            reason = "nginx said:\n" + self.error_log()
        raise AssertionError("nginx could not listen on port 80 of any of %s: %s" % (", ".join(tried), reason))

    def _start(self, address):
        conf = os.path.join(self.folder, "nginx.conf")
        user = "user %s;" % pwd.getpwuid(os.geteuid()).pw_name if os.geteuid() == 0 else ""
        with open(conf, "w") as f:
            f.write(NGINX_CONF.format(folder=self.folder, address=address, root=self.root, user=user))
        pid_file = os.path.join(self.folder, "nginx.pid")
        if os.path.exists(pid_file):
            os.remove(pid_file)
        log = open(os.path.join(self.folder, "logs", "stderr.log"), "ab")
        self.process = subprocess.Popen(
            [self.program, "-p", self.folder, "-c", conf, "-e", os.path.join(self.folder, "logs", "error.log")],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        log.close()

        # The master writes its pid file once it listens.
        def listening():
            try:
                with open(pid_file) as f:
                    return f.read().strip() == str(self.process.pid)
            except OSError:
                return False
        if wait_until(listening, self.process):
            return True
        stop_process(self.process)
        return False

    @property
    def url(self):
        return "http://%s" % self.address

    def error_log(self):
        return read_logs(os.path.join(self.folder, "logs"), ("error.log", "stderr.log"))

    def request_lines(self):
        """The request line of every request served so far, in order."""
        try:
            with open(os.path.join(self.folder, "logs", "access.log"), "rb") as f:
                return f.read().decode("latin-1").splitlines()
        except FileNotFoundError:
            return []

    def stop(self):
        if self.process:
            stop_process(self.process)


TINYPROXY_CONF = """Port {port}
Listen 127.0.0.1
Timeout 60
MaxClients 16
Allow 127.0.0.1
LogLevel Connect
LogFile "{folder}/tinyproxy.log"
PidFile "{folder}/tinyproxy.pid"
{upstreams}
"""


class Tinyproxy:
    """tinyproxy on a free port of 127.0.0.1, in the foreground. It goes
    straight to the host of a request only for the hosts in `direct`; all
    others are reached through `upstream` ("address:port") as a further
    proxy, without a name lookup."""

    def __init__(self, folder, upstream, direct):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        self.program = find_program("tinyproxy")
        self.upstreams = ["Upstream http %s" % upstream] + ['Upstream none "%s"' % host for host in direct]
        self.process = None
        for _ in range(5):
            if self._start():
                return
        raise AssertionError("tinyproxy did not start:\n" + self.log())

    def _start(self):
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            self.port = s.getsockname()[1]
        conf = os.path.join(self.folder, "tinyproxy.conf")
        with open(conf, "w") as f:
            f.write(TINYPROXY_CONF.format(port=self.port, folder=self.folder, upstreams="\n".join(self.upstreams)))
        out = open(os.path.join(self.folder, "stderr.log"), "ab")
        self.process = subprocess.Popen([self.program, "-d", "-c", conf],
                                        stdin=subprocess.DEVNULL, stdout=out, stderr=out)
        out.close()

        def accepting():
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                    return True
            except OSError:
                return False
        if wait_until(accepting, self.process):
            return True
        stop_process(self.process)
        return False

    @property
    def url(self):
        return "http://127.0.0.1:%d" % self.port

    def log(self):
        return read_logs(self.folder, ("tinyproxy.log", "stderr.log"))

    def request_lines(self):
        """The request line of every request that the proxy took."""
        lines = []
        for line in self.log().splitlines():
            marker = line.find("]: Request (file descriptor")
            if marker >= 0:
                lines.append(line.split("): ", 1)[1])
        return lines

    def stop(self):
        if self.process:
            stop_process(self.process)
