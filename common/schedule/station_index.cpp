/*
 * Gives each station one number, trying the raw spelling first so that a spelling is decoded only
 * once.
 */
#include "common/schedule/station_index.h"

#include "common/text/name_text.h"

int station_index_of(station_index &stations, std::string_view raw)
{
	auto found = stations.raw_index.find(raw);
	if (found != stations.raw_index.end())
		return found->second;
	std::string name = decode_name(raw);
	auto [known, added] = stations.decoded_index.try_emplace(name, static_cast<int>(stations.names.size()));
	if (added)
		stations.names.push_back(name);
	stations.raw_names.emplace_back(raw);
	// The key must view the copy in raw_names, since the bytes of `raw` may go before the index
	// does.
	stations.raw_index.emplace(stations.raw_names.back(), known->second);
	return known->second;
}
