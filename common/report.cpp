#include "common/report.h"

#include <cstdio>
#include <cstring>

void report_error(const char *name, int error)
{
	report_error_text(name, strerror(error));
}

void report_error_text(const char *name, const char *text)
{
	if (name[0] == '\0')
		fprintf(stderr, "%s\n", text);
	else
		fprintf(stderr, "%s: %s\n", name, text);
}

void report_passing_over(const char *kind, const char *name, const char *why, const char *detail)
{
	fprintf(stderr, "Passing over %s '%s': %s%s\n", kind, name, why, detail);
}

void report_reply_not_used(const char *action, const char *name, const char *reason)
{
	fprintf(stderr, "%s %s: %s\n", action, name, reason);
}

void report_refusing(const char *kind, const char *name, const char *why)
{
	fprintf(stderr, "Refusing %s '%s': %s\n", kind, name, why);
}
