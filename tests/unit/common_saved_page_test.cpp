// The decoding of saved pages: quoted-printable, base64, characters to
// numeric references, the parts of MHTML, and the forms told apart.
#include "common/pages/base64.h"
#include "common/pages/dom_spelling.h"
#include "common/pages/mhtml.h"
#include "common/pages/quoted_printable.h"
#include "common/pages/saved_page.h"
#include "common/text/numeric_references.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One row of the tables below: the input, and the exact text expected for it. Both are std::string
// so that a row can hold NUL bytes.
struct decoding_case {
	std::string in;
	std::string out;
};

// What a decoder gives for `in`, decoded into a buffer of exactly the
// input's size, which a decoder must never need to exceed; a sanitizer
// build sees a write beyond it.
template <typename decoder>
std::string decoded(const std::string &in, decoder decode)
{
	std::vector<char> buffer(in.size());
	// The sink starts at length 0 and the decoder moves the length on as it writes, so afterwards
	// it tells how much of the buffer is output.
	byte_sink sink{buffer.data(), 0};
	decode(in, sink);
	EXPECT_LE(sink.length, in.size()) << in;
	return std::string(buffer.data(), sink.length);
}

// The page as respell_saved_page gives it, or "(as sent)".
std::string respelled(const std::string &page, char quote = double_quoted)
{
	respelled_page saved = respell_saved_page(page.data(), page.size(), quote);
	// A null text means that the page needs no respelling. It differs from an empty result: a
	// saved file that holds no usable page gives a non-null text of length 0, which comes back as
	// "".
	if (saved.text == nullptr)
		return "(as sent)";
	std::string text(saved.text, saved.length);
	// The byte after the text must be a NUL that the length does not count. It has to be read
	// before the text is freed.
	EXPECT_EQ(saved.text[saved.length], '\0');
	// The respelled text belongs to the caller and is released with free, which is why it was
	// copied into a string first.
	free(saved.text);
	return text;
}

} // namespace

// A soft break is '=' at a line end, with blanks allowed between, and it vanishes together with
// the line end. A hard CR LF becomes a single LF. An '=' without two hex digits after it stays as
// it stands, as in "=G1" or a final "=4", while a lone '=' at the very end counts as a soft break
// and is dropped. The NUL row gives its length, 10, because the literal would otherwise end at the
// NUL.
TEST(QuotedPrintable, DecodesBytesSoftBreaksAndLineEnds)
{
	const decoding_case cases[] = {
		{"Arr=EAt</th>", "Arr\xEAt</th>"},
		{"href=3D\"x\"", "href=\"x\""},
		{"lower =ea", "lower \xEA"},
		{"cut at 76 =\r\nbytes", "cut at 76 bytes"},
		{"soft break with LF alone=\nand blanks = \t\r\nhere", "soft break with LF aloneand blanks here"},
		{"hard\r\nbreak\nline", "hard\nbreak\nline"},
		{"bad =G1 and =4", "bad =G1 and =4"},
		{"= at the end =", "= at the end "},
		{"=", ""},
		{"=0", "=0"},
		{"NUL =00 byte", std::string("NUL \0 byte", 10)},
	};
	for (const decoding_case &c : cases)
		EXPECT_EQ(decoded(c.in, decode_quoted_printable), c.out) << c.in;
}

// Four characters carry 24 bits, or three bytes, and line ends between them are skipped. An input
// that stops early gives the whole bytes it holds: "QUJ" has 18 bits, so "AB" comes out and two
// bits are dropped, while "Q" has 6 bits and gives nothing. Decoding stops at the first '=', so
// "ignored" is not read.
TEST(Base64, DecodesGroupsAcrossLineEndsUpToThePadding)
{
	const decoding_case cases[] = {
		{"PGh0bWw+", "<html>"},
		{"PGh0\r\nbWw+\r\n", "<html>"},
		{"QXJy6nQ=", "Arr\xEAt"},
		{"QQ==", "A"},
		{"QUI=ignored", "AB"},
		{"QUJD", "ABC"},
		{"QUJ", "AB"},
		{"Q", ""},
		{"*?!", ""},
	};
	for (const decoding_case &c : cases)
		EXPECT_EQ(decoded(c.in, decode_base64), c.out) << c.in;
}

TEST(NumericReferences, ValidUtf8IsOneCharacterAndAnyOtherByteWindows1252)
{
	struct character_case {
		std::string text;
		unsigned long code;
		size_t length;
	};
	const character_case cases[] = {
		{"\xC3\xAA", 234, 2},
		{"\xE2\x86\x92", 8594, 3},
		{"\xF0\x9F\x9A\x86", 128646, 4},
		{"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
		{"\xEA", 234, 1},           // windows-1252 alone
		{"\x80", 8364, 1},          // the euro sign
		{"\x8C", 338, 1},           // a capital OE
		{"\x9F", 376, 1},           // a capital Y with diaeresis, the table's last
		{"\x81", 0x81, 1},          // undefined in windows-1252
		{"\xC3", 0xC3, 1},          // a sequence cut by the text's end
		{"\xC3\x41", 0xC3, 1},      // no continuation byte
		{"\xE2\x86", 0xE2, 1},      // cut after two bytes
		{"\xE2\x86\x41", 0xE2, 1},  // third byte no continuation
		{"\xC0\xAF", 0xC0, 1},      // overlong
		{"\xC1\xBF", 0xC1, 1},      // overlong
		{"\xE0\x80\xAF", 0xE0, 1},  // overlong
		{"\xF0\x80\x80\xAF", 0xF0, 1},
		{"\xED\xA0\x80", 0xED, 1},  // a surrogate
		{"\xF4\x90\x80\x80", 0xF4, 1}, // beyond U+10FFFF
		{"\xF5\x80\x80\x80", 0xF5, 1},
		{"\xBF", 0xBF, 1},          // a continuation byte alone
	};
	for (const character_case &c : cases) {
		unsigned long code = 0;
		EXPECT_EQ(read_character(c.text, 0, &code), c.length) << c.text;
		EXPECT_EQ(code, c.code) << c.text;
	}
	std::string reference(16, '\0');
	byte_sink sink{&reference[0], 0};
	put_numeric_reference(sink, 1114111);
	EXPECT_EQ(reference.substr(0, sink.length), "&#1114111;");
}

TEST(SavedForm, IsToldFromThePageItself)
{
	const decoding_case cases[] = {
		// Pages as sent are read as they stand, raw bytes included.
		{"<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<p>Ch\xE2teau</p>", "(as sent)"},
		{"Content-Type: text/html\r\n\r\n<html>\n<head>\n\xE9", "(as sent)"},
		// A cache file: the reply's header lines before the page.
		{"Content-Type: text/html\r\n\r\n<html><head>\xE9", "(as sent)"},
		{"<html><body>no head</body></html>\xE9", "(as sent)"},
		{"", "(as sent)"},
		{"<html", "(as sent)"},
		{"<html>", "(as sent)"},
		{"From: x\nSubject: y\n\n<html><head>", "(as sent)"},
		{"<p>x</p><html><head>\xE9", "(as sent)"},
		// A DOM: <head> right after <html>, or a "saved from" comment.
		{"<!DOCTYPE html><html lang=\"fr\"><head></head>Arr\xC3\xAAt</th>", "<!DOCTYPE html><html lang=\"fr\"><head></head>Arr&#234;t</th>"},
		{"<!DOCTYPE html>\n<!-- c -->\n<html><head>\xEA", "<!DOCTYPE html>\n<!-- c -->\n<html><head>&#234;"},
		{"\xEF\xBB\xBF<html><head>", "<html><head>"},
		{"<!-- saved from url=(0013)about:internet -->\n<html>\n<head>\xEA",
		 "<!-- saved from url=(0013)about:internet -->\n<html>\n<head>&#234;"},
		{"\xEF\xBB\xBF\r\n<!-- saved from url=(0013)about:internet -->\n<html>\n<head>\xEA",
		 "\r\n<!-- saved from url=(0013)about:internet -->\n<html>\n<head>&#234;"},
		// MHTML: MIME headers first, a multipart Content-Type.
		{"MIME-Version: 1.0\nContent-Type: multipart/related;\n\tboundary=\"b\"\n\n--b\n"
		 "Content-Type: text/html\nContent-Transfer-Encoding: quoted-printable\n\nArr=EAt=\n</th>\n--b--\n",
		 "Arr&#234;t</th>"},
		{"Content-Type: Multipart/Related; boundary=b\r\n\r\n--b\r\nContent-Type: text/html\r\n\r\n<p>\xEA</p>\r\n--b\r\n",
		 "<p>&#234;</p>"},
	};
	for (const decoding_case &c : cases)
		EXPECT_EQ(respelled(c.in), c.out) << c.in;
}

// A page that begins as a DOM does is still read as sent when it shows
// what no serializer writes, wherever in the page.
TEST(SavedForm, MarksOfAPageAsSentKeepItAsSent)
{
	const std::string start = "<html><head><title>Ch\xE2teau</title></head>\n<body>\n";
	const std::string marks_of_sent[] = {
		"<th>Arr&#234;t</th>",
		"<th>Arr&#xea;t</th>",
		"<th>Arr&#00000000234;t</th>",
		"<p>L&#39;Aquila</p>",
		"<td>07:05&#160;h</td>",
		"<td>&#255;</td>",
		"<a title=\"&#233;\">x</a>",
		"<a href='/orario/treno/1.html'>x</a>",
		"<a href=x>y</a>",
		"<a href = \"x\">y</a>",
		"<meta charset=\"iso-8859-1\" />",
		"<br/>",
		"<TD>x</TD>",
		"<p>x</P>",
		"<td selected>x</td>" + std::string(5000, ' ') + "<a href='x'>",
	};
	for (const std::string &mark : marks_of_sent)
		EXPECT_EQ(respelled(start + mark), "(as sent)") << mark;

	const decoding_case saved[] = {
		// Beyond the characters that every charset of a save holds.
		{"<p>&#8594; &#150; &#000000008594; &#123456789012;</p>", "<p>&#8594; &#150; &#000000008594; &#123456789012;</p>"},
		{"<a title=\"L'Aquila &quot;x&quot; &#8594;\">x</a>", "<a title=\"L'Aquila &quot;x&quot; &#8594;\">x</a>"},
		// Comments, scripts and styles are written as they were.
		{"<!-- <a href='x'/> &#233; -->", "<!-- <a href='x'/> &#233; -->"},
		{"<script>a='&#233;'<b/></script><style>p{x:'<B/>'}</style>",
		 "<script>a='&#233;'<b/></script><style>p{x:'<B/>'}</style>"},
		{"<script>x<b/>", "<script>x<b/>"},
		{"<!-- never ended &#233;", "<!-- never ended &#233;"},
	};
	for (const decoding_case &c : saved)
		EXPECT_EQ(respelled(start + c.in), "<html><head><title>Ch&#226;teau</title></head>\n<body>\n" + c.out) << c.in;
}

TEST(SavedForm, MhtmlGivesItsFirstHtmlPartAndWhatATruncatedFileHolds)
{
	const std::string head = "From: <Saved by Blink>\r\nMIME-Version: 1.0\r\nContent-Type: multipart/related;\r\n"
				 "\ttype=\"text/html\";\r\n\tboundary=\"----B--1\"\r\n\r\n";
	const std::string qp_html = "------B--1\r\nContent-Type: text/html\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n";
	const decoding_case cases[] = {
		{head + "------B--1\r\nContent-Type: text/css\r\n\r\nbody{}\r\n" + qp_html + "<a href=3D\"x\">=E2</a>\r\n------B--1--\r\n",
		 "<a href=\"x\">&#226;</a>"},
		{head + "------B--1\r\nContent-Type: text/html\r\nContent-Transfer-Encoding: base64\r\n\r\nPHA+6jwvcD4=\r\n------B--1--\r\n",
		 "<p>&#234;</p>"},
		// The blank line ends the part's headers, also before a line that
		// begins with a blank.
		{head + "------B--1\r\nContent-Type: text/html\r\n\r\n\t<p>a</p>\r\n------B--1--\r\n", "\t<p>a</p>"},
		{head + qp_html + "<p>cut in the mid=", "<p>cut in the mid"},
		{head + qp_html + "<p>cut at =E", "<p>cut at =E"},
		{head + qp_html, ""},
		{head + "------B--1\r\nContent-Type: text/ht", ""},
		{head.substr(0, 75), ""},
		{head + "------B--1\r\nContent-Type: image/png\r\n\r\nPNG\r\n------B--1--\r\n", ""},
		{head + "------B--1--\r\n" + qp_html + "<p>after the end</p>\r\n", ""},
		// A boundary without quotes ends at the ";" of the next parameter.
		{"Content-Type: multipart/related; boundary=----X; type=\"text/html\"\r\n\r\n"
		 "------X\r\nContent-Type: text/html\r\n\r\n<p>a</p>\r\n------X--\r\n",
		 "<p>a</p>"},
		// No boundary parameter: the first line beginning "--" gives it.
		{"Content-Type: multipart/related\r\n\r\n--xyz \r\nContent-Type: text/html\r\n\r\n<p>a</p>\r\n--xyz--\r\n",
		 "<p>a</p>"},
		{"Content-Type: multipart/related\r\n\r\nno part at all\r\n", ""},
	};
	for (const decoding_case &c : cases)
		EXPECT_EQ(respelled(c.in), c.out) << c.in;
}

// Attribute values take the quote asked for unless they contain it: "L'Aquila" keeps its double
// quotes. "&amp;" becomes "&" inside a value but stays in running text. The tbody tags go, while
// the line feeds around them remain. A '>' inside a quoted value does not end the tag, and an
// unended value runs to the end of the page.
TEST(SavedForm, DomIsWrittenInTheSitesSpelling)
{
	// With <head> right after <html> each body is recognised as a DOM; without this start the
	// bodies would come back as sent. The start holds nothing to respell, so it also begins each
	// expected page.
	const std::string dom = "<html><head></head><body>\n";
	struct spelling_case {
		std::string body;
		char quote;
		std::string out;
	};
	const spelling_case cases[] = {
		{"<a href=\"/orario/treno/1.html\" title=\"L'Aquila\">x</a>", single_quoted,
		 "<a href='/orario/treno/1.html' title=\"L'Aquila\">x</a>"},
		{"<td style=\"color:#E6;\">PIANA D'ORO</td>", single_quoted, "<td style='color:#E6;'>PIANA D'ORO</td>"},
		{"<td style=\"color:#E6;\">x</td>", double_quoted, "<td style=\"color:#E6;\">x</td>"},
		{"<a href=\"b?s=A&amp;t=d\">A &amp; B&nbsp;\xC3\xA9</a>", double_quoted,
		 "<a href=\"b?s=A&t=d\">A &amp; B&nbsp;&#233;</a>"},
		{"<a title=\"\xC3\xA9>\">x</a>", single_quoted, "<a title='&#233;>'>x</a>"},
		{"<table class=\"r\">\n<tbody><tr><td>1</td></tr>\n</tbody></table>", double_quoted,
		 "<table class=\"r\">\n<tr><td>1</td></tr>\n</table>"},
		{"<table><tr>\n<td><table>x</table></td></tr></table>", double_quoted,
		 "<table><tr>\n<td><table>x</table></td></tr></table>"},
		{"<p>a < b</p><a href=\"unended", single_quoted, "<p>a < b</p><a href='unended"},
		{"<!-- \xE9 --><", double_quoted, "<!-- &#233; --><"},
	};
	for (const spelling_case &c : cases)
		EXPECT_EQ(respelled(dom + c.body, c.quote), dom + c.out) << c.body;
}
