#include "net/reply_ending.h"

#include "common/text/ascii.h"
#include "net/pacing.h"

#include <cassert>
#include <cstring>
#include <string_view>

namespace {

// A Content-Length beyond this is kept as this: no reply is that long,
// and the sum never overflows.
constexpr int64_t longest_length = int64_t{1} << 50;

bool is_line_end(std::string_view rest)
{
	return rest.empty() || rest == "\n" || rest == "\r\n";
}

std::string_view skip_spaces_and_tabs(std::string_view text)
{
	while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
		text.remove_prefix(1);
	return text;
}

// Whether `text` begins with `name`, case ignored for A to Z.
bool begins_with_name(std::string_view text, std::string_view name)
{
	return equal_ignoring_case(text.substr(0, name.size()), name);
}

// "HTTP/" and a version, one blank, three digits (100 to 999), then a
// blank and the words of the status, or the line end.
void read_status_line(reply_ending *ending, std::string_view line)
{
	if (line.substr(0, 5) != "HTTP/")
		return;
	size_t blank = line.find(' ');
	if (blank == std::string_view::npos)
		return;
	std::string_view rest = line.substr(blank + 1);
	// 0 stands for no status, so "000" (no status of HTTP's) is none too.
	if (rest.size() < 3 || rest[0] < '1' || rest[0] > '9' || !is_digit(rest[1]) || !is_digit(rest[2]))
		return;
	std::string_view after = rest.substr(3);
	if (!is_line_end(after) && after.front() != ' ')
		return;
	ending->status_code = (rest[0] - '0') * 100 + (rest[1] - '0') * 10 + (rest[2] - '0');
	if (!after.empty() && after.front() == ' ')
		after.remove_prefix(1);
	size_t length = 0;
	for (char c : after) {
		if (c == '\r' || c == '\n' || length == sizeof ending->status_text - 1)
			break;
		ending->status_text[length++] = is_control(c) ? '?' : c;
	}
	ending->status_text[length] = '\0';
}

// The rest of a header line named `name` (case ignored) after its colon
// and the blanks around it, or nothing when the line has another name.
bool header_value(std::string_view line, std::string_view name, std::string_view *value)
{
	if (!begins_with_name(line, name))
		return false;
	std::string_view rest = skip_spaces_and_tabs(line.substr(name.size()));
	if (rest.empty() || rest.front() != ':')
		return false;
	*value = skip_spaces_and_tabs(rest.substr(1));
	return true;
}

// A Content-Length value: digits alone, then blanks and the line end.
// -1 for any other value, also for one whose line does not end in this
// piece.
int64_t read_length_value(std::string_view value)
{
	if (value.empty() || !is_digit(value.front()))
		return -1;
	int64_t length = 0;
	for (; !value.empty() && is_digit(value.front()); value.remove_prefix(1)) {
		if (length < longest_length)
			length = length * 10 + (value.front() - '0');
	}
	if (length > longest_length)
		length = longest_length;
	return is_line_end(skip_spaces_and_tabs(value)) ? length : -1;
}

// Whether a Content-Encoding value names a coding: any item of its list
// other than "identity" (case ignored). A value that does not end in this
// piece is taken for one, since what follows is unknown.
bool names_content_coding(std::string_view value)
{
	size_t end = value.find_first_of("\r\n");
	if (end == std::string_view::npos)
		return true;
	value = value.substr(0, end);
	while (!value.empty()) {
		size_t comma = value.find(',');
		std::string_view item = skip_spaces_and_tabs(value.substr(0, comma));
		while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
			item.remove_suffix(1);
		if (!item.empty() && !equal_ignoring_case(item, "identity"))
			return true;
		value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
	}
	return false;
}

// One header line that begins in `piece`.
void read_header_line(reply_reader *reader, std::string_view piece)
{
	reply_ending *ending = reader->ending;
	std::string_view value;
	if (header_value(piece, "transfer-encoding", &value)) {
		ending->transfer_coded = true;
	} else if (header_value(piece, "content-encoding", &value)) {
		if (names_content_coding(value))
			ending->content_coded = true;
	} else if (header_value(piece, "content-length", &value)) {
		int64_t length = read_length_value(value);
		if (length < 0 || (reader->content_length >= 0 && length != reader->content_length))
			ending->length_unreadable = true;
		else
			reader->content_length = length;
	}
}

// Bytes counted against the size limit: those of the status line while
// it lasts, then those after it.
int64_t counted_bytes(const reply_reader *reader)
{
	return reader->handed_out - reader->status_end;
}

} // namespace

bool reply_reader_invariants_hold(const reply_reader &reader)
{
	const reply_ending *ending = reader.ending;
	if (ending == nullptr || reader.handed_out < 0 || reader.content_length < -1)
		return false;
	bool status_ok = ending->status_code == 0 || (ending->status_code >= 100 && ending->status_code <= 999);
	bool status_end_ok = reader.status_line_done ? reader.status_end >= 0 && reader.status_end <= reader.handed_out
						     : reader.status_end == 0;
	bool body_start_ok = ending->header_ended
				     ? reader.status_line_done && reader.status_end <= reader.body_start &&
					       reader.body_start <= reader.handed_out
				     : reader.body_start == 0;
	return status_ok && status_end_ok && body_start_ok;
}

void start_reply(reply_reader *reader, reply_ending *ending)
{
	memset(ending, 0, sizeof *ending);
	*reader = reply_reader{};
	reader->ending = ending;
	reader->at_line_start = true;
	reader->content_length = -1;
	assert(reply_reader_invariants_hold(*reader));
}

size_t next_piece_size(const reply_reader *reader, size_t buffer_size)
{
	assert(reader != nullptr && reply_reader_invariants_hold(*reader) && buffer_size >= 2);
	int64_t room = reply_size_limit - counted_bytes(reader);
	if (room < 1)
		return 2;
	if (static_cast<uint64_t>(room) >= buffer_size - 1)
		return buffer_size;
	return static_cast<size_t>(room) + 1;
}

bool note_reply_piece(reply_reader *reader, const char *line, size_t length)
{
	assert(reader != nullptr && reply_reader_invariants_hold(*reader) && (line != nullptr || length == 0));
	std::string_view piece(line, length);
	bool line_start = reader->at_line_start;
	reader->at_line_start = !piece.empty() && piece.back() == '\n';
	reader->handed_out += static_cast<int64_t>(length);
	if (counted_bytes(reader) > reply_size_limit) {
		reader->ending->over_limit = true;
		return false;
	}
	if (!reader->status_line_done) {
		if (line_start)
			read_status_line(reader->ending, piece);
		reader->status_line_done = reader->at_line_start;
		if (reader->status_line_done)
			reader->status_end = reader->handed_out;
		return true;
	}
	if (!line_start || reader->ending->header_ended)
		return true;
	if (piece == "\n" || piece == "\r\n") {
		reader->ending->header_ended = true;
		reader->body_start = reader->handed_out;
		return true;
	}
	read_header_line(reader, piece);
	return true;
}

size_t body_bytes_wanted(const reply_reader *reader, size_t most)
{
	assert(reader != nullptr && reply_reader_invariants_hold(*reader));
	int64_t room = reply_size_limit - counted_bytes(reader);
	if (room < 0)
		room = 0;
	if (static_cast<uint64_t>(room) >= most)
		return most;
	return static_cast<size_t>(room) + 1;
}

size_t note_body_bytes(reply_reader *reader, size_t length)
{
	assert(reader != nullptr && reply_reader_invariants_hold(*reader));
	int64_t room = reply_size_limit - counted_bytes(reader);
	if (room < 0)
		room = 0;
	if (static_cast<uint64_t>(room) >= length) {
		reader->handed_out += static_cast<int64_t>(length);
		return length;
	}
	reader->handed_out += room + 1;
	reader->ending->over_limit = true;
	return static_cast<size_t>(room);
}

void finish_reply(reply_reader *reader, bool receive_failed, bool too_slow)
{
	assert(reader != nullptr && reply_reader_invariants_hold(*reader));
	reply_ending *ending = reader->ending;
	ending->peer_closed = !receive_failed;
	ending->too_slow = too_slow;
	ending->length_given = reader->content_length >= 0 && !ending->length_unreadable;
	ending->length_met = ending->length_given && ending->header_ended &&
			     reader->handed_out - reader->body_start >= reader->content_length;
}
