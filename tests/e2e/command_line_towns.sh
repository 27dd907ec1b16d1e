# Places by name, offline, from a folder that holds no data files (the
# clone's top folder as a user stands in it: the program is build/quillmoor):
# a town by --place, the towns of a name by `places`, the zone of the
# nearest town for a position alone, a name in any script as given in the
# data formats and in code page 437 on paper, the refusals of an ambiguous
# and an unknown town, and the settings file's city for the command line
# and for the menu.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
python=/usr/bin/python3
[ -x "$python" ] || skip "no /usr/bin/python3"

# The top folder: the build beside nothing else.
top=$E2E_WORK/top
mkdir "$top"
ln -s "$(dirname "$E2E_PROGRAM")" "$top/build"
program=build/$(basename "$E2E_PROGRAM")
unset QUILLMOOR_DATA

# quillmoor ARGUMENTS...: run from the top folder; standard output, standard
# error and the status are kept.
quillmoor() {
    status=0
    (cd "$top" && "$program" "$@" > "$E2E_WORK/stdout" 2> "$E2E_WORK/stderr") || status=$?
}
expectStatus() {
    [ "$status" = "$1" ] || fail "$2: exit status $status, expected $1 ($(cat "$E2E_WORK/stderr"))"
}
expectStderr() {
    [ "$(cat "$E2E_WORK/stderr")" = "$1" ] || fail "unexpected standard error: $(cat "$E2E_WORK/stderr")"
}

# A week for a town by name and postal code.
quillmoor table --place "Duluth, MN" --days 7 --start 2027-06-14
expectStatus 0 'table --place "Duluth, MN"'
grep -q '│ *Duluth *│' "$E2E_WORK/stdout" || fail "the tables are not named Duluth: $(head -n 5 "$E2E_WORK/stdout")"
grep -q 'Position 46.78N 92.11W' "$E2E_WORK/stdout" || fail "the tables are not at Duluth's position"
[ "$(grep -c '^│ [0-9][0-9]* [A-Z][a-z][a-z] ' "$E2E_WORK/stdout")" = 7 ] || fail "not the seven days of one weekly table"
expectStderr ''
# The same as the town's position and zone given by hand.
cp "$E2E_WORK/stdout" "$E2E_WORK/town.txt"
quillmoor table --lat 46.78327 --lon -92.10658 --timezone America/Chicago --name Duluth --days 7 --start 2027-06-14
cmp -s "$E2E_WORK/stdout" "$E2E_WORK/town.txt" || fail "--place differs from its position, zone and name given by hand"

# The Springfields of several states, largest first.
quillmoor places Springfield
expectStatus 0 "places Springfield"
head -n 1 "$E2E_WORK/stdout" | grep -q '^NAME  *STATE  *COUNTRY  *POSITION  *ZONE  *PEOPLE$' || fail "no heading line"
for state in Missouri Massachusetts Illinois Oregon Ohio; do
    grep -q "^Springfield  *$state  *United States of America " "$E2E_WORK/stdout" || fail "no Springfield, $state"
done
[ "$(sed -n 2p "$E2E_WORK/stdout" | awk '{print $2}')" = Missouri ] || fail "the largest is not first"
quillmoor places Springfield --limit 2 --format json
expectStatus 0 "places --format json"
"$python" - "$E2E_WORK/stdout" <<'PY' || fail "the JSON list is not the two largest Springfields"
import json, sys
document = json.load(open(sys.argv[1], encoding="utf-8"))
towns = document["towns"]
assert document["query"] == "Springfield"
assert [t["state"] for t in towns] == ["Missouri", "Massachusetts"], towns
assert towns[0]["zone"] == "America/Chicago" and towns[0]["country_code"] == "US", towns[0]
assert towns[0]["population"] > towns[1]["population"] > 100000, towns
PY

# A position alone: the clock of the nearest town, told in one line.
quillmoor table --lat 44.98 --lon -93.27 --days 2 --start 2027-06-14 --format csv
expectStatus 0 "--lat 44.98 --lon -93.27"
expectStderr 'quillmoor: clock of America/Chicago, from Minneapolis 0 km away; give --timezone to choose another'
cp "$E2E_WORK/stdout" "$E2E_WORK/guessed.csv"
quillmoor table --lat 44.98 --lon -93.27 --timezone America/Chicago --days 2 --start 2027-06-14 --format csv
cmp -s "$E2E_WORK/stdout" "$E2E_WORK/guessed.csv" || fail "the nearest town's zone is not America/Chicago's clock"
expectStderr ''
# Far out at sea: refused.
quillmoor table --lat 35 --lon -40
expectStatus 64 "--lat 35 --lon -40"
expectStderr 'quillmoor: --lat 35 --lon -40: no town of the gazetteer within 150 km to take the clock from; give --timezone or --utc-offset'

# A name in any script: as given in the data formats, Tromso on paper (code
# page 437 keeps its own letters, such as ó, and has no ø, Ł or Cyrillic).
quillmoor places Tromsø --format csv
expectStatus 0 "places Tromsø"
grep -q '^Tromsø,Troms og Finnmark,Norway,NO,69\.6' "$E2E_WORK/stdout" || fail "Tromsø is not in the CSV as such: $(cat "$E2E_WORK/stdout")"
quillmoor table --place Tromsø --days 2 --start 2027-06-14 --format json
expectStatus 0 "table --place Tromsø --format json"
grep -q '"name": "Tromsø"' "$E2E_WORK/stdout" || fail "Tromsø is not in the JSON as such"
quillmoor table --place Tromsø --days 2 --start 2027-06-14 --format ics
grep -q '^LOCATION:Tromsø' "$E2E_WORK/stdout" || fail "Tromsø is not the calendar's location"
quillmoor table --place Tromsø --days 2 --start 2027-06-14 --format escp
expectStatus 0 "table --place Tromsø --format escp"
grep -q 'Tromso' "$E2E_WORK/stdout" || fail "the printer stream does not name Tromso"
! grep -q 'Tromsø' "$E2E_WORK/stdout" || fail "the printer stream holds UTF-8"
quillmoor table --lat 69.65 --lon 18.96 --timezone Europe/Oslo --name 'Łódź Москва' --days 1 --format text
grep -q '│ *Lódz Moskva *│' "$E2E_WORK/stdout" || fail "the name is not transliterated on paper: $(sed -n 3p "$E2E_WORK/stdout")"

# An ambiguous town: the one-line refusal, then the candidates, one a line.
quillmoor table --place Springfield
expectStatus 64 "table --place Springfield"
[ ! -s "$E2E_WORK/stdout" ] || fail "an ambiguous town wrote tables"
sed -n 1p "$E2E_WORK/stderr" | grep -q '^quillmoor: --place Springfield: "Springfield" names [0-9]* towns; add a state or country, such as "Springfield, Missouri"$' ||
    fail "no refusal line: $(cat "$E2E_WORK/stderr")"
sed -n 2p "$E2E_WORK/stderr" | grep -q '^  Springfield, Missouri, United States of America$' || fail "no candidate lines"
[ "$(grep -c '^  Springfield, ' "$E2E_WORK/stderr")" -ge 5 ] || fail "not every candidate"
quillmoor table --place "Springfield, IL" --days 1
expectStatus 0 "table --place \"Springfield, IL\""
quillmoor table --place "Paris, France" --days 1
expectStatus 0 "table --place \"Paris, France\""

# An unknown town.
quillmoor table --place Xanadu
expectStatus 64 "table --place Xanadu"
expectStderr 'quillmoor: --place Xanadu: no town "Xanadu" in the gazetteer (towns of 15,000 people and more; a smaller town by its latitude and longitude)'
quillmoor places Xanadu
expectStatus 1 "places Xanadu"
expectStderr 'quillmoor: no town "Xanadu" in the gazetteer (towns of 15,000 people and more; a smaller town by its latitude and longitude)'
[ ! -s "$E2E_WORK/stdout" ] || fail "places Xanadu wrote a list"
quillmoor places ""
expectStatus 64 'places ""'

# Towns by the names people write: each finds its town, or is refused with
# the nearest names' towns, never another town in silence.
while IFS='|' read -r query town; do
    quillmoor table --place "$query" --days 1 --start 2027-06-14
    expectStatus 0 "table --place \"$query\""
    grep -q "│ *$town *│" "$E2E_WORK/stdout" || fail "--place \"$query\" is not $town: $(head -n 3 "$E2E_WORK/stdout")"
done <<'QUERIES'
St. Paul, MN|Saint Paul
Ft. Worth|Fort Worth
München|Munich
Wien|Vienna
Köln|Cologne
Moskau|Moscow
Lisboa|Lisbon
Angeles|Angeles City
QUERIES
quillmoor table --place Brainerd --days 1
expectStatus 64 "table --place Brainerd"
expectStderr 'quillmoor: --place Brainerd: no town "Brainerd" in the gazetteer (towns of 15,000 people and more; a smaller town by its latitude and longitude); did you mean "East Brainerd, Tennessee"?
  East Brainerd, Tennessee, United States of America'
quillmoor table --place Minneapolsi --days 1
expectStatus 64 "table --place Minneapolsi"
sed -n 1p "$E2E_WORK/stderr" | grep -q 'did you mean "Minneapolis, Minnesota"?$' || fail "no suggestion: $(cat "$E2E_WORK/stderr")"
quillmoor table --place "Saint Louis" --days 1
expectStatus 64 "table --place \"Saint Louis\""
sed -n 2,3p "$E2E_WORK/stderr" | grep -q '^  Saint-Louis, Saint-Louis Region, Senegal$' || fail "Senegal is no candidate: $(cat "$E2E_WORK/stderr")"
quillmoor places y
expectStatus 1 "places y"
[ "$(grep -c '^  ' "$E2E_WORK/stderr")" = 21 ] || fail "not twenty candidates and a count: $(cat "$E2E_WORK/stderr")"
tail -n 1 "$E2E_WORK/stderr" | grep -q '^  and [0-9][0-9]* more$' || fail "no count of the candidates left out"

# A German reader is shown the town under its German name; the data keep the gazetteer's.
quillmoor places Munich --lang de
expectStatus 0 "places Munich --lang de"
grep -q '^München  *Bavaria  *Germany ' "$E2E_WORK/stdout" || fail "Munich is not München in German: $(cat "$E2E_WORK/stdout")"
quillmoor places Munich --lang de --format csv
grep -q '^Munich,Bavaria,Germany,DE,' "$E2E_WORK/stdout" || fail "the CSV does not keep the gazetteer's name"
quillmoor table --place Munich --lang de --days 1 --start 2027-06-14
grep -q '│ *München *│' "$E2E_WORK/stdout" || fail "the tables are not named München: $(head -n 3 "$E2E_WORK/stdout")"
quillmoor table --place Munich --days 1 --start 2027-06-14
grep -q '│ *Munich *│' "$E2E_WORK/stdout" || fail "the tables in English are not named Munich"

# Without the index of the data folder, the first run makes it into the
# user's cache and the next one reads it from there.
data=$E2E_WORK/data-without-index
mkdir "$data"
for file in "$(dirname "$E2E_PROGRAM")"/data/*; do
    [ "$(basename "$file")" = towns.index ] || ln -s "$file" "$data/"
done
QUILLMOOR_DATA=$data XDG_CACHE_HOME=$E2E_WORK/cache quillmoor places "Duluth, MN"
expectStatus 0 "places with the index made into the cache"
grep -q '^Duluth  *Minnesota ' "$E2E_WORK/stdout" || fail "no Duluth from the index made afresh"
[ -s "$E2E_WORK/cache/quillmoor/towns.index" ] || fail "no index written into the cache"
cmp -s "$E2E_WORK/cache/quillmoor/towns.index" "$(dirname "$E2E_PROGRAM")/data/towns.index" ||
    fail "the cache's index differs from the build's"
# A cache that cannot be written costs only the time.
QUILLMOOR_DATA=$data XDG_CACHE_HOME=/dev/null/cache quillmoor places "Duluth, MN"
expectStatus 0 "places with a cache that cannot be written"

# The settings file's city: the command line's place, and the menu's.
settings=$E2E_WORK/quillmoor.toml
printf '[place]\ncity = "Duluth, MN"\n' > "$settings"
QUILLMOOR_CONFIG=$settings quillmoor table --days 7 --start 2027-06-14
expectStatus 0 "table with the settings file's city"
cmp -s "$E2E_WORK/stdout" "$E2E_WORK/town.txt" || fail "the settings file's city differs from --place"
startProgram --date '2027-06-14 12:00:00' "QUILLMOOR_CONFIG=$settings"
waitFor 'Press 1, 2, 3, 4 or 5'
screenShows '(Your location: Duluth, Minnesota)' || fail "menu choice 2 does not name Duluth, Minnesota"
signalProgram TERM
expectExitStatus 143
# An ambiguous city ends the program before the screen opens.
printf '[place]\ncity = "Springfield"\n' > "$settings"
QUILLMOOR_CONFIG=$settings quillmoor
expectStatus 78 "an ambiguous city"
sed -n 1p "$E2E_WORK/stderr" | grep -q "^quillmoor: $settings:2: \"Springfield\" names" || fail "no refusal: $(cat "$E2E_WORK/stderr")"
sed -n 2p "$E2E_WORK/stderr" | grep -q '^  Springfield, Missouri, United States of America$' || fail "no candidates"
printf '[place]\ncity = "Xanadu"\n' > "$settings"
QUILLMOOR_CONFIG=$settings quillmoor table
expectStatus 78 "an unknown city"
expectStderr "quillmoor: $settings:2: no town \"Xanadu\" in the gazetteer (towns of 15,000 people and more; a smaller town by its latitude and longitude)"
