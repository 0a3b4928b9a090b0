"""boardscrape runs that need no network: train pages (-t), the download
script (-l), standard-input mode, and how patterns become file sets."""

import errno
import os
import subprocess
import unittest

import harness
from harness import console, facts

HEADER = "#!skedl\n"
TRAINS = os.path.join(harness.EXAMPLES, "boardscrape", "trains")

IC4711 = ("Enter: 07:05, Amont\n"
          "\t07:30, 07:32, Bourg\n"
          "\t07:58, 08:00, Ch&#226;teau-Vieux\n"
          "\t08:41, -, Dorville\n"
          ".\n\n")
RE802 = ("Enter: 06:12, Bourg\n"
         "\t06:40, 06:41, Ch&#226;teau-Vieux\n"
         "\t07:15, -, Val-Fleuri\n"
         ".\n\n")
TER17 = ("Enter: 09:20, Amont\n"
         "\t09:31, 09:32, Les Granges\n"
         "\t10:15, -, Val-Fleuri\n"
         ".\n\n")


def record(name, body=IC4711):
    return f"Train: {name}\n" + body



def no_match(pattern):
    return "boardscrape: no file matches '%s'; the manual page boardscrape(1) says more\n" % pattern

class TrainPageModeTest(harness.ProgramTest):
    def test_example_train_pages_through_a_directory_part(self):
        result = self.boardscrape("-t", os.path.join(TRAINS, "*.htm"))
        self.assertEqual(result.stdout, console(
            HEADER + record("IC4711.htm") + record("RE802.htm", RE802) + record("TER17.htm", TER17)))
        self.assertEqual(result.stderr, b"")
        self.assertEqual(result.status, 0)

    def test_files_of_a_pattern_come_in_byte_order_of_their_names(self):
        for name in ("abc.htm", "Zug.htm", "9.htm", "10.htm", "_x.htm"):
            self.copy_example("boardscrape/trains/IC4711.htm", name)
        result = self.boardscrape("-t", "*.htm", "9*")
        self.assertEqual(result.stdout, console(HEADER + "".join(
            record(name) for name in ("10.htm", "9.htm", "Zug.htm", "_x.htm", "abc.htm", "9.htm"))))
        self.assertEqual(result.status, 0)

    def test_option_alone_prints_only_the_header(self):
        result = self.boardscrape("-t")
        self.assertEqual(result.stdout, console(HEADER))
        self.assertEqual(result.stderr, b"")
        self.assertEqual(result.status, 0)

    def test_only_the_first_argument_is_an_option(self):
        self.copy_example("boardscrape/trains/IC4711.htm", "x.htm")
        result = self.boardscrape("-t", "-l", "x.htm")
        self.assertEqual(result.stdout, console(HEADER + record("x.htm")))
        self.assertEqual(result.stderr, console(no_match("-l") + facts.boardscrape_usage + "\n"))
        self.assertEqual(result.status, 0)

    def test_a_file_of_two_patterns_is_handled_twice(self):
        self.copy_example("boardscrape/trains/IC4711.htm", "a.htm")
        self.copy_example("boardscrape/trains/RE802.htm", "b.htm")
        result = self.boardscrape("-t", "a.htm", "*.htm")
        self.assertEqual(result.stdout, console(
            HEADER + record("a.htm") + record("a.htm") + record("b.htm", RE802)))
        self.assertEqual(result.status, 0)

    def test_names_matching_nothing_are_named_and_passed_over(self):
        os.mkdir(os.path.join(self.workdir, "dir.htm"))
        result = self.boardscrape("-t", "missing.htm", "*.htm", "nodir/*")
        self.assertEqual(result.stdout, console(HEADER))
        self.assertEqual(result.stderr, console(no_match("missing.htm") + no_match("*.htm") + no_match("nodir/*")))
        self.assertEqual(result.status, 0)


# Its own CTest entry, so that where it is skipped only this case shows as
# skipped.
class UnopenableFileTest(harness.ProgramTest):
    # The file that cannot be opened is a link that leads nowhere. Wine's
    # directory search does not list such a link, and no file that it lists
    # fails to open (the tests run as root), so Windows has no such case here.
    @unittest.skipIf(harness.WINDOWS, "no unopenable file that the Windows directory search lists")
    def test_a_file_that_cannot_be_opened_is_reported_and_the_run_goes_on(self):
        os.symlink("nowhere", os.path.join(self.workdir, "a.htm"))
        self.copy_example("boardscrape/trains/IC4711.htm", "b.htm")
        result = self.boardscrape("-t", "*.htm")
        self.assertEqual(result.stdout, console(HEADER + record("b.htm")))
        self.assertEqual(result.stderr, f"a.htm: {os.strerror(errno.ENOENT)}\n".encode())
        self.assertEqual(result.status, 0)


class OtherModesTest(harness.ProgramTest):
    def test_a_near_option_is_a_pattern_in_board_mode(self):
        # Read as a board, a train page lists no train: no record at all.
        self.copy_example("boardscrape/trains/IC4711.htm", "x.htm")
        for option in ("-T", "-t2"):
            result = self.boardscrape(option, "x.htm")
            self.assertEqual(result.stdout, console(HEADER), option)
            self.assertEqual(result.status, 0, option)


    def test_download_script_of_the_example_links(self):
        self.copy_example("boardscrape/links.txt")
        self.write("more.txt", "#'EC9 http://horaires.example/fr/train/EC9?a=1&b=2\n"
                               "#'../up http://horaires.example/x\n")
        result = self.boardscrape("-l", "links.txt", "more.txt")
        if harness.WINDOWS:
            # A batch file for cmd: every word in double quotes.
            lines = ('wget -O - "http://horaires.example/fr/train/RE802" > "RE802.tr"\n'
                     'wget -O - "http://horaires.example/fr/train/TER17" > "TER17.tr"\n'
                     'wget -O - "http://horaires.example/fr/train/IC4711" > "IC4711.tr"\n')
            ec9 = 'wget -O - "http://horaires.example/fr/train/EC9?a=1&b=2" > "EC9.tr"\n'
        else:
            lines = ("wget -O - http://horaires.example/fr/train/RE802 > RE802.tr\n"
                     "wget -O - http://horaires.example/fr/train/TER17 > TER17.tr\n"
                     "wget -O - http://horaires.example/fr/train/IC4711 > IC4711.tr\n")
            ec9 = "wget -O - 'http://horaires.example/fr/train/EC9?a=1&b=2' > EC9.tr\n"
        self.assertEqual(result.stdout, console(HEADER + lines + ec9 + lines))
        self.assertEqual(result.stderr, console(facts.refusing_file_name("../up", "it holds a slash")))
        self.assertEqual(result.status, 0)


AMONT_BOARD = os.path.join(harness.EXAMPLES, "boardscrape", "boards", "Amont.htm")
TERMINAL_NOTE = ("boardscrape %s: reading a station board page from standard input until end of file"
                 " (Ctrl-D); the manual page boardscrape(1) says more\n" % harness.VERSION)


class StandardInputModeTest(harness.ProgramTest):
    """Without arguments one board is read from standard input. Only a
    terminal there gets a note on standard error."""

    # One entry per case: two of them run on one platform only and skip
    # on the other.
    entry_prefix = "e2e_boardscrape_offline_stdin"

    def run_with_stdin(self, stdin):
        completed = subprocess.run(harness.program("boardscrape"), cwd=self.workdir, stdin=stdin,
                                   capture_output=True, timeout=harness.RUN_TIMEOUT)
        return harness.Result(completed)

    @harness.own_entry()
    def test_a_pipe_a_file_or_the_null_device_gets_no_note(self):
        with open(AMONT_BOARD, "rb") as f:
            board = f.read()
        with open(AMONT_BOARD, "rb") as board_file:
            runs = {
                "pipe": self.boardscrape(stdin=board),
                "file": self.run_with_stdin(board_file),
                "null device": self.run_with_stdin(subprocess.DEVNULL),
            }
        for kind, result in runs.items():
            with self.subTest(stdin=kind):
                self.assertEqual((result.stdout, result.stderr, result.status), (b"", b"", 0))

    @harness.own_entry()
    @unittest.skipUnless(harness.WINDOWS, "NUL is the null device of Windows")
    def test_the_nul_device_of_cmd_gets_no_note(self):
        # NUL is a character device, which _isatty takes for a terminal.
        program = harness.program("boardscrape")
        launcher, path = program[:-1], program[-1]
        completed = subprocess.run(launcher + ["cmd", "/c", os.path.basename(path) + " < NUL"],
                                   cwd=os.path.dirname(path), stdin=subprocess.DEVNULL,
                                   capture_output=True, timeout=harness.RUN_TIMEOUT)
        self.assertEqual((completed.stdout, completed.stderr, completed.returncode), (b"", b"", 0))

    @harness.own_entry()
    @unittest.skipIf(harness.WINDOWS, "the pseudo-terminal is a POSIX device")
    def test_a_terminal_gets_one_line_and_the_page_is_read_until_end_of_file(self):
        import pty
        import termios
        controller, terminal = pty.openpty()
        self.addCleanup(os.close, controller)
        # No echo, so that nothing typed piles up unread on the controller.
        attributes = termios.tcgetattr(terminal)
        attributes[3] &= ~termios.ECHO
        termios.tcsetattr(terminal, termios.TCSANOW, attributes)
        process = subprocess.Popen(harness.program("boardscrape"), cwd=self.workdir, stdin=terminal,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        os.close(terminal)
        with open(AMONT_BOARD, "rb") as f:
            lines = f.read().splitlines(keepends=True)
        for line in lines:
            os.write(controller, line.rstrip(b"\r\n") + b"\n")
        # Ctrl-D at the start of a line is the end of file.
        os.write(controller, b"\x04")
        stdout, stderr = process.communicate(timeout=harness.RUN_TIMEOUT)
        self.assertEqual((stdout, stderr, process.returncode), (b"", TERMINAL_NOTE.encode(), 0))


if __name__ == "__main__":
    unittest.main()
