// The figures in force for every download and the pause after it. This
// file defines nothing else: the test tree links copies of the programs
// with short figures by putting a file of its own in this one's place.
#include "net/pacing.h"
#include "net/pause.h"

int receive_timeout_ms = receive_window_ms;
int64_t reply_size_limit = reply_size_limit_bytes;
int64_t pause_floor_in_force_us = pause_floor_us;
