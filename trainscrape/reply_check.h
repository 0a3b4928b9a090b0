// The rule for keeping a download as a cache file: only a reply that
// ended well is trusted by later runs.
#pragma once
#include "net/reply_ending.h"

// True when the reply that ended as `ending` ended well (net/reply_rule.h)
// and may become the cache file `cache_name`. Otherwise false after one line
// on standard error: "Not keeping NAME: " and the reason.
bool reply_worth_keeping(const char *cache_name, const reply_ending *ending);
