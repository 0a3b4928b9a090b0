// The messages that both programs print about failures and passed-over
// input: one function or one text for each kind, so that every report of
// a kind reads the same. Every name that they show (a file name, a train
// or page name, an address) is written with each control byte (0 to 31,
// 127) as "?", so that no name can break a line of standard error.
#pragma once
#include <string>

// The standard error report on standard error: "NAME: TEXT" and a line
// end, TEXT being the system's text for the error number `error`. An
// empty name gives "TEXT" and the line end alone. NAME is a file name or
// a fixed prefix such as "connect".
void report_error(const char *name, int error);

// The standard error report with the error's text given, for errors whose
// text the caller has (the socket layer's, which on some platforms do not
// come from the C library's error numbers).
void report_error_text(const char *name, const char *text);

// "NAME: HINT; WHY" and a line end on standard error, or "NAME: WHY" when
// `hint` is null: the line for a page that gave nothing, with what the
// page is and which mode reads it where that is known.
void report_page_note(const char *name, const char *hint, const char *why);

// "Passing over KIND 'NAME': WHY" and a line end on standard error, for
// an input the run leaves out and goes on without. `why` ends with
// `detail`, which may be empty.
void report_passing_over(const char *kind, const char *name, const char *why, const char *detail = "");

// "ACTION NAME: REASON" and a line end on standard error, for a download
// whose reply did not end well and is not used: ACTION is "Not keeping"
// or "Not reading", REASON the reply's one reason (net/reply_rule.h).
void report_reply_not_used(const char *action, const char *name, const char *reason);

// "Refusing KIND 'NAME': WHY" and a line end on standard error, for a word
// that would be unsafe to use: refusing_before with KIND, the name, then
// refusing_after with WHY.
void report_refusing(const char *kind, const char *name, const char *why);
constexpr char refusing_before[] = "Refusing %s '";
constexpr char refusing_after[] = "': %s\n";

// A progress line on standard error: BEFORE, the name, AFTER and a line
// end, for the lines that name the file, page or train at hand ("# Reading
// NAME (3 of 40)"). The line is flushed, so that it shows before the
// download it announces.
void report_progress(const char *before, const char *name, const char *after = "");

// TEXT and a line end on standard error, for the lines that show no name:
// the stages of a run ("Finished.") and failures that their text alone
// tells ("Out of memory!").
void report_line(const char *text);

// `name` on standard error with each control byte as "?", for the
// programs' own reports that show a name.
void put_masked_name(const char *name);

// "cannot find host 'HOST' in database" and a line end on standard error,
// for a host name that gives no address.
void report_unknown_host(const char *host);

// "Cannot connect to HOST:PORT" and a line end on standard error: the note
// that follows the "connect" error report of a connection that could not
// be made, with the host and port tried. When standard error is a
// terminal and `role` is given, the line also says which host that was:
// "Cannot connect to HOST:PORT (the proxy)".
void report_cannot_connect(const char *host, int port, const char *role = nullptr);

// The roles of a host that a connection goes to, and of the page's host
// when the connection went to the proxy instead.
constexpr char proxy_role[] = "the proxy";
constexpr char page_host_role[] = "the page's host";
constexpr char page_host_through_proxy_role[] = "the page's host, through the proxy";

// "PROGRAM: cannot write standard output: TEXT" and a line end on
// standard error, TEXT being the system's text for `error`.
void report_standard_output_failure(const char *program, int error);

// The texts that a download prints on standard output, between the
// records, as printf formats (boardscrape/messages.h adds the page
// buffer's). Users' tools match these exactly: "Cannor" is the wording
// they match and must stay as it is, and so must the "\r\n" line ends.
constexpr char cannot_parse_url_text[] = "Cannor parse URL '%s'\r\n";
constexpr char cannot_parse_proxy_text[] = "Cannot parse proxy '%s'\r\n";
constexpr char cannot_connect_text[] = "Cannot connect to %s:%d\r\n";

// Prints one of the texts above (or a program's own of their kind), `format` with its values, on
// standard output. When standard error is a terminal and standard output
// does not show there (it is redirected into a file or a pipe), the line
// is shown on standard error as well, ended by a plain line feed: the
// person at the terminal would otherwise not see why the run did nothing.
// Standard output gets the same bytes either way.
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void report_on_standard_output(const char *format, ...);

// cannot_connect_text with the page's `host` and `port` on standard output,
// as report_on_standard_output prints it. The line shown on standard error
// as well says which host it names: "(the page's host)", or "(the page's
// host, through the proxy)" when the connection went to the proxy.
void report_cannot_connect_on_standard_output(const char *host, int port, bool through_proxy);

// The name as every report shows it: each control byte as "?". For a
// name that a program writes elsewhere as well (a chart's train named
// after its file), so that it reads there as in the reports.
std::string report_shown_name(const char *name);

// "NAME:LINE: TEXT" and a line end on standard error, for a line of an
// input file that the program cannot use.
void report_at_line(const char *name, long line, const char *text);

// "NAME: TEXT" and a line end on standard error, for what a program has
// to say about a whole input file.
void report_about_file(const char *name, const char *text);
