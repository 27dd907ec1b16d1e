# A printer command is a job of its own: it runs without the program's
# terminal, so Ctrl-C at the menu never reaches it and it cannot write over
# the screen; one that outlives the end-of-job wait is reaped when it ends
# (no zombie is left behind) and, at the program's end, waited for with a
# note, so that no printout is cut.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"

date='1993-07-04 12:00:00'
faultFree=$E2E_WORK/fault-free.prn
weeklyPrinterRunUpToReady --date "$date" --printer "$faultFree"
sendKeys y
waitFor 'Press 1, 2, 3, 4 or 5'
endProgram

# The command notes each start, takes its time before it reads, and prints
# into the file of its start.
command=$E2E_WORK/slow-printer.sh
cat > "$command" <<COMMAND
echo started >> $(shellQuote "$E2E_WORK/starts")
sleep 6
exec cat > $(shellQuote "$E2E_WORK/out")-\$(wc -l < $(shellQuote "$E2E_WORK/starts")).prn
COMMAND

# The program's children that have ended but were never reaped.
zombies() {
    ps -o stat= --ppid "$(programPid)" | grep -c '^Z' || true
}

echo "-- a command that outlives the end-of-job wait is reaped when it ends"
weeklyPrinterRunUpToReady --date "$date" --printer "|sh $command"
sendKeys y
E2E_TIMEOUT=20 waitFor 'Press 1, 2, 3, 4 or 5'
waitUntil "the first command to print" fileHasReached "$E2E_WORK/out-1.prn" "$(wc -c < "$faultFree")"
sleep 0.5
[ "$(zombies)" -eq 0 ] || fail "a printer command that ended was left unreaped"
cmp "$faultFree" "$E2E_WORK/out-1.prn" || fail "the first command's printout differs"

echo "-- Ctrl-C at the menu while the command still waits: the printout is whole"
choosePresetPrinterRun w y
sendKeys y
E2E_TIMEOUT=20 waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys C-c
waitUntil "the note on the wait" grep -q 'waiting for the printer command' "$E2E_WORK/stderr.txt"
E2E_TIMEOUT=20 expectExitStatus 0
expectSaneTerminal
cmp "$faultFree" "$E2E_WORK/out-2.prn" || fail "the printout was cut: Ctrl-C reached the command"
[ "$(wc -l < "$E2E_WORK/starts")" -eq 2 ] || fail "the command was started $(wc -l < "$E2E_WORK/starts") times for two runs"

echo "-- a command that writes to the terminal and reads keys from it"
weeklyPrinterRunUpToReady --date "$date" \
    --printer "|sh -c 'echo INTRUDER > /dev/tty; read key < /dev/tty; echo \"\$key\" > $E2E_WORK/stolen; cat > /dev/null'"
sendKeys y
waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys 3
waitFor 'Sorry - but the documentation'
screenShows INTRUDER && fail "the printer command wrote over the screen"
! grep -q . "$E2E_WORK/stolen" 2>/dev/null || fail "the printer command took the user's key"
endProgram
echo "printer commands: in a session of their own, reaped, waited for; no printout cut"
