// The clock and the sleep behind the pause between downloads.
#pragma once
#include <cstdint>

// Milliseconds since an arbitrary start, on a clock that neither jumps
// nor goes back when the calendar clock is set.
int64_t monotonic_ms();

// Sleeps for about `ms` milliseconds without using the processor; may
// return early.
void sleep_ms(int64_t ms);
