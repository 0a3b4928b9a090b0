#include "net/reply_ending.h"

#include "common/ascii.h"

#include <cstring>
#include <string_view>

namespace {

// A Content-Length beyond this is kept as this: no reply is that long,
// and the sum never overflows.
constexpr int64_t longest_length = int64_t{1} << 50;

bool is_control(char c)
{
	unsigned char byte = static_cast<unsigned char>(c);
	return byte < ' ' || byte == 127;
}

bool is_line_end(std::string_view rest)
{
	return rest.empty() || rest == "\n" || rest == "\r\n";
}

std::string_view skip_blanks(std::string_view text)
{
	while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
		text.remove_prefix(1);
	return text;
}

// Whether `text` begins with `name`, case ignored for A to Z.
bool begins_with_name(std::string_view text, std::string_view name)
{
	if (text.size() < name.size())
		return false;
	for (size_t i = 0; i < name.size(); i++) {
		if (fold_lower(text[i]) != name[i])
			return false;
	}
	return true;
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

// "Content-Length", blanks, ":", blanks, a number, blanks and the line
// end: the number, or -1 for any other line.
int64_t read_content_length(std::string_view line)
{
	constexpr std::string_view name = "content-length";
	if (!begins_with_name(line, name))
		return -1;
	std::string_view rest = skip_blanks(line.substr(name.size()));
	if (rest.empty() || rest.front() != ':')
		return -1;
	rest = skip_blanks(rest.substr(1));
	if (rest.empty() || !is_digit(rest.front()))
		return -1;
	int64_t value = 0;
	for (; !rest.empty() && is_digit(rest.front()); rest.remove_prefix(1)) {
		if (value < longest_length)
			value = value * 10 + (rest.front() - '0');
	}
	if (value > longest_length)
		value = longest_length;
	return is_line_end(skip_blanks(rest)) ? value : -1;
}

} // namespace

void start_reply(reply_reader *reader, reply_ending *ending)
{
	memset(ending, 0, sizeof *ending);
	*reader = reply_reader{};
	reader->ending = ending;
	reader->at_line_start = true;
	reader->content_length = -1;
}

void note_reply_piece(reply_reader *reader, const char *line, size_t length)
{
	std::string_view piece(line, length);
	bool line_start = reader->at_line_start;
	reader->at_line_start = !piece.empty() && piece.back() == '\n';
	reader->handed_out += static_cast<int64_t>(length);
	if (!reader->status_line_done) {
		if (line_start)
			read_status_line(reader->ending, piece);
		reader->status_line_done = reader->at_line_start;
		return;
	}
	if (!line_start || reader->ending->header_ended)
		return;
	if (piece == "\n" || piece == "\r\n") {
		reader->ending->header_ended = true;
		reader->body_start = reader->handed_out;
		return;
	}
	// Two lengths that disagree: the body must reach the larger.
	int64_t given = read_content_length(piece);
	if (given > reader->content_length)
		reader->content_length = given;
}

void finish_reply(reply_reader *reader, int64_t received_count, bool receive_failed)
{
	reply_ending *ending = reader->ending;
	ending->peer_closed = !receive_failed;
	ending->length_given = reader->content_length >= 0;
	ending->length_met = ending->length_given && ending->header_ended &&
			     received_count - reader->body_start >= reader->content_length;
}
