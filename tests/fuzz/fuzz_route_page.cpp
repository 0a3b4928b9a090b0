// parse_route_page on any bytes as the cached train page of one train:
// the input is written into the cache file, so that the page is read from
// it and nothing is downloaded. normalise_time and fold_station_name are
// also given the input as a text.
#include "fuzz_support.h"
#include "trainscrape/route_page.h"

#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr char cache_name[] = "12345.html";
constexpr char page_path[] = "/orario/treno/12345.html";

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	silence_stdout();
	// The cache file lives in a folder of this process's own.
	char folder[] = "/tmp/fuzz_route_page.XXXXXX";
	if (mkdtemp(folder) == nullptr || chdir(folder) != 0)
		abort();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	FILE *cache = fopen(cache_name, "wb");
	FUZZ_CHECK(cache != nullptr);
	FUZZ_CHECK(fwrite(data, 1, size, cache) == size);
	FUZZ_CHECK(fclose(cache) == 0);
	parse_route_page(cache_name, page_path);

	std::string text(reinterpret_cast<const char *>(data), size);
	std::string folded = text.c_str();
	fold_station_name(&folded[0]);
	FUZZ_CHECK(folded.size() == strlen(text.c_str()));
	FUZZ_CHECK(folded.empty() || folded[0] == text[0]);
	std::string time = text.c_str();
	normalise_time(&time[0]);
	FUZZ_CHECK(time.size() == strlen(text.c_str()));
	return 0;
}
