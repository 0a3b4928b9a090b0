// The figures that bound one download: how long it may take to come, how
// slowly it may arrive, and how large it may grow.
#pragma once
#include <cstdint>

// The length of one receive window: time spent waiting for the peer's
// bytes, from the moment the request was sent, not the time the program
// takes to handle them. The windows follow one another; a window in which
// fewer than rate_floor_bytes arrive ends the download, so a silent server
// and one that drips a few bytes now and then both cost about one window.
constexpr int receive_window_ms = 60 * 1000;

// The fewest bytes that must arrive in each receive window.
constexpr int64_t rate_floor_bytes = 1024;

// The most bytes a reply may hold after its status line (64 MiB). A
// download writes up to this many and stops there, so that no page file
// grows beyond what a later run can read back.
constexpr int64_t reply_size_limit_bytes = int64_t{64} * 1024 * 1024;

// The figures in force: receive_window_ms and reply_size_limit_bytes in
// the programs. They are variables so that the unit tests can shorten
// them, each through a guard that puts the figure back. net/pacing.cpp
// gives them their values before the program starts, and nothing in the
// programs changes them after: not net_startup() either, which the tests'
// loopback server calls too, so a test's short wait holds.
extern int receive_timeout_ms;
extern int64_t reply_size_limit;
