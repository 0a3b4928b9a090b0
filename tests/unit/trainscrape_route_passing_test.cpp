// A train page whose link holds a control byte (0 to 31, or 127) is
// passed over whole: nothing is read or downloaded, no record is printed.
// Other bytes, blanks and bytes above 127 among them, are read as ever.
#include "trainscrape/route_page.h"
#include "trainscrape_support.h"

#include <string>

namespace {

class RoutePassing : public in_temp_directory {
};

TEST_F(RoutePassing, PassesOverALinkWithAControlByte)
{
	write_file("x.html", "");
	const std::string passed = "Passing over train page 'x.html': its address holds a control byte\n";
	struct link_case {
		std::string byte;
		bool passed_over;
	} cases[] = {
		{"\x01", true}, {"\x1f", true}, {"\x7f", true}, {"\t", true},
		{" ", false},   {"\x80", false}, {"\xff", false}, {"~", false},
	};
	for (const link_case &c : cases) {
		SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.byte[0])));
		std::string path = "/orario/treno/a" + c.byte + "b/x.html";
		captured_output printed = output_of([&] { parse_route_page("x.html", path.c_str()); });
		EXPECT_EQ(printed.out, c.passed_over ? "" : "Train: x\n.\n\n");
		EXPECT_EQ(printed.err, c.passed_over ? passed : "");
	}
}

} // namespace
