#include "trainscrape/reply_check.h"

#include <cstdio>

int reply_worth_keeping(const char *cache_name, const reply_ending *ending)
{
	// A status other than 200 is named even when the reply was cut too:
	// it says more about what went wrong.
	if (ending->status_code != 0 && ending->status_code != 200) {
		fprintf(stderr, "Not keeping %s: the server answered %d%s%s\n", cache_name, ending->status_code,
			ending->status_text[0] != '\0' ? " " : "", ending->status_text);
		return 0;
	}
	if (!ending->peer_closed || !ending->header_ended || (ending->length_given && !ending->length_met)) {
		fprintf(stderr, "Not keeping %s: the reply was cut off\n", cache_name);
		return 0;
	}
	if (ending->status_code == 0) {
		fprintf(stderr, "Not keeping %s: the reply has no status line\n", cache_name);
		return 0;
	}
	return 1;
}
