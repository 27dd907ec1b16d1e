#!/bin/sh
# Installs the build into a fresh prefix and checks what a user gets there:
# the launcher, the program, every data file (the same bytes as the build's)
# a man page that formats without warnings, the documents and a service
# unit that starts the command of this prefix. Then starts the installed
# command, through a symbolic link and from another folder, and checks that
# the program runs in its data folder, finds the states file and the tip
# files there, and prints to a relative path in the folder it was started
# from.
#
#   sh installed_program.sh CMAKE BUILD_DIR
set -eu
cmake=$1 build=$2
. "$(dirname "$0")/../e2e/lib.sh"

installation=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-install.XXXXXX")
prefix=$installation/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$installation/install.log" ||
    { cat "$installation/install.log" >&2; rm -rf "$installation"; exit 1; }
mkdir "$installation/elsewhere"
ln -s "$prefix/bin/quillmoor" "$installation/elsewhere/quillmoor"

e2eSetUp "$installation/elsewhere/quillmoor" "$installation/no-golden-files"
trap 'e2eCleanUp; rm -rf "$installation"' EXIT

[ -x "$prefix/bin/quillmoor" ] || fail "bin/quillmoor is missing or not executable"
[ -x "$prefix/libexec/quillmoor/quillmoor" ] || fail "libexec/quillmoor/quillmoor is missing or not executable"
for file in STATES.DAT GENERIC.TIP BASS.TIP PIKE.TIP WALLEYE.TIP LGMOUTH.TIP SMMOUTH.TIP BASSHUNT.TIP PIKEHUNT.TIP \
    sky.segments; do
    cmp -s "$build/data/$file" "$prefix/share/quillmoor/$file" || fail "share/quillmoor/$file differs from the build's"
done
for module in http geonames cups; do
    [ -f "$prefix/libexec/quillmoor/lib/libquillmoor-$module.so" ] || fail "libexec/quillmoor/lib/libquillmoor-$module.so is missing"
done
if command -v readelf >/dev/null 2>&1; then
    for program in libexec/quillmoor/quillmoor libexec/quillmoor/ORDER; do
        readelf -d "$prefix/$program" | grep -q "$build" && fail "$program still looks in the build for its modules"
    done
fi
for program in DEMO ORDER; do
    [ -x "$prefix/share/quillmoor/$program" ] || fail "share/quillmoor/$program is missing or not executable"
done
page=$prefix/share/man/man1/quillmoor.1.gz
[ -f "$page" ] || fail "share/man/man1/quillmoor.1.gz is missing"
if command -v groff >/dev/null 2>&1; then
    warnings=$(gzip -dc "$page" | groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "the man page formats with warnings: $warnings"
fi

# The service's unit starts the command installed under this prefix.
unit=$prefix/lib/systemd/system/quillmoor-serve.service
grep -qxF "ExecStart=$prefix/bin/quillmoor serve --listen \${QUILLMOOR_LISTEN}" "$unit" ||
    fail "the unit does not start $prefix/bin/quillmoor: $(grep ExecStart "$unit")"
for file in copyright changelog.Debian.gz; do
    [ -f "$prefix/share/doc/quillmoor/$file" ] || fail "share/doc/quillmoor/$file is missing"
done

# A state run with a tip: both kinds of data file are found.
startProgram --date '1993-07-04 12:00:00' --printer out.prn
waitFor 'Press 1, 2, 3, 4 or 5'
cwd=$(readlink -f "/proc/$(cat "$E2E_WORK/program.pid")/cwd")
[ "$cwd" = "$(readlink -f "$prefix/share/quillmoor")" ] || fail "the program runs in $cwd, not in its data folder"
sendKeys 1
waitFor 'Daily, Weekly or Monthly?'
sendKeys d
waitFor 'Output to Screen or Printer?'
sendKeys s
waitFor 'State (XX) :'
sendText IN
sendKeys Enter
waitFor 'Do you want to print tips?'
sendKeys y
waitFor 'The following tip files are available:'
sendKeys 1
waitFor 'Press any key to Continue'
screenShows 'Tip: ' || fail "the daily page shows no tip"
sendKeys x
waitFor 'Press 1, 2, 3, 4 or 5'

# A daily printer run lands in out.prn where the command was started.
sendKeys 2
waitFor 'Daily, Weekly or Monthly?'
sendKeys d
waitFor 'Output to Screen or Printer?'
sendKeys p
waitFor 'Do you want to print tips?'
sendKeys n
waitFor 'Is printer turned on with paper positioned?'
sendKeys y
waitFor 'Press 1, 2, 3, 4 or 5'
grep -q 'SOLUNAR/LUNAR TIMES' "$E2E_DIR/out.prn" 2>/dev/null || fail "the printed page is not in out.prn beside the user"

signalProgram TERM
waitForExit

# The installed command line finds the states file and a tip file and
# writes a relative output where it was started.
(cd "$E2E_DIR" && "$E2E_PROGRAM" table --state MN --start 2027-05-01 --tips BASS.TIP -o tables.txt) ||
    fail "the installed command line failed"
grep -q 'Minnesota' "$E2E_DIR/tables.txt" 2>/dev/null || fail "the tables are not in tables.txt beside the user"
grep -q ' Tip: ' "$E2E_DIR/tables.txt" || fail "the installed command line printed no tip"
# A town: the gazetteer's module is found beside the installed program.
(cd "$E2E_DIR" && "$E2E_PROGRAM" table --place "Duluth, MN" --start 2027-05-01 --days 1 --format csv -o town.csv) ||
    fail "the installed command line found no town"
grep -q '^2027-05-01,' "$E2E_DIR/town.csv" || fail "the town's day is not in town.csv"
echo "install: every file in place; the installed command runs in its data folder"
