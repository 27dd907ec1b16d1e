# High and low waters by the command line, from the machine's harmonic
# constants: the station nearest a town with its distance, a station by name,
# heights in either unit above the named datum, the formats read back, the
# stations' list with its Latin-1 names in UTF-8, and the refusals (an inland
# town, a name of no station or of several, a place and a station at once),
# with the settings file's reach for a station.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
python=/usr/bin/python3
[ -x "$python" ] || skip "no /usr/bin/python3"
ls /usr/share/xtide/*.tcd > /dev/null 2>&1 || skip "no harmonic constants in /usr/share/xtide (xtide-data)"
unset QUILLMOOR_DATA

quillmoor() {
    status=0
    "$E2E_PROGRAM" "$@" > "$E2E_WORK/stdout" 2> "$E2E_WORK/stderr" || status=$?
}
expectStatus() {
    [ "$status" = "$1" ] || fail "$2: exit status $status, expected $1 ($(cat "$E2E_WORK/stderr"))"
}

# Three days at the station nearest a town: its name and distance, the datum,
# the clock, then turns that alternate.
quillmoor tides --place "Monterey, CA" --days 3 --start 2027-07-04 --clock 24
expectStatus 0 'tides --place "Monterey, CA"'
[ "$(sed -n 1p "$E2E_WORK/stdout")" = "Tides at Monterey, Monterey Harbor, California, 0.8 km from Monterey" ] ||
    fail "not the station nearest Monterey: $(sed -n 1p "$E2E_WORK/stdout")"
[ "$(sed -n 2p "$E2E_WORK/stdout")" = "Heights in ft above Mean Lower Low Water; times America/Los_Angeles" ] ||
    fail "no unit, datum or clock: $(sed -n 2p "$E2E_WORK/stdout")"
sed -n '3,$p' "$E2E_WORK/stdout" | awk '
    !/^2027-07-0[456] (Sun|Mon|Tue) [0-2][0-9]:[0-5][0-9]  (high|low ) +-?[0-9]+\.[0-9][0-9] ft$/ { print "bad line: " $0; exit 1 }
    { kind = $4; if (kind == last) { print "two " kind " waters in a row"; exit 1 } last = kind; n++ }
    END { if (n < 10 || n > 13) { print n " turns in three days"; exit 1 } }' || fail "the turns are not three days of tides"
[ ! -s "$E2E_WORK/stderr" ] || fail "unexpected standard error: $(cat "$E2E_WORK/stderr")"
# The 12-hour clock: the same turns, their times set right in one width.
quillmoor tides --place "Monterey, CA" --days 3 --start 2027-07-04 --clock 12
expectStatus 0 "tides --clock 12"
sed -n '3,$p' "$E2E_WORK/stdout" | awk '
    !/^2027-07-0[456] (Sun|Mon|Tue) [ 1][0-9]:[0-5][0-9] [ap]\.m\.  (high|low ) +-?[0-9]+\.[0-9][0-9] ft$/ { print "bad line: " $0; exit 1 }' ||
    fail "the 12-hour turns are not as the clock shows them"

# The same in metres, as CSV: the same instants, the heights times 0.3048.
quillmoor tides --place "Monterey, CA" --days 3 --start 2027-07-04 --format csv
cp "$E2E_WORK/stdout" "$E2E_WORK/feet.csv"
quillmoor tides --place "Monterey, CA" --days 3 --start 2027-07-04 --format csv --units m
expectStatus 0 "tides --units m"
"$python" - "$E2E_WORK/feet.csv" "$E2E_WORK/stdout" <<'PY' || fail "the metres are not the feet converted"
import csv, sys
feet, metres = (list(csv.DictReader(open(p, newline=""))) for p in sys.argv[1:3])
assert len(feet) == len(metres) > 9, (len(feet), len(metres))
for f, m in zip(feet, metres):
    assert (f["date"], f["time"], f["tide"]) == (m["date"], m["time"], m["tide"]), (f, m)
    assert f["unit"] == "ft" and m["unit"] == "m" and m["datum"] == "Mean Lower Low Water", m
    assert abs(float(f["height"]) * 0.3048 - float(m["height"])) < 0.001, (f, m)
    assert m["station"] == "Monterey, Monterey Harbor, California" and m["station_km"] == "0.8", m
PY

# A subordinate station by name, as JSON and as a calendar.
quillmoor tides --station "Alameda, San Francisco Bay, California (sub)" --start 2027-07-04 --days 2 --format json
expectStatus 0 "tides --station, json"
"$python" - "$E2E_WORK/stdout" <<'PY' || fail "the JSON is not a subordinate station's two days"
import json, sys
j = json.load(open(sys.argv[1]))
assert j["station"]["kind"] == "subordinate" and j["station"]["offsets_from"], j["station"]
assert j["unit"] == "ft" and j["datum"] == "Mean Lower Low Water" and j["timezone"] == "America/Los_Angeles", j
assert "distance_km" not in j["station"] and "place" not in j
kinds = [t["tide"] for t in j["tides"]]
assert 6 <= len(kinds) <= 9 and all(a != b for a, b in zip(kinds, kinds[1:])), kinds
assert all(t["time"].startswith("2027-07-0") and t["time"].endswith("-07:00") for t in j["tides"]), j["tides"]
PY
quillmoor tides --station "Alameda, San Francisco Bay, California (sub)" --start 2027-07-04 --days 2 --format ics
expectStatus 0 "tides --station, ics"
"$python" - "$E2E_WORK/stdout" <<'PY' || fail "the calendar does not read back"
import sys, icalendar
events = icalendar.Calendar.from_ical(open(sys.argv[1], "rb").read()).walk("VEVENT")
assert 6 <= len(events) <= 9, len(events)
for e in events:
    assert str(e["SUMMARY"]).split()[:2] in (["High", "water"], ["Low", "water"]), e["SUMMARY"]
    assert "above Mean Lower Low Water" in str(e["DESCRIPTION"]), e["DESCRIPTION"]
PY

# The list of stations: names from the database's Latin-1 in UTF-8.
quillmoor tides --stations "Pier 22"
expectStatus 0 "tides --stations"
grep -q '^Rincon Point, Pier 22½, San Francisco Bay, California  37.7900 -122.3870  reference  America/Los_Angeles$' \
    "$E2E_WORK/stdout" || fail "no Pier 22½ in the list: $(cat "$E2E_WORK/stdout")"

# The tables' data with tides: each day's turns beside the periods, the same
# as the tides command's, in CSV, JSON and the calendar's descriptions.
quillmoor tides --place "Monterey, CA" --days 3 --start 2027-07-04 --format json
cp "$E2E_WORK/stdout" "$E2E_WORK/tides.json"
for format in csv json ics; do
    quillmoor table --place "Monterey, CA" --days 3 --start 2027-07-04 --format $format --tides
    expectStatus 0 "table --tides --format $format"
    cp "$E2E_WORK/stdout" "$E2E_WORK/table.$format"
done
"$python" - "$E2E_WORK" <<'PY' || fail "the tables' tides are not the tides command's"
import csv, json, sys, icalendar
work = sys.argv[1]
tides = json.load(open(work + "/tides.json"))["tides"]
turns = [(t["time"][:16] + t["time"][19:], t["tide"], round(t["height"], 2)) for t in tides]
station = "Monterey, Monterey Harbor, California, 0.8 km"
rows = list(csv.DictReader(open(work + "/table.csv", newline="")))
assert len(rows) == 3, len(rows)
from_csv = []
for r in rows:
    assert (r["tide_unit"], r["tide_datum"], r["tide_station"]) == ("ft", "Mean Lower Low Water", station), r
    for item in r["tides"].split("; "):
        kind, time, height = item.split(" ")
        assert time.startswith(r["date"]), (r["date"], item)
        from_csv.append((time, kind, round(float(height), 2)))
assert from_csv == turns, (from_csv, turns)
table = json.load(open(work + "/table.json"))
assert table["tide_station"] == {"station": station, "unit": "ft", "datum": "Mean Lower Low Water"}, table["tide_station"]
from_json = [(t["time"], t["tide"], round(t["height"], 2)) for d in table["days"] for t in d["tides"]]
assert from_json == turns, (from_json, turns)
events = icalendar.Calendar.from_ical(open(work + "/table.ics", "rb").read()).walk("VEVENT")
described = [str(e["DESCRIPTION"]) for e in events if "Tides in ft above Mean Lower Low Water at " + station in str(e["DESCRIPTION"])]
assert len(described) >= 9, len(described)
PY
# The chart with tides: a mark at each high and low water of the month, two
# in the legend, the station in the heading; the PNG and the chart's PDF made.
quillmoor table --place "Monterey, CA" --start 2027-07-01 --months 1 --format json --tides
cp "$E2E_WORK/stdout" "$E2E_WORK/july.json"
quillmoor table --place "Monterey, CA" --start 2027-07-01 --months 1 --format svg --tides
expectStatus 0 "table --tides --format svg"
"$python" - "$E2E_WORK/july.json" "$E2E_WORK/stdout" <<'PY' || fail "the chart does not mark the month's tides"
import json, sys
turns = sum(len(d["tides"]) for d in json.load(open(sys.argv[1]))["days"])
svg = open(sys.argv[2], encoding="utf-8").read()
marks = svg.count("fill:rgb(0%,50%,47%)")
assert turns > 100 and marks == turns + 2, (turns, marks)
assert "Tides in ft above Mean Lower Low Water at Monterey, Monterey Harbor, California, 0.8 km" in svg
assert "High water" in svg and "Low water" in svg
PY
for format in png chart-pdf; do
    quillmoor table --place "Monterey, CA" --start 2027-07-01 --months 1 --format $format --tides -o "$E2E_WORK/july.$format"
    expectStatus 0 "table --tides --format $format"
    [ -s "$E2E_WORK/july.$format" ] || fail "no $format chart"
done
quillmoor table --state MN --format csv --tides
expectStatus 64 "table --tides for a state"
quillmoor table --place "Monterey, CA" --format pdf --tides
expectStatus 64 "table --tides as PDF"

# now --tides at a faked moment, 4 July 2027 12:00 in California (PDT): the
# next high and low water are the tides command's first of each after it.
library=$(faketimeLibrary)
if [ -n "$library" ]; then
    env TZ=UTC LD_PRELOAD="$library" FAKETIME="@2027-07-04 19:00:00" ASAN_OPTIONS=verify_asan_link_order=0 \
        "$E2E_PROGRAM" now --place "Monterey, CA" --tides --format json > "$E2E_WORK/now.json" || fail "now --tides failed"
    env TZ=UTC LD_PRELOAD="$library" FAKETIME="@2027-07-04 19:00:00" ASAN_OPTIONS=verify_asan_link_order=0 \
        "$E2E_PROGRAM" now --place "Monterey, CA" --tides > "$E2E_WORK/now.txt" || fail "now --tides failed"
    "$python" - "$E2E_WORK" <<'PY' || fail "now's next tides are not the tides command's"
import json, sys
work = sys.argv[1]
tides = [t for t in json.load(open(work + "/tides.json"))["tides"] if t["time"] >= "2027-07-04T12:00:00-07:00"]
high = next(t for t in tides if t["tide"] == "high")
low = next(t for t in tides if t["tide"] == "low")
now = json.load(open(work + "/now.json"))["tides"]
assert now["station"] == "Monterey, Monterey Harbor, California, 0.8 km" and now["unit"] == "ft", now
assert now["datum"] == "Mean Lower Low Water", now
assert now["next_high"]["time"] == high["time"] and now["next_low"]["time"] == low["time"], (now, high, low)
line = open(work + "/now.txt", encoding="utf-8").read().splitlines()[-1]
assert line.startswith("Next high water 2027-07-04 12:34 p.m. 3.94 ft, low water 2027-07-04 4:45 p.m. 2.57 ft above "
                       "Mean Lower Low Water at Monterey"), line
PY
    # best --tides names the same next tides after its list, or in its JSON.
    for format in text json; do
        env TZ=UTC LD_PRELOAD="$library" FAKETIME="@2027-07-04 19:00:00" ASAN_OPTIONS=verify_asan_link_order=0 \
            "$E2E_PROGRAM" best --place "Monterey, CA" --start 2027-07-04 --days 7 --tides --format $format \
            > "$E2E_WORK/best.$format" || fail "best --tides --format $format failed"
    done
    [ "$(tail -n 1 "$E2E_WORK/best.text")" = "$(tail -n 1 "$E2E_WORK/now.txt")" ] ||
        fail "best's next tides are not now's: $(tail -n 1 "$E2E_WORK/best.text")"
    "$python" - "$E2E_WORK" <<'PY' || fail "best's JSON does not carry now's next tides"
import json, sys
work = sys.argv[1]
best = json.load(open(work + "/best.json"))
assert best["tides"] == json.load(open(work + "/now.json"))["tides"], best["tides"]
assert best["best_days"] and best["place"], best
PY
fi
quillmoor best --place "Monterey, CA" --tides --format csv
expectStatus 64 "best --tides as CSV"
quillmoor best --state CA --tides
expectStatus 64 "best --tides for a state"
quillmoor now --state CA --tides
expectStatus 64 "now --tides for a state"

# The refusals, each one line.
expectOneLine() {
    [ "$(wc -l < "$E2E_WORK/stderr")" = 1 ] && grep -Eq "$1" "$E2E_WORK/stderr" ||
        fail "standard error is not one line like $1: $(cat "$E2E_WORK/stderr")"
    [ ! -s "$E2E_WORK/stdout" ] || fail "output beside a refusal: $(cat "$E2E_WORK/stdout")"
}
quillmoor tides --place "Indianapolis, IN"
expectStatus 1 "an inland town"
expectOneLine '^quillmoor: Indianapolis: no tide station within 50\.0 km; the nearest is .+, [0-9]+\.[0-9] km$'
quillmoor tides --station "Xanadu Harbor"
expectStatus 1 "a station of no name"
expectOneLine '^quillmoor: --station Xanadu Harbor: no tide station.s name holds these words'
quillmoor tides --place "Monterey, CA" --station "Monterey"
expectStatus 64 "a place and a station"
expectOneLine 'give a place or --station, not both'
quillmoor tides
expectStatus 64 "no place"
expectOneLine 'give a place .* or --station NAME'
quillmoor tides --station "San Francisco Bay"
expectStatus 64 "a name of several stations"
grep -q '^quillmoor: --station San Francisco Bay: [0-9]* tide stations. names hold these words; give more of one:$' \
    "$E2E_WORK/stderr" || fail "the ambiguous name is not told: $(cat "$E2E_WORK/stderr")"
grep -q '^  San Francisco, San Francisco Bay, California$' "$E2E_WORK/stderr" || fail "no candidates"

# The settings file's reach: an inland town finds a station within 1000 km.
settings=$E2E_WORK/quillmoor.toml
printf '[tides]\nstation_within_km = 1000\n' > "$settings"
QUILLMOOR_CONFIG=$settings quillmoor tides --place "Indianapolis, IN" --days 1 --start 2027-07-04
expectStatus 0 "an inland town within the settings' reach"
grep -q '^Tides at .*, [0-9]*\.[0-9] km from Indianapolis$' "$E2E_WORK/stdout" || fail "$(head -n 1 "$E2E_WORK/stdout")"
printf '[tides]\nstation_within_km = 0\n' > "$settings"
QUILLMOOR_CONFIG=$settings quillmoor tides --place "Indianapolis, IN"
expectStatus 78 "a reach of 0 km"
expectOneLine "quillmoor: $settings:2: station_within_km must be 1 to 1000"
