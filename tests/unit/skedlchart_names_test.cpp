#include "common/schedule/station_index.h"
#include "common/text/name_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct name_case {
	std::string raw;
	std::string shown; // UTF-8, before escaping
};

const name_case name_cases[] = {
	{"Amont", "Amont"},
	{"Ch&#226;teau", "Ch\xC3\xA2teau"},
	{"Ch&#xE2;teau &#XE2;", "Ch\xC3\xA2teau \xC3\xA2"},
	{"Arr&ecirc;t &Eacute;tang &amp; Co", "Arr\xC3\xAAt \xC3\x89tang & Co"},
	{"Gare&nbsp;Nord", "Gare\xC2\xA0Nord"},
	{"&#150; &#128;", "\xE2\x80\x93 \xE2\x82\xAC"},         // windows-1252's meaning, as browsers read them
	{"Ch\xE2teau \x96 \x80", "Ch\xC3\xA2teau \xE2\x80\x93 \xE2\x82\xAC"}, // windows-1252 bytes
	{"Ch\xC3\xA2teau \xE2\x82\xAC \xF0\x9F\x9A\x86", "Ch\xC3\xA2teau \xE2\x82\xAC \xF0\x9F\x9A\x86"}, // UTF-8 kept
	{"\xC3", "\xC3\x83"},                          // a cut sequence: windows-1252
	{"\xC0\xAF \xED\xA0\x80", "\xC3\x80\xC2\xAF \xC3\xAD\xC2\xA0\xE2\x82\xAC"}, // overlong, surrogate
	{"\x81", "\xEF\xBF\xBD"},                      // a byte that windows-1252 lacks
	{std::string("a\0b\x01\tc\x7F\r", 9), "abc"},  // control bytes dropped
	{"&#0;&#1;&#x7f;&#xD800;&#xFFFE;&#x110000;x", "x"}, // references XML does not allow
	{"&#99999999999;&#;&#x;&#12a;&bogus;&amp", "&#99999999999;&#;&#x;&#12a;&bogus;&amp"},
	{"AT&T &", "AT&T &"},
	{"&lt;b&gt;", "<b>"},
};

TEST(SkedlchartNames, DecodesReferencesAndBytesToUtf8)
{
	for (const name_case &c : name_cases)
		EXPECT_EQ(decode_name(c.raw), c.shown) << c.raw;
}

TEST(SkedlchartNames, EscapesXmlSpecials)
{
	std::string out = "kept ";
	append_escaped(out, decode_name("&lt;/text&gt;&amp;\"'<x>&#38;"));
	EXPECT_EQ(out, "kept &lt;/text&gt;&amp;&quot;&apos;&lt;x&gt;&amp;");
}

// Two spellings of one name are one station, also with others read
// between them.
TEST(SkedlchartNames, SpellingsOfOneNameAreOneStation)
{
	station_index stations;
	EXPECT_EQ(station_index_of(stations, "Ch&#226;teau"), 0);
	EXPECT_EQ(station_index_of(stations, "Amont"), 1);
	EXPECT_EQ(station_index_of(stations, "Ch&#xE2;teau"), 0);
	EXPECT_EQ(station_index_of(stations, "Ch&#xE2;teau"), 0);
	EXPECT_EQ(stations.names, (std::vector<std::string>{"Ch\xC3\xA2teau", "Amont"}));
}

} // namespace
