# Usage errors, missing data files and outputs that cannot be made: each
# gives its exit status and one line naming what is wrong on standard error,
# writes nothing to standard output and leaves no file behind; a good run
# after them writes its file whole. Without arguments the menu starts.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"

out=$E2E_WORK/out
mkdir "$out"
# expect STATUS MESSAGE ARGUMENTS...: run in the data folder with the output
# in $out; the status, the message, and no file in $out.
expect() {
    status=$1 message=$2
    shift 2
    (cd "$E2E_DIR" && "$E2E_PROGRAM" "$@" > "$E2E_WORK/stdout" 2> "$E2E_WORK/stderr")
    got=$?
    [ "$got" = "$status" ] || fail "$*: exit status $got, expected $status ($(cat "$E2E_WORK/stderr"))"
    grep -F -q -- "$message" "$E2E_WORK/stderr" || fail "$*: no \"$message\" in: $(cat "$E2E_WORK/stderr")"
    [ ! -s "$E2E_WORK/stdout" ] || fail "$*: wrote to standard output"
    [ -z "$(ls -A "$out")" ] || fail "$*: left $(ls -A "$out")"
}

expect 64 'not expected' foo
expect 64 'run with --help' table --bogus
expect 64 '--start 2027-13-01: give a date as YYYY-MM-DD' table --start 2027-13-01 -o "$out/t.txt"
expect 64 '--start 27-01-01: give a date as YYYY-MM-DD' table --start 27-01-01 -o "$out/t.txt"
expect 64 'from 1900-03-01 to 2100-02-25' table --start 1900-02-28 -o "$out/t.txt"
expect 64 'from 1900-03-01 to 2100-02-25' table --start 2100-01-01 --months 3 -o "$out/t.txt"
expect 64 '--end 2027-01-01 lies before --start 2027-02-01' table --start 2027-02-01 --end 2027-01-01 -o "$out/t.txt"
expect 64 'at most 1' table --days 3 --months 2 -o "$out/t.txt"
expect 64 'at most 1' table --state MN --preset -o "$out/t.txt"
expect 64 '--days 36526: give 1 to 36525 days (100 years)' table --start 1950-01-01 --days 36526 -o "$out/t.txt"
expect 64 '--days 0' table --days 0 -o "$out/t.txt"
expect 64 '--state QQ: no such state in STATES.DAT' table --state QQ -o "$out/t.txt"
expect 64 '--state MINN: give a two-letter postal code' table --state MINN -o "$out/t.txt"
expect 64 'monthly tables carry no tips' table --period monthly --tips BASS.TIP -o "$out/t.txt"
expect 64 'format' table --format doc -o "$out/t.txt"
# A place of the user's own, refused as the settings file refuses it.
expect 64 '--lat 91: latitude 91 is beyond 90 degrees' table --lat 91 --lon 0 --utc-offset 0 -o "$out/t.txt"
expect 64 '--lat 90.000001: latitude 90.000001 is beyond 90 degrees' table --lat 90.000001 --lon 0 --utc-offset 0 -o "$out/t.txt"
# A zone file cut short is refused, naming the zone and the file, never read as UTC.
zones="$E2E_WORK/zones"
mkdir -p "$zones/America"
head -c 600 /usr/share/zoneinfo/America/Chicago > "$zones/America/Chicago"
TZDIR="$zones" expect 64 "the time zone America/Chicago cannot be read: its file $zones/America/Chicago is cut short" \
    table --lat 44.98 --lon -93.27 --timezone America/Chicago -o "$out/t.txt"
unset TZDIR  # an assignment before a function may stay in the shell
# A STATES.DAT that is a folder or a named pipe: the same reason and status
# from the table and the server.
mkdir -p "$E2E_WORK/odd"
cp "$E2E_DIR"/*.TIP "$E2E_WORK/odd/" 2>/dev/null || true
for kind in folder pipe; do
    rm -rf "$E2E_WORK/odd/STATES.DAT"
    if [ "$kind" = folder ]; then mkdir "$E2E_WORK/odd/STATES.DAT"; else mkfifo "$E2E_WORK/odd/STATES.DAT"; fi
    said="the data file $E2E_WORK/odd/STATES.DAT is a"
    QUILLMOOR_DATA="$E2E_WORK/odd" expect 66 "$said" table --state MN -o "$out/t.txt"
    QUILLMOOR_DATA="$E2E_WORK/odd" expect 66 "$said" serve --listen 127.0.0.1:0
done
unset QUILLMOOR_DATA
expect 64 'needs both --lat and --lon' table --lat 44.98 --timezone UTC -o "$out/t.txt"
expect 64 '--lat 35 --lon -40: no town of the gazetteer within 150 km to take the clock from; give --timezone or --utc-offset' table --lat 35 --lon -40 -o "$out/t.txt"
expect 64 '--timezone NAME or with --utc-offset HOURS' table --lat 44.98 --lon 1 --timezone UTC --utc-offset 0 -o "$out/t.txt"
expect 64 '--timezone Mars/Base: unknown time zone' table --lat 44.98 --lon 1 --timezone Mars/Base -o "$out/t.txt"
expect 64 '--utc-offset 5.3: UTC offset 5.3 is not a whole number of quarter hours' table --lat 1 --lon 1 --utc-offset 5.3 -o "$out/t.txt"
expect 64 '--dst goes with --utc-offset' table --lat 1 --lon 1 --timezone UTC --dst us -o "$out/t.txt"
expect 64 '--dst maybe' table --lat 1 --lon 1 --utc-offset 1 --dst maybe -o "$out/t.txt"
expect 64 'give one place' table --state MN --lat 1 --lon 1 --utc-offset 1 -o "$out/t.txt"
expect 64 'longer than 30 characters' table --lat 1 --lon 1 --utc-offset 1 --name "A name far too long for the tables" -o "$out/t.txt"
# A settings file the program cannot use stops the command line too.
printf '[place]\nlatitude = 95\n' > "$E2E_WORK/bad.toml"
(cd "$E2E_DIR" && QUILLMOOR_CONFIG=$E2E_WORK/bad.toml "$E2E_PROGRAM" table -o "$out/t.txt" 2> "$E2E_WORK/stderr")
[ $? = 78 ] || fail "a bad settings file did not end the command line with 78"
[ -z "$(ls -A "$out")" ] || fail "a bad settings file left $(ls -A "$out")"
expect 66 '--tips NOPE.TIP: no such tip file (the tip files are GENERIC.TIP, BASS.TIP' table --tips NOPE.TIP -o "$out/t.txt"
expect 73 "cannot create $out/missing/t.txt" table -o "$out/missing/t.txt"
expect 73 "cannot create $out: it is a folder" table -o "$out"
expect 74 'cannot write /dev/full' table --format csv -o /dev/full
chmod 555 "$out"
if ! touch "$out/probe" 2>/dev/null; then
    expect 73 "cannot create $out/t.pdf" table --format pdf -o "$out/t.pdf"
fi
chmod 755 "$out"
rm -f "$out/probe"

# A missing states file is a missing input, for a state run only, and a
# missing tip file of the shipped ones names the folders looked in: taken
# from the work folder alone, where they can be spoiled.
export QUILLMOOR_DATA="$E2E_DIR"
mv "$E2E_DIR/STATES.DAT" "$E2E_DIR/STATES.OLD"
expect 66 "The file named STATES.DAT is missing from $E2E_DIR" table --state MN -o "$out/t.txt"
expect 66 "The file named STATES.DAT is missing from $E2E_DIR" table --place 'Duluth, MN' -o "$out/t.txt"
mv "$E2E_DIR/BASS.TIP" "$E2E_DIR/BASS.OLD"
expect 66 "The file named BASS.TIP is missing from $E2E_DIR" table --tips BASS.TIP -o "$out/t.txt"
mv "$E2E_DIR/BASS.OLD" "$E2E_DIR/BASS.TIP"
printf 'INInd' > "$E2E_DIR/STATES.DAT"
expect 66 'The file named STATES.DAT is too short for one record' table --state MN -o "$out/t.txt"
mv "$E2E_DIR/STATES.OLD" "$E2E_DIR/STATES.DAT"
unset QUILLMOOR_DATA

# An existing output is replaced only by a whole new one.
echo "old" > "$out/t.csv"
(cd "$E2E_DIR" && "$E2E_PROGRAM" table --format csv --start 2099-12-30 --days 400 -o "$out/t.csv" 2>/dev/null)
[ "$(cat "$out/t.csv")" = old ] || fail "a refused run changed the existing output"
(cd "$E2E_DIR" && "$E2E_PROGRAM" table --format csv --start 2027-01-01 --days 3 -o "$out/t.csv") || fail "the good run failed"
[ "$(wc -l < "$out/t.csv")" = 4 ] || fail "the good run did not write its 3 days"
[ "$(ls -A "$out")" = t.csv ] || fail "a temporary file was left: $(ls -A "$out")"

# A long run draws its progress on standard error when that is a terminal,
# and writes nothing there when it is not.
(cd "$E2E_DIR" && "$E2E_PROGRAM" table --start 2000-01-01 --days 3650 --format csv -o "$out/p.csv" 2> "$E2E_WORK/stderr") ||
    fail "the long run failed"
[ ! -s "$E2E_WORK/stderr" ] || fail "a run wrote to a standard error that is no terminal: $(cat "$E2E_WORK/stderr")"
if command -v script >/dev/null 2>&1; then
    (cd "$E2E_DIR" && script -q -c "$(shellQuote "$E2E_PROGRAM") table --start 2000-01-01 --days 3650 --format csv -o $(shellQuote "$out/p.csv")" /dev/null) |
        tr '\r' '\n' > "$E2E_WORK/terminal"
    grep -q '^\[#* *\] *100%$' "$E2E_WORK/terminal" || fail "no progress bar on a terminal: $(head -c 300 "$E2E_WORK/terminal")"
    [ "$(head -n 1 "$out/p.csv" | cut -c1-4)" = date ] || fail "the run on a terminal wrote no CSV"
fi
rm -f "$out/p.csv"

# Help and version go to standard output with status 0.
(cd "$E2E_DIR" && "$E2E_PROGRAM" --help) | grep -q 'Examples:' || fail "--help shows no examples"
(cd "$E2E_DIR" && "$E2E_PROGRAM" table --help) | grep -q -- '--format' || fail "table --help shows no --format"
(cd "$E2E_DIR" && "$E2E_PROGRAM" --version) | grep -q '^quillmoor [0-9]' || fail "--version shows no version"

# No arguments: the interactive program, as always.
startProgram --date '1993-07-04 12:00:00'
waitFor 'Press 1, 2, 3, 4 or 5'
compareScreen main_menu.txt
