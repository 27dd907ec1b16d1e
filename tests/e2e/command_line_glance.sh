# The day at a glance from the command line: `best` lists a month's best days
# of Minnesota in the order of their ratings, the ratings the JSON of the
# same days gives, each with its best period and the sun's time, as text,
# CSV and JSON alike; without dates the next 30 days; `now` at a faked
# moment names the period on then (or the next) with the minutes the JSON's
# times give, as text and JSON; a bad option is a usage error.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
python=/usr/bin/python3
[ -x "$python" ] || skip "no /usr/bin/python3"

quillmoor() { (cd "$E2E_DIR" && "$E2E_PROGRAM" "$@"); }

month="--state MN --start 2027-06-01 --months 1"
# shellcheck disable=SC2086
quillmoor best $month > "$E2E_WORK/best.txt" || fail "best failed"
# shellcheck disable=SC2086
quillmoor best $month --top 30 --format csv > "$E2E_WORK/best.csv" || fail "best --format csv failed"
# shellcheck disable=SC2086
quillmoor best $month --top 5 --format json > "$E2E_WORK/best.json" || fail "best --format json failed"
# shellcheck disable=SC2086
quillmoor table $month --format json -o "$E2E_WORK/days.json" || fail "table --format json failed"

"$python" - "$E2E_WORK" <<'PY' || fail "the best days disagree with the days"
import csv, json, re, sys
work = sys.argv[1]
days = {d["date"]: d for d in json.load(open(work + "/days.json"))["days"]}
lines = open(work + "/best.txt", encoding="utf-8").read().splitlines()
assert lines[0] == "Minnesota: the 10 best days from Tue 2027-06-01 to Wed 2027-06-30", lines[0]
assert len(lines) == 11, lines
ratings = sorted((d["rating"] for d in days.values()), reverse=True)
shown = []
for line in lines[1:]:
    found = re.fullmatch(r"(\w{3}) (\d{4}-\d\d-\d\d) ([\u2605\u2606]{4}) (major|minor) "
                         r"\d{1,2}:\d\d( [ap]\.m\.)?-\d{1,2}:\d\d [ap]\.m\. \((sunrise|sunset) \d{1,2}:\d\d\)", line)
    assert found, line
    weekday, date, stars = found.group(1), found.group(2), found.group(3)
    assert days[date]["weekday"] == weekday
    assert stars.count("\u2605") == days[date]["rating"], (line, days[date]["rating"])
    shown.append(days[date]["rating"])
# The best ten are the days of the highest ratings, in their order.
assert shown == ratings[:10], (shown, ratings[:10])
rows = list(csv.DictReader(open(work + "/best.csv", newline="", encoding="utf-8")))
assert len(rows) == 30 and [int(r["rank"]) for r in rows] == list(range(1, 31))
assert [r["date"] for r in rows[:10]] == [re.search(r"\d{4}-\d\d-\d\d", l).group(0) for l in lines[1:]]
for row in rows:
    day = days[row["date"]]
    assert int(row["rating"]) == day["rating"]
    assert row["sun_time"] == day[row["sun_event"]], row
    assert row["period_start"] in [p["start"] for p in day["periods"].values() if p], row
best = json.load(open(work + "/best.json"))
assert best["place"]["name"] == "Minnesota" and best["place"]["sun"] == "fixed formula"
assert [d["date"] for d in best["best_days"]] == [r["date"] for r in rows[:5]]
PY

# Without dates: the next 30 days from today.
quillmoor best --preset --format csv > "$E2E_WORK/next.csv" || fail "best without dates failed"
[ "$(wc -l < "$E2E_WORK/next.csv")" -eq 11 ] || fail "best without dates gave $(wc -l < "$E2E_WORK/next.csv") lines"

# now, at a faked moment: 17 June 2027, 15:42 in Minnesota's zone centre (CDT).
library=$(faketimeLibrary)
[ -n "$library" ] || skip "libfaketime is not installed"
atMoment() {
    (cd "$E2E_DIR" && env TZ=UTC LD_PRELOAD="$library" FAKETIME="@2027-06-17 20:42:00" \
        ASAN_OPTIONS=verify_asan_link_order=0 "$E2E_PROGRAM" now "$@")
}
atMoment --state MN > "$E2E_WORK/now.txt" || fail "now failed"
atMoment --state MN --format json > "$E2E_WORK/now.json" || fail "now --format json failed"
quillmoor table --state MN --start 2027-06-16 --days 4 --format json -o "$E2E_WORK/around.json" || fail "table failed"
"$python" - "$E2E_WORK" <<'PY' || fail "now disagrees with the days"
import datetime, json, re, sys
work = sys.argv[1]
text = open(work + "/now.txt", encoding="utf-8").read().splitlines()
now = json.load(open(work + "/now.json"))
days = json.load(open(work + "/around.json"))["days"]
moment = datetime.datetime(2027, 6, 17, 20, 42, tzinfo=datetime.timezone.utc)
assert text[0] == "Minnesota, Thu 2027-06-17 3:42 p.m.", text[0]
assert now["now"] == "2027-06-17T15:42-05:00", now["now"]
periods = sorted((datetime.datetime.fromisoformat(p["start"]), datetime.datetime.fromisoformat(p["end"]), k)
                 for d in days for k, p in d["periods"].items() if p)
on = [p for p in periods if p[0] <= moment < p[1]]
coming = [p for p in periods if p[0] > moment]
if on:
    start, end, key = on[0]
    assert now["period"]["on"] and now["period"]["ends_in_minutes"] == (end - moment).seconds // 60
    assert text[1].startswith("Now: " + key[:5] + " period "), text[1]
else:
    start, end, key = coming[0]
    assert not now["period"]["on"] and now["period"]["starts_in_minutes"] == (start - moment).seconds // 60
    assert text[1].startswith("Next: " + key[:5] + " period "), text[1]
assert now["period"]["start"] == start.isoformat()[:16] + "-05:00"
major = next(p for p in coming if p[2].startswith("major"))
assert now["next_major"]["start"] == major[0].isoformat()[:16] + "-05:00"
today = next(d for d in days if d["date"] == "2027-06-17")
assert now["today"]["rating"] == today["rating"] and now["today"]["sunrise"] == today["sunrise"]
assert re.match(r"Today [\u2605\u2606]{4} \(\d of 4\): sunrise 5:\d\d a\.m\., sunset \d:\d\d p\.m\.$", text[-2]), text[-2]
assert re.match(r"Moon: waxing gibbous, \d+% lit; full moon Fri 2027-06-18 7:44 p\.m\.$", text[-1]), text[-1]
PY

# now on the nights a zone's clock changes, and at the ends of the days the
# tables hold: the clock of that moment, or a refusal that says why.
nowAt() {
    moment=$1
    shift
    (cd "$E2E_DIR" && env TZ=UTC LD_PRELOAD="$library" FAKETIME="@$moment" \
        ASAN_OPTIONS=verify_asan_link_order=0 "$E2E_PROGRAM" now "$@")
}
while IFS='|' read -r moment place want; do
    got=$(nowAt "$moment" --place "$place" --format json | "$python" -c 'import json, sys; print(json.load(sys.stdin)["now"])') ||
        fail "now at $moment in $place failed"
    [ "$got" = "$want" ] || fail "now at $moment UTC in $place: $got, not $want"
done <<'CASES'
2026-11-01 05:30:00|Chicago, IL|2026-11-01T00:30-05:00
2026-11-01 06:30:00|Chicago, IL|2026-11-01T01:30-05:00
2026-11-01 07:30:00|Chicago, IL|2026-11-01T01:30-06:00
2027-03-14 07:59:00|Chicago, IL|2027-03-14T01:59-06:00
2027-03-14 08:30:00|Chicago, IL|2027-03-14T03:30-05:00
2027-03-28 01:30:00|London, United Kingdom|2027-03-28T02:30+01:00
2026-10-25 01:30:00|London, United Kingdom|2026-10-25T01:30+00:00
2026-09-06 04:30:00|Santiago, Chile|2026-09-06T01:30-03:00
2027-04-04 03:30:00|Santiago, Chile|2027-04-03T23:30-04:00
2100-02-11 12:00:00|Chicago, IL|2100-02-11T06:00-06:00
2100-02-25 12:00:00|Chicago, IL|2100-02-25T06:00-06:00
1900-03-01 12:00:00|Chicago, IL|1900-03-01T06:00-06:00
CASES
# A state's clock changes at 2 a.m. by the tables' own rule.
while IFS='|' read -r moment want; do
    got=$(nowAt "$moment" --state MN --format json | "$python" -c 'import json, sys; print(json.load(sys.stdin)["now"])') ||
        fail "now at $moment in Minnesota failed"
    [ "$got" = "$want" ] || fail "now at $moment UTC in Minnesota: $got, not $want"
done <<'CASES'
2026-11-01 05:30:00|2026-11-01T00:30-05:00
2026-11-01 07:30:00|2026-11-01T01:30-06:00
2027-03-14 07:59:00|2027-03-14T01:59-06:00
2027-03-14 08:30:00|2027-03-14T03:30-05:00
CASES
for moment in "2100-02-26 12:00:00" "1900-03-01 03:00:00"; do
    status=0
    nowAt "$moment" --place "Chicago, IL" > /dev/null 2> "$E2E_WORK/error.txt" || status=$?
    [ "$status" -eq 64 ] && grep -q "outside 1900-03-01 to 2100-02-25" "$E2E_WORK/error.txt" ||
        fail "now at $moment: exit $status, $(cat "$E2E_WORK/error.txt")"
done

quillmoor best --top 0 2>"$E2E_WORK/error.txt" && fail "best --top 0 was taken"
[ $? -eq 64 ] || fail "best --top 0: not the usage status"
grep -q -- "--top" "$E2E_WORK/error.txt" || fail "best --top 0: the error does not name --top"
echo "best and now agree with the days"
