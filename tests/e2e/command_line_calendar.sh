# Calendars that suit a calendar program: a year of Wisconsin and a year of
# an own place in its zone parse with python3-icalendar with the calendar's
# name, the zone's VTIMEZONE, each period's rating in its summary and the
# day in its description, an alarm before each period and a day's event for
# each principal phase; the year of Wisconsin and a month of the own place,
# imported twice into khal (a scratch configuration), give each event once,
# and a renamed place keeps every UID; khal lists a period at the local time
# the JSON gives for it.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
python=/usr/bin/python3
[ -x "$python" ] || skip "no /usr/bin/python3"
"$python" -c 'import icalendar' 2>/dev/null || skip "python3-icalendar is not installed"
command -v khal >/dev/null 2>&1 || skip "khal is not installed"

run() { (cd "$E2E_DIR" && "$E2E_PROGRAM" table "$@") || fail "quillmoor table $* failed"; }

duluth="--lat 46.78N --lon 92.1W --timezone America/Chicago"
run --state WI --start 2027-01-01 --end 2027-12-31 --format ics --remind 30 -o "$E2E_WORK/wisconsin.ics"
# shellcheck disable=SC2086
run $duluth --name "Duluth, Minnesota" --start 2027-01-01 --days 365 --format ics -o "$E2E_WORK/duluth.ics"
# shellcheck disable=SC2086
run $duluth --name "Duluth, Minnesota" --start 2027-01-01 --days 365 --format json -o "$E2E_WORK/duluth.json"
# shellcheck disable=SC2086
run $duluth --name "Lake Superior" --start 2027-01-01 --days 365 --format ics -o "$E2E_WORK/renamed.ics"
# shellcheck disable=SC2086
run $duluth --name "Duluth, Minnesota" --start 2027-01-01 --days 365 --format ics --ics-periods major -o "$E2E_WORK/majors.ics"
# A month of the own place for khal, which takes some ten seconds a year.
# shellcheck disable=SC2086
run $duluth --name "Duluth, Minnesota" --start 2027-07-01 --days 31 --format ics -o "$E2E_WORK/july.ics"
# shellcheck disable=SC2086
run $duluth --name "Lake Superior" --start 2027-07-01 --days 31 --format ics -o "$E2E_WORK/july-renamed.ics"

"$python" - "$E2E_WORK" <<'PY' || fail "the calendars are not as they should be"
import datetime, json, re, sys
import icalendar
work = sys.argv[1]

def calendar(name):
    return icalendar.Calendar.from_ical(open(f"{work}/{name}.ics", "rb").read())

def events(cal):
    return [c for c in cal.walk() if c.name == "VEVENT"]

wisconsin = calendar("wisconsin")
assert str(wisconsin["X-WR-CALNAME"]) == "Solunar periods - Wisconsin", wisconsin["X-WR-CALNAME"]
assert str(wisconsin["NAME"]) == "Solunar periods - Wisconsin"
assert "X-WR-TIMEZONE" not in wisconsin and not [c for c in wisconsin.walk() if c.name == "VTIMEZONE"]
timed = [e for e in events(wisconsin) if isinstance(e["DTSTART"].dt, datetime.datetime)]
phases = [e for e in events(wisconsin) if not isinstance(e["DTSTART"].dt, datetime.datetime)]
# Four principal phases a lunar month: 49 in 2027.
assert len(phases) == 49, len(phases)
for e in phases:
    assert re.fullmatch(r"(New moon|First quarter|Full moon|Last quarter) \d{1,2}:\d\d [ap]\.m\.", str(e["SUMMARY"])), e["SUMMARY"]
    assert e["DTEND"].dt - e["DTSTART"].dt == datetime.timedelta(days=1)
assert len(timed) > 1300, len(timed)
for e in timed:
    summary = str(e["SUMMARY"])
    assert re.fullmatch(r"(Major|Minor) period( \u2605{1,4})?", summary), summary
    assert e["DTSTART"].dt.tzinfo is not None and e["DTSTART"].dt.utcoffset() == datetime.timedelta(0)
    description = str(e["DESCRIPTION"])
    for words in ("Day rating ", "Moon: ", "unrise", "sunset", "oonrise", "oonset"):
        assert words in description, (summary, description)
    stars = summary.count("\u2605")
    assert f"({stars} of 4)" in description, (summary, description)
    alarms = [c for c in e.walk() if c.name == "VALARM"]
    assert len(alarms) == 1 and alarms[0]["TRIGGER"].dt == datetime.timedelta(minutes=-30), e["UID"]

# The own place: in its zone, with the zone's rules; a period at the local
# time the JSON gives; the same UIDs under another name.
duluth = calendar("duluth")
assert str(duluth["X-WR-TIMEZONE"]) == "America/Chicago"
zones = [c for c in duluth.walk() if c.name == "VTIMEZONE"]
assert len(zones) == 1 and str(zones[0]["TZID"]) == "America/Chicago"
days = json.load(open(f"{work}/duluth.json"))["days"]
starts = {str(e["UID"]): e["DTSTART"] for e in events(duluth)}
july = next(d for d in days if d["date"] == "2027-07-04")
major = july["periods"]["major_am"] or july["periods"]["major_pm"]
key = "major_am" if july["periods"]["major_am"] else "major_pm"
start = next(v for k, v in starts.items() if k.startswith("20270704-" + key))
assert start.params["TZID"] == "America/Chicago"
assert start.dt.isoformat()[:16] == major["start"][:16], (start.dt, major["start"])
renamed = [str(e["UID"]) for e in events(calendar("renamed"))]
assert renamed == [str(e["UID"]) for e in events(duluth)], "a new name gave other UIDs"
assert str(calendar("renamed")["X-WR-CALNAME"]) == "Solunar periods - Lake Superior"
majors = events(calendar("majors"))
assert all(not str(e["SUMMARY"]).startswith("Minor") for e in majors)
assert len(majors) == sum(1 for d in days for k in ("major_am", "major_pm") if d["periods"][k]) + \
    sum(1 for d in days if d["phase_event"]), len(majors)
open(f"{work}/expected.txt", "w").write(f"{len(events(wisconsin))} {len(events(calendar('july')))} "
                                        f"{major['start'][11:16]} {key}\n")
PY

read -r wisconsinEvents duluthEvents julyStart julyKey < "$E2E_WORK/expected.txt"

# khal: one calendar in a scratch configuration, in the place's zone, with
# its cache database in the scratch folder too (not the user's, which other
# runs may hold locked).
mkdir -p "$E2E_WORK/khal/wisconsin" "$E2E_WORK/khal/duluth"
cat > "$E2E_WORK/khal.conf" <<CONF
[sqlite]
path = $E2E_WORK/khal.db
[calendars]
[[wisconsin]]
path = $E2E_WORK/khal/wisconsin
type = calendar
[[duluth]]
path = $E2E_WORK/khal/duluth
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
local_timezone = America/Chicago
default_timezone = America/Chicago
CONF
khalImport() {
    khal -c "$E2E_WORK/khal.conf" import --batch -a "$1" "$2" > "$E2E_WORK/khal.out" 2>&1 ||
        { cat "$E2E_WORK/khal.out" >&2; fail "khal could not import $2"; }
}
for calendar in wisconsin duluth; do
    file=$calendar
    [ "$calendar" = duluth ] && file=july
    khalImport "$calendar" "$E2E_WORK/$file.ics"
    first=$(ls "$E2E_WORK/khal/$calendar" | wc -l)
    khalImport "$calendar" "$E2E_WORK/$file.ics"
    again=$(ls "$E2E_WORK/khal/$calendar" | wc -l)
    [ "$again" = "$first" ] || fail "$calendar: a second import gave $again events after $first"
    eval "want=\$${calendar}Events"
    # shellcheck disable=SC2154
    [ "$first" = "$want" ] || fail "$calendar: khal holds $first events of $want"
done
# The renamed place's calendar adds nothing to the same place's days.
khalImport duluth "$E2E_WORK/july-renamed.ics"
[ "$(ls "$E2E_WORK/khal/duluth" | wc -l)" = "$duluthEvents" ] || fail "the renamed place's events were added again"

khal -c "$E2E_WORK/khal.conf" list -a duluth 2027-07-04 1d > "$E2E_WORK/list.txt" 2>&1 || fail "khal list failed"
grep -q "^$julyStart-.*Major period" "$E2E_WORK/list.txt" ||
    { cat "$E2E_WORK/list.txt" >&2; fail "khal does not list the major period ($julyKey) at $julyStart"; }
grep -q "Full moon\|New moon\|First quarter\|Last quarter" "$E2E_WORK/khal/duluth"/* || fail "no phase in khal"
echo "the calendars import into khal once, with their names, descriptions, phases and alarms"
