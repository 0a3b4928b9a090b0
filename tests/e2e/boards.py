"""Builders of small station boards, station pages and train pages in the
form that boardscrape reads, for the end-to-end tests. The texts by
which the programs know each kind of page come from facts."""

from harness import facts


def board_page(trains, end_marker="All stops shown up to this sign"):
    """A station board listing `trains`, a list of (link text, address)."""
    rows = "".join(
        "<tr>\n<td class=\"time\">07:05</td><a href=\"%s\">%s</a>\n<td>Cluses</td>\n</tr>\n" % (address, text)
        for text, address in trains)
    return ("<html><body>\n<p>" + facts.board_opening_sentence + " les d&eacute;parts.</p>\n"
            "<table class=\"board\">\n<tr><th>Heure</th><th>Train</th></tr>\n"
            + rows + "</table>\n" + end_marker + "\n<tr>\n</body></html>\n")


def station_page(board_address):
    return ("<html><body>\n<div id=\"hafasContent\">\n"
            "<a class=\"passive\" href=\"%s\">Tableau des d&eacute;parts</a>\n"
            "</div></body></html>\n" % board_address)


def train_page(stops):
    """A train page with `stops`, a list of (station, arrival, departure);
    None stands for a cell without time."""
    def cell(kind, time):
        return "<td class=\"%s\">\n%s\n</td>\n" % (kind, time if time else "&nbsp;")
    rows = "".join(
        "<tr>\n<td><a href=\"/st/%d\">%s</a></td>\n%s%s</tr>\n"
        % (i, station, cell("arr", arrival), cell("dep", departure))
        for i, (station, arrival, departure) in enumerate(stops))
    return ("<html><body>\n<table class=\"route\">\n"
            "<tr><th>" + facts.train_page_stop_header + "<th>Arriv&eacute;e</th><th>D&eacute;part</th></tr>\n"
            + rows + "</table>\n</body></html>\n")


def record(name, stops):
    """The train record that boardscrape prints for train_page(stops)."""
    lines = ["Train: %s" % name, "Enter: %s, %s" % (stops[0][2], stops[0][0])]
    for station, arrival, departure in stops[1:-1]:
        lines.append("\t%s, %s, %s" % (arrival, departure, station))
    lines.append("\t%s, -, %s" % (stops[-1][1], stops[-1][0]))
    return "\n".join(lines) + "\n.\n\n"
