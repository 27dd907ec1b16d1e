# Data-file faults end to end, in the middle of runs: a disk that is not
# ready (the program may open no more files for a while), a tip file that
# goes missing, and one that can no longer be read at all. Each shows its
# screen; "not ready" retries until the file opens and the run goes on as if
# nothing had failed, a missing file returns to the menu and a later run
# finds its files again, and an unreadable one ends the program with the
# terminal given back.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
command -v prlimit >/dev/null 2>&1 || skip "prlimit is not installed"

# The program at a fixed date.
start() {
    startProgram --date '1993-07-04 12:00:00' "$@"
}

# The disk is "not ready": the program's limit on open files is lowered to
# the files it has open, so the next open fails, and later raised again.
openFileLimit=''
makeDiskNotReady() {
    pid=$(programPid)
    openFileLimit=$(prlimit --pid "$pid" --nofile --output SOFT --noheadings)
    lowestFree=0
    while [ -e "/proc/$pid/fd/$lowestFree" ]; do lowestFree=$((lowestFree + 1)); done
    prlimit --pid "$pid" --nofile="$lowestFree:" || fail "the open-file limit could not be lowered"
}
makeDiskReady() {
    prlimit --pid "$(programPid)" --nofile="$openFileLimit:" || fail "the open-file limit could not be raised"
}

# The preset place, weekly on the screen, with the generic tips, up to the
# second table's prompt; the second table ends with its tip.
startWeeklyRunWithTips() {
    start
    waitFor 'Press 1, 2, 3, 4 or 5'
    chooseWeeklyRunWithTips
}

# From the main menu: the preset place, weekly, on the screen, generic tips,
# up to the first table's prompt.
chooseWeeklyRunWithTips() {
    chooseRun 2 w s
    answerTips y
    waitFor 'Press M to return to Menu or C to Continue'
}

# The next table, after the prompt now shown, captured once it is complete.
captureNextTable() {
    firstDayRow=$(capture | sed -n 9p)
    sendKeys c
    waitUntil "the next table" rowDiffers 9 "$firstDayRow"
    waitFor 'Press M to return to Menu or C to Continue'
    capture > "$1"
}
rowDiffers() {
    [ "$(capture | sed -n "$1p")" != "$2" ]
}

# The fault-free second and third tables, the measure of the retried run.
startWeeklyRunWithTips
captureNextTable "$E2E_WORK/second-table.txt"
captureNextTable "$E2E_WORK/third-table.txt"
grep -q 'Tip:' "$E2E_WORK/second-table.txt" || fail "the second table shows no tip"
endProgram

# The tip of the second table is shown after the retry. The recovery screen
# is not taken away by the retry: the run carries on from the tip, which is
# written at the cursor over that screen, and the prompt after it.
expectSecondTableTip() {
    row=$(grep -n 'Tip:' "$E2E_WORK/second-table.txt" | cut -d: -f1)
    for line in "$row" $((row + 1)); do
        want=$(sed -n "${line}p" "$E2E_WORK/second-table.txt" | sed 's/^ *//; s/ *$//')
        screenShows "$want" || fail "the tip's \"$want\" is not shown after the retry"
    done
}

echo "-- the disk is not ready when the tip file is opened"
startWeeklyRunWithTips
makeDiskNotReady
sendKeys c
waitFor 'Disk-drive door open?'
screenShows 'Correct and press any key to continue' || fail "the not-ready screen does not say what to do"
sendKeys x
settle
waitFor 'Disk-drive door open?'
makeDiskReady
sendKeys x
waitFor 'Press M to return to Menu or C to Continue'
expectSecondTableTip
captureNextTable "$E2E_WORK/retried-third-table.txt"
diff -u "$E2E_WORK/third-table.txt" "$E2E_WORK/retried-third-table.txt" >&2 ||
    fail "the run after the retry differs from the fault-free one"
endProgram

echo "-- the disk is not ready when the states file is opened"
start
waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys 1
waitFor 'Daily, Weekly or Monthly?'
sendKeys d
waitFor 'Output to Screen or Printer?'
sendKeys s
waitFor 'State (XX) :'
sendText TX
makeDiskNotReady
sendKeys Enter
waitFor 'Disk-drive door open?'
makeDiskReady
sendKeys x
waitFor 'Do you want to print tips?'
sendKeys n
waitFor 'Press any key to Continue'
screenShows 'Texas' || fail "the retried search did not find Texas"
endProgram

echo "-- the tip file goes missing"
startWeeklyRunWithTips
mv "$E2E_DIR/GENERIC.TIP" "$E2E_WORK/GENERIC.TIP"
sendKeys c
waitFor 'The file named GENERIC.TIP is missing from your disk'
sendKeys x
waitFor 'Press 1, 2, 3, 4 or 5'
mv "$E2E_WORK/GENERIC.TIP" "$E2E_DIR/GENERIC.TIP"
chooseWeeklyRunWithTips
captureNextTable "$E2E_WORK/later-table.txt"
diff -u "$E2E_WORK/second-table.txt" "$E2E_WORK/later-table.txt" >&2 ||
    fail "a later run does not read the tip file again"
endProgram

echo "-- the tip file can no longer be read"
# A folder in the file's place opens but cannot be read, whoever runs the
# scenario (a file without read permission would still be read by root).
startWeeklyRunWithTips
mv "$E2E_DIR/GENERIC.TIP" "$E2E_WORK/GENERIC.TIP"
mkdir "$E2E_DIR/GENERIC.TIP"
sendKeys c
waitFor 'The disk is bad.'
screenShows 'Press any key to return to DOS' || fail "the bad-disk screen does not say what a key does"
sendKeys x
expectExitStatus 1
expectSaneTerminal
echo "file faults: every screen, retry, menu and end as expected"
