/*
 * Turns the reply rule's verdict into a yes, or a reported no.
 */
#include "trainscrape/reply_check.h"

#include "common/reports/report.h"
#include "net/reply_rule.h"

bool reply_worth_keeping(const char *cache_name, const reply_ending *ending)
{
	reply_reason reason;
	const char *failure = reply_failure(ending, &reason);
	// Null means the reply ended well.
	if (failure == nullptr)
		return true;
	report_reply_not_used("Not keeping", cache_name, failure);
	return false;
}
