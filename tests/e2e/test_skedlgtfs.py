"""skedlgtfs, the GTFS feed of a harvest, end to end: feeds of harvests
made up afresh for each run imported by a real consumer, the npm package
gtfs, whose SQLite database is read back (trips, stop times, the stops'
places, the service dates); the same bytes from a file and from standard
input; and no feed, or the old one untouched, after bad input or a
failed write.

The importer is installed into the build folder by
tests/install-gtfs-importer (GTFS_IMPORTER names that folder); without
it, or without node, the import cases skip, naming the reason."""

import io
import json
import os
import random
import shutil
import sqlite3
import subprocess
import unittest
import zipfile

import harness

IMPORTER = os.path.join(os.environ.get("GTFS_IMPORTER", ""), "node_modules", ".bin", "gtfs-import")
USAGE = (b"usage: skedlgtfs -s STATIONS.csv -d YYYYMMDD [-d YYYYMMDD]... -a AGENCY -u URL -z TIMEZONE "
         b"-o FEED.zip [FILE]...\n")
IMPORT_TIMEOUT = 120
TABLES = ["agency.txt", "stops.txt", "routes.txt", "trips.txt", "stop_times.txt", "calendar_dates.txt",
          "feed_info.txt"]

# Station names as a harvest writes them, and as the feed must give them:
# character references, windows-1252 bytes, UTF-8, commas and quotes.
STATIONS = [
    (b"Amont", "Amont"),
    (b"Ch&#226;teau-Vieux", "Ch\u00e2teau-Vieux"),
    (b"Saint-\xc9tienne", "Saint-\u00c9tienne"),
    ("Z\u00fcrich, HB".encode(), "Z\u00fcrich, HB"),
    (b'Gare "Nord"', 'Gare "Nord"'),
    (b"Bains &amp; Thermes", "Bains & Thermes"),
    (b"Les Granges", "Les Granges"),
    (b"Val-Fleuri", "Val-Fleuri"),
    (b"Piana D'Oro", "Piana D'Oro"),
    (b"Porto Alto Marittima", "Porto Alto Marittima"),
]


def clock(minutes):
    return b"%02d:%02d" % (minutes % 1440 // 60, minutes % 60)


def feed_time(minutes):
    return "%02d:%02d:00" % (minutes // 60, minutes % 60)


def made_up_harvest(rng):
    """Schedule text of trains on random runs through STATIONS, some past
    midnight, some with stops between that lack a time, and a few records
    that must be left out; with the trips that the feed must hold, as
    (name, [(station, arrival, departure)]) with feed times or None."""
    text = [b"#!skedl\n"]
    trips = []
    left_out = 0
    for number in range(rng.randint(20, 60)):
        name = b"IC%d" % (100 + number) if number % 7 else b"TER, %d" % number
        count = rng.randint(1, 8) if number % 11 == 0 else rng.randint(2, 8)
        stations = rng.sample(range(len(STATIONS)), count)
        minutes = rng.randint(4 * 60, 23 * 60 + 50)
        stops = []
        text.append(b"Train: " + name + b"\n")
        text.append(b"Enter: " + clock(minutes) + b", " + STATIONS[stations[0]][0] + b"\n")
        stops.append((stations[0], minutes, minutes))
        for i, station in enumerate(stations[1:], 1):
            arrival = minutes = minutes + rng.randint(1, 90)
            departure = minutes = minutes + rng.randint(0, 5)
            last = i == count - 1
            shown_arrival, shown_departure = clock(arrival), clock(departure)
            if not last and rng.random() < 0.15:
                shown_arrival, arrival = b"", departure
            if not last and rng.random() < 0.1:
                shown_arrival = shown_departure = b""
                arrival = departure = None
            if last:
                text.append(b"\t" + shown_arrival + b", -, " + STATIONS[station][0] + b"\n")
                departure = arrival
            else:
                text.append(b"\t" + shown_arrival + b", " + shown_departure + b", " + STATIONS[station][0] + b"\n")
            stops.append((station, arrival, departure))
        text.append(b".\n\n")
        if count < 2:
            left_out += 1
            continue
        trips.append((name.decode(), [(s, None if a is None else feed_time(a), None if d is None else feed_time(d))
                                      for s, a, d in stops]))
    return b"".join(text), trips, left_out


def stations_file(rng, with_ids):
    places = {}
    lines = ["id,name,lat,lon" if with_ids else "name,lat,lon"]
    for i, (_, name) in enumerate(STATIONS):
        lat, lon = "%.5f" % rng.uniform(-89, 89), "%.4f" % rng.uniform(-179, 179)
        stop_id = "st-%d" % (i * 7) if with_ids else "S%d" % (i + 1)
        places[i] = (stop_id, lat, lon)
        quoted = '"%s"' % name.replace('"', '""') if ("," in name or '"' in name) else name
        lines.append(",".join(([stop_id] if with_ids else []) + [quoted, lat, lon]))
    return ("\r\n".join(lines) + "\r\n").encode(), places


def feed_args(dates, output="feed.zip", agency="Rail, \"Nord\""):
    args = ["-s", "stations.csv"]
    for date in dates:
        args += ["-d", date]
    return args + ["-a", agency, "-u", "https://rail.example/", "-z", "Europe/Zurich", "-o", output]


class FeedTest(harness.ProgramTest):
    def skedlgtfs(self, *args, stdin=b"", **kwargs):
        return harness.run("skedlgtfs", args, self.workdir, stdin=stdin, **kwargs)

    def tables(self, name="feed.zip"):
        with zipfile.ZipFile(os.path.join(self.workdir, name)) as feed:
            self.assertIsNone(feed.testzip())
            self.assertEqual(feed.namelist(), TABLES)
            return {n: feed.read(n).decode("utf-8") for n in TABLES}


class ImporterTest(FeedTest):
    """Feeds read back by the npm importer gtfs. Each case has an entry
    of its own: a node start for each import, on a loaded machine."""

    entry_prefix = "e2e_skedlgtfs_import"

    @classmethod
    def setUpClass(cls):
        if shutil.which("node") is None:
            raise unittest.SkipTest("node is not installed (Debian package nodejs): the GTFS importer cannot run")
        if not os.path.exists(IMPORTER):
            raise unittest.SkipTest("the GTFS importer is not installed: sh tests/install-gtfs-importer BUILD")

    def imported(self, feed="feed.zip"):
        config = os.path.join(self.workdir, "import.json")
        database = os.path.join(self.workdir, "gtfs.sqlite")
        with open(config, "w") as f:
            json.dump({"agencies": [{"path": os.path.join(self.workdir, feed)}], "sqlitePath": database}, f)
        done = subprocess.run([IMPORTER, "--configPath", config], cwd=self.workdir, capture_output=True,
                              timeout=IMPORT_TIMEOUT)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        connection = sqlite3.connect(database)
        self.addCleanup(connection.close)
        return connection

    @harness.own_entry()
    def test_made_up_harvests_are_read_back_whole(self):
        seed = random.randrange(1 << 30)
        rng = random.Random(seed)
        for with_ids in (False, True):
            text, trips, left_out = made_up_harvest(rng)
            stations, places = stations_file(rng, with_ids)
            dates = sorted(set("2027%02d%02d" % (rng.randint(1, 12), rng.randint(1, 28)) for _ in range(4)))
            self.write("stations.csv", stations)
            self.write("harvest.skedl", text)
            result = self.skedlgtfs(*feed_args(reversed(dates)), "harvest.skedl")
            note = "seed %d" % seed
            self.assertEqual((result.status, result.stdout), (0, b""), note + result.stderr.decode(errors="replace"))
            if left_out:
                self.assertIn(b"# Left out %d record" % left_out, result.stderr, note)
            db = self.imported()
            shown = {row[0]: row[1] for row in db.execute("SELECT trip_id, trip_short_name FROM trips")}
            self.assertEqual(len(shown), len(trips), note)
            times = {}
            for trip_id, arrival, departure, stop_id, _ in db.execute(
                    "SELECT trip_id, arrival_time, departure_time, stop_id, stop_sequence FROM stop_times "
                    "ORDER BY trip_id, stop_sequence"):
                times.setdefault(trip_id, []).append((stop_id, arrival, departure))
            for number, (name, stops) in enumerate(trips, 1):
                trip_id = "T%d" % number
                self.assertEqual(shown[trip_id], name, note)
                self.assertEqual(times[trip_id], [(places[s][0], a, d) for s, a, d in stops], note)
            used = {s for _, stops in trips for s, _, _ in stops}
            stops = {row[0]: row[1:] for row in db.execute("SELECT stop_id, stop_name, stop_lat, stop_lon FROM stops")}
            self.assertEqual(stops, {places[s][0]: (STATIONS[s][1], float(places[s][1]), float(places[s][2]))
                                     for s in used}, note)
            served = [str(row[0]) for row in db.execute(
                "SELECT date FROM calendar_dates WHERE exception_type = 1 ORDER BY date")]
            self.assertEqual(served, dates, note)
            routes = dict(db.execute("SELECT route_id, route_type FROM routes"))
            for (route_id,) in db.execute("SELECT route_id FROM trips"):
                self.assertEqual(routes[route_id], 2, note)

    @harness.own_entry()
    def test_demo_harvest_with_the_bundled_stations(self):
        shutil.copyfile(os.path.join(harness.EXAMPLES, "skedlgtfs", "stations.csv"),
                        os.path.join(self.workdir, "stations.csv"))
        harvest = os.path.join(harness.EXAMPLES, "trainscrape", "expected.skedl")
        result = self.skedlgtfs(*feed_args(["20270104"]), harvest)
        self.assertEqual((result.status, result.stderr), (0, b""))
        db = self.imported()
        (agency,) = db.execute("SELECT agency_name FROM agency").fetchone()
        self.assertEqual(agency, 'Rail, "Nord"')
        stops = db.execute("SELECT count(*) FROM stops WHERE stop_lat IS NULL OR stop_lon IS NULL").fetchone()
        self.assertEqual(stops, (0,))
        empty = db.execute("SELECT count(*) FROM stop_times WHERE arrival_time IS NULL OR departure_time IS NULL")
        self.assertEqual(empty.fetchone(), (0,))
        trains = sum(1 for line in open(harvest, "rb") if line.startswith(b"Train: "))
        self.assertEqual(db.execute("SELECT count(*) FROM trips").fetchone(), (trains,))


class HarvestTest(FeedTest):
    HARVEST = (b"#!skedl\nTrain: IC1\nEnter: 23:40, Amont\n\t23:58, 00:01, Ch&#226;teau-Vieux\n"
               b"\t00:30, -, Les Granges\n.\n\n")

    def setUp(self):
        super().setUp()
        self.write("stations.csv", stations_file(random.Random(1), False)[0])
        self.write("harvest.skedl", self.HARVEST)


class RunTest(HarvestTest):
    def test_same_bytes_from_a_file_and_from_standard_input(self):
        self.write("file.zip", b"the feed of yesterday, replaced")
        from_file = self.skedlgtfs(*feed_args(["20270104"], "file.zip"), "harvest.skedl")
        from_input = self.skedlgtfs(*feed_args(["20270104"], "input.zip"), stdin=self.HARVEST.replace(b"\n", b"\r\n"))
        hyphen = self.skedlgtfs(*feed_args(["20270104"], "hyphen.zip"), "-", stdin=self.HARVEST)
        for result in (from_file, from_input, hyphen):
            self.assertEqual((result.status, result.stdout, result.stderr), (0, b"", b""))
        self.assertEqual(self.read("file.zip"), self.read("input.zip"))
        self.assertEqual(self.read("file.zip"), self.read("hyphen.zip"))
        self.assertEqual(self.tables("file.zip")["stop_times.txt"],
                         "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                         "T1,23:40:00,23:40:00,S1,1\nT1,23:58:00,24:01:00,S2,2\nT1,24:30:00,24:30:00,S7,3\n")
        self.assertEqual(sorted(os.listdir(self.workdir)),
                         ["file.zip", "harvest.skedl", "hyphen.zip", "input.zip", "stations.csv"])

    def test_no_date_no_feed(self):
        args = [a for a in feed_args([]) if a]
        result = self.skedlgtfs(*args, "harvest.skedl")
        self.assertEqual((result.status, result.stdout, result.stderr), (2, b"", harness.console(USAGE)))
        self.assertFalse(os.path.exists(os.path.join(self.workdir, "feed.zip")))

    def test_bad_input_leaves_the_old_feed(self):
        self.write("feed.zip", b"the feed of yesterday")
        cases = [
            (b"Train: A\n\x00\x01binary\xff\n.\n", b"harvest.skedl:2: not a line of schedule text\n"),
            (b"Train: A\n" + b"x" * (3 << 20) + b"\n.\n", b"harvest.skedl:2: not a line of schedule text\n"),
            (b"Train: A\nEnter: 07:00, Amont\n\t07:30, -, Nowhere\n.\n",
             b"stations.csv: no line for the station 'Nowhere'\n"),
        ]
        for harvest, message in cases:
            self.write("harvest.skedl", harvest)
            result = self.skedlgtfs(*feed_args(["20270104"]), "harvest.skedl")
            self.assertEqual((result.status, result.stderr), (1, harness.console(message)))
            self.assertEqual(self.read("feed.zip"), b"the feed of yesterday")
        self.assertEqual(sorted(os.listdir(self.workdir)), ["feed.zip", "harvest.skedl", "stations.csv"])


@unittest.skipIf(harness.WINDOWS, "Wine runs the program without the file size limit (ulimit -f) of the shell")
class FileSizeLimitTest(HarvestTest):
    def test_a_write_that_fails_leaves_no_part_of_a_feed(self):
        self.write("feed.zip", b"the feed of yesterday")
        # The harvest deflates to more than the limit of 2 blocks.
        rng = random.Random(7)
        self.write("harvest.skedl", b"".join(made_up_harvest(rng)[0] for _ in range(20)))
        result = self.skedlgtfs(*feed_args(["20270104"]), "harvest.skedl", file_size_blocks=2)
        self.assertEqual(result.status, 1)
        self.assertEqual(result.stderr.split(b"\n")[-2], b"feed.zip: " + os.strerror(27).encode())
        self.assertEqual(self.read("feed.zip"), b"the feed of yesterday")
        self.assertEqual(sorted(os.listdir(self.workdir)), ["feed.zip", "harvest.skedl", "stations.csv"])


@unittest.skipIf(harness.WINDOWS or os.geteuid() == 0,
                 "root (and Wine) write into a folder without write permission")
class ShutFolderTest(HarvestTest):
    def test_a_folder_that_cannot_be_written_gets_no_feed(self):
        folder = os.path.join(self.workdir, "shut")
        os.mkdir(folder, 0o555)
        self.addCleanup(os.chmod, folder, 0o755)
        result = self.skedlgtfs(*feed_args(["20270104"], "shut/feed.zip"), "harvest.skedl")
        self.assertEqual(result.status, 1)
        self.assertEqual(result.stderr, b"shut/feed.zip.part: " + os.strerror(13).encode() + b"\n")
        self.assertEqual(os.listdir(folder), [])
