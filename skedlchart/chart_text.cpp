// The texts of the chart: its caption and the trains' titles.
#include "skedlchart/chart_text.h"

#include <cstdio>

namespace {

// The separator goes in only when the text already holds something, so the first count has none
// before it. Exactly 1 takes `one`; 0 takes `many`, as in "0 trains shown".
void append_count(std::string &out, int count, const char *one, const char *many)
{
	char text[160];
	snprintf(text, sizeof text, "%d %s", count, count == 1 ? one : many);
	if (!out.empty())
		out += "; ";
	out += text;
}

} // namespace

std::string clock_text(int minutes)
{
	if (minutes == no_time || minutes < 0)
		return "?";
	// Times run past 1440 for a train that goes on into the next day, so the hours wrap: 1510 is
	// 25 hours and 10 minutes and gives "01:10".
	int hours = minutes / 60 % 24, rest = minutes % 60;
	char text[5] = {static_cast<char>('0' + hours / 10), static_cast<char>('0' + hours % 10), ':',
		static_cast<char>('0' + rest / 10), static_cast<char>('0' + rest % 10)};
	// The array has no terminating null, so the string needs its length.
	return std::string(text, sizeof text);
}

std::string chart_caption(int shown, const chart_counts &counts)
{
	std::string caption;
	append_count(caption, shown, "train shown", "trains shown");
	append_count(caption, counts.other_lines, "runs on other lines", "run on other lines");
	append_count(caption, counts.without_times, "record has no times", "records have no times");
	// The counts that the caption names only when there are any; the
	// stations left out go with the trains that run on beyond the line.
	struct optional_count {
		int chart_counts::*count;
		int chart_counts::*shown_when;
		const char *one, *many;
	};
	static constexpr optional_count optional[] = {
		{&chart_counts::lines_skipped, &chart_counts::lines_skipped, "line is not schedule text", "lines are not schedule text"},
		{&chart_counts::files_unread, &chart_counts::files_unread, "file could not be read", "files could not be read"},
		{&chart_counts::runs_on_beyond, &chart_counts::runs_on_beyond, "train runs on beyond the line",
			"trains run on beyond the line"},
		{&chart_counts::stations_left_out, &chart_counts::runs_on_beyond, "station left out", "stations left out"},
		{&chart_counts::outside_window, &chart_counts::outside_window, "train runs outside the window",
			"trains run outside the window"},
		{&chart_counts::cut_at_window, &chart_counts::cut_at_window, "train cut at its edges", "trains cut at its edges"},
		{&chart_counts::without_label, &chart_counts::without_label, "train without room for its name",
			"trains without room for their names"},
	};
	// The count printed and the count that decides are looked up apart: with runs_on_beyond 2 and
	// stations_left_out 0, the caption still says "0 stations left out".
	for (const optional_count &o : optional)
		if (counts.*o.shown_when > 0)
			append_count(caption, counts.*o.count, o.one, o.many);
	return caption;
}

std::string train_title(const train_harvest &h, const train_run &t)
{
	const train_stop *stops = stops_of(h, t);
	const train_stop &first = stops[0];
	// The train must have at least one stop; with just one, first and last are the same.
	const train_stop &last = stops[t.stop_count - 1];
	std::string title = t.name;
	title += ": ";
	// The first stop shows its departure and the last its arrival, each falling back on the stop's
	// other time; with neither, clock_text gives "?".
	title += clock_text(first.departure != no_time ? first.departure : first.arrival);
	title += " " + h.stations.names[first.station] + " \xE2\x80\x93 ";
	title += clock_text(last.arrival != no_time ? last.arrival : last.departure);
	title += " " + h.stations.names[last.station];
	title += ", " + std::to_string(t.stop_count) + (t.stop_count == 1 ? " stop" : " stops");
	return title;
}
