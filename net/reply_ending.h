// How the reply of a download ended: what its status line said, whether
// the peer closed the connection or a receive failed, and whether the body
// was as long as its Content-Length header. The download writes the reply
// whatever it says; a caller that keeps only whole pages looks here.
#pragma once
#include <cstddef>
#include <cstdint>

struct reply_ending {
	int status_code;       // the three digits after "HTTP/x.y " (100 to 999), or 0
	char status_text[64];  // the words after them, cut to fit, each control byte as '?'
	bool peer_closed;      // the peer closed the connection; no receive failed
	bool header_ended;     // the empty line after the header lines arrived
	bool length_given;     // a Content-Length header with a number arrived
	bool length_met;       // the body held at least that many bytes
};

// Follows the lines of one reply, as read_line hands them out (a line
// longer than the caller's buffer comes in pieces), to fill a
// reply_ending.
struct reply_reader {
	reply_ending *ending;
	bool status_line_done;
	bool at_line_start;    // the last piece ended a line
	int64_t handed_out;    // bytes of the reply seen so far
	int64_t body_start;    // where the body begins, once the header ended
	int64_t content_length;
};

// Starts following a reply into `ending`, which is cleared.
void start_reply(reply_reader *reader, reply_ending *ending);

// Takes the next piece of the reply: `length` bytes at `line`.
void note_reply_piece(reply_reader *reader, const char *line, size_t length);

// Completes the ending once the reply is over: `received_count` bytes
// arrived in all, and `receive_failed` tells whether a failed receive,
// not a close of the peer, ended it.
void finish_reply(reply_reader *reader, int64_t received_count, bool receive_failed);
