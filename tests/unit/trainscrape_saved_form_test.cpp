// Pages of the Italian site saved by a browser, in each of its forms,
// give the links and the records of the page as the server sent it.
#include "saved_forms.h"
#include "trainscrape/route_page.h"
#include "trainscrape/train_links.h"
#include "trainscrape_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string examples = EXAMPLES_DIR;

// The links of the page file at `path`, as its copy "saved.htm" in the
// test's folder gives them: found last first.
std::vector<std::string> links_of(const std::string &path)
{
	write_file("saved.htm", read_file(path));
	train_pages list;
	std::vector<std::string> links;
	captured_output output = output_of([&] { collect_train_links(&list, "saved.htm"); });
	EXPECT_EQ(output.err, "") << path;
	for (const train_page *entry = list.front; entry != nullptr; entry = entry->next)
		links.push_back(entry->page_path);
	return links;
}

// The record of the train page at `path`, read as the cache file of
// /orario/treno/T.html.
std::string route_record(const std::string &path)
{
	write_file("T.html", read_file(path));
	return stdout_of([] { parse_route_page("T.html", "/orario/treno/T.html"); });
}

class SavedSitePage : public in_temp_directory {
};

} // namespace

TEST_F(SavedSitePage, EveryFormGivesTheLinksOfThePageAsSent)
{
	const std::vector<std::string> names = {"partenze", "arrivi", "it_saved_names"};
	const std::vector<std::string> sent_pages = {examples + "/trainscrape/saved/partenze.htm",
						     examples + "/trainscrape/saved/arrivi.htm",
						     sent_page_path("it_saved_names.htm")};
	for (size_t i = 0; i < names.size(); i++) {
		std::vector<std::string> sent = links_of(sent_pages[i]);
		EXPECT_FALSE(sent.empty()) << names[i];
		for (const char *ending : saved_form_endings)
			EXPECT_EQ(links_of(saved_form_path(names[i], ending)), sent) << names[i] << ending;
	}
	EXPECT_EQ(links_of(saved_form_path("it_saved_names", ".dom.htm")),
		  (std::vector<std::string>{"/orario/treno/12345.html", "/orario/treno/45678.html"}));
}

TEST_F(SavedSitePage, EveryFormOfATrainPageGivesTheRecordOfThePageAsSent)
{
	const std::vector<std::string> names = {"12345", "45678"};
	const std::vector<std::string> sent_pages = {examples + "/trainscrape/cache/12345.html",
						     sent_page_path("45678.html")};
	for (size_t i = 0; i < names.size(); i++) {
		std::string sent = route_record(sent_pages[i]);
		EXPECT_GT(sent.size(), 30u) << names[i];
		for (const char *ending : saved_form_endings)
			EXPECT_EQ(route_record(saved_form_path(names[i], ending)), sent) << names[i] << ending;
	}
	EXPECT_EQ(route_record(saved_form_path("45678", ".mhtml")),
		  "Train: T\n"
		  "Enter: 09:15, Forl&#204;\n"
		  "\t09:40, 09:42, Sant'Anna &amp; Pelago\n"
		  "\t10:20, -, Citt&#192; Di Castello\n"
		  ".\n\n");
}

// A page as sent is read as sent whatever its first bytes: one that runs
// "<html><head>" together gives the links and the record, raw bytes and
// all, that it gives with a line end there.
TEST_F(SavedSitePage, APageAsSentGivesTheSameWhereItsHtmlAndHeadTagsMeet)
{
	const std::string raw_link = "<a href='/orario/treno/Forl\xEC.html'>Forl\xEC</a>\n";
	std::string listing = read_file(examples + "/trainscrape/saved/partenze.htm");
	listing.insert(listing.find("</body>"), raw_link);
	std::string joined = listing;
	joined.erase(joined.find("<html>\n") + 6, 1);
	write_file("listing.htm", listing);
	write_file("joined.htm", joined);
	std::vector<std::string> sent = links_of("listing.htm");
	EXPECT_EQ(links_of("joined.htm"), sent);
	ASSERT_FALSE(sent.empty());
	EXPECT_EQ(sent.front(), "/orario/treno/Forl\xEC.html");

	std::string train = read_file(sent_page_path("45678.html"));
	train.replace(train.find("FORL&#204;"), 10, "FORL\xCC");
	std::string joined_train = train;
	joined_train.erase(joined_train.find("<html>\n") + 6, 1);
	write_file("train.htm", train);
	write_file("joined_train.htm", joined_train);
	std::string record = route_record("train.htm");
	EXPECT_EQ(route_record("joined_train.htm"), record);
	EXPECT_NE(record.find("\xCC\n"), std::string::npos) << record;
}
