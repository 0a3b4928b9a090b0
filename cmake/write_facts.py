#!/usr/bin/env python3
"""Writes the figures and message wordings of the programs' headers as a
Python module (facts.py) and as CMake variables (facts.cmake).

The tests and the benchmarks import facts.py instead of keeping copies of
the pause, the receive window, the size limit or a message's wording, and
CMake derives the tests' time limits from facts.cmake; the headers stay
the one place that states each of them.

    write_facts.py SOURCE_DIR OUT_DIR

Every constexpr statement of the headers named in HEADERS is read, over
as many lines as it takes: an integer (int, int64_t or long: a product or
sum of literals) or a char array given as one or more adjacent string
literals. A statement that the script cannot read stops it with a message
naming the header and line, so that no figure is left out unseen. HEADERS
is the one list of these headers: facts.cmake names them for CMake.
"""

import os
import re
import sys

HEADERS = ("net/pause.h", "net/pacing.h", "net/reply_rule.h", "common/reports/report.h", "boardscrape/messages.h",
           "trainscrape/messages.h", "common/pages/page_markers.h", "common/files/file_name_check.h",
           "skedlchart/chart_colours.h", "tests/e2e/short_pacing.h")

_INTEGER = re.compile(r"\s*constexpr\s+(?:int|int64_t|long)\s+(\w+)\s*=\s*(.+);\s*$", re.S)
_TEXT = re.compile(r"\s*constexpr\s+char\s+(\w+)\[\]\s*=\s*(.+);\s*$", re.S)
# A string literal, or any one byte outside literals.
_PIECE = re.compile(r'"(?:[^"\\\n]|\\.)*"|.', re.S)
_LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"|(\w+)')
# The <cinttypes> macros that a format may use, as Python's % reads them.
_MACROS = {"PRId64": "d"}
_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


def _integer(expression):
    # int64_t{64} * 1024 is 64 * 1024; nothing but literals and + - * ( ) is read.
    expression = re.sub(r"\bint64_t\{(\d+)\}", r"\1", expression)
    if not re.fullmatch(r"[\d\s*+()-]+", expression):
        return None
    return eval(expression, {"__builtins__": {}})  # only digits and operators reach here


def _unescape(literal):
    out = []
    i = 0
    while i < len(literal):
        if literal[i] == "\\" and i + 1 < len(literal):
            code = literal[i + 1]
            if code == "x":
                digits = re.match(r"[0-9a-fA-F]+", literal[i + 2:]).group(0)
                out.append(chr(int(digits, 16)))
                i += 2 + len(digits)
                continue
            out.append(_ESCAPES[code])
            i += 2
            continue
        out.append(literal[i])
        i += 1
    return "".join(out)


def _text(expression):
    parts = []
    for literal, macro in _LITERAL.findall(expression):
        if macro:
            if macro not in _MACROS:
                return None
            parts.append(_MACROS[macro])
        else:
            parts.append(_unescape(literal))
    return "".join(parts)


def _code(line):
    """The pieces of a line (string literals whole, other bytes one by
    one) before its // comment."""
    pieces = _PIECE.findall(line.rstrip("\n"))
    for i, piece in enumerate(pieces):
        if piece == "/" and i + 1 < len(pieces) and pieces[i + 1] == "/":
            return pieces[:i]
    return pieces


def _statements(lines):
    """The constexpr statements of a header's lines, each with the number
    of its first line: the code up to the first ";" outside string
    literals, joined over the lines it spans."""
    statement, first = None, 0
    for number, line in enumerate(lines, 1):
        if statement is None:
            if not line.lstrip().startswith("constexpr "):
                continue
            statement, first = "", number
        for piece in _code(line):
            if piece == ";":
                yield first, statement + ";"
                statement = None
                break
            statement += piece
        if statement is not None:
            statement += " "
    if statement is not None:
        yield first, statement


def _constant(statement):
    """The name and value of a constexpr statement, or None."""
    match = _INTEGER.match(statement)
    if match:
        value = _integer(match.group(2))
    else:
        match = _TEXT.match(statement)
        value = _text(match.group(2)) if match else None
    return (match.group(1), value) if value is not None else None


def read_constants(source_dir):
    """Every integer and text constant of the headers, by name; exits with
    a message at a constexpr statement that cannot be read."""
    constants = {}
    for header in HEADERS:
        with open(os.path.join(source_dir, header), encoding="utf-8") as lines:
            for number, statement in _statements(lines):
                constant = _constant(statement)
                if constant is None:
                    sys.exit("write_facts.py: %s:%d: cannot read the constant %r"
                             % (header, number, " ".join(statement.split())))
                constants[constant[0]] = constant[1]
    return constants


# The functions of the module, built from the texts above.
_FUNCTIONS = '''

def refusing(kind, name, why):
    """The line a program prints when it refuses a word as unsafe."""
    return (refusing_before % kind) + name + (refusing_after % why)


def refusing_file_name(name, why):
    """The line for a name that cannot be used as a file name."""
    return refusing(file_name_kind, name, why)
'''


def module_text(constants):
    lines = ['"""The programs\' figures and message wordings, as their headers give them.',
             "",
             "Written by cmake/write_facts.py; edit the headers, not this file.",
             '"""', ""]
    for name in sorted(constants):
        lines.append("%s = %r" % (name, constants[name]))
    lines += ["",
              "# The figures in the units the tests use.",
              "PAUSE_S = pause_floor_us / 1e6            # the pause is longer than this",
              "PAUSE_CEILING_S = pause_ceiling_us / 1e6  # and at most this",
              "RECEIVE_WINDOW_S = receive_window_ms / 1000",
              "RATE_FLOOR_BYTES = rate_floor_bytes",
              "SIZE_LIMIT_BYTES = reply_size_limit_bytes",
              "# Those of the test copies with short figures (tests/e2e/short_pacing.h).",
              "SHORT_RECEIVE_WINDOW_S = short_receive_window_ms / 1000",
              "SHORT_SIZE_LIMIT_BYTES = short_reply_size_limit_bytes",
              "SHORT_PAUSE_S = short_pause_floor_us / 1e6",
              "SHORT_PAUSE_CEILING_S = short_pause_ceiling_us / 1e6",
              "# The chart's kind colours (skedlchart/chart_colours.h), in order, as RGB.",
              "KIND_COLOURS = [tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)) for c in",
              "                [globals()['kind_colour_%d' % n] for n in range(kind_colour_count)]]"]
    return "\n".join(lines) + "\n" + _FUNCTIONS


def load(source_dir):
    """The module as facts.py would hold it, made from the headers of
    `source_dir` without writing a file: for a script run outside a build
    folder."""
    import types
    module = types.ModuleType("facts")
    exec(module_text(read_constants(source_dir)), module.__dict__)
    return module


def cmake_text(constants):
    lines = ["# Written by cmake/write_facts.py from the programs' headers.",
             "set(FACTS_HEADERS %s)" % " ".join(HEADERS)]
    for name in sorted(constants):
        if isinstance(constants[name], int):
            lines.append("set(FACTS_%s %d)" % (name, constants[name]))
        else:
            lines.append('set(FACTS_%s "%s")' % (name, _cmake_quoted(constants[name])))
    return "\n".join(lines) + "\n"


def _cmake_quoted(text):
    """`text` as the inside of a CMake quoted argument."""
    for byte, escape in (("\\", "\\\\"), ('"', '\\"'), ("$", "\\$"), (";", "\\;"),
                         ("\n", "\\n"), ("\r", "\\r"), ("\t", "\\t"), ("\0", "")):
        text = text.replace(byte, escape)
    return text


def _write_if_changed(path, text):
    # An unchanged file keeps its time, so nothing that depends on it is redone.
    try:
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as new:
        new.write(text)


def write(source_dir, out_dir):
    constants = read_constants(source_dir)
    os.makedirs(out_dir, exist_ok=True)
    _write_if_changed(os.path.join(out_dir, "facts.py"), module_text(constants))
    _write_if_changed(os.path.join(out_dir, "facts.cmake"), cmake_text(constants))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: write_facts.py SOURCE_DIR OUT_DIR")
    write(sys.argv[1], sys.argv[2])
