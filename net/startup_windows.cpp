// Windows Sockets 1.1 must be started before the first socket call.
#include "net/startup.h"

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
		fprintf(stderr, "WSAStartup failed: code 0x%x\n", static_cast<unsigned>(code));
		return 0;
	}
	return 1;
}
