#!/usr/bin/env python3
"""Runs a command as the user nobody (uid and gid 65534) where no user
namespace can be made, as in a chroot or a container that refuses them:
there Chromium has no sandbox of its own ("No usable sandbox!").

    without_user_namespaces.py COMMAND [ARGUMENT...]

Root only: the command runs in a new user namespace that maps the ids
0 to 65535 to themselves and whose limit of further user namespaces is
0. The status is the command's. Standard library only (ctypes).
"""

import ctypes
import os
import sys

CLONE_NEWUSER = 0x10000000
NOBODY = 65534


def main(argv):
    if len(argv) < 2:
        sys.stderr.write("usage: without_user_namespaces.py COMMAND [ARGUMENT...]\n")
        return 2
    libc = ctypes.CDLL(None, use_errno=True)
    to_parent_read, to_parent_write = os.pipe()
    to_child_read, to_child_write = os.pipe()
    child = os.fork()
    if child == 0:
        try:
            if libc.unshare(CLONE_NEWUSER) != 0:
                raise OSError(ctypes.get_errno(), "unshare")
            os.write(to_parent_write, b"x")
            if os.read(to_child_read, 1) != b"x":
                os._exit(125)
            with open("/proc/sys/user/max_user_namespaces", "w") as limit:
                limit.write("0")
            os.setgroups([])
            os.setgid(NOBODY)
            os.setuid(NOBODY)
            os.execvp(argv[1], argv[1:])
        except OSError as error:
            sys.stderr.write("without_user_namespaces.py: %s\n" % error)
        os._exit(126)
    os.close(to_parent_write)
    os.close(to_child_read)
    ready = os.read(to_parent_read, 1) == b"x"
    if ready:
        for name in ("uid_map", "gid_map"):
            with open("/proc/%d/%s" % (child, name), "w") as mapping:
                mapping.write("0 0 65536\n")
        os.write(to_child_write, b"x")
    os.close(to_child_write)
    _, status = os.waitpid(child, 0)
    return os.waitstatus_to_exitcode(status)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
