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
from harness import console
import png_pixels

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
DOCS = os.path.join(ROOT, "docs")
DEMO_HARVESTS = [os.path.join(DOCS, "demo-boards.skedl"), os.path.join(harness.EXAMPLES, "trainscrape", "expected.skedl")]
SVG = "{http://www.w3.org/2000/svg}"
NO_SUCH_FILE = os.strerror(errno.ENOENT)
DOWN_COLOUR = (0x1F, 0x4E, 0x9C)
UP_COLOUR = (0xE8, 0x91, 0x0C)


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
            self.trains.append({"title": g.find(SVG + "title").text, "name": g.find(SVG + "text").text,
                                "direction": polyline.get("class"), "points": points})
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
                self.assertEqual(chart.caption, "%d trains shown; %d run on other lines; 0 records have no times"
                                 % (len(shown), len(trains) - len(shown)))
                for (train, stops), drawn in zip(shown, chart.trains):
                    expected = []
                    for station, arrival, departure in stops:
                        if station not in chart.station_y:
                            continue
                        for t in dict.fromkeys(m for m in (arrival, departure) if m is not None):
                            expected.append((chart.x(t), chart.station_y[station]))
                    self.assertEqual(drawn["points"], expected, train)
                    self.assertEqual(drawn["name"], train)
                    self.assertEqual(drawn["title"], "%s: %02d:%02d %s \u2013 %02d:%02d %s, %d stops" % (
                        train, stops[0][2] // 60, stops[0][2] % 60, stops[0][0],
                        stops[-1][1] // 60, stops[-1][1] % 60, stops[-1][0], len(stops)))

    def test_chart_in_docs_is_the_one_this_build_draws(self):
        # Made by docs/make-chart; the same bytes on every platform.
        self.copy_example(DEMO_HARVESTS[0])
        result = self.chart("demo-boards.skedl")
        with open(os.path.join(DOCS, "demo-boards.svg"), "rb") as f:
            self.assertEqual(result.stdout, f.read(), "docs/demo-boards.svg is out of date: run docs/make-chart")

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
        self.assertEqual(Chart(result.stdout).caption, "40001 trains shown; 0 run on other lines; 0 records have no times")

    def test_options(self):
        self.copy_example(DEMO_HARVESTS[0])
        ends = self.chart("-e", "Dorville,Bourg", "demo-boards.skedl")
        self.assertEqual(ends.status, 0, ends.stderr)
        chart = Chart(ends.stdout)
        self.assertEqual(sorted(chart.station_y, key=chart.station_y.get), ["Dorville", "Ch\u00e2teau-Vieux", "Bourg"])
        self.assertEqual([(t["name"], t["direction"]) for t in chart.trains], [("IC4711", "up"), ("RE802", "up")])
        self.assertEqual(chart.caption, "2 trains shown; 1 runs on other lines; 0 records have no times")

        equal = Chart(self.chart("-s", "equal", "demo-boards.skedl").stdout)
        heights = sorted(equal.station_y.values())
        self.assertEqual(len({b - a for a, b in zip(heights, heights[1:])}), 1)

        unlinked = self.chart("-e", "Amont,Nowhere", "demo-boards.skedl")
        self.assertEqual((unlinked.status, unlinked.stdout), (1, b""))
        self.assertEqual(unlinked.stderr, console("skedlchart: no train links the stations of -e Amont,Nowhere\n"))
        for args in (["-x"], ["-e"], ["-e", "Amont"], ["-s", "wide"]):
            wrong = self.chart(*args)
            self.assertEqual((wrong.status, wrong.stdout), (2, b""), args)
            self.assertEqual(wrong.stderr, console("usage: skedlchart [-e FROM,TO] [-s equal] [FILE...]\n"))

    def test_a_train_past_midnight_runs_on_into_the_next_day(self):
        result = self.chart(stdin=b"Train: N\nEnter: 23:40, A\n\t00:10, 00:12, B\n\t0:50, -, C\n.\n\n")
        chart = Chart(result.stdout)
        self.assertEqual(chart.hour_labels, ["23:00", "00:00", "01:00"])
        xs = [x for x, _ in chart.trains[0]["points"]]
        self.assertEqual(xs, sorted(xs))
        self.assertEqual(xs[-1] - xs[0], 70 * chart.pixels_per_minute)


def chromium():
    for name in ("chromium", "chromium-browser"):
        if shutil.which(name):
            return shutil.which(name)
    return None


class BrowserTest(ChartTest):
    entry_prefix = "e2e_skedlchart_browser"

    def screenshot(self, svg_name, chart):
        """The chart drawn by headless Chromium, as a PNG image."""
        profile = tempfile.mkdtemp(prefix="skedlchart-chromium-")
        self.addCleanup(shutil.rmtree, profile, ignore_errors=True)
        png = os.path.join(self.workdir, "chart.png")
        command = [chromium(), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--user-data-dir=" + profile, "--hide-scrollbars", "--force-device-scale-factor=1",
                   "--window-size=%d,%d" % (chart.width, chart.height), "--screenshot=" + png,
                   "file://" + os.path.join(self.workdir, svg_name)]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        subprocess.run(command, capture_output=True, timeout=120)
        self.assertTrue(os.path.exists(png), "chromium wrote no screenshot")
        return png_pixels.read_png(png)

    @harness.own_entry(browser_starts=2)
    def test_chromium_draws_each_train_where_it_runs_and_nothing_elsewhere(self):
        if chromium() is None:
            self.skipTest("chromium is not installed (Debian package chromium)")
        browser_save.skip_unless_chromium_runs()
        self.copy_example(DEMO_HARVESTS[0])
        result = self.chart("demo-boards.skedl")
        self.write("chart.svg", result.stdout)
        chart = Chart(result.stdout)
        image = self.screenshot("chart.svg", chart)

        def near(colour, wanted):
            return all(abs(a - b) <= 48 for a, b in zip(colour, wanted))

        # The line's edges are smoothed, so the colour is looked for within
        # a pixel of the point.
        colours = {"down": DOWN_COLOUR, "up": UP_COLOUR}
        for train in chart.trains:
            for x, y in (train["points"][0], train["points"][-1]):
                around = [png_pixels.pixel(image, x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
                self.assertTrue(any(near(c, colours[train["direction"]]) for c in around),
                                "%s at %d,%d: %s" % (train["name"], x, y, around))
        # Where no train runs there is none of their colours: every pixel
        # of either lies near a run of a train or in a train's name.
        boxes = []
        for train in chart.trains:
            points = train["points"]
            for (x1, y1), (x2, y2) in zip(points, points[1:]):
                boxes.append((min(x1, x2) - 3, min(y1, y2) - 3, max(x1, x2) + 3, max(y1, y2) + 3))
            x, y = points[0]
            boxes.append((x, y - 20, x + 12 * len(train["name"]), y + 20))
        stray = []
        for y in range(chart.height):
            for x in range(chart.width):
                colour = png_pixels.pixel(image, x, y)
                if (near(colour, DOWN_COLOUR) or near(colour, UP_COLOUR)) and \
                        not any(a <= x <= c and b <= y <= d for a, b, c, d in boxes):
                    stray.append((x, y))
        self.assertEqual(stray[:10], [])
        self.assertTrue(any(near(png_pixels.pixel(image, x, y), UP_COLOUR)
                            for y in range(chart.height) for x in range(chart.width)))


if __name__ == "__main__":
    unittest.main()
