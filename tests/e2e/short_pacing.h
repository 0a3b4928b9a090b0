// The download figures and the pause of the test copies of the two
// programs (short_pacing.cpp), which their messages name, as the
// end-to-end cases read them from facts.py.
#pragma once
#include <cstdint>

constexpr int short_receive_window_ms = 2 * 1000;
constexpr int64_t short_reply_size_limit_bytes = int64_t{1024} * 1024;
// The pause after every download is longer than this, and at most the
// ceiling: the programs' own margin of 30 ms above the floor.
constexpr int64_t short_pause_floor_us = 100000;
constexpr int64_t short_pause_ceiling_us = 130000;
