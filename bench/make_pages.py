#!/usr/bin/env python3
"""Writes synthetic but realistic pages for the benchmarks.

    make_pages.py train SIZE_MB FILE     a train page of the French site whose
                                         table holds as many stops as fill
                                         SIZE_MB megabytes
    make_pages.py board SIZE_MB FILE     a station board of the French site
                                         with as many train rows
    make_pages.py saved SIZE_MB FILE CACHE_DIR [--pool N]
                                         a saved page of the Italian site full
                                         of links to N train pages (300 by
                                         default), and the N cache files of
                                         those train pages in CACHE_DIR
    make_pages.py links COUNT FILE       a link file for boardscrape -l of
                                         COUNT link lines: COUNT/2 train names,
                                         each on two lines
    make_pages.py schedule COUNT FILE    schedule text of COUNT trains of 30 stops
                                         each on one line of 40 stations, in
                                         both directions, for skedlchart
    make_pages.py growth-short-first COUNT FILE
    make_pages.py growth-long-first COUNT FILE
                                         schedule text of a long train through
                                         COUNT stations and COUNT short trains
                                         that each call at one more station
                                         between two of its neighbours (so
                                         that it never joins the line), the
                                         short trains before the long one or
                                         after it
    make_pages.py links-saved COUNT FILE CACHE_DIR
                                         a saved page of the Italian site that
                                         links COUNT distinct train pages (each
                                         twice), and their cache files

The pages have the markup of the bundled examples (examples/): one cell per
line on the French pages, one row per line on the Italian ones. Names, times
and platforms vary from row to row, names carry character references now and
then. A megabyte is 1,000,000 bytes; a page comes within one row of its size.
The output depends only on the arguments.
"""

import argparse
import os
import random
import sys

MB = 1000 * 1000

SYLLABLES = ["mont", "val", "bourg", "ch&#226;", "teau", "ville", "fleu", "ri", "dor",
             "la", "roche", "saint", "mar", "tin", "pr&#233;", "vert", "sur", "loire",
             "bel", "air", "cam", "pagne", "gre", "noble", "fon", "taine"]
ITALIAN = ["VALLE", "BRUNA", "MONTE", "FOSCO", "SAN", "PIETRO", "PIANA", "D'ORO", "PORTO",
           "ALTO", "MARITTIMA", "BORGO", "NUOVO", "CASTEL", "LAGO", "SANTA", "MARIA", "PONTE"]
TRAIN_KINDS = ["IC", "TER", "RE", "TGV", "EC"]


def french_name(rng):
    words = []
    for _ in range(rng.randint(1, 3)):
        word = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(1, 3)))
        words.append(word[0].upper() + word[1:])
    return "-".join(words)


def italian_name(rng):
    return " ".join(rng.choice(ITALIAN) for _ in range(rng.randint(1, 3)))


def clock(minutes):
    minutes %= 24 * 60
    return "%02d:%02d" % (minutes // 60, minutes % 60)


def write_rows(out, size, head, row, tail):
    """Writes head, then rows from row(index) until size bytes are near,
    then tail(index); returns the number of rows."""
    out.write(head)
    written = len(head) + len(tail(0))
    index = 0
    chunk = []
    while True:
        text = row(index)
        if written + len(text) > size and index >= 2:
            break
        chunk.append(text)
        written += len(text)
        index += 1
        if len(chunk) >= 10000:
            out.write("".join(chunk))
            chunk = []
    out.write("".join(chunk))
    out.write(tail(index))
    return index


FRENCH_HEAD = """<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml" lang="fr">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1" />
<title>Horaires exemple - %s</title>
</head>
<body>
<div id="hafasContent">
"""


def train_page(out, size):
    rng = random.Random(4711)
    head = FRENCH_HEAD % "IC 4711" + """<h1>IC 4711 : Amont &#8594; Dorville</h1>
<p class="note">Circule tous les jours.</p>
<table class="trainRoute" cellspacing="0" summary="Arr&#234;ts du train IC 4711">
<tr>
<th class="station">Arr&#234;t</th>
<th class="arrival">Arriv&#233;e</th>
<th class="departure">D&#233;part</th>
<th class="platform">Voie</th>
</tr>
"""
    state = {"time": 5 * 60}

    def stop(name, arrival, departure):
        return ("<tr>\n<td class=\"station\">\n"
                "<a href=\"http://horaires.example/fr/board?station=%s&amp;boardType=dep\">%s</a>\n"
                "</td>\n<td class=\"arrival\">\n%s\n</td>\n<td class=\"departure\">\n%s\n</td>\n"
                "<td class=\"platform\">\n%d\n</td>\n</tr>\n"
                % (name, name, arrival, departure, rng.randint(1, 12)))

    def row(index):
        name = french_name(rng)
        if index == 0:
            return stop(name, "&nbsp;", clock(state["time"]))
        state["time"] += rng.randint(3, 25)
        arrival = clock(state["time"])
        state["time"] += rng.randint(1, 3)
        return stop(name, arrival, clock(state["time"]))

    def tail(index):
        return (stop("Dorville", clock(state["time"] + 20), "&nbsp;") +
                "</table>\n<p class=\"legend\">Horaires donn&#233;s &#224; titre indicatif.</p>\n"
                "</div>\n</body>\n</html>\n")

    return write_rows(out, size, head, row, tail)


def board_page(out, size):
    """Every train is listed twice, as trains that run on several days
    are: the first half of the rows names new trains, the second half
    names them again."""
    rng = random.Random(802)
    head = FRENCH_HEAD % "D&#233;parts Amont" + """<h1>D&#233;parts en gare de Amont</h1>
<p class="intro">
Ce plan montre les d&#233;parts de la gare de Amont le 12.03.2024 &#224; partir de 06:00.
</p>
<table class="result stboard dep" cellspacing="0">
<tr>
<th class="time">Heure</th>
<th class="train">Train</th>
<th class="route">Direction</th>
<th class="platform">Voie</th>
</tr>
"""
    sample = ("<tr>\n<td class=\"time\">00:00</td>\n<td class=\"train\">\n"
              "<a href=\"http://horaires.example/fr/train/IC100000\">IC 100000</a>\n</td>\n"
              "<td class=\"route\">Mont-Valbourg</td>\n<td class=\"platform\">1</td>\n</tr>\n")
    half = max(1, size // len(sample) // 2)

    def row(index):
        number = 100000 + index % half
        kind = TRAIN_KINDS[number % len(TRAIN_KINDS)]
        return ("<tr>\n<td class=\"time\">%s</td>\n<td class=\"train\">\n"
                "<a href=\"http://horaires.example/fr/train/%s%d\">%s %d</a>\n</td>\n"
                "<td class=\"route\">%s</td>\n<td class=\"platform\">%d</td>\n</tr>\n"
                % (clock(index), kind, number, kind, number, french_name(rng), rng.randint(1, 12)))

    def tail(index):
        return ("</table>\n<p class=\"legend\">\n"
                "Avant le signe &#187; tous les arr&#234;ts sont indiqu&#233;s.\n</p>\n"
                "<table class=\"legend\" cellspacing=\"0\">\n<tr>\n"
                "<td>&#187; Arr&#234;ts suivants</td>\n</tr>\n</table>\n</div>\n</body>\n</html>\n")

    return write_rows(out, size, head, row, tail)


ITALIAN_CELL = "<td style='background-color:#E6E6E6;'>"


def italian_train_page(rng, number):
    """A cached train page as the download leaves it: the reply's header
    lines, an empty line, the page."""
    stops = rng.randint(4, 20)
    minutes = rng.randint(5 * 60, 22 * 60)
    rows = []
    for index in range(stops):
        arrival = "----" if index == 0 else clock(minutes).replace(":", ".")
        minutes += rng.randint(1, 3)
        departure = "----" if index == stops - 1 else clock(minutes).replace(":", ".")
        minutes += rng.randint(5, 30)
        rows.append("<tr>%s%s</td>%s%s</td>%s%s</td></tr>\r\n"
                    % (ITALIAN_CELL, italian_name(rng), ITALIAN_CELL, arrival, ITALIAN_CELL, departure))
    return ("Content-Type: text/html\r\n\r\n<!DOCTYPE html>\r\n<html>\r\n<head>\r\n"
            "<title>Treno Regionale %d</title>\r\n</head>\r\n<body>\r\n<h1>Regionale %d</h1>\r\n"
            "<p><a href='/orario/annunci/%d.wav'>Annuncio sonoro</a></p>\r\n"
            "<table class='fermate'>\r\n<tr><th>Stazione</th><th>Arrivo</th><th>Partenza</th></tr>\r\n"
            "%s</table>\r\n</body>\r\n</html>\r\n" % (number, number, number, "".join(rows)))


def saved_page(out, size, cache_dir, pool):
    """Rows of a departure board; each row links one of `pool` trains
    twice, as the site does (the train's name and its "dettagli")."""
    rng = random.Random(12345)
    numbers = [10000 + 37 * i for i in range(pool)]
    os.makedirs(cache_dir, exist_ok=True)
    for number in numbers:
        with open(os.path.join(cache_dir, "%d.html" % number), "w", newline="") as f:
            f.write(italian_train_page(rng, number))
    head = ("<!DOCTYPE html>\n<html>\n<head>\n"
            "<meta http-equiv='Content-Type' content='text/html; charset=iso-8859-1'>\n"
            "<title>Partenze da Vallebruna Centrale</title>\n</head>\n<body>\n"
            "<h1>VALLEBRUNA CENTRALE - Partenze</h1>\n<table class='tabellone'>\n"
            "<tr><th>Treno</th><th>Per</th><th>Orario</th><th></th></tr>\n")

    def row(index):
        number = numbers[rng.randrange(pool)]
        return ("<tr><td><a href='/orario/treno/%d.html'>REG %d</a></td><td>%s</td><td>%s</td>"
                "<td><a href='/orario/treno/%d.html'>dettagli</a></td></tr>\n"
                % (number, number, italian_name(rng), clock(index).replace(":", "."), number))

    def tail(index):
        return "</table>\n</body>\n</html>\n"

    return write_rows(out, size, head, row, tail)


def link_file(out, count):
    """Link lines for half as many names, then the same names again with
    other addresses, as a second saved list of the same trains gives."""
    names = count // 2
    out.write("".join("#'T%d http://horaires.example/fr/train/T%d\n" % (i, i) for i in range(names)))
    out.write("".join("#'T%d http://horaires.example/fr/train/T%d?again\n" % (i, i)
                      for i in range(count - names)))
    return count


def links_saved_page(out, count, cache_dir):
    """One row per train, each linking its page twice; the cache files hold
    small train pages so that the run costs little beyond the links."""
    rng = random.Random(54321)
    os.makedirs(cache_dir, exist_ok=True)
    for number in range(count):
        name = os.path.join(cache_dir, "%d.html" % number)
        if not os.path.exists(name):
            with open(name, "w", newline="") as f:
                f.write(italian_train_page(rng, number))
    out.write("<html>\n<body>\n<table class='tabellone'>\n")
    for number in range(count):
        out.write("<tr><td><a href='/orario/treno/%d.html'>REG %d</a></td>"
                  "<td><a href='/orario/treno/%d.html'>dettagli</a></td></tr>\n"
                  % (number, number, number))
    out.write("</table>\n</body>\n</html>\n")
    return count


def schedule_text(out, count):
    """Trains of 30 stops on one line of 40 stations (each train calls at
    30 of them, so that some stations are called at by some trains only),
    half of them in each direction, through the day and past midnight."""
    rng = random.Random(2718)
    stations = [french_name(rng) for _ in range(40)]
    out.write("#!skedl\n")
    for number in range(count):
        calls = sorted(rng.sample(range(40), 30))
        if number % 2:
            calls.reverse()
        t = rng.randrange(4 * 60, 25 * 60)
        out.write("Train: T%d\nEnter: %s, %s\n" % (number, clock(t), stations[calls[0]]))
        for i, s in enumerate(calls[1:], 1):
            t += rng.randint(2, 9)
            arrival = clock(t)
            t += rng.randint(0, 2)
            departure = "-" if i == len(calls) - 1 else clock(t)
            out.write("\t%s, %s, %s\n" % (arrival, departure, stations[s]))
        out.write(".\n\n")
    return count


def growth_text(out, count, short_first):
    """A long train through COUNT stations, twice, and a short train from
    each station to the next by way of X, from the far end down: X links
    to every station of the line, and the short train that keeps it off
    the line stands last among those that call there."""
    out.write("#!skedl\n")
    for _ in range(5):
        out.write("Train: seed\nEnter: 07:00, S0\n\t07:05, -, S1\n.\n\n")

    def short_trains():
        for i in range(count - 2, -1, -1):
            out.write("Train: short\nEnter: 07:00, S%d\n\t07:02, 07:03, X\n\t07:05, -, S%d\n.\n\n" % (i, i + 1))

    def long_trains():
        for _ in range(2):
            out.write("Train: long\nEnter: 07:00, S0\n")
            for i in range(1, count):
                out.write("\t, %s, S%d\n" % ("-" if i == count - 1 else "", i))
            out.write(".\n\n")

    for part in ((short_trains, long_trains) if short_first else (long_trains, short_trains)):
        part()
    return 2 * count + 5


def one_line_page(out, size):
    """A page of SIZE bytes on one line, with no line feed at all: the
    line is cut into thousands of pieces when it is loaded."""
    cell = "<td class=\"train\"><a href=\"/fr/train/IC9\">IC 9</a>&nbsp;07:05</td>"
    whole, rest = divmod(size, len(cell))
    out.write(cell * whole + "x" * rest)
    return 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("kind", choices=["train", "board", "one-line", "saved", "links", "links-saved", "schedule",
                                         "growth-short-first", "growth-long-first"])
    parser.add_argument("size_mb", type=float, help="SIZE_MB, or COUNT for the link files")
    parser.add_argument("file")
    parser.add_argument("cache_dir", nargs="?")
    parser.add_argument("--pool", type=int, default=300)
    args = parser.parse_args()
    size = int(args.size_mb * MB)
    with open(args.file + ".tmp", "w", newline="", encoding="latin-1") as out:
        if args.kind == "links":
            rows = link_file(out, int(args.size_mb))
        elif args.kind == "schedule":
            rows = schedule_text(out, int(args.size_mb))
        elif args.kind.startswith("growth-"):
            rows = growth_text(out, int(args.size_mb), args.kind == "growth-short-first")
        elif args.kind == "links-saved":
            if not args.cache_dir:
                parser.error("saved pages need CACHE_DIR")
            rows = links_saved_page(out, int(args.size_mb), args.cache_dir)
        elif args.kind == "train":
            rows = train_page(out, size)
        elif args.kind == "board":
            rows = board_page(out, size)
        elif args.kind == "one-line":
            rows = one_line_page(out, size)
        else:
            if not args.cache_dir:
                parser.error("saved pages need CACHE_DIR")
            rows = saved_page(out, size, args.cache_dir, args.pool)
    os.replace(args.file + ".tmp", args.file)
    sys.stderr.write("%s: %d rows, %d bytes\n" % (args.file, rows, os.path.getsize(args.file)))


if __name__ == "__main__":
    main()
