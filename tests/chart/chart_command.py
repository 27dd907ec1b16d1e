"""End to end: `quillmoor table --format png|svg|chart-pdf` for real places.

    chart_command.py QUILLMOOR DATA_DIR CHART_PROBE

For a month at the preset place, one in Alaska (long days, a sunset near
midnight) and one at a settings file's place (Tromso in March: days that
lengthen by seven minutes a day, the clock's change on the 29th): the PNG shows each major and minor period's bar at the time the
printed table gives for it and not beyond its ends (10 minutes, an hour),
daylight an hour inside sunrise and sunset and the twilight's steps of the
JSON's dawns and dusks (civil, nautical, night) outside them; the
SVG parses as XML with one element per bar (and one legend swatch of each
kind); the chart PDF has a page per month on the chosen paper and names a
daylight-saving change day; a picture of two months is refused with the
usage status and leaves no file."""
import datetime
import json
import os
import re
import subprocess
import sys
import tempfile
import zoneinfo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from svg_elements import count_filled  # noqa: E402
from table_cells import sun_cell  # noqa: E402

QUILLMOOR, DATA_DIR, PROBE = sys.argv[1:4]
MINUTES_PER_DAY = 1440
HOURS_BETWEEN_RULES = 3
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


SETTINGS = {"QUILLMOOR_CONFIG": None}


def table(*arguments, expect=0, paper=None):
    environment = dict(os.environ)
    environment.pop("QUILLMOOR_PDF_PAPER", None)
    environment.pop("QUILLMOOR_CONFIG", None)
    # No settings file of the user's changes the places asked for.
    environment["XDG_CONFIG_HOME"] = SETTINGS["empty"]
    if paper:
        environment["QUILLMOOR_PDF_PAPER"] = paper
    if SETTINGS["QUILLMOOR_CONFIG"]:
        environment["QUILLMOOR_CONFIG"] = SETTINGS["QUILLMOOR_CONFIG"]
    run = subprocess.run([QUILLMOOR, "table", *arguments], cwd=DATA_DIR, capture_output=True, env=environment)
    check(run.returncode == expect, f"{' '.join(arguments)}: status {run.returncode}, "
                                    f"stderr {run.stderr.decode(errors='replace')}")
    return run


def minutes_of(iso, day):
    """Minutes after the midnight that starts `day` (YYYY-MM-DD) of a local ISO time."""
    date, clock = iso[:10], iso[11:16]
    offset_days = (int(date[8:10]) - int(day[8:10])) if date[:7] == day[:7] else (1 if date > day else -1)
    return offset_days * MINUTES_PER_DAY + int(clock[:2]) * 60 + int(clock[3:5])


def clock_text(minutes):
    """The table's h:mm for a time of day, 12-hour clock without a or p."""
    minutes %= MINUTES_PER_DAY
    hour = minutes // 60 % 12
    return f"{hour if hour else 12}:{minutes % 60:02d}"


def table_rows(text):
    """The fields of each day row of the printed monthly table, by day of month."""
    rows = {}
    for line in text.splitlines():
        found = re.match(r"│ (\d+) +\w{3} .│(.{13})│(.{12})│(.{10})│", line)
        if found:
            day, am, pm, sun = found.groups()
            rises, sets = sun_cell(sun)
            rows[int(day)] = {"am": am.split(), "pm": pm.split(), "rises": rises, "sets": sets}
    return rows


def palette():
    lines = subprocess.run([PROBE, "--palette"], capture_output=True, text=True, check=True).stdout.splitlines()
    return {name: tuple(float(v) for v in rgb.split(",")) for name, rgb in (line.split() for line in lines)}


def probe(png, queries):
    """What the PNG shows at each (row, minutes, band)."""
    text = "".join(f"{row} {minutes} {band}\n" for row, minutes, band in queries)
    run = subprocess.run([PROBE, png], input=text, capture_output=True, text=True, check=True)
    return run.stdout.split()


def off_the_rules(minutes):
    """A time moved off the lines every three hours, which are drawn over night and daylight."""
    nearest = round(minutes / (HOURS_BETWEEN_RULES * 60)) * HOURS_BETWEEN_RULES * 60
    if abs(minutes - nearest) < 3:
        minutes = nearest + (4 if minutes >= nearest else -4)
    return minutes


SLOTS = {"minor_am": ("minor", "am", 0), "major_am": ("major", "am", 1),
         "minor_pm": ("minor", "pm", 0), "major_pm": ("major", "pm", 1)}


def check_month(name, place, start, folder, place_name=None, zone=None):
    document = json.loads(table(*place, "--start", start, "--months", "1", "--format", "json").stdout)
    days = document["days"]
    if place_name:
        check(document["place"]["name"] == place_name, f"{name}: the place is {document['place']['name']}")
    rows = table_rows(table(*place, "--start", start, "--months", "1", "--period", "monthly",
                            "--format", "text").stdout.decode())
    png = os.path.join(folder, f"{name}.png")
    svg = os.path.join(folder, f"{name}.svg")
    table(*place, "--start", start, "--months", "1", "--format", "png", "-o", png)
    table(*place, "--start", start, "--months", "1", "--format", "svg", "-o", svg)

    queries, expected = [], []
    bars = {"major": 0, "minor": 0}
    twilight_looks = 0
    for row, day in enumerate(days):
        date = day["date"]
        printed = rows.get(int(date[8:10]))
        check(printed is not None, f"{name} {date}: no table row")
        if printed is None:
            continue
        listed = [(slot, period) for slot, period in day["periods"].items() if slot != "more" and period]
        listed += [(period["kind"] + "_extra", period) for period in day["periods"]["more"]]
        for slot, period in listed:
            kind = slot[:5]
            start_minutes, end_minutes = minutes_of(period["start"], date), minutes_of(period["end"], date)
            # Midway between the two instants, in the clock of that instant
            # (a period across the clock's change starts and ends at two
            # offsets).
            begins, ends = (datetime.datetime.fromisoformat(period[edge]) for edge in ("start", "end"))
            midway = begins + (ends - begins) / 2
            midway = midway.astimezone(zoneinfo.ZoneInfo(zone) if zone else begins.tzinfo)
            centre = minutes_of(midway.strftime("%Y-%m-%dT%H:%M"), date)
            # The chart's time is the table's time for the period where the
            # table's slots are the list's (an own place's; the states and
            # the preset place keep their fixed placement in the tables).
            if slot in SLOTS and "sun_state" in day:
                _, half_day, column = SLOTS[slot]
                check(printed[half_day][column] == clock_text(centre),
                      f"{name} {date} {slot}: table {printed[half_day][column]}, record {clock_text(centre)}")
            if end_minutes > 0 and start_minutes < MINUTES_PER_DAY:
                bars[kind] += 1
            for at, shows in ((centre, True), (start_minutes + 5, True), (end_minutes - 5, True),
                              (start_minutes - 10, False), (end_minutes + 10, False),
                              (start_minutes - 60, False), (end_minutes + 60, False)):
                if 3 <= at <= MINUTES_PER_DAY - 3:  # inside the frame the midnights draw
                    queries.append((row, at, "bar"))
                    expected.append((f"{name} {date} {slot} at {at}", kind, shows))
        for event, column in (("sunrise", "rises"), ("sunset", "sets")):
            if day[event] is None:
                continue
            at = minutes_of(day[event], date)
            check(printed[column] == clock_text(at), f"{name} {date} {event}: table {printed[column]}")
            when = off_the_rules(at + 60 if event == "sunrise" else at - 60)
            if 0 <= when < MINUTES_PER_DAY:
                queries.append((row, when, "sky"))
                expected.append((f"{name} {date} {event} at {when}", "daylight", True))
        # Night, nautical and civil twilight in steps to the sun's rise, and
        # back after its set, where the day has each of them in its order.
        for edges, shades in ((("nautical_dawn", "civil_dawn", "sunrise"), ("night", "nautical", "civil")),
                              (("sunset", "civil_dusk", "nautical_dusk"), ("civil", "nautical", "night"))):
            times = [minutes_of(day[key], date) if day[key] else None for key in edges]
            if None in times or not times[0] < times[1] < times[2]:
                continue
            dawn = edges[0] == "nautical_dawn"
            spans = [(times[0] - 40, times[0]), (times[0], times[1]), (times[1], times[2])] if dawn else \
                    [(times[0], times[1]), (times[1], times[2]), (times[2], times[2] + 40)]
            for (start, end), shade in zip(spans, shades):
                when = off_the_rules((start + end) // 2)
                if end - start >= 8 and 0 <= when < MINUTES_PER_DAY:
                    queries.append((row, when, "sky"))
                    expected.append((f"{name} {date} {shade} at {when}", shade, True))
                    twilight_looks += 1
    for answer, (where, colour, shows) in zip(probe(png, queries), expected):
        check((answer == colour) == shows, f"{where}: the picture shows {answer}")
    check(len(queries) > 200, f"{name}: only {len(queries)} places looked at")
    # Alaska's June has white nights, without a nautical dusk.
    check(twilight_looks >= (0 if name == "alaska" else 100), f"{name}: twilight looked at {twilight_looks} times")

    colours = palette()
    try:
        major, minor = count_filled(svg, [colours["major"], colours["minor"]])
        check(major == bars["major"] + 1, f"{name}: {major} major elements in the SVG for {bars['major']} periods")
        check(minor == bars["minor"] + 1, f"{name}: {minor} minor elements in the SVG for {bars['minor']} periods")
    except Exception as error:  # the SVG does not parse
        check(False, f"{name}: {svg}: {error}")


def check_pdf(folder):
    pdf = os.path.join(folder, "spring.pdf")
    table("--state", "MN", "--start", "2026-02-01", "--months", "2", "--format", "chart-pdf", "-o", pdf)
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    check(re.search(r"^Pages:\s+2$", info, re.M) is not None, f"chart PDF pages: {info}")
    march = subprocess.run(["pdftotext", "-f", "2", "-l", "2", "-layout", pdf, "-"], capture_output=True,
                           text=True).stdout
    check("March 2026" in march, "the second page is not March 2026")
    check(re.search(r"\b8\s+Sun\s+DST\b", march) is not None, "8 March 2026 is not marked as the change day")
    check(re.search(r"Accurate\s+within\s+\d+\s+minutes", march) is not None, "no accuracy line")
    check("612 x 792 pts (letter)" in info, f"chart PDF paper: {info}")
    a4 = os.path.join(folder, "a4.pdf")
    table("--preset", "--start", "1993-07-01", "--months", "1", "--format", "chart-pdf", "-o", a4, paper="A4")
    a4_info = subprocess.run(["pdfinfo", a4], capture_output=True, text=True).stdout
    check("595.276 x 841.89 pts (A4)" in a4_info, f"chart PDF on A4: {a4_info}")


def check_refusal(folder):
    png = os.path.join(folder, "two.png")
    run = table("--preset", "--start", "1993-07-01", "--months", "2", "--format", "png", "-o", png, expect=64)
    check(b"draws one month" in run.stderr, f"refusal message: {run.stderr!r}")
    check(not os.path.exists(png), "a refused PNG left a file")


with tempfile.TemporaryDirectory() as scratch:
    SETTINGS["empty"] = os.path.join(scratch, "no-settings")
    check_month("preset", ["--preset"], "1993-07-01", scratch)
    check_month("alaska", ["--state", "AK"], "1993-06-01", scratch)
    # The settings file's place is the command's place when none is asked for.
    settings = os.path.join(scratch, "quillmoor.toml")
    with open(settings, "w", encoding="utf-8") as out:
        out.write('[place]\nname = "Tromso"\nlatitude = 69.65\nlongitude = 18.96\ntimezone = "Europe/Oslo"\n')
    SETTINGS["QUILLMOOR_CONFIG"] = settings
    check_month("settings", [], "2026-03-01", scratch, place_name="Tromso", zone="Europe/Oslo")
    SETTINGS["QUILLMOOR_CONFIG"] = None
    check_pdf(scratch)
    check_refusal(scratch)

for failure in failures[:40]:
    print(failure)
print(f"{len(failures)} failures" if failures else "chart command: all checks passed")
sys.exit(1 if failures else 0)
