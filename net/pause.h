// The pause that follows every download.
#pragma once
#include <cstdint>

// How long the pause lasts: more than three seconds on the monotonic
// clock (clock.h), and at most 3.03 s. This is the one place that says so.
constexpr int64_t pause_floor_us = 3000000;   // the pause is longer than this
constexpr int64_t pause_ceiling_us = 3030000; // and at most this

// The floor in force: pause_floor_us in the programs. A variable so that
// the test copies of the programs can shorten the pause, as they shorten
// the download figures of net/pacing.h; net/pacing.cpp gives it its value
// before the program starts, and nothing changes it after.
extern int64_t pause_floor_in_force_us;

// Returns once more than pause_floor_in_force_us have passed on the
// monotonic clock, sleeping all the while: within pause_ceiling_us in the
// programs.
void pause_between_requests();

// How many pauses the run has made so far. Every download attempt is
// followed by one, so this is also the count of downloads finished.
int pauses_made();
