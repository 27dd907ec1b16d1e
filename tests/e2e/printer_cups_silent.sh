# A print server that takes the connection and then never answers: a private
# scheduler (tests/cups/private_cups.sh) stopped with SIGSTOP, driven by the
# real program printing to cups:TESTQ.
# - The run's first question to the server is given up within its limit (5
#   seconds): "Printer is not on line", with the reason below the prompt;
#   once the server runs again, the retry completes the run.
# - Ctrl-C while the program waits on the silent server ends it at once, long
#   before the limit, with the terminal as it was.
# - The same while the finished pages wait to be handed over: the program
#   ends at once and says after the end that the job was not printed.
# Skipped when not run as root or without cups, cups-filters, cups-ipp-utils.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
CUPS_HELPERS=$(dirname "$0")/../cups
. "$CUPS_HELPERS/private_cups.sh"
if reason=$(cupsMissing); then skip "$reason"; fi
# A stopped scheduler takes its end signal only once it runs again.
trap 'resumeServer; cupsStop; e2eCleanUp' EXIT
unset QUILLMOOR_PRINTER

chmod 755 "$E2E_WORK"
cupsStart "$E2E_WORK/cups" || fail "no private print server"
cupsAddVirtualPrinter TESTQ || fail "no virtual printer"

silenceServer() { kill -STOP "$CUPS_PID"; }
resumeServer() { [ -z "${CUPS_PID:-}" ] || kill -CONT "$CUPS_PID" 2>/dev/null; }

# On today's date: nothing here depends on the date, and a faked clock
# (libfaketime's timed waits) under the sanitizer runtime breaks libcups'
# waits once the print server's module is loaded at its first use.
start() {
    startProgram --printer cups:TESTQ CUPS_SERVER="$CUPS_SERVER" HOME="$HOME"
    waitFor 'Press 1, 2, 3, 4 or 5'
}

# Seconds since the epoch, to the millisecond.
now() { date +%s.%3N; }

# expectEndedWithin SECONDS SINCE: the program ended, SECONDS at most after
# the moment SINCE.
expectEndedWithin() {
    expectExitStatus 0
    took=$(awk -v end="$(now)" -v start="$2" 'BEGIN { printf "%.2f", end - start }')
    awk -v took="$took" -v limit="$1" 'BEGIN { exit !(took <= limit) }' ||
        fail "the program took $took seconds to end, more than $1"
    expectSaneTerminal
}

# --- the first question given up: not on line, then the retry prints
silenceServer
start
choosePresetPrinterRun w n
sendKeys y
waitFor 'No print server answers at '
screenShows 'Printer is not on line' || fail "not the not-on-line screen"
resumeServer
sendKeys x
waitFor 'Press 1, 2, 3, 4 or 5'
cupsWaitForJobs TESTQ 1 || fail "the retried job did not complete"
sendKeys 5
expectExitStatus 0
grep -q ' sent to printer TESTQ as job 1$' "$E2E_WORK/stderr.txt" || fail "the job was not told: $(cat "$E2E_WORK/stderr.txt")"

# --- Ctrl-C during the question: the program ends at once
silenceServer
start
choosePresetPrinterRun w n
sendKeys y
sleep 1
pressed=$(now)
sendKeys C-c
expectEndedWithin 2 "$pressed"
resumeServer

# --- Ctrl-C while the finished pages wait for the hand-over. The run stops
# at its first tip (the tip file is gone), its first table drawn and the
# queue asked; leaving for the menu finishes the job.
rm -f "$E2E_DIR/GENERIC.TIP"
start
choosePresetPrinterRun w y
sendKeys y
waitFor 'The file named GENERIC.TIP is missing from your disk'
silenceServer
sendKeys x
sleep 1
pressed=$(now)
sendKeys C-c
expectEndedWithin 2 "$pressed"
resumeServer
grep -q '^tables not printed: printer TESTQ did not take the job: No print server answers at ' \
    "$E2E_WORK/stderr.txt" || fail "the job given up was not told: $(cat "$E2E_WORK/stderr.txt")"
