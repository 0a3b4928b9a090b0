#!/usr/bin/env python3
"""Writes busy-day.skedl: a day of a busy line of 20 stations as schedule
text, for skedlchart. Stopping trains (RB) every half hour each way,
fast trains (IC) every hour calling at five stations, freight trains
(GZ) through the day and the night, and a night service after midnight
that belongs to the evening before. The output depends on nothing else.

    make-day.py [FILE]      (default: busy-day.skedl beside this script)
"""

import os
import sys

STATIONS = ["Amont", "Bourg-Saint-Martin", "Ch\u00e2teau-Vieux", "Dorville", "\u00c9tang-Neuf", "Fontaine",
            "Grandpr\u00e9", "Hautecour", "Isle-sur-Loire", "Jarville", "La Roche", "Montval",
            "Noirfleur", "Ornay", "Pr\u00e9-Vert", "Quincy", "Rochebelle", "Saint-Aubin", "Tourville", "Valfleuri"]
# Minutes of running from each station to the next, for a stopping train.
RUNS = [6, 5, 7, 4, 6, 5, 8, 5, 6, 4, 7, 5, 6, 5, 4, 6, 7, 5, 6]
IC_STOPS = {0, 3, 8, 13, 19}


def clock(minutes):
    return "%02d:%02d" % (minutes // 60 % 24, minutes % 60)


def record(name, calls):
    """calls: (station index, arrival, departure) with None for no time."""
    lines = ["Train: %s" % name, "Enter: %s, %s" % (clock(calls[0][2]), STATIONS[calls[0][0]])]
    for i, (s, arrival, departure) in enumerate(calls[1:], 1):
        last = i == len(calls) - 1
        lines.append("\t%s, %s, %s" % (clock(arrival), "-" if last else clock(departure), STATIONS[s]))
    return "\n".join(lines) + "\n.\n\n"


def run(start, upwards, stops, dwell, speed):
    """The calls of a train leaving at `start`: at the stations in `stops`
    (all when None), `dwell` minutes at each, running at `speed` times a
    stopping train's pace."""
    order = list(range(len(STATIONS)))
    runs = RUNS[:]
    if upwards:
        order.reverse()
        runs.reverse()
    calls, t = [], start
    for k, s in enumerate(order):
        if k > 0:
            t += max(2, round(runs[k - 1] * speed))
        if stops is None or s in stops or k in (0, len(order) - 1):
            calls.append((s, t, t + dwell))
            t += dwell
    return calls


def trains():
    out = []
    for k in range(38):
        start = 5 * 60 + 30 * k
        out.append(("RB %d" % (31001 + 2 * k), run(start, False, None, 1, 1.0)))
        out.append(("RB %d" % (31002 + 2 * k), run(start + 12, True, None, 1, 1.0)))
    for k in range(17):
        start = 6 * 60 + 5 + 60 * k
        out.append(("IC %d" % (4501 + 2 * k), run(start, False, IC_STOPS, 2, 0.6)))
        out.append(("IC %d" % (4502 + 2 * k), run(start + 31, True, IC_STOPS, 2, 0.6)))
    for k in range(37):
        start = (4 * 60 + 17 + 37 * k) % (24 * 60)
        out.append(("GZ %d" % (60001 + k), run(start, k % 2 == 1, set(), 0, 1.3)))
    # The night service: the last trains of the evening leave after
    # midnight.
    for k, start in enumerate((10, 40, 52)):
        out.append(("RB %d" % (31201 + k), run(start, k % 2 == 1, None, 1, 1.0)))
    return out


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "busy-day.skedl")
    text = "#!skedl\n" + "".join(record(name, calls) for name, calls in trains())
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
