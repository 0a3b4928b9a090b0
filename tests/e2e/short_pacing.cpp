// The download figures and the pause of the test copies of the two
// programs (boardscrape_short_pacing, trainscrape_short_pacing): a
// receive window of 2 s, a size limit of 1 MiB and a pause of 0.1 s, so
// that the end-to-end cases of a dripping server and of a reply over the
// limit take seconds and write little, and a case that downloads many
// pages does not wait three seconds after each. Linked in the place of
// net/pacing.cpp, which the linker then leaves in the net library: the
// programs themselves carry no setting that could shorten their figures.
#include "net/pacing.h"
#include "net/pause.h"
#include "short_pacing.h"

int receive_timeout_ms = short_receive_window_ms;
int64_t reply_size_limit = short_reply_size_limit_bytes;
int64_t pause_floor_in_force_us = short_pause_floor_us;
