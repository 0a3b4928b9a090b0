#include "net/pause.h"

#include "net/clock.h"

namespace {

// More than three seconds, well inside four.
constexpr int64_t pause_ms = 3100;

int pause_count = 0;

} // namespace

void pause_between_requests()
{
	pause_count++;
	int64_t start = monotonic_ms();
	for (;;) {
		int64_t elapsed = monotonic_ms() - start;
		if (elapsed >= pause_ms)
			return;
		sleep_ms(pause_ms - elapsed);
	}
}

int pauses_made()
{
	return pause_count;
}
