// The messages that both programs print about failures and passed-over
// input: one function or one text for each kind, so that every report of
// a kind reads the same.
#pragma once
#include <cinttypes>

// The standard error report on standard error: "NAME: TEXT" and a line
// end, TEXT being the system's text for the error number `error`. An
// empty name gives "TEXT" and the line end alone. NAME is a file name or
// a fixed prefix such as "connect".
void report_error(const char *name, int error);

// The standard error report with the error's text given, for errors whose
// text the caller has (the socket layer's, which on some platforms do not
// come from the C library's error numbers).
void report_error_text(const char *name, const char *text);

// "Passing over KIND 'NAME': WHY" and a line end on standard error, for
// an input the run leaves out and goes on without. `why` ends with
// `detail`, which may be empty.
void report_passing_over(const char *kind, const char *name, const char *why, const char *detail = "");

// "ACTION NAME: REASON" and a line end on standard error, for a download
// whose reply did not end well and is not used: ACTION is "Not keeping"
// or "Not reading", REASON the reply's one reason (net/reply_rule.h).
void report_reply_not_used(const char *action, const char *name, const char *reason);

// "Refusing KIND 'NAME': WHY" and a line end on standard error, for a word
// that would be unsafe to use.
void report_refusing(const char *kind, const char *name, const char *why);

// The four texts that a download prints on standard output, between the
// records, as printf formats. Users' tools match these exactly: "Cannor"
// is the wording they match and must stay as it is, and so must the
// "\r\n" line ends of the last three.
constexpr char no_memory_for_page_text[] = "Not enough memory for page of %" PRId64 " bytes\n";
constexpr char cannot_parse_url_text[] = "Cannor parse URL '%s'\r\n";
constexpr char cannot_parse_proxy_text[] = "Cannot parse proxy '%s'\r\n";
constexpr char cannot_connect_text[] = "Cannot connect to %s:%d\r\n";

// The note on standard error that follows the "connect" error report of a
// connection that could not be made, with the host and port tried.
constexpr char cannot_connect_note[] = "Cannot connect to %s:%d\n";
