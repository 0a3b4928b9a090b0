#include "net/reply_rule.h"

#include "net/pacing.h"

#include <cstdio>

namespace {

bool was_cut_off(const reply_ending *ending)
{
	return !ending->peer_closed || !ending->header_ended || (ending->length_given && !ending->length_met);
}

const char *give(reply_reason *reason, const char *text)
{
	snprintf(reason->text, sizeof reason->text, "%s", text);
	return reason->text;
}

} // namespace

const char *reply_failure(const reply_ending *ending, reply_reason *reason)
{
	if (ending->over_limit) {
		snprintf(reason->text, sizeof reason->text, "the reply is larger than %d MiB",
			 static_cast<int>(reply_size_limit_bytes / (1024 * 1024)));
		return reason->text;
	}
	if (ending->too_slow) {
		snprintf(reason->text, sizeof reason->text, "the server sent too little for %d s",
			 receive_window_ms / 1000);
		return reason->text;
	}
	if (ending->status_code != 0 && ending->status_code != 200) {
		snprintf(reason->text, sizeof reason->text, "the server answered %d%s%s", ending->status_code,
			 ending->status_text[0] != '\0' ? " " : "", ending->status_text);
		return reason->text;
	}
	if (was_cut_off(ending))
		return give(reason, "the reply was cut off");
	if (ending->length_unreadable)
		return give(reason, "the reply has an unreadable Content-Length");
	if (ending->transfer_coded)
		return give(reason, "the reply uses a transfer coding");
	if (ending->content_coded)
		return give(reason, "the reply uses a content coding");
	if (ending->status_code == 0)
		return give(reason, "the reply has no status line");
	return nullptr;
}
