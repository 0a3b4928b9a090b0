#include "net/request_safety.h"

const char *request_hazard(const char *url)
{
	for (const unsigned char *p = reinterpret_cast<const unsigned char *>(url); *p; p++) {
		if (*p < ' ' || *p == 127)
			return "a control byte";
		if (*p == ' ')
			return "a blank";
	}
	return nullptr;
}

bool is_request_safe(const char *url)
{
	return request_hazard(url) == nullptr;
}
