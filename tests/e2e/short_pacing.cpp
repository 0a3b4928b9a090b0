// The download figures of the test copies of the two programs
// (boardscrape_short_pacing, trainscrape_short_pacing): a receive window
// of 2 s and a size limit of 1 MiB, so that the end-to-end cases of a
// dripping server and of a reply over the limit take seconds and write
// little. Linked in the place of net/pacing.cpp, which the linker then
// leaves in the net library: the programs themselves carry no setting
// that could shorten their figures.
#include "net/pacing.h"
#include "short_pacing.h"

int receive_timeout_ms = short_receive_window_ms;
int64_t reply_size_limit = short_reply_size_limit_bytes;
