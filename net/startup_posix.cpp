#include "net/startup.h"

// POSIX sockets need no start-up.
int net_startup()
{
	return 1;
}
