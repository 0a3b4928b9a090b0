"""The request target of an HTTP/1.0 request line, as the demo site and
the loopback servers of the tests and benchmarks read it.

A client asks a server for "GET /path?query HTTP/1.0" (origin form) and a
proxy for "GET http://host:port/path?query HTTP/1.0" (absolute form); the
programs send the absolute form in both cases. These functions give the
same path for both.
"""


def request_target(request_line):
    """The second word of a request line: "" when it has none."""
    parts = request_line.split(" ")
    return parts[1] if len(parts) >= 2 else ""


def origin_form(target):
    """The target without scheme and host, query and fragment kept:
    "http://h/p?q" gives "/p?q", "http://h" gives "/", "/p" stays."""
    if "://" not in target:
        return target
    rest = target.split("://", 1)[1]
    slash = rest.find("/")
    return rest[slash:] if slash >= 0 else "/"


def target_path(target):
    """The path alone that a target names, without query and fragment."""
    return origin_form(target).split("?", 1)[0].split("#", 1)[0]
