#include "net/clock.h"

#include <ctime>

int64_t monotonic_ms()
{
	timespec now{};
	clock_gettime(CLOCK_MONOTONIC, &now);
	return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void sleep_ms(int64_t ms)
{
	if (ms <= 0)
		return;
	timespec wait{};
	wait.tv_sec = static_cast<time_t>(ms / 1000);
	wait.tv_nsec = static_cast<long>(ms % 1000) * 1000000;
	nanosleep(&wait, nullptr);
}
