/*
 * Turns a finished reply_ending into one refusal sentence, or null when no check holds. The checks
 * run in order and the first that holds writes its text into the caller's reply_reason, so the
 * returned pointer is good only while that buffer lives.
 */
#include "net/reply_rule.h"

#include "net/pacing.h"

#include <cinttypes>
#include <cstdio>

namespace {

constexpr int64_t mebibyte = 1024 * 1024;

// The limit and the window in force (net/pacing.h), in the units of
// net/reply_rule.h.
const char *name_over_limit(reply_reason *reason)
{
	if (reply_size_limit % mebibyte == 0)
		snprintf(reason->text, sizeof reason->text, reply_over_limit_mib_text,
			 reply_size_limit / mebibyte);
	else
		snprintf(reason->text, sizeof reason->text, reply_over_limit_bytes_text, reply_size_limit);
	return reason->text;
}

const char *name_too_slow(reply_reason *reason)
{
	// Division drops the remainder: 1500 ms would read as 1 s, so it is named in milliseconds.
	if (receive_timeout_ms % 1000 == 0)
		snprintf(reason->text, sizeof reason->text, reply_too_slow_s_text, receive_timeout_ms / 1000);
	else
		snprintf(reason->text, sizeof reason->text, reply_too_slow_ms_text, receive_timeout_ms);
	return reason->text;
}

bool was_cut_off(const reply_ending *ending)
{
	// Without a given length, a normal close after the header lines counts as complete.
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
	if (ending->over_limit)
		return name_over_limit(reason);
	if (ending->too_slow)
		return name_too_slow(reason);
	// Status 0 passes here and is refused last, so a cut-off reply without a status is reported as
	// cut off.
	if (ending->status_code != 0 && ending->status_code != 200) {
		snprintf(reason->text, sizeof reason->text, reply_status_text, ending->status_code,
			 ending->status_text[0] != '\0' ? " " : "", ending->status_text);
		return reason->text;
	}
	if (was_cut_off(ending))
		return give(reason, reply_cut_off_text);
	if (ending->length_unreadable)
		return give(reason, reply_unreadable_length_text);
	if (ending->transfer_coded)
		return give(reason, reply_transfer_coded_text);
	if (ending->content_coded)
		return give(reason, reply_content_coded_text);
	if (ending->status_code == 0)
		return give(reason, reply_no_status_line_text);
	return nullptr;
}
