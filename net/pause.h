// The pause that follows every download.
#pragma once
#include <cstdint>

// How long the pause lasts: more than three seconds on the monotonic
// clock (clock.h), and at most 3.03 s. This is the one place that says so.
constexpr int64_t pause_floor_us = 3000000;   // the pause is longer than this
constexpr int64_t pause_ceiling_us = 3030000; // and at most this

// Returns once more than pause_floor_us have passed on the monotonic clock,
// sleeping all the while, and within pause_ceiling_us.
void pause_between_requests();

// How many pauses the run has made so far. Every download attempt is
// followed by one, so this is also the count of downloads finished.
int pauses_made();
