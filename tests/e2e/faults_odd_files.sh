# Odd files and odd dates end to end: named pipes where a PDF, STATES.DAT or
# a tip file should be, a huge STATES.DAT, one too short for a record, a
# folder in the way of a program to hand over to, the user's own terminal as
# the printer, keys typed while a printer run works, and system dates
# outside the years the program computes. Nothing hangs: each gets its
# screen, and the program goes on or ends as that screen says.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
command -v mkfifo >/dev/null 2>&1 || skip "mkfifo is not installed"
command -v truncate >/dev/null 2>&1 || skip "truncate is not installed"

start() {
    startProgram --date '1993-07-04 12:00:00' "$@"
}

# From the main menu: a daily screen run for the state typed, up to its entry.
typeState() {
    chooseRun 1 d s
    waitFor 'State (XX) :'
    sendText "$1"
    sendKeys Enter
}

# True when the program has read STATES.DAT part of the way, not to its end.
searchedPartWay() {
    for fd in /proc/"$(programPid)"/fd/*; do
        [ "$(readlink "$fd")" = "$E2E_DIR/STATES.DAT" ] || continue
        position=$(sed -n 's/^pos:[[:space:]]*//p' "/proc/$(programPid)/fdinfo/${fd##*/}")
        [ "$position" -gt 0 ] && [ "$position" -lt 1073741824 ] && return 0
    done
    return 1
}

# expectNotOnLine SETTING: a printer run to SETTING shows "not on line"
# and Q gives the menu back.
expectNotOnLine() {
    start --printer "$1"
    waitFor 'Press 1, 2, 3, 4 or 5'
    choosePresetPrinterRun w n
    sendKeys y
    waitForScreen 'Printer is not on line'
    sendKeys q
    waitForScreen 'Press 1, 2, 3, 4 or 5'
    compareScreen main_menu.txt
    endProgram
}

expectEndAfterBadDisk() {
    waitForScreen 'The disk is bad.'
    sendKeys x
    expectExitStatus 1
    expectSaneTerminal
}

echo "-- a PDF into a named pipe that nobody reads"
mkfifo "$E2E_WORK/pdf.fifo"
expectNotOnLine "pdf:$E2E_WORK/pdf.fifo"

echo "-- STATES.DAT and a tip file as named pipes"
mv "$E2E_DIR/STATES.DAT" "$E2E_WORK/STATES.DAT"
mkfifo "$E2E_DIR/STATES.DAT"
start
waitFor 'Press 1, 2, 3, 4 or 5'
typeState IN
expectEndAfterBadDisk
rm "$E2E_DIR/STATES.DAT"

mv "$E2E_DIR/GENERIC.TIP" "$E2E_WORK/GENERIC.TIP"
mkfifo "$E2E_DIR/GENERIC.TIP"
start
waitFor 'Press 1, 2, 3, 4 or 5'
chooseRun 2 w s
answerTips y
expectEndAfterBadDisk
rm "$E2E_DIR/GENERIC.TIP"
mv "$E2E_WORK/GENERIC.TIP" "$E2E_DIR/GENERIC.TIP"

echo "-- STATES.DAT too short for one record"
printf 'INInd' > "$E2E_DIR/STATES.DAT"
start
waitFor 'Press 1, 2, 3, 4 or 5'
typeState IN
waitForScreen 'The file named STATES.DAT is too short for one record'
screenShows 'Press any key to return to Menu' || fail "the short-file screen does not say how to go on"
sendKeys x
waitForScreen 'Press 1, 2, 3, 4 or 5'
endProgram

echo "-- a huge STATES.DAT without the code typed"
# Records of code 0 (1 GB, then 256 MB), the real states after them; the file
# takes no room on a file system that keeps holes. A signal ends the search
# at once; a search to the end gives the invalid-entry notice.
hugeStates() {
    rm -f "$E2E_DIR/STATES.DAT"
    truncate -s "$1" "$E2E_DIR/STATES.DAT" || skip "no sparse file of $1 can be made here"
    cat "$E2E_WORK/STATES.DAT" >> "$E2E_DIR/STATES.DAT"
}
hugeStates 1G
start
waitFor 'Press 1, 2, 3, 4 or 5'
typeState ZZ
waitUntil "the search to be part-way through the file" searchedPartWay
before=$(date +%s%N)
signalProgram TERM
expectExitStatus 143
after=$(date +%s%N)
[ $(((after - before) / 1000000)) -lt 2000 ] || fail "SIGTERM took $(((after - before) / 1000000)) ms to end the search"
expectSaneTerminal
hugeStates 256M
start
waitFor 'Press 1, 2, 3, 4 or 5'
typeState ZZ
before=$(date +%s%N)
E2E_TIMEOUT=60 waitForScreen 'INVALID ENTRY! PLEASE RE-ENTER'
echo "   the search through 256 MB took $((($(date +%s%N) - before) / 1000000)) ms"
endProgram
rm "$E2E_DIR/STATES.DAT"
mv "$E2E_WORK/STATES.DAT" "$E2E_DIR/STATES.DAT"

echo "-- a folder named DEMO before a working DEMO.EXE"
rm -f "$E2E_DIR/DEMO"  # the DEMO the build puts beside the data
mkdir "$E2E_DIR/DEMO"
printf '#!/bin/sh\necho started > DEMO.ran\nexit 7\n' > "$E2E_DIR/DEMO.EXE"
chmod 755 "$E2E_DIR/DEMO.EXE"
start
waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys 5
expectExitStatus 7
expectSaneTerminal
[ -f "$E2E_DIR/DEMO.ran" ] || fail "DEMO.EXE did not run"

echo "-- the user's own terminal as the printer"
expectNotOnLine /dev/tty

echo "-- a key typed while a printer run works answers nothing after it"
# The printer is a named pipe that the scenario fills but for 2000 bytes, so
# the run waits for it; a 1 typed meanwhile must not choose a state run.
mkfifo "$E2E_WORK/printer.fifo"
start --printer "$E2E_WORK/printer.fifo"
waitFor 'Press 1, 2, 3, 4 or 5'
choosePresetPrinterRun w n
exec 3<>"$E2E_WORK/printer.fifo"
timeout 5 head -c $((65536 - 2000)) /dev/zero >&3 || skip "a named pipe here holds less than 65536 bytes"
sendKeys y
waitFor 'Processing solunar tables'
sendKeys 1
cat <&3 > /dev/null &
reader=$!
waitForScreen 'Press 1, 2, 3, 4 or 5'
sleep 0.5
compareScreen main_menu.txt
kill "$reader" 2>/dev/null || true
exec 3<&-
endProgram

echo "-- system dates outside 1 March 1900 to 25 February 2100"
for date in '2100-02-26 12:00:00' '1900-02-28 12:00:00'; do
    startProgram --date "$date"
    waitFor 'Press 1, 2, 3, 4 or 5'
    case $date in
    2100*) chooseRun 2 d s
           shown='Today'"'"'s date is 26 Feb 2100.' ;;
    1900*) typeState IN
           shown='Today'"'"'s date is 28 Feb 1900.' ;;
    esac
    waitForScreen "$shown"
    screenShows 'Tables can be made from 1 Mar 1900 to 25 Feb 2100 only.' || fail "the date screen names no range"
    sendKeys x
    waitForScreen 'Press 1, 2, 3, 4 or 5'
    endProgram
done
echo "odd files and dates: every one on its screen, nothing hung"
