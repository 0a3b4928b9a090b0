// Windows Sockets 1.1 must be started before the first socket call.
#include "net/startup.h"

#include "common/reports/report.h"

#include <windows.h>
#include <winsock.h>

#include <cstdio>
#include <cstring>

int net_startup()
{
	WSADATA data;
	memset(&data, 0, sizeof data);
	int code = WSAStartup(0x101, &data);
	if (code != 0) {
		char text[48];
		snprintf(text, sizeof text, "WSAStartup failed: code 0x%x", static_cast<unsigned>(code));
		report_line(text);
		return 0;
	}
	return 1;
}
