#include "net/clock.h"

#include <cerrno>
#include <ctime>

int64_t monotonic_us()
{
	timespec now{};
	clock_gettime(CLOCK_MONOTONIC, &now);
	return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void sleep_us(int64_t us)
{
	if (us <= 0)
		return;
	timespec wait{};
	wait.tv_sec = static_cast<time_t>(us / 1000000);
	wait.tv_nsec = static_cast<long>(us % 1000000) * 1000;
	// A signal cuts the sleep short; the rest is slept.
	while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
	}
}
