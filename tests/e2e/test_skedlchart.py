"""skedlchart, the chart of a harvest, end to end: the demo's harvests
charted and every point checked against their schedule text, the chart
in docs/ kept current, bad input and hostile names, and the picture as
headless Chromium draws it.

Every chart made here is checked to be well-formed XML with xmllint
(Debian package libxml2-utils), or with Python's XML parser where
xmllint is missing."""

import errno
import html
import os
import shutil
import subprocess
import tempfile
import unittest
import xml.dom.minidom
import xml.etree.ElementTree as ET

import browser_save
import harness
from harness import console, facts
import png_pixels

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
DOCS = os.path.join(ROOT, "docs")
DEMO_HARVESTS = [os.path.join(DOCS, "demo-boards.skedl"), os.path.join(harness.EXAMPLES, "trainscrape", "expected.skedl")]
BUSY_DAY = os.path.join(harness.EXAMPLES, "busy-day", "busy-day.skedl")
USAGE = "usage: skedlchart [-e FROM,TO] [-s equal] [-b HH:MM] [-w HH:MM-HH:MM] [FILE...]\n"
LABEL_EM = 11
SVG = "{http://www.w3.org/2000/svg}"
NO_SUCH_FILE = os.strerror(errno.ENOENT)

def clock(minutes):
    return "%02d:%02d" % (minutes // 60 % 24, minutes % 60)


def count(n, one, many):
    return "%d %s" % (n, one if n == 1 else many)


def kind_colours(svg):
    """The colour of each kind's lines as RGB: the palette of the facts,
    taken in turn by the kinds of the chart's style sheet (.k0, .k1 ...),
    which must give each kind its colour."""
    colours = {}
    for line in svg.decode().split("\n"):
        if line.startswith(".k") and " polyline { stroke: #" in line:
            kind = line[1:].split()[0]
            colour = facts.KIND_COLOURS[int(kind[1:]) % len(facts.KIND_COLOURS)]
            if line.split("#")[1][:6] != "%02x%02x%02x" % colour:
                raise AssertionError("kind %s is not drawn in its colour: %s" % (kind, line))
            colours[kind] = colour
    return colours


def label_box(x, y, name, width=0.6):
    """A label's box as the chart draws it: 0.6 em a character by 1 em,
    from 0.8 em above the baseline to 0.2 em below it (the chart keeps
    0.65 em a character free, the width of the common fonts' digits)."""
    return (x, y - 0.8 * LABEL_EM, x + width * LABEL_EM * len(name), y + 0.2 * LABEL_EM)


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def assert_well_formed(case, svg):
    if shutil.which("xmllint"):
        checked = subprocess.run(["xmllint", "--noout", "-"], input=svg, capture_output=True, timeout=60)
        case.assertEqual(checked.returncode, 0, checked.stderr.decode(errors="replace"))
    else:
        xml.dom.minidom.parseString(svg)


def read_records(text):
    """The trains of schedule text, read here on their own: (name, [(station,
    arrival, departure)]) with times as minutes or None."""
    def minutes(t):
        return int(t[:-3]) * 60 + int(t[-2:]) if t and t != "-" else None
    trains = []
    for line in text.decode("latin-1").split("\n"):
        if line.startswith("Train: "):
            trains.append((line[7:], []))
        elif line.startswith("Enter: "):
            time, station = line[7:].split(", ", 1)
            trains[-1][1].append((html.unescape(station), None, minutes(time)))
        elif line.startswith("\t"):
            arrival, departure, station = line[1:].split(", ", 2)
            trains[-1][1].append((html.unescape(station), minutes(arrival), minutes(departure)))
    return trains


class Chart:
    """What a chart shows, read from its SVG: each station's height, the
    time axis, and each train's title, name and points."""

    def __init__(self, svg):
        self.root = ET.fromstring(svg)
        self.width = int(self.root.get("width"))
        self.height = int(self.root.get("height"))
        groups = {g.get("class"): g for g in self.root.iter(SVG + "g") if g.get("class")}
        self.station_y = {}
        for element in groups["stations"]:
            if element.tag == SVG + "line":
                y = int(element.get("y1"))
            else:
                self.station_y[element.text] = y
        hours = [(int(t.text[:2]), int(t.get("x"))) for t in groups["hour-labels"]]
        self.first_hour, self.first_hour_x = hours[0]
        self.pixels_per_minute = (hours[1][1] - hours[0][1]) // 60
        self.hour_labels = [t.text for t in groups["hour-labels"]]
        self.trains = []
        for g in groups["trains"]:
            polyline = g.find(SVG + "polyline")
            points = [tuple(int(v) for v in p.split(",")) for p in polyline.get("points").split()]
            label = g.find(SVG + "text")
            self.trains.append({"title": g.find(SVG + "title").text, "kind": g.get("class"),
                                "name": label.text if label is not None else None,
                                "label": (int(label.get("x")), int(label.get("y"))) if label is not None else None,
                                "stops": [c.find(SVG + "title").text for c in g.findall(SVG + "circle")],
                                "direction": polyline.get("class"), "points": points,
                                "runs_on": [polyline.get(m) is not None for m in ("marker-start", "marker-end")]})
        self.columns = sorted({int(t.get("x")) for t in groups["station-names"]})
        self.left = min(int(t.get("x")) for t in groups["stations"] if t.tag == SVG + "text")
        self.bottom_hour_labels = [t.text for t in groups["hour-labels-bottom"]]
        self.legend = [t.text for t in groups["legend"].iter(SVG + "text")]
        self.caption = [t for t in self.root.iter(SVG + "text") if t.get("class") == "caption"][0].text

    def x(self, minutes):
        return self.first_hour_x + (minutes - self.first_hour * 60) * self.pixels_per_minute


class ChartTest(harness.ProgramTest):
    def chart(self, *args, stdin=b""):
        result = harness.run("skedlchart", args, self.workdir, stdin=stdin)
        if result.stdout:
            assert_well_formed(self, result.stdout)
        return result


class DemoChartTest(ChartTest):
    def test_every_train_is_drawn_through_its_own_stations_and_times(self):
        for harvest in DEMO_HARVESTS:
            with self.subTest(harvest=os.path.basename(harvest)):
                name = self.copy_example(harvest)
                result = self.chart(os.path.basename(name))
                self.assertEqual((result.status, result.stderr), (0, b""))
                chart = Chart(result.stdout)
                with open(harvest, "rb") as f:
                    trains = read_records(f.read())
                shown = [t for t in trains if len({s for s, _, _ in t[1] if s in chart.station_y}) >= 2]
                self.assertEqual(len(chart.trains), len(shown))
                # A train with stops off the line at either end runs on.
                beyond = [t for t in shown if t[1][0][0] not in chart.station_y or t[1][-1][0] not in chart.station_y]
                left_out = {s for t in shown for s, _, _ in t[1] if s not in chart.station_y}
                self.assertTrue(beyond, "each demo harvest has trains that run on beyond the line")
                self.assertEqual(chart.caption, "%d trains shown; %d run on other lines; 0 records have no times; %s; %s"
                                 % (len(shown), len(trains) - len(shown),
                                    count(len(beyond), "train runs on beyond the line", "trains run on beyond the line"),
                                    count(len(left_out), "station left out", "stations left out")))
                for (train, stops), drawn in zip(shown, chart.trains):
                    expected = []
                    for station, arrival, departure in stops:
                        if station not in chart.station_y:
                            continue
                        for t in dict.fromkeys(m for m in (arrival, departure) if m is not None):
                            expected.append((chart.x(t), chart.station_y[station]))
                    self.assertEqual(drawn["points"], expected, train)
                    self.assertEqual(drawn["name"], train)
                    self.assertEqual(drawn["stops"], ["%s: arrival %s, departure %s" % (
                        station, clock(arrival if arrival is not None else departure),
                        clock(departure if departure is not None else arrival))
                        for station, arrival, departure in stops if station in chart.station_y], train)
                    self.assertEqual(drawn["runs_on"], [stops[0][0] not in chart.station_y,
                                                        stops[-1][0] not in chart.station_y], train)
                    self.assertEqual(drawn["title"], "%s: %02d:%02d %s \u2013 %02d:%02d %s, %d stops" % (
                        train, stops[0][2] // 60, stops[0][2] % 60, stops[0][0],
                        stops[-1][1] // 60, stops[-1][1] % 60, stops[-1][0], len(stops)))

    def test_chart_in_docs_is_the_one_this_build_draws(self):
        # Made by docs/make-chart; the same bytes on every platform.
        self.copy_example(DEMO_HARVESTS[0])
        result = self.chart("demo-boards.skedl")
        with open(os.path.join(DOCS, "demo-boards.svg"), "rb") as f:
            self.assertEqual(result.stdout, f.read(), "docs/demo-boards.svg is out of date: run docs/make-chart")
        busy = self.chart(self.copy_example(BUSY_DAY))
        with open(os.path.join(DOCS, "busy-day.svg"), "rb") as f:
            self.assertEqual(busy.stdout, f.read(), "docs/busy-day.svg is out of date: run docs/make-chart")

    def test_standard_input_when_no_file_is_named_and_for_a_hyphen(self):
        with open(DEMO_HARVESTS[1], "rb") as f:
            text = f.read()
        named = self.chart(self.copy_example(DEMO_HARVESTS[1]))
        self.assertEqual(self.chart(stdin=text).stdout, named.stdout)
        self.assertEqual(self.chart("-", stdin=text).stdout, named.stdout)


class BadInputTest(ChartTest):
    def test_lines_that_are_not_schedule_text_are_reported_and_skipped(self):
        self.write("day.skedl", b"#!skedl\nTrain: IC1\nEnter: 07:05, A\n\x00\xff binary\n\t07:30, -, B\n.\n\n"
                                b"Cannor parse URL 'x'\r\n.\n\n")
        result = self.chart("day.skedl", "missing.skedl")
        self.assertEqual(result.status, 1)
        self.assertEqual(result.stderr, console("day.skedl:4: not a line of schedule text\n"
                                                "day.skedl:8: not a line of schedule text\n"
                                                "missing.skedl: %s\n" % NO_SUCH_FILE))
        chart = Chart(result.stdout)
        self.assertEqual(len(chart.trains), 1)
        self.assertEqual(chart.caption, "1 train shown; 0 run on other lines; 1 record has no times; "
                                        "2 lines are not schedule text; 1 file could not be read")

    def test_hostile_names_cannot_break_the_document(self):
        names = [b"<b>&amp;\"'</b>]]>", b"Ch\xe2teau \x96 Nord", b"\xc3\xa9t\xc3\xa9 \xf0\x9f\x9a\x86", b"ctl\x01\x1b\x7f",
                 b"&#0;&#xFFFE;&#150;&bogus;", b"nul\x00byte", b"x" * 100000]
        shown = ["<b>&\"'</b>]]>", "Ch\u00e2teau \u2013 Nord", "\u00e9t\u00e9 \U0001F686", "ctl",
                 "\u2013&bogus;", "nulbyte", "x" * 100000]
        text = b"#!skedl\nTrain: " + names[0] + b"\nEnter: 07:00, " + names[0] + b"\n"
        for i, name in enumerate(names[1:]):
            text += b"\t07:%02d, 07:%02d, %s\n" % (i * 5 + 4, i * 5 + 5, name)
        self.write("hostile.skedl", text + b".\n\n")
        result = self.chart("hostile.skedl")
        self.assertEqual((result.status, result.stderr), (0, b""))
        chart = Chart(result.stdout)
        self.assertEqual(sorted(chart.station_y), sorted(shown))
        self.assertEqual(chart.trains[0]["name"], shown[0])

    def test_records_across_the_blocks_of_a_large_file_all_count(self):
        # Lines run across the program's blocks of reading; the last one
        # has no line end.
        records = [b"Train: T%d\r\nEnter: 07:%02d, Amont\r\n\t08:%02d, -, Dorville\r\n.\r\n\r\n" % (i, i % 60, i % 60)
                   for i in range(40000)]
        self.write("large.skedl", b"#!skedl\r\n" + b"".join(records) + b"Train: last\nEnter: 09:00, Amont\n\t09:30, -, Dorville")
        result = self.chart("large.skedl")
        self.assertEqual((result.status, result.stderr), (0, b""))
        self.assertGreater(os.path.getsize(os.path.join(self.workdir, "large.skedl")), 2 << 20)
        self.assertTrue(Chart(result.stdout).caption.startswith(
            "40001 trains shown; 0 run on other lines; 0 records have no times; "))

    def test_options(self):
        self.copy_example(DEMO_HARVESTS[0])
        ends = self.chart("-e", "Dorville,Bourg", "demo-boards.skedl")
        self.assertEqual(ends.status, 0, ends.stderr)
        chart = Chart(ends.stdout)
        self.assertEqual(sorted(chart.station_y, key=chart.station_y.get), ["Dorville", "Ch\u00e2teau-Vieux", "Bourg"])
        self.assertEqual([(t["name"], t["direction"]) for t in chart.trains], [("IC4711", "up"), ("RE802", "up")])
        self.assertEqual(chart.caption, "2 trains shown; 1 runs on other lines; 0 records have no times; "
                                        "2 trains run on beyond the line; 2 stations left out")

        equal = Chart(self.chart("-s", "equal", "demo-boards.skedl").stdout)
        heights = sorted(equal.station_y.values())
        self.assertEqual(len({b - a for a, b in zip(heights, heights[1:])}), 1)

        unlinked = self.chart("-e", "Amont,Nowhere", "demo-boards.skedl")
        self.assertEqual((unlinked.status, unlinked.stdout), (1, b""))
        self.assertEqual(unlinked.stderr, console("skedlchart: no train links the stations of -e Amont,Nowhere\n"))
        for args in (["-x"], ["-e"], ["-e", "Amont"], ["-s", "wide"], ["-b", "7"], ["-b", "24:00"], ["-w", "07:00"],
                     ["-w", "07:00-07:00"], ["-w", "07:00-7:30"]):
            wrong = self.chart(*args)
            self.assertEqual((wrong.status, wrong.stdout), (2, b""), args)
            self.assertEqual(wrong.stderr, console(USAGE))

    def test_a_train_past_midnight_runs_on_into_the_next_day(self):
        result = self.chart(stdin=b"Train: N\nEnter: 23:40, A\n\t00:10, 00:12, B\n\t0:50, -, C\n.\n\n")
        chart = Chart(result.stdout)
        self.assertEqual(chart.hour_labels, ["23:00", "00:00", "01:00"])
        xs = [x for x, _ in chart.trains[0]["points"]]
        self.assertEqual(xs, sorted(xs))
        self.assertEqual(xs[-1] - xs[0], 70 * chart.pixels_per_minute)


class BusyDayTest(ChartTest):
    """The day of a busy line in examples/: 150 trains of three kinds on 20
    stations, with a night service after midnight."""

    def busy_chart(self, *args):
        result = self.chart(*args, self.copy_example(BUSY_DAY))
        self.assertEqual((result.status, result.stderr), (0, b""))
        return Chart(result.stdout)

    def test_names_times_and_kinds_stand_everywhere(self):
        chart = self.busy_chart()
        self.assertEqual(chart.caption, "150 trains shown; 0 run on other lines; 0 records have no times")
        # A whole column of names in every 1,600 px: the names at the left
        # edge end there, the others begin at their column.
        longest = 7 * max(len(n) for n in chart.station_y)
        starts = [chart.left - longest] + chart.columns
        self.assertTrue(all(b + longest - a <= 1600 for a, b in zip(starts, starts[1:])), starts)
        self.assertGreaterEqual(chart.columns[-1] + longest, chart.width - 16)
        self.assertEqual(chart.hour_labels, chart.bottom_hour_labels)
        self.assertEqual(chart.legend, ["GZ (37)", "IC (34)", "RB (79)"])
        self.assertEqual(len({t["kind"] for t in chart.trains}), 3)

    def test_every_train_is_labelled_beside_its_line_and_no_labels_overlap(self):
        chart = self.busy_chart()
        boxes = []
        for train in chart.trains:
            self.assertIsNotNone(train["label"], train["title"])
            box = label_box(*train["label"], train["name"])
            # A corner of the box kept free lies within 4 px of a point of
            # the line.
            kept = label_box(*train["label"], train["name"], 0.65)
            corners = [(kept[0], kept[1]), (kept[2], kept[1]), (kept[0], kept[3]), (kept[2], kept[3])]
            points = train["points"] + [((a[0] + b[0]) // 2, (a[1] + b[1]) // 2)
                                        for a, b in zip(train["points"], train["points"][1:])]
            self.assertTrue(any(abs(cx - px) <= 4 and abs(cy - py) <= 4 for cx, cy in corners for px, py in points),
                            train["name"])
            boxes.append((train["name"], box))
        for i, (name, box) in enumerate(boxes):
            for other, other_box in boxes[i + 1:]:
                self.assertFalse(overlap(box, other_box), (name, other))

    def test_the_night_comes_after_the_evening(self):
        chart = self.busy_chart()
        night = [t for t in chart.trains if t["name"] in ("RB 31201", "RB 31202", "RB 31203")]
        evening = [t for t in chart.trains if t["title"].split(": ")[1][:2] in ("21", "22", "23")]
        self.assertEqual(len(night), 3)
        self.assertTrue(evening)
        self.assertGreater(min(t["points"][0][0] for t in night), max(t["points"][0][0] for t in evening))
        self.assertEqual(night[0]["title"], "RB 31201: 00:11 Amont \u2013 02:16 Valfleuri, 20 stops")
        self.assertEqual(night[0]["stops"][0], "Amont: arrival 00:11, departure 00:11")

    def test_a_start_and_a_window_of_the_day(self):
        # From midnight, the night trains stand at the left again.
        chart = self.busy_chart("-b", "00:00")
        self.assertEqual(chart.hour_labels[0], "00:00")
        self.assertEqual(min(t["points"][0][0] for t in chart.trains if t["name"] == "RB 31201"),
                         chart.x(11))
        # The window of the evening: the trains that cross its edges are
        # cut there, the others left out, and the caption says so.
        chart = self.busy_chart("-w", "22:00-23:00")
        self.assertEqual((chart.hour_labels[0], chart.hour_labels[-1]), ("22:00", "23:00"))
        xs = [x for t in chart.trains for x, _ in t["points"]]
        self.assertEqual((min(xs), max(xs)), (chart.x(22 * 60), chart.x(23 * 60)))
        self.assertRegex(chart.caption, r"^%d trains shown; 0 run on other lines; 0 records have no times; "
                         r"\d+ trains run outside the window; \d+ trains cut at its edges$" % len(chart.trains))


def chromium():
    for name in ("chromium", "chromium-browser"):
        if shutil.which(name):
            return shutil.which(name)
    return None


# Counts the labels of the trains and names the pairs whose boxes, as the
# browser draws them, overlap.
LABEL_OVERLAPS = """
var boxes = [];
document.querySelectorAll("g.trains text").forEach(function (t) {
    var r = t.getBoundingClientRect();
    boxes.push([t.textContent, r.left, r.top, r.right, r.bottom]);
});
var overlapping = [];
for (var i = 0; i < boxes.length; i++)
    for (var j = i + 1; j < boxes.length; j++) {
        var a = boxes[i], b = boxes[j];
        if (a[1] < b[3] && b[1] < a[3] && a[2] < b[4] && b[2] < a[4])
            overlapping.push(a[0] + " / " + b[0]);
    }
document.getElementById("result").textContent =
    boxes.length + " labels, overlapping: " + (overlapping.length ? overlapping.join("; ") : "none");
"""


class BrowserTest(ChartTest):
    entry_prefix = "e2e_skedlchart_browser"

    def browser_command(self, *args):
        profile = tempfile.mkdtemp(prefix="skedlchart-chromium-")
        self.addCleanup(shutil.rmtree, profile, ignore_errors=True)
        command = [chromium(), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--user-data-dir=" + profile] + list(args)
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        return command

    def dump_dom(self, page):
        """The page's document after its scripts ran, as headless Chromium
        lays it out."""
        done = subprocess.run(self.browser_command("--dump-dom", "file://" + os.path.join(self.workdir, page)),
                              capture_output=True, timeout=120)
        return done.stdout.decode(errors="replace")

    def screenshot(self, svg_name, chart, width=None):
        """The chart drawn by headless Chromium, as a PNG image, in a
        window as wide as the chart or `width`."""
        png = os.path.join(self.workdir, "chart.png")
        command = self.browser_command("--hide-scrollbars", "--force-device-scale-factor=1",
                                       "--window-size=%d,%d" % (width or chart.width, chart.height), "--screenshot=" + png,
                                       "file://" + os.path.join(self.workdir, svg_name))
        subprocess.run(command, capture_output=True, timeout=120)
        self.assertTrue(os.path.exists(png), "chromium wrote no screenshot")
        return png_pixels.read_png(png)

    # The screenshot and the trial start, and one more for reading every
    # pixel of the screenshot in Python.
    @harness.own_entry(browser_starts=3)
    def test_chromium_draws_each_train_where_it_runs_and_nothing_elsewhere(self):
        if chromium() is None:
            self.skipTest("chromium is not installed (Debian package chromium)")
        browser_save.skip_unless_chromium_runs()
        self.copy_example(DEMO_HARVESTS[0])
        result = self.chart("demo-boards.skedl")
        self.write("chart.svg", result.stdout)
        chart = Chart(result.stdout)
        colours = kind_colours(result.stdout)
        image = self.screenshot("chart.svg", chart)

        def near(colour, wanted):
            # A grey pixel (of text or a rule, smoothed) is no train's.
            return max(colour) - min(colour) > 16 and all(abs(a - b) <= 48 for a, b in zip(colour, wanted))

        # The line's edges are smoothed, so the colour is looked for within
        # a pixel of the point.
        for train in chart.trains:
            for x, y in (train["points"][0], train["points"][-1]):
                around = [png_pixels.pixel(image, x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
                self.assertTrue(any(near(c, colours[train["kind"]]) for c in around),
                                "%s at %d,%d: %s" % (train["name"], x, y, around))
        # Where no train runs there is none of their colours: every pixel
        # of one lies near a run of a train, its mark of running on, its
        # name, or in the legend below the line.
        boxes = []
        for train in chart.trains:
            points = train["points"]
            for (x1, y1), (x2, y2) in zip(points, points[1:]):
                boxes.append((min(x1, x2) - 3, min(y1, y2) - 3, max(x1, x2) + 3, max(y1, y2) + 3))
            for x, y in (points[0], points[-1]):
                boxes.append((x - 10, y - 10, x + 10, y + 10))
            if train["label"]:
                x, y = train["label"]
                boxes.append(tuple(v + d for v, d in zip(label_box(x, y, train["name"]), (-2, -2, 2, 2))))
        legend_top = max(chart.station_y.values()) + 40
        stray = []
        for y in range(min(chart.station_y.values()) - 20, legend_top):
            for x in range(chart.width):
                colour = png_pixels.pixel(image, x, y)
                if any(near(colour, c) for c in colours.values()) and \
                        not any(a <= x <= c and b <= y <= d for a, b, c, d in boxes):
                    stray.append((x, y))
        self.assertEqual(stray[:10], [])

    # Three screenshots and the trial start, and as much again for reading
    # the pixels of three screenshots of 1,600 px in Python.
    @harness.own_entry(browser_starts=7)
    def test_a_busy_day_reads_at_every_part_of_the_screen(self):
        if chromium() is None:
            self.skipTest("chromium is not installed (Debian package chromium)")
        browser_save.skip_unless_chromium_runs()
        result = self.chart(self.copy_example(BUSY_DAY))
        chart = Chart(result.stdout)
        self.write("chart.svg", result.stdout)
        screen = 1600
        self.assertGreater(chart.width, 3 * screen)
        first, last = min(chart.station_y.values()), max(chart.station_y.values())
        for offset in (0, chart.width // 2 - screen // 2, chart.width - screen):
            self.write("view.html", ("<!DOCTYPE html><html><body style=\"margin:0;overflow:hidden\">"
                                     "<img src=\"chart.svg\" style=\"display:block;margin-left:-%dpx\"></body></html>"
                                     % offset).encode())
            image = self.screenshot("view.html", chart, width=screen)

            def dark(x):
                return any(max(png_pixels.pixel(image, x, y)) < 90 and
                           max(png_pixels.pixel(image, x, y)) - min(png_pixels.pixel(image, x, y)) < 24
                           for y in range(first - 8, last + 8))
            # Station names (black or dark grey; the trains are coloured)
            # stand within the first and the last 640 px of the screen.
            self.assertTrue(any(dark(x) for x in range(0, 640)), "no name at the left, offset %d" % offset)
            self.assertTrue(any(dark(x) for x in range(screen - 640, screen)), "no name at the right, offset %d" % offset)
            if offset == chart.width - screen:
                # The night service stands at the right end, after the
                # evening: the first points of its trains are on screen in
                # the colour of their kind.
                colour = kind_colours(result.stdout)[chart.trains[-1]["kind"]]
                for train in chart.trains[-3:]:
                    x, y = train["points"][0]
                    self.assertTrue(any(all(abs(a - b) <= 48 for a, b in zip(png_pixels.pixel(image, x - offset + dx, y + dy),
                                                                                colour))
                                        for dx in (-1, 0, 1) for dy in (-1, 0, 1)), train["name"])
        # The labels as the browser lays them out, in its own font: no two
        # of their boxes overlap.
        svg = result.stdout.decode()
        self.write("labels.html", ("<!DOCTYPE html><html><body style=\"margin:0\">" + svg[svg.index("<svg"):] +
                                   "<pre id=\"result\"></pre><script>" + LABEL_OVERLAPS + "</script></body></html>").encode())
        self.assertEqual(self.dump_dom("labels.html").split("<pre id=\"result\">")[1].split("<")[0],
                         "150 labels, overlapping: none")

if __name__ == "__main__":
    unittest.main()
