#include "common/reports/report.h"

#include "common/files/terminal.h"
#include "common/text/ascii.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// A name from a page, a folder or the command line, written with every
// control byte as "?", so that it cannot end the report's line early or
// make up lines of its own.
void put_masked_name(const char *name)
{
	// Runs without a control byte go out whole: standard error is not
	// buffered, so each call is a write of its own.
	while (*name != '\0') {
		size_t run = 0;
		while (name[run] != '\0' && !is_control(name[run]))
			run++;
		fwrite(name, 1, run, stderr);
		name += run;
		if (*name != '\0') {
			fputc('?', stderr);
			name++;
		}
	}
}

void report_error(const char *name, int error)
{
	report_error_text(name, strerror(error));
}

void report_error_text(const char *name, const char *text)
{
	if (name[0] != '\0') {
		put_masked_name(name);
		fputs(": ", stderr);
	}
	fprintf(stderr, "%s\n", text);
}

void report_page_note(const char *name, const char *hint, const char *why)
{
	if (name[0] != '\0') {
		put_masked_name(name);
		fputs(": ", stderr);
	}
	if (hint != nullptr)
		fprintf(stderr, "%s; ", hint);
	fprintf(stderr, "%s\n", why);
}

void report_passing_over(const char *kind, const char *name, const char *why, const char *detail)
{
	fprintf(stderr, "Passing over %s '", kind);
	put_masked_name(name);
	fprintf(stderr, "': %s%s\n", why, detail);
}

void report_reply_not_used(const char *action, const char *name, const char *reason)
{
	fprintf(stderr, "%s ", action);
	put_masked_name(name);
	fprintf(stderr, ": %s\n", reason);
}

void report_refusing(const char *kind, const char *name, const char *why)
{
	fprintf(stderr, refusing_before, kind);
	put_masked_name(name);
	fprintf(stderr, refusing_after, why);
}

void report_progress(const char *before, const char *name, const char *after)
{
	fputs(before, stderr);
	put_masked_name(name);
	fprintf(stderr, "%s\n", after);
	fflush(stderr);
}

void report_line(const char *text)
{
	fprintf(stderr, "%s\n", text);
}

void report_unknown_host(const char *host)
{
	fputs("cannot find host '", stderr);
	put_masked_name(host);
	fputs("' in database\n", stderr);
}

void report_cannot_connect(const char *host, int port, const char *role)
{
	fputs("Cannot connect to ", stderr);
	put_masked_name(host);
	fprintf(stderr, ":%d", port);
	if (role != nullptr && stderr_is_terminal())
		fprintf(stderr, " (%s)", role);
	fputc('\n', stderr);
}

void report_standard_output_failure(const char *program, int error)
{
	put_masked_name(program);
	fprintf(stderr, ": cannot write standard output: %s\n", strerror(error));
}

namespace {

// Room for the longest of the four formats.
constexpr size_t format_size = 64;

// `format` without its line end ("\r\n" or "\n") into `bare`; false when it
// does not fit.
bool strip_line_end(const char *format, char (&bare)[format_size])
{
	size_t length = strlen(format);
	if (length >= sizeof bare)
		return false;
	while (length > 0 && (format[length - 1] == '\n' || format[length - 1] == '\r'))
		length--;
	memcpy(bare, format, length);
	bare[length] = '\0';
	return true;
}

} // namespace

void report_on_standard_output(const char *format, ...)
{
	va_list values;
	va_start(values, format);
	va_list mirrored;
	va_copy(mirrored, values);
	vprintf(format, values);
	va_end(values);

	char bare[format_size];
	if (stderr_is_terminal() && !stdout_shares_stderr_terminal() && strip_line_end(format, bare)) {
		vfprintf(stderr, bare, mirrored);
		fputc('\n', stderr);
	}
	va_end(mirrored);
}

void report_cannot_connect_on_standard_output(const char *host, int port, bool through_proxy)
{
	printf(cannot_connect_text, host, port);
	if (stderr_is_terminal() && !stdout_shares_stderr_terminal())
		report_cannot_connect(host, port, through_proxy ? page_host_through_proxy_role : page_host_role);
}

std::string report_shown_name(const char *name)
{
	std::string shown(name);
	for (char &c : shown)
		if (is_control(c))
			c = '?';
	return shown;
}

void report_at_line(const char *name, long line, const char *text)
{
	put_masked_name(name);
	fprintf(stderr, ":%ld: %s\n", line, text);
}

void report_about_file(const char *name, const char *text)
{
	put_masked_name(name);
	fprintf(stderr, ": %s\n", text);
}
