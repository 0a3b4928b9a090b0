/*
 * Scans a URL up to its NUL and names the first hazard met; an empty URL has none.
 */
#include "net/request_safety.h"

#include "common/text/ascii.h"

const char *request_hazard(const char *url)
{
	for (const char *p = url; *p != '\0'; p++) {
		if (is_control(*p))
			return "a control byte";
		if (is_blank(*p))
			return "a blank";
	}
	return nullptr;
}

bool is_request_safe(const char *url)
{
	return request_hazard(url) == nullptr;
}
