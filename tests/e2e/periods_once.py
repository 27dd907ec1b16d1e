"""The checks of periods_once.sh: PROGRAM RUN_DIR."""
import csv
import datetime
import io
import json
import subprocess
import sys

import icalendar
from table_cells import sun_cell

PROGRAM, RUN_DIR = sys.argv[1:3]

PLACES = {
    "New York": ["--lat", "40.71", "--lon", "-74.01", "--timezone", "America/New_York"],
    "London": ["--lat", "51.51", "--lon", "-0.13", "--timezone", "Europe/London"],
    "Tromso": ["--lat", "69.65", "--lon", "18.96", "--timezone", "Europe/Oslo"],
    "Minneapolis": ["--lat", "44.98", "--lon", "-93.27", "--timezone", "America/Chicago"],
    "Duluth": ["--lat", "46.78", "--lon", "-92.10", "--timezone", "America/Chicago"],
    "Fairbanks": ["--lat", "64.84", "--lon", "-147.72", "--timezone", "America/Anchorage"],
    "Anchorage": ["--lat", "61.22", "--lon", "-149.90", "--timezone", "America/Anchorage"],
    "Nome": ["--lat", "64.50", "--lon", "-165.41", "--timezone", "America/Nome"],
    "Sydney": ["--lat", "-33.87", "--lon", "151.21", "--timezone", "Australia/Sydney"],
    "Kiritimati": ["--lat", "1.87", "--lon", "-157.43", "--timezone", "Pacific/Kiritimati"],
    "MN": ["--state", "MN"],
    "AK": ["--state", "AK"],
    "preset": ["--preset"],
}
failures = []


def table(place, *options):
    name = ["--name", place] if place in PLACES and PLACES[place][0] == "--lat" else []
    run = subprocess.run([PROGRAM, "table", *PLACES[place], *name, *options], cwd=RUN_DIR, capture_output=True,
                         check=False)
    if run.returncode != 0:
        sys.exit(f"quillmoor table {place} {' '.join(options)}: {run.stderr.decode(errors='replace')}")
    return run.stdout.decode()


def check(ok, what):
    if not ok:
        failures.append(what)


def local(iso):
    return datetime.datetime.fromisoformat(iso)


def csv_periods(text):
    """Each CSV row's date and its periods as (kind, start, end) instants."""
    days = []
    for row in csv.DictReader(io.StringIO(text)):
        periods = []
        for slot in ("minor_am", "major_am", "minor_pm", "major_pm"):
            if row[slot + "_start"]:
                periods.append((slot[:5], local(row[slot + "_start"]), local(row[slot + "_end"])))
        for extra in row["more_periods"].split():
            kind, span = extra.split("=")
            start, end = span.split("/")
            periods.append((kind, local(start), local(end)))
        days.append((row, periods))
    return days


def centre(start, end):
    return start + (end - start) / 2


def rows_of(text):
    """The table's day rows by day of the month: its cells between the bars."""
    rows = {}
    for line in text.splitlines():
        cells = line.split("│")
        if len(cells) == 7 and cells[1][0:4].strip().isdigit():
            rows[int(cells[1][0:4])] = cells
    return rows


# New York, 14-15 December 2027: the transit of 01:25 on the 15th is one major
# period (centred at midnight), on one of the two days, not on both.
days = csv_periods(table("New York", "--start", "2027-12-14", "--days", "2", "--format", "csv"))
around = [(row["date"], s) for row, periods in days for kind, s, e in periods
          if kind == "major" and abs((centre(s, e) - local("2027-12-15T00:00-05:00")).total_seconds()) < 3 * 3600]
check(len(around) == 1, f"New York 14-15 December 2027: the majors around midnight {around}")

# New York, 26-27 July 2027: the minor due around midnight is on one of them.
days = csv_periods(table("New York", "--start", "2027-07-26", "--days", "2", "--format", "csv"))
around = [(row["date"], s) for row, periods in days for kind, s, e in periods
          if kind == "minor" and abs((centre(s, e) - local("2027-07-27T00:00-04:00")).total_seconds()) < 2 * 3600]
check(len(around) == 1, f"New York 26-27 July 2027: the minors around midnight {around}")

# London and Tromso on 31 October 2027, when the clock goes back: both majors
# fall before noon; the data hold both, the table shows the first and marks the
# half of the day, with the note.
for place in ("London", "Tromso"):
    day = json.loads(table(place, "--start", "2027-10-31", "--days", "1", "--format", "json"))["days"][0]
    majors = [day["periods"]["major_am"], day["periods"]["major_pm"]] + \
        [p for p in day["periods"]["more"] if p["kind"] == "major"]
    check(len([m for m in majors if m]) == 2, f"{place} 31 October 2027: the majors {majors}")
    text = table(place, "--start", "2027-10-31", "--days", "1")
    row = rows_of(text).get(31)
    check(row is not None and row[2].endswith("+"), f"{place} 31 October 2027: the row {row}")
    check(" + One more period in that half of the day, listed in the data formats" in text,
          f"{place} 31 October 2027: no note of the mark")

# Minneapolis, 30 January 2027: "-----" for the slot the day does not fill,
# never "12:00" for none; the P.M. minor at noon is a real period.
row = rows_of(table("Minneapolis", "--start", "2027-01-30", "--days", "1"))[30]
day = json.loads(table("Minneapolis", "--start", "2027-01-30", "--days", "1", "--format", "json"))["days"][0]
check(row[2].split()[0] == "-----" and day["periods"]["minor_am"] is None, f"Minneapolis 30 January: {row[2]}")
minor_pm = day["periods"]["minor_pm"]
check(row[3].split()[0] == "12:00" and minor_pm and centre(local(minor_pm["start"]), local(minor_pm["end"])).hour == 12,
      f"Minneapolis 30 January: {row[3]} {minor_pm}")

# No two times run together: Anchorage, Fairbanks and the state of Alaska in
# June, Tromso in January; a sunset after midnight is marked a.m.
for place, start, month in (("Anchorage", "2027-06-01", 6), ("Fairbanks", "2027-06-01", 6), ("AK", "2027-06-01", 6),
                            ("Tromso", "2027-01-01", 1)):
    text = table(place, "--start", start, "--months", "1", "--period", "monthly")
    days = csv_periods(table(place, "--start", start, "--months", "1", "--format", "csv"))
    for row, _ in days:
        cells = rows_of(text).get(int(row["date"][8:10]))
        if cells is None:
            continue
        sun = cells[4]
        rise, set_ = sun_cell(sun)
        for key, shown in (("sunrise", rise), ("sunset", set_)):
            want = local(row[key]).strftime("%I:%M").lstrip("0") if row[key] else None
            check(shown == want, f"{place} {row['date']} {key}: the table's {sun!r} for {row[key]}")
        if row["sunset"] and local(row["sunset"]).hour < 12:
            check(sun.endswith("a"), f"{place} {row['date']}: the sunset after midnight {sun!r} is not marked a.m.")

# Nome, 1983: Yukon standard time from 30 October (the clock's change day) to
# Alaska daylight time on 29 April 1984.
days = {row["date"]: row for row in csv.DictReader(io.StringIO(
    table("Nome", "--start", "1983-10-28", "--end", "1984-05-01", "--format", "csv")))}
check(days["1983-10-29"]["dst_in_effect"] == "yes", "Nome 29 October 1983 is not daylight time")
check(days["1983-10-30"]["mark"] == "daylight-saving change", "Nome 30 October 1983 is not a change day")
check(all(days[d]["dst_in_effect"] == "no" for d in days if "1983-10-30" <= d <= "1984-04-28"),
      "Nome says daylight saving in its standard time of 1983-1984")
check(days["1984-04-29"]["dst_in_effect"] == "yes" and days["1984-04-29"]["mark"] == "daylight-saving change",
      "Nome 29 April 1984")

# Duluth, 15 January 2027: one lit fraction, the true one.
day = json.loads(table("Duluth", "--start", "2027-01-15", "--days", "1", "--format", "json"))["days"][0]
check("illuminated_fraction" not in day and abs(day["moon_lit_fraction"] - 0.491) <= 0.002,
      f"Duluth 15 January 2027: {day.get('illuminated_fraction')} {day['moon_lit_fraction']}")


# Over 2027-2036: the centres of the majors, and of the minors, follow each
# other by 10.5 to 14.5 hours, in the CSV and in the calendar, at own places
# of four kinds of clock, a state and the preset place.
def spacing_faults(centres, what):
    faults = []
    for kind, times in centres.items():
        times.sort()
        for a, b in zip(times, times[1:]):
            hours = (b - a).total_seconds() / 3600
            if not 10.5 <= hours <= 14.5:
                faults.append(f"{what} {kind}: {a.isoformat()} then {b.isoformat()} ({hours:.2f} h)")
    return faults


for place in ("New York", "Tromso", "Sydney", "Kiritimati", "MN", "preset"):
    span = ("--start", "2027-01-01", "--end", "2036-12-31")
    from_csv = {"major": [], "minor": []}
    for _, periods in csv_periods(table(place, *span, "--format", "csv")):
        for kind, start, end in periods:
            from_csv[kind].append(centre(start, end))
    from_ics = {"major": [], "minor": []}
    calendar = icalendar.Calendar.from_ical(table(place, *span, "--format", "ics"))
    for event in calendar.walk("VEVENT"):
        start, end = event["DTSTART"].dt, event["DTEND"].dt
        if isinstance(start, datetime.datetime):
            from_ics[str(event["SUMMARY"])[:5].lower()].append(centre(start, end))
    check(len(from_csv["major"]) == len(from_ics["major"]) and len(from_csv["minor"]) == len(from_ics["minor"]),
          f"{place}: the CSV and the calendar hold other periods")
    for fault in spacing_faults(from_csv, f"{place} CSV")[:5] + spacing_faults(from_ics, f"{place} calendar")[:5]:
        failures.append(fault)

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
