# Printer faults end to end, at the start and in the middle of a weekly
# printer run: a full device (/dev/full), a path in a folder that does not
# exist, a named pipe whose reader goes away, a command that exits at once,
# and a printer that takes no bytes. Each shows its screen; a key retries and
# Q returns to the menu where the screen offers it; after the retry that
# works, the printout lacks nothing: it is the fault-free printout, with at
# most the line that failed part-way sent again whole.
#
# The printer setting names a symbolic link that the scenario points at one
# destination after another, so that each retry meets the next fault.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
command -v mkfifo >/dev/null 2>&1 || skip "mkfifo is not installed"

# The program at a fixed date.
start() {
    startProgram --date '1993-07-04 12:00:00' "$@"
}

printerLink=$E2E_WORK/printer
pointPrinterAt() {
    ln -sfn "$1" "$printerLink"
}

# The preset place, weekly, to the printer, with the generic tips: two
# months of tables, printed to SETTING (the symbolic link unless given).
# Leaves the program at the printer-ready question.
startWeeklyPrinterRun() {
    weeklyPrinterRunUpToReady --date '1993-07-04 12:00:00' --printer "${1:-$printerLink}"
}

# The fault-free printout, the measure of every other.
pointPrinterAt "$E2E_WORK/fault-free.prn"
startWeeklyPrinterRun
sendKeys y
waitFor 'Press 1, 2, 3, 4 or 5'
endProgram
faultFree=$E2E_WORK/fault-free.prn
[ -s "$faultFree" ] || fail "the fault-free run printed nothing"

# --- At the start: a full device, then a missing folder, then a file -------
echo "-- faults at the start of the run"

pointPrinterAt /dev/full
startWeeklyPrinterRun
sendKeys y
waitFor 'Printer is out of paper. Correct and press any key.'
pointPrinterAt "$E2E_WORK/no-such-folder/out.prn"
sendKeys x
waitFor 'Printer is not on line'
screenShows 'Press (Q) to quit or any other key to continue.' || fail "the not-on-line screen offers no quit"
pointPrinterAt "$E2E_WORK/start.prn"
sendKeys x
waitFor 'Press 1, 2, 3, 4 or 5'
cmp "$faultFree" "$E2E_WORK/start.prn" || fail "after the retries at the start the printout differs"
[ ! -e "$E2E_WORK/no-such-folder" ] || fail "the missing folder was created"
endProgram

# --- In the middle: the reader of a named pipe goes away, then a full -------
# --- device, a missing folder, and a file that takes the rest ---------------
echo "-- faults in the middle of the run"

# The scenario holds both ends of the pipe and fills it but for 2000 bytes,
# so the run stops part-way, waiting for the printer. The program is then
# held while everything in the pipe is read, the reader goes, and the
# program's next write finds no reader.
# The pipe is opened once the program runs, so that the program and the
# tmux server do not inherit it.
mkfifo "$E2E_WORK/printer.fifo"
pointPrinterAt "$E2E_WORK/printer.fifo"
startWeeklyPrinterRun
exec 3<>"$E2E_WORK/printer.fifo"
pipeCapacity=65536
filler=$((pipeCapacity - 2000))
timeout 5 head -c "$filler" /dev/zero >&3 || skip "a named pipe here holds less than $pipeCapacity bytes"
sendKeys y
waitFor 'Processing solunar tables'
sleep 1  # the run fills the pipe within moments and then waits for room
signalProgram STOP
timeout 1 cat <&3 > "$E2E_WORK/pipe.contents" || true
exec 3<&-
tail -c +$((filler + 1)) "$E2E_WORK/pipe.contents" > "$E2E_WORK/middle-1.prn"
[ -s "$E2E_WORK/middle-1.prn" ] || fail "the run sent nothing before the pipe was full"
signalProgram CONT
waitForScreen 'Printer is not on line'
pointPrinterAt /dev/full
sendKeys x
waitFor 'Printer is out of paper. Correct and press any key.'
pointPrinterAt "$E2E_WORK/no-such-folder/out.prn"
sendKeys x
waitFor 'Printer is not on line'
pointPrinterAt "$E2E_WORK/middle-2.prn"
sendKeys x
waitFor 'Press 1, 2, 3, 4 or 5'
endProgram

# The first part is the start of the printout; the second is the rest of it
# from the beginning of the line that was being sent, which may have gone
# out in part before the pipe lost its reader.
expectResumedAtLine() {
    first=$1 second=$2
    total=$(wc -c < "$faultFree")
    sent=$(wc -c < "$first")
    rest=$(wc -c < "$second")
    resumedAt=$((total - rest))
    cmp -s -n "$sent" "$faultFree" "$first" || fail "$first is not the start of the printout"
    tail -c "$rest" "$faultFree" | cmp -s - "$second" || fail "$second is not the end of the printout"
    [ "$resumedAt" -le "$sent" ] || fail "bytes $resumedAt to $sent of the printout are lost"
    if [ "$resumedAt" -gt 0 ]; then
        [ "$(head -c "$resumedAt" "$faultFree" | tail -c 1 | od -An -c | tr -d ' ')" = '\n' ] ||
            fail "the printout resumed in the middle of a line"
    fi
    [ "$(head -c "$sent" "$faultFree" | tail -c $((sent - resumedAt)) | tr -dc '\n' | wc -c)" -eq 0 ] ||
        fail "more than the line that failed was sent again"
}
expectResumedAtLine "$E2E_WORK/middle-1.prn" "$E2E_WORK/middle-2.prn"

# --- Stopped for 11 seconds while the run waits for the printer -------------
echo "-- stopped for 11 seconds while the run waits for the printer"

# The time the program was stopped (Ctrl-Z, SIGSTOP) is not the printer's
# fault: no printer-fault screen follows the resumption, and the printout is
# whole once the printer takes bytes again.
mkfifo "$E2E_WORK/stopped.fifo"
pointPrinterAt "$E2E_WORK/stopped.fifo"
startWeeklyPrinterRun
exec 3<>"$E2E_WORK/stopped.fifo"
timeout 5 head -c "$filler" /dev/zero >&3 || skip "a named pipe here holds less than $pipeCapacity bytes"
sendKeys y
waitFor 'Processing solunar tables'
signalProgram STOP
sleep 11
signalProgram CONT
sleep 1
screenShows 'Printer not turned on.' && fail "the stopped time was counted against the printer"
cat <&3 > "$E2E_WORK/stopped.bytes" &
printerReader=$!
waitFor 'Press 1, 2, 3, 4 or 5'
waitUntil "the printer to take the whole printout" fileHasReached "$E2E_WORK/stopped.bytes" \
    $((filler + $(wc -c < "$faultFree")))
kill "$printerReader"
exec 3<&-
tail -c +$((filler + 1)) "$E2E_WORK/stopped.bytes" | cmp - "$faultFree" || fail "the resumed printout differs"
endProgram

# --- A command that exits at once: at the start, and again on retry ---------
echo "-- a command that exits at once"

start --printer '|true'
waitFor 'Press 1, 2, 3, 4 or 5'
choosePresetPrinterRun w n
sendKeys y
waitFor 'Printer is not on line'
sendKeys x
waitFor 'Printer is not on line'
sendKeys q
waitFor 'Press 1, 2, 3, 4 or 5'
endProgram

# --- A command that exits in the middle of the run --------------------------
echo "-- a command that exits in the middle of the run"

# The command takes 3000 bytes and ends; on the first retry a command that
# exits at once takes its place, on the second one that takes the rest.
# What the pipe held when the first command ended is lost with it, as with
# any pipe; the run goes on from the line whose sending failed.
command=$E2E_WORK/printer-command.sh
echo "exec head -c 3000 >> $(shellQuote "$E2E_WORK/command-1.prn")" > "$command"
startWeeklyPrinterRun "|sh $command"
sendKeys y
waitFor 'Printer is not on line'
echo 'exit 0' > "$command"
sendKeys x
waitFor 'Printer is not on line'
echo "exec cat >> $(shellQuote "$E2E_WORK/command-2.prn")" > "$command"
sendKeys x
waitFor 'Press 1, 2, 3, 4 or 5'
endProgram
[ "$(wc -c < "$E2E_WORK/command-1.prn")" -eq 3000 ] || fail "the first command did not get its 3000 bytes"
cmp -s -n 3000 "$faultFree" "$E2E_WORK/command-1.prn" || fail "the first command did not get the start of the printout"
rest=$(wc -c < "$E2E_WORK/command-2.prn")
tail -c "$rest" "$faultFree" | cmp -s - "$E2E_WORK/command-2.prn" || fail "the last command did not get the end of the printout"
resumedAt=$(($(wc -c < "$faultFree") - rest))
[ "$(head -c "$resumedAt" "$faultFree" | tail -c 1 | od -An -c | tr -d ' ')" = '\n' ] ||
    fail "the printout resumed in the middle of a line"

# --- A printer that takes no bytes: a printer fault, and Q for the menu ----
echo "-- a printer that takes no bytes"

mkfifo "$E2E_WORK/stuck.fifo"
pointPrinterAt "$E2E_WORK/stuck.fifo"
startWeeklyPrinterRun
exec 3<>"$E2E_WORK/stuck.fifo"
timeout 5 head -c "$pipeCapacity" /dev/zero >&3 || skip "a named pipe here holds less than $pipeCapacity bytes"
sendKeys y
E2E_TIMEOUT=30 waitFor 'Printer not turned on.'
screenShows 'Press (Q) to quit or any other key to continue.' || fail "the printer-fault screen offers no quit"
sendKeys Q
waitFor 'Press 1, 2, 3, 4 or 5'
exec 3<&-
endProgram
echo "printer faults: every screen, retry and quit as expected; nothing lost"
