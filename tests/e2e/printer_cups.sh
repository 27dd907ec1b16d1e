# Printing through a print server: a private scheduler with a virtual PDF
# printer (tests/cups/private_cups.sh), driven by the real program.
# - A weekly printer run to cups:TESTQ leaves one finished job whose PDF
#   reads (pdftotext) line for line as the same run printed to a file, and
#   the end of the program says where the pages went. The job asks for its
#   pages to be scaled to the printable area (print-scaling=fit, and the
#   older fit-to-page), so the printer loses no line at the sheet's edge.
# - A stopped queue gives "not on line" with the server's reason below the
#   prompt; started again, the retry completes the run. A queue that refuses
#   jobs, or is missing, gives the same screen with its own reason.
# - With no printer chosen: no printer port and no default destination give
#   "not on line" exactly as without a print server, and a hint naming
#   QUILLMOOR_PRINTER after the end; with a default destination, the run goes
#   there, and a stopped default gives the plain "not on line" screen too.
# - A queue stopped while a run is on gives "not on line" as the job is handed
#   over at the run's end: the retry hands it over once the queue is started,
#   Q gives it up (told after the end, and nothing reaches the queue).
# - A job the server takes but then does not print is reported after the end.
# Skipped when not run as root or without cups, cups-filters, poppler-utils.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
CUPS_HELPERS=$(dirname "$0")/../cups
. "$CUPS_HELPERS/private_cups.sh"
if reason=$(cupsMissing); then skip "$reason"; fi
[ -x "${E2E_PRINTER_TEXT:-}" ] || skip "E2E_PRINTER_TEXT names no printer stream viewer"
command -v pdftotext >/dev/null 2>&1 || skip "pdftotext is not installed (poppler-utils)"
command -v pdfinfo >/dev/null 2>&1 || skip "pdfinfo is not installed (poppler-utils)"
trap 'cupsStop; e2eCleanUp' EXIT
unset QUILLMOOR_PRINTER

# The server's filters run as lp and read the queues' drivers in its folder.
chmod 755 "$E2E_WORK"
cupsStart "$E2E_WORK/cups" || fail "no private print server"
cupsAddVirtualPrinter TESTQ || fail "no virtual printer"

# The program at a fixed date, seeing only the private server.
start() {
    startProgram --date '1993-07-04 12:00:00' CUPS_SERVER="$CUPS_SERVER" HOME="$HOME" "$@"
}

# From the main menu, a weekly printer run of the preset place without
# tips, up to the printer-ready question.
toPrinterQuestion() {
    waitFor 'Press 1, 2, 3, 4 or 5'
    choosePresetPrinterRun w n
}

# Ends the program by menu choice 5 (DEMO ends the session).
leaveByDemo() {
    waitFor 'Press 1, 2, 3, 4 or 5'
    sendKeys 5
    expectExitStatus 0
    expectSaneTerminal
}

# Words of each line, one blank between them, blank lines left out.
squeezed() {
    sed 's/[[:space:]][[:space:]]*/ /g; s/^ //; s/ $//' | sed '/^$/d'
}

# --- the same run to a file and to the queue
start --printer "$E2E_DIR/weekly.prn"
toPrinterQuestion
sendKeys y
leaveByDemo
expectStderr "tables written to $E2E_DIR/weekly.prn"

start --printer cups:TESTQ
toPrinterQuestion
sendKeys y
waitFor 'Press 1, 2, 3, 4 or 5'
cupsWaitForJobs TESTQ 1 || fail "the job did not complete"
leaveByDemo
[ "$(cupsJobFiles TESTQ | wc -l)" = 1 ] || fail "not one job: $(cupsJobFiles TESTQ)"
job=$(cupsJobFiles TESTQ)
pages=$(pdfinfo "$job" 2>/dev/null | sed -n 's/^Pages: *//p')
[ -n "$pages" ] && [ "$pages" -gt 1 ] || fail "the job is not a PDF of several pages: $(head -c 200 "$job")"
expectStderr "$pages pages sent to printer TESTQ as job 1"
cupsJobPasses TESTQ 1 "$CUPS_HELPERS/job_scaling.test" || fail "the job does not ask to be scaled to the printable area"

# The PDF's text is the file's, line for line (control codes taken away,
# blanks squeezed: the PDF's text comes back with its spacing estimated,
# the pages scaled to the printable area).
"$E2E_PRINTER_TEXT" "$E2E_DIR/weekly.prn" | sed 's/<ESC>[-k]<[0-9]>//g; s/<[A-Z][A-Z0-9]*>//g' | squeezed \
    > "$E2E_WORK/file.txt"
pdftotext -layout "$job" - | squeezed > "$E2E_WORK/job.txt"
[ "$(wc -l < "$E2E_WORK/file.txt")" -gt 50 ] || fail "the file run printed too little"
diff -u "$E2E_WORK/file.txt" "$E2E_WORK/job.txt" >&2 || fail "the job's PDF does not read as the printed file"

# --- a stopped queue, started again: the retry completes the run
cupsdisable TESTQ
start --printer cups:TESTQ
toPrinterQuestion
sendKeys y
waitFor 'Printer is not on line'
compareScreen error_68_queue_stopped.txt
sendKeys x
waitFor 'Printer is not on line'
cupsenable TESTQ
sendKeys x
waitFor 'Press 1, 2, 3, 4 or 5'
cupsWaitForJobs TESTQ 2 || fail "the retried job did not complete"
leaveByDemo
expectStderr "$pages pages sent to printer TESTQ as job 2"
cmp -s "$(cupsJobFiles TESTQ | tail -n 1)" "$job" ||
    pdftotext -layout "$(cupsJobFiles TESTQ | tail -n 1)" - | squeezed | cmp -s - "$E2E_WORK/job.txt" ||
    fail "the retried run printed otherwise than the first"

# --- refusing and missing queues: not on line with the reason, Q returns
# to the menu
cupsreject TESTQ
for case in 'cups:TESTQ|Queue TESTQ is refusing jobs' 'cups:NOSUCHQ|The print server has no queue NOSUCHQ'; do
    setting=${case%%|*}
    start --printer "$setting"
    toPrinterQuestion
    sendKeys y
    waitFor "${case#*|}"
    screenShows 'Printer is not on line' || fail "$setting: not the not-on-line screen"
    sendKeys q
    leaveByDemo
    [ ! -s "$E2E_WORK/stderr.txt" ] || fail "$setting: a run that printed nothing left a note: $(cat "$E2E_WORK/stderr.txt")"
done
cupsaccept TESTQ

# A run without a chosen printer: "not on line" exactly as the screen is
# without a print server, Q returns to the menu, and the program is left.
expectPlainNotOnLine() {
    start
    toPrinterQuestion
    sendKeys y
    waitFor 'Printer is not on line'
    compareScreen error_68.txt
    sendKeys q
    leaveByDemo
}

# --- no printer chosen
if [ ! -e /dev/lp0 ]; then
    expectPlainNotOnLine
    grep -q '^quillmoor: .*QUILLMOOR_PRINTER' "$E2E_WORK/stderr.txt" || fail "no hint naming QUILLMOOR_PRINTER"
    [ "$(wc -l < "$E2E_WORK/stderr.txt")" = 1 ] || fail "more than the hint: $(cat "$E2E_WORK/stderr.txt")"

    lpadmin -d TESTQ
    start
    toPrinterQuestion
    sendKeys y
    waitFor 'Press 1, 2, 3, 4 or 5'
    cupsWaitForJobs TESTQ 3 || fail "the job to the default destination did not complete"
    leaveByDemo
    expectStderr "$pages pages sent to printer TESTQ as job 3"

    # A stopped default: the screen of a run without a chosen printer.
    cupsdisable TESTQ
    expectPlainNotOnLine
    cupsenable TESTQ
else
    echo "NOTE: this machine has /dev/lp0, which a printer run without a setting chooses first; not tried"
fi

# --- a job the server takes and then does not print: its queue's device
# cannot be opened, so the job waits until it is cancelled
lpadmin -p FAILQ -E -v file:///quillmoor-no-such-folder/out -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd \
    2>/dev/null || fail "no failing queue"
start --printer cups:FAILQ
toPrinterQuestion
sendKeys y
waitFor 'Press 1, 2, 3, 4 or 5'
waitUntil "the job on FAILQ" sh -c 'lpstat -o FAILQ 2>/dev/null | grep -q "^FAILQ-4 "'
cancel FAILQ-4
waitUntil "the job on FAILQ to be cancelled" sh -c 'lpstat -W completed -o FAILQ 2>/dev/null | grep -q "^FAILQ-4 "'
leaveByDemo
expectStderr "job 4 on printer FAILQ was canceled (tables, $pages pages)"

# --- a queue stopped while the run is on: the job's hand-over is refused
# until the queue is started again, or given up. The run stops at its first
# tip (the tip file is gone), with its first table drawn and the queue asked.
for answer in retry give-up; do
    rm -f "$E2E_DIR/GENERIC.TIP"
    jobsBefore=$(lpstat -W all -o | wc -l)
    printedBefore=$(cupsJobFiles TESTQ | wc -l)
    start --printer cups:TESTQ
    waitFor 'Press 1, 2, 3, 4 or 5'
    choosePresetPrinterRun w y
    sendKeys y
    waitFor 'The file named GENERIC.TIP is missing from your disk'
    cupsdisable TESTQ
    sendKeys x
    waitFor 'Printer is not on line'
    if [ "$answer" = retry ]; then
        cupsenable TESTQ
        sendKeys x
        waitFor 'Press 1, 2, 3, 4 or 5'
        cupsWaitForJobs TESTQ $((printedBefore + 1)) || fail "the retried hand-over did not print"
        leaveByDemo
        expectStderr "1 page sent to printer TESTQ as job $((jobsBefore + 1))"
    else
        sendKeys q
        leaveByDemo
        cupsenable TESTQ
        [ "$(lpstat -W all -o | wc -l)" = "$jobsBefore" ] || fail "a job given up reached the queue"
        expectStderr "tables not printed: printer TESTQ did not take the job: Queue TESTQ is stopped: Paused"
    fi
done
