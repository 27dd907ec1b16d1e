# The day results as data: CSV and JSON parse with Python's own modules and
# hold, day by day, the minutes the printed tables show for the same run;
# iCalendar parses with python3-icalendar, has one event per period and per
# principal phase with a UID of its own that a second run repeats; moonset and the lit fraction
# agree with PyEphem within the tables' own accuracy.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
python=/usr/bin/python3
[ -x "$python" ] || skip "no /usr/bin/python3"
"$python" -c 'import icalendar, ephem' 2>/dev/null || skip "python3-icalendar or python3-ephem is not installed"

run() { (cd "$E2E_DIR" && "$E2E_PROGRAM" table "$@") || fail "quillmoor table $* failed"; }

# Minnesota over two months with the autumn change of 2027 (7 November), the
# preset place's monthly tables across the new year, Alaska's weekly tables
# in summer.
cases='--state MN --start 2027-10-20 --months 2 --period weekly
--preset --start 2026-12-01 --months 2 --period monthly
--state AK --start 2027-06-01 --months 1 --period weekly'

echo "$cases" | while read -r line; do
    # shellcheck disable=SC2086
    set -- $line
    run "$@" --format text -o "$E2E_WORK/tables.txt"
    run "$@" --format csv -o "$E2E_WORK/days.csv"
    run "$@" --format json -o "$E2E_WORK/days.json"
    run "$@" --format ics -o "$E2E_WORK/periods.ics"
    run "$@" --format ics -o "$E2E_WORK/again.ics"
    PYTHONPATH="$(dirname "$0")/../support" "$python" - "$E2E_WORK" <<'PY' || fail "$line: the data disagree"
import csv, datetime, json, sys
import icalendar
from table_cells import sun_cell
work = sys.argv[1]
rows = list(csv.DictReader(open(work + "/days.csv", newline="", encoding="utf-8")))
days = json.load(open(work + "/days.json", encoding="utf-8"))["days"]
assert len(rows) == len(days) > 0, (len(rows), len(days))

def clock(iso, suffix):
    """The table's clock text of an ISO local time: ' 5:18' or ' 8:43p'."""
    if not iso:
        return None
    t = datetime.datetime.fromisoformat(iso)
    hour = t.hour % 12 or 12
    return "%2d:%02d" % (hour, t.minute) + (("a" if t.hour < 12 else "p") if suffix else "")

# The table rows, by day: "│ 28 Thu  │ ...".
months = "JanFebMarAprMayJunJulAugSepOctNovDec"
table = {}
month = None
for line in open(work + "/tables.txt", encoding="utf-8"):
    cells = line.rstrip("\n").split("│")
    if len(cells) == 7 and cells[1].strip()[:3] in [months[i:i + 3] for i in range(0, 36, 3)] and not cells[2].strip():
        continue  # a month separator row
    if len(cells) == 7 and cells[1][0:4].strip().isdigit():
        table.setdefault(int(cells[1][0:4]), []).append(cells)
# Every listed period's kind and centre (local clock time, naive).
centres = []
for day in days:
    spans = [(key[:5], span) for key, span in day["periods"].items() if key != "more" and span]
    spans += [(span["kind"], span) for span in day["periods"]["more"]]
    for kind, span in spans:
        start = datetime.datetime.fromisoformat(span["start"]).replace(tzinfo=None)
        end = datetime.datetime.fromisoformat(span["end"]).replace(tzinfo=None)
        centres.append((kind, start + (end - start) / 2))
checked = 0
for row, day in zip(rows, days):
    date = datetime.date.fromisoformat(row["date"])
    assert day["date"] == row["date"] and day["weekday"] == row["weekday"] == date.strftime("%a")
    for key in ("sunrise", "sunset", "moonrise", "moonset", "moon_upper_transit", "moon_lower_transit"):
        assert (row[key] or None) == day[key], (row["date"], key)
    candidates = [c for c in table.get(date.day, []) if c[1][4:7] == row["weekday"]]
    if not candidates:
        continue
    cells = candidates[0]
    minorAm, majorAm = cells[2][1:6], cells[2][7:12]
    minorPm, majorPm = cells[3][0:5], cells[3][6:11]
    sunrise, sunset = sun_cell(cells[4])
    moonrise, up, down = cells[5][0:6], cells[5][7:13], cells[5][14:20]
    for key, shown in (("sunrise", sunrise), ("sunset", sunset)):
        want = clock(row[key], False)
        assert (want.strip() if want else None) == shown, (row["date"], key, row[key], cells[4])
    for text, iso, name in ((moonrise, row["moonrise"], "moonrise"), (up, row["moon_upper_transit"], "up"),
                            (down, row["moon_lower_transit"], "down")):
        want = clock(iso, True)
        assert want == text or (want is None and text in ("------", "......")), (row["date"], name, iso, text)
    # Each period the table shows at a time of its own (not the "12:00" of
    # none) is listed, on its day or beside it, within half an hour: the
    # tables keep their fixed placement, the data list each period once on
    # the date its centre falls on.
    for text, key, half in ((minorAm, "minor_am", 30), (majorAm, "major_am", 60),
                            (minorPm, "minor_pm", 30), (majorPm, "major_pm", 60)):
        span = day["periods"][key]
        assert (span is None) == (not row[key + "_start"])
        if span:
            length = datetime.datetime.fromisoformat(span["end"]) - datetime.datetime.fromisoformat(span["start"])
            assert length == datetime.timedelta(minutes=2 * half), (row["date"], key, length)
        if text == "12:00":
            continue
        hour, minute = int(text[0:2]), int(text[3:5])
        hour = hour % 12 + (12 if key.endswith("pm") else 0)
        shown = datetime.datetime.combine(date, datetime.time(hour, minute))
        assert any(kind == key[:5] and abs((c - shown).total_seconds()) <= 1800 for kind, c in centres), \
            (row["date"], key, text)
    mark = {"": " ", "full moon": "\u263a", "new moon": "\u263b", "peak day": "\u25ba", "daylight-saving change": "*"}
    assert mark[row["mark"]] == cells[1][8], (row["date"], row["mark"], cells[1])
    checked += 1
assert checked >= 28, checked

# iCalendar: one event per period of the JSON and one of a whole day per
# principal phase, every UID once, the same UIDs in a second run.
def events(path):
    calendar = icalendar.Calendar.from_ical(open(path, "rb").read())
    return [c for c in calendar.walk() if c.name == "VEVENT"]
first, again = events(work + "/periods.ics"), events(work + "/again.ics")
periods = sum(len(span) if key == "more" else 1 for day in days for key, span in day["periods"].items() if span)
phases = sum(1 for day in days if day["phase_event"])
timed = [e for e in first if isinstance(e["DTSTART"].dt, datetime.datetime)]
assert len(timed) == periods and len(first) == periods + phases, (len(first), periods, phases)
uids = [str(e["UID"]) for e in first]
assert len(set(uids)) == len(uids), "a UID is repeated"
assert uids == [str(e["UID"]) for e in again], "a second run gives other UIDs"
for e in timed:
    length = e["DTEND"].dt - e["DTSTART"].dt
    want = {"Major period": 120, "Minor period": 60}[str(e["SUMMARY"])[:12]]
    assert length == datetime.timedelta(minutes=want), (e["UID"], length)
PY
done || exit 1

# Weekly tables end with the table that holds the last day asked for: a
# week is one table, a week and a day two, and a run across a month end
# keeps its separator row; monthly tables cover whole months.
tables() { run "$@" --format text | grep -c 'SOLUNAR/LUNAR TIMES'; }
[ "$(tables --state MN --start 2027-06-01 --days 7)" = 1 ] || fail "a week is not one table"
[ "$(tables --state MN --start 2027-06-01 --days 8)" = 2 ] || fail "a week and a day are not two tables"
[ "$(tables --state MN --start 2027-06-28 --days 4)" = 1 ] || fail "four days across a month end are not one table"
run --state MN --start 2027-06-28 --days 4 --format text | grep -q '^│Jul      │' || fail "no July separator"
[ "$(tables --state MN --start 2027-06-10 --end 2027-07-02 --period monthly)" = 2 ] || fail "not two monthly tables"
[ "$(tables --preset --start 2027-06-10 --days 3 --period daily)" = 3 ] || fail "not three daily pages"

# A place of the user's own in a half-hour zone: its times carry +05:30.
run --lat 28.61 --lon 77.21 --utc-offset 5.5 --name Delhi --start 2027-01-01 --days 2 --format json -o "$E2E_WORK/delhi.json"
"$python" - "$E2E_WORK/delhi.json" <<'PY' || fail "the half-hour zone's times are off"
import json, sys
days = json.load(open(sys.argv[1]))["days"]
assert days[0]["sunrise"].endswith("+05:30"), days[0]["sunrise"]
assert days[0]["sunrise"].startswith("2027-01-01T07:"), days[0]["sunrise"]
PY

# An own place on the day its clock goes forward (Berlin, 28 March 2027, at
# 01:00 UTC): each time in the clock of its instant, the moonrise of 00:26
# UTC at 01:26+01:00 and the sunrise after the jump at +02:00, in the CSV and
# the JSON alike; the calendar's periods are two real hours in UTC.
berlin='--lat 52.52 --lon 13.40 --timezone Europe/Berlin --name Berlin --start 2027-03-28 --days 1'
# shellcheck disable=SC2086
run $berlin --format csv -o "$E2E_WORK/berlin.csv"
# shellcheck disable=SC2086
run $berlin --format json -o "$E2E_WORK/berlin.json"
# shellcheck disable=SC2086
run $berlin --format ics -o "$E2E_WORK/berlin.ics"
"$python" - "$E2E_WORK" <<'PY' || fail "an own place's change day is off"
import csv, datetime, json, sys
import icalendar
work = sys.argv[1]
row = next(csv.DictReader(open(work + "/berlin.csv", newline="")))
day = json.load(open(work + "/berlin.json"))["days"][0]
for record in (row, day):
    assert record["moonrise"] == "2027-03-28T01:26+01:00", record["moonrise"]
    assert record["sunrise"] == "2027-03-28T06:51+02:00", record["sunrise"]
    assert record["sun_state"] == "normal" and record["moon_state"] == "crosses", record
assert day["later_events"] == {}, day["later_events"]
for event in icalendar.Calendar.from_ical(open(work + "/berlin.ics", "rb").read()).walk("VEVENT"):
    length = event["DTEND"].dt - event["DTSTART"].dt
    want = {"Major period": 120, "Minor period": 60}[str(event["SUMMARY"])]
    assert length == datetime.timedelta(minutes=want), (event["UID"], length)
PY

# Moonset comes from the moonrise search, so it is as close to PyEphem as
# moonrise is: within 10 minutes at the preset place over a year (measured:
# both about 1 minute at the median and below 5 at the worst); the lit
# fraction from the marks' mean elongation within 0.08 (the mean elongation
# leaves out the moon's equation of centre, up to about 7 degrees).
run --preset --start 2027-01-01 --days 365 --format json -o "$E2E_WORK/year.json"
"$python" - "$E2E_WORK/year.json" <<'PY' || fail "moonset or the lit fraction is off"
import datetime, json, sys
import ephem
days = json.load(open(sys.argv[1]))["days"]
place = ephem.Observer()
place.lat, place.lon, place.pressure, place.horizon = str(39 + 42 / 60), str(-(86 + 11 / 60)), 0, "-0:34"
worst = {"moonrise": 0, "moonset": 0}
missing = {"moonrise": 0, "moonset": 0}
for day in days:
    for key, search in (("moonrise", place.next_rising), ("moonset", place.next_setting)):
        if not day[key]:
            missing[key] += 1
            continue
        utc = datetime.datetime.fromisoformat(day[key]).astimezone(datetime.timezone.utc).replace(tzinfo=None)
        place.date = ephem.Date(utc - datetime.timedelta(hours=3))
        error = abs((search(ephem.Moon()).datetime() - utc).total_seconds()) / 60
        worst[key] = max(worst[key], error)
    noon = datetime.datetime.fromisoformat(day["date"] + "T12:00")
    assert abs(ephem.Moon(noon).moon_phase - day["moon_lit_fraction"]) < 0.04, day["date"]
assert max(worst.values()) < 10, worst
# A moon event misses one day of each lunar month: 12 or 13 days a year.
assert all(11 <= n <= 14 for n in missing.values()), missing
PY
echo "the data agree with the tables"
