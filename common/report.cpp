#include "common/report.h"

#include "common/ascii.h"

#include <cstdio>
#include <cstring>

namespace {

// A name from a page, a folder or the command line, written with every
// control byte as "?", so that it cannot end the report's line early or
// make up lines of its own.
void put_name(const char *name)
{
	for (const char *c = name; *c != '\0'; c++)
		fputc(is_control(*c) ? '?' : *c, stderr);
}

} // namespace

void report_error(const char *name, int error)
{
	report_error_text(name, strerror(error));
}

void report_error_text(const char *name, const char *text)
{
	if (name[0] != '\0') {
		put_name(name);
		fputs(": ", stderr);
	}
	fprintf(stderr, "%s\n", text);
}

void report_passing_over(const char *kind, const char *name, const char *why, const char *detail)
{
	fprintf(stderr, "Passing over %s '", kind);
	put_name(name);
	fprintf(stderr, "': %s%s\n", why, detail);
}

void report_refusing(const char *kind, const char *name, const char *why)
{
	fprintf(stderr, "Refusing %s '", kind);
	put_name(name);
	fprintf(stderr, "': %s\n", why);
}

void report_progress(const char *before, const char *name, const char *after)
{
	fputs(before, stderr);
	put_name(name);
	fputs(after, stderr);
}
