// How the reply of a download ended: what its status line said, whether
// the peer closed the connection, a receive failed or the peer was too
// slow, what its header said of the body's length and coding, and whether
// it grew past the size limit. The download writes what arrives whatever
// it says; reply_failure (net/reply_rule.h) judges it.
#pragma once
#include <cstddef>
#include <cstdint>

struct reply_ending {
	int status_code;       // the three digits after "HTTP/x.y " (100 to 999), or 0
	char status_text[64];  // the words after them, cut to fit, each control byte as '?'
	bool peer_closed;      // the peer closed the connection; no receive failed
	bool too_slow;         // a receive window ended with too few bytes in it
	bool header_ended;     // the empty line after the header lines arrived
	bool length_given;     // a readable Content-Length header arrived (all of them agree)
	bool length_met;       // the body held at least that many bytes
	bool length_unreadable; // a Content-Length that is not digits alone, or two that differ
	bool transfer_coded;   // a Transfer-Encoding header arrived
	bool content_coded;    // a Content-Encoding header named a coding other than identity
	bool over_limit;       // more than reply_size_limit bytes came (net/pacing.h)
};

// Follows the lines of one reply, as read_line hands them out (a line
// longer than the caller's buffer comes in pieces), to fill a
// reply_ending.
struct reply_reader {
	reply_ending *ending;
	bool status_line_done;
	bool at_line_start;    // the last piece ended a line
	int64_t handed_out;    // bytes of the reply seen so far
	int64_t status_end;    // where the status line ends, once it has
	int64_t body_start;    // where the body begins, once the header ended
	int64_t content_length; // the readable Content-Length, or -1
};

// True when `reader` is as start_reply and the notes leave it: its ending
// set, the status line's and the body's starts within the bytes seen and
// in order, set only once their lines have come, and a status code of
// none or three digits. Each entry below asserts it.
bool reply_reader_invariants_hold(const reply_reader &reader);

// Starts following a reply into `ending`, which is cleared.
void start_reply(reply_reader *reader, reply_ending *ending);

// The buffer size to hand read_line for the next piece, at most
// `buffer_size`: small enough that the piece cannot take the reply past
// reply_size_limit. At the limit it leaves room for one byte, which, if
// it comes, shows that the reply is larger. The status line is held to
// the limit on its own, and the rest of the reply after it.
size_t next_piece_size(const reply_reader *reader, size_t buffer_size);

// Takes the next piece of the reply: `length` bytes at `line`. False when the
// piece takes the reply past the size limit: it is not part of the reply
// that is written, and the download ends there.
bool note_reply_piece(reply_reader *reader, const char *line, size_t length);

// Once the header lines have ended, the body is taken in blocks, not in
// lines: nothing in it is read. The most body bytes worth taking next, at
// most `most`: those that still fit under the size limit and one more,
// which, if it comes, shows that the reply is larger.
size_t body_bytes_wanted(const reply_reader *reader, size_t most);

// Takes the next `length` bytes of the body, and gives how many of them
// are within the size limit. When that is fewer than `length`, the reply
// has grown past the limit and the download ends there; the first byte
// past it counts as taken, as a piece of note_reply_piece would.
size_t note_body_bytes(reply_reader *reader, size_t length);

// Completes the ending once the reply is over: `receive_failed` tells
// whether a failed receive, not a close of the peer, ended it, and
// `too_slow` whether that was a receive window that ended short.
void finish_reply(reply_reader *reader, bool receive_failed, bool too_slow);
