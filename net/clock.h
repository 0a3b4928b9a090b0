// The monotonic clock of downloads, and the sleep behind the pause
// between them.
#pragma once
#include <cstdint>

// Microseconds since an arbitrary start, on a clock that neither jumps
// nor goes back when the calendar clock is set, and that ticks at least
// every millisecond.
int64_t monotonic_us();

// Sleeps for about `us` microseconds without using the processor; may
// end later than asked by the system's timer slack, never earlier (the
// pause does not rely on that: it reads the clock again).
void sleep_us(int64_t us);

// The same clock in whole milliseconds, for the receive windows of a
// download and the time-left estimate of the progress lines.
inline int64_t monotonic_ms()
{
	return monotonic_us() / 1000;
}
