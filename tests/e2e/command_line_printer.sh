# The command line prints what the menus print: for a table of places,
# periods, dates and tips, the interactive printer run (driven in tmux on a
# faked date, printed to a file) and `quillmoor table --format escp` for the
# same choices give the same bytes, and `--format text` gives the same
# printed lines, with the screen's glyphs for the frames and the marks.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
python=/usr/bin/python3
[ -x "$python" ] || skip "no /usr/bin/python3"

# printerRun DATE MENU PERIOD STATE TIPKEY FILE [SETTINGS]: the menus' keys for a
# printer run: MENU 1 (a state, STATE typed) or 2 (the preset place),
# PERIOD d, w or m, TIPKEY a tip menu number or "-" for no tips.
printerRun() {
    startProgram --date "$1 12:00:00" --printer "$6" ${7:+"QUILLMOOR_CONFIG=$7"}
    waitFor 'Press 1, 2, 3, 4 or 5'
    sendKeys "$2"
    waitFor 'Daily, Weekly or Monthly?'
    sendKeys "$3"
    waitFor 'Output to Screen or Printer?'
    sendKeys p
    if [ "$2" = 1 ]; then
        waitFor 'State (XX) :'
        sendText "$4"
        sendKeys Enter
    fi
    if [ "$3" != m ]; then
        waitFor 'Do you want to print tips?'
        if [ "$5" = - ]; then sendKeys n; else
            sendKeys y
            waitFor 'The following tip files are available:'
            sendKeys "$5"
        fi
    fi
    waitFor 'Is printer turned on with paper positioned? (Y or N)'
    sendKeys y
    waitFor 'Press 1, 2, 3, 4 or 5'
    signalProgram TERM
    waitForExit
}

# Date, menu choice, period key, state, tip key, tip file, period word:
# a weekly state run into the next month with bass tips; the preset place's
# monthly run into the next year; a daily page on a change day with tips;
# Alaska's weekly run without tips at the end of February; a daily page of
# the preset place without tips.
cases='2027-10-28 1 w mn 2 BASS.TIP weekly
2026-12-15 2 m - - - monthly
2027-03-14 2 d - 1 GENERIC.TIP daily
2027-02-26 1 w AK - - weekly
1993-07-04 2 d - - - daily'

n=0
echo "$cases" | while read -r runDate menu key state tipKey tipFile period; do
    n=$((n + 1))
    printerRun "$runDate" "$menu" "$key" "$state" "$tipKey" "$E2E_WORK/menu$n.prn"
    [ -s "$E2E_WORK/menu$n.prn" ] || fail "case $n: the menus printed nothing"
    set -- table --start "$runDate" --period "$period"
    if [ "$menu" = 1 ]; then set -- "$@" --state "$state"; else set -- "$@" --preset; fi
    if [ "$tipFile" != - ]; then set -- "$@" --tips "$tipFile"; fi
    (cd "$E2E_DIR" && "$E2E_PROGRAM" "$@" --format escp -o "$E2E_WORK/command$n.prn") ||
        fail "case $n: the escp command failed"
    cmp "$E2E_WORK/menu$n.prn" "$E2E_WORK/command$n.prn" ||
        fail "case $n ($runDate $period): escp differs from the menus' printer run"
    (cd "$E2E_DIR" && "$E2E_PROGRAM" "$@" --format text > "$E2E_WORK/command$n.txt") ||
        fail "case $n: the text command failed"
    "$python" - "$E2E_WORK/menu$n.prn" "$E2E_WORK/command$n.txt" <<'PY' || fail "case $n ($runDate $period): text differs"
import re, sys
printed = open(sys.argv[1], "rb").read()
text = open(sys.argv[2], encoding="utf-8").read()
# The printed lines as the paper shows them: the mode and underline codes
# take no column, a form feed starts a new sheet (a blank line between two).
printed = printed.replace(b"\x12", b"").replace(b"\x1bk\x06", b"")
printed = printed.replace(b"\x1b-\x01", b"").replace(b"\x1b-\x00", b"")
sheets = [s for s in printed.split(b"\x0c")]
while sheets and not sheets[0].strip():
    sheets.pop(0)
while sheets and not sheets[-1].strip():
    sheets.pop()
lines = []
for i, sheet in enumerate(sheets):
    if i:
        lines.append("")
    sheetLines = [line.decode("cp437").rstrip(" ") for line in sheet.split(b"\r\n")]
    # A sheet ends with its last printed line.
    while sheetLines and not sheetLines[-1]:
        sheetLines.pop()
    lines.extend(sheetLines)
# The screen's glyphs for the frames; its marks for F, N and > beside a day
# and in the legends.
glyphs = {"F": "\u263a", "N": "\u263b", ">": "\u25ba"}
def screen(line):
    line = re.sub(r"^(│[ 0-9]{4}[A-Z][a-z]{2} )([FN>])│", lambda m: m.group(1) + glyphs[m.group(2)] + "│", line)
    line = re.sub(r"(Solunar Times )([FN>])", lambda m: m.group(1) + glyphs[m.group(2)], line)
    line = re.sub(r"(?<![A-Za-z])([FN>]) = (Full Moon|New Moon|Peak day)", lambda m: glyphs[m.group(1)] + " = " + m.group(2), line)
    return line
want = "".join(screen(l) + "\n" for l in lines)
if want != text:
    import difflib
    sys.stderr.writelines(difflib.unified_diff(want.splitlines(True), text.splitlines(True), "printed", "text"))
    sys.exit(1)
PY
done || exit 1
# A place of the user's own: the menus' printer run for the settings file's
# place, the command with no place option (the settings file's place) and
# the command with the same place given by its options print alike (here a
# fixed offset with the US rule, over the spring change of 2027).
settings=$E2E_WORK/own.toml
printf '[place]\nname = "Anchorage"\nlatitude = 61.22\nlongitude = -149.9\nutc_offset = -9\ndaylight_saving = "us"\n' > "$settings"
printerRun 2027-03-08 2 w - 1 "$E2E_WORK/own-menu.prn" "$settings"
[ -s "$E2E_WORK/own-menu.prn" ] || fail "own place: the menus printed nothing"
(cd "$E2E_DIR" && QUILLMOOR_CONFIG=$settings "$E2E_PROGRAM" table --start 2027-03-08 --tips GENERIC.TIP \
    --format escp -o "$E2E_WORK/own-settings.prn") || fail "own place from the settings: the command failed"
cmp "$E2E_WORK/own-menu.prn" "$E2E_WORK/own-settings.prn" || fail "own place from the settings: escp differs"
(cd "$E2E_DIR" && "$E2E_PROGRAM" table --lat 61.22 --lon -149.9 --utc-offset -9 --dst us --name Anchorage \
    --start 2027-03-08 --tips GENERIC.TIP --format escp -o "$E2E_WORK/own-options.prn") ||
    fail "own place from the options: the command failed"
cmp "$E2E_WORK/own-menu.prn" "$E2E_WORK/own-options.prn" || fail "own place from the options: escp differs"
grep -q 'Anchorage' "$E2E_WORK/own-options.prn" || fail "own place: the tables do not name it"
grep -q 'DST adjustment' "$E2E_WORK/own-options.prn" || fail "own place: no change day in the run"
echo "every case printed alike"
