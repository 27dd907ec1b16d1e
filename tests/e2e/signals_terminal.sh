# Signals and the terminal: SIGINT, SIGTERM and SIGHUP at the main menu,
# inside the state prompt's line input and while a printer run waits for
# the printer end the program and leave the terminal exactly as it was:
# the same settings (stty -g), the cursor shown, the normal screen back and
# no colour left on. A terminal made smaller than 80 x 25 during a run shows
# the request to enlarge it, and made large again shows the run as it was.
#
# The program is started from an interactive shell in the pane, which
# records the settings before and after it and then writes a line of its
# own, on which any colour the program left on would show.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
command -v mkfifo >/dev/null 2>&1 || skip "mkfifo is not installed"

pidFile=$E2E_WORK/program.pid
statusFile=$E2E_WORK/status
printerFifo=$E2E_WORK/printer.fifo
mkfifo "$printerFifo"
cat > "$E2E_WORK/program.sh" <<PROGRAM
cd $(shellQuote "$E2E_DIR") || exit 1
unset LC_ALL
echo \$\$ > $(shellQuote "$pidFile")
ulimit -c 0  # no core dumps of the fault signals below
exec env LANG=C.UTF-8 TERM=screen QUILLMOOR_PRINTER=$(shellQuote "$printerFifo") $(shellQuote "$E2E_PROGRAM")
PROGRAM
t new-session -d -s e2e -x 80 -y 25 "env -u LC_ALL -u ENV PS1='shell\$ ' sh -i" || fail "tmux could not start a session"
t set-option -t e2e status off >/dev/null
waitFor 'shell$'

# Starts the program from the shell and waits for the main menu.
startFromShell() {
    rm -f "$pidFile" "$statusFile" "$E2E_WORK/stty.before" "$E2E_WORK/stty.after"
    sendText "stty -g > $E2E_WORK/stty.before; sh $E2E_WORK/program.sh; echo \$? > $statusFile; stty -g > $E2E_WORK/stty.after; echo after the program"
    sendKeys Enter
    waitUntil "the program to start" test -s "$pidFile"
    waitFor 'Press 1, 2, 3, 4 or 5'
}

# expectEndedCleanly STATUS: the program ended with STATUS and left the
# terminal as it found it.
expectEndedCleanly() {
    waitUntil "the program to end" test -s "$statusFile"
    [ "$(cat "$statusFile")" = "$1" ] || fail "exit status $(cat "$statusFile"), expected $1"
    cmp -s "$E2E_WORK/stty.before" "$E2E_WORK/stty.after" ||
        fail "terminal settings changed: $(cat "$E2E_WORK/stty.before") became $(cat "$E2E_WORK/stty.after")"
    waitFor 'after the program'
    [ "$(t display-message -p -t e2e '#{cursor_flag} #{alternate_on}')" = '1 0' ] ||
        fail "the cursor is hidden or the program's screen is still up"
    captureColours | grep -F 'after the program' | grep -q "$(printf '\033')\[" &&
        fail "the program left a colour on: $(captureColours | grep -F 'after the program' | od -c | head -n 3)"
    return 0
}

signalProgram() {
    kill -s "$1" "$(cat "$pidFile")"
}

screenIs() {
    [ "$(capture)" = "$1" ]
}

# Holds the printer: a named pipe with room for 2000 bytes only, so the run
# prints its first days and then waits for room.
holdPrinter() {
    exec 3<>"$printerFifo"
    timeout 5 head -c $((65536 - 2000)) /dev/zero >&3 || skip "a named pipe here holds less than 65536 bytes"
}
releasePrinter() {
    exec 3<&-
}

# A weekly printer run of the preset place, waiting for the held printer.
startHeldPrinterRun() {
    choosePresetPrinterRun w n
    holdPrinter
    sendKeys y
    waitFor 'Processing solunar tables'
}

for signal in INT TERM HUP; do
    case $signal in
    INT) status=0 ;;  # Ctrl-C is the user's own way out
    TERM) status=143 ;;
    HUP) status=129 ;;
    esac

    echo "-- SIG$signal at the main menu"
    startFromShell
    signalProgram "$signal"
    expectEndedCleanly "$status"

    echo "-- SIG$signal in the state prompt's line input"
    startFromShell
    chooseRun 1 d s
    waitFor 'State (XX) :'
    sendText I
    waitFor 'State (XX) : I'
    signalProgram "$signal"
    expectEndedCleanly "$status"

    echo "-- SIG$signal while a printer run waits for the printer"
    startFromShell
    startHeldPrinterRun
    signalProgram "$signal"
    expectEndedCleanly "$status"
    releasePrinter
done

# Every other signal whose default action ends a program: asked to end, the
# program ends with 128 + the signal; a fault signal ends it by the signal
# itself, which the shell reports the same way. SIGPIPE and SIGXFSZ only
# make a write fail: the program goes on.
for signal in USR1:10 USR2:12 ALRM:14 STKFLT:16 VTALRM:26 PROF:27 IO:29 PWR:30 RTMIN:34 \
              TRAP:5 XCPU:24 SYS:31 PIPE:13 XFSZ:25; do
    name=${signal%:*} number=${signal#*:}
    echo "-- SIG$name at the main menu"
    startFromShell
    kill "-$number" "$(cat "$pidFile")"
    case $name in
    PIPE | XFSZ)
        sleep 0.3
        [ ! -s "$statusFile" ] || fail "SIG$name ended the program"
        compareScreen main_menu.txt
        signalProgram TERM
        expectEndedCleanly 143
        ;;
    *) expectEndedCleanly $((128 + number)) ;;
    esac
done

echo "-- Ctrl-C at the main menu ends the program at once"
startFromShell
sendKeys C-c
expectEndedCleanly 0

echo "-- a smaller terminal during a run on the screen"
startFromShell
sendKeys 2
waitFor 'Daily, Weekly or Monthly?'
sendKeys w
waitFor 'Output to Screen or Printer?'
sendKeys s
waitFor 'Do you want to print tips?'
sendKeys n
waitFor 'Press M to return to Menu or C to Continue'
tableScreen=$(capture)
t resize-window -t e2e -x 70 -y 20
waitFor 'Please enlarge this terminal'
t resize-window -t e2e -x 80 -y 25
waitUntil "the table to come back" screenIs "$tableScreen"
sendKeys c
waitFor 'Press M to return to Menu or C to Continue'
signalProgram TERM
expectEndedCleanly 143

echo "-- a smaller terminal during a printer run"
# Made smaller while the run waits for the printer, the terminal gets the
# request as soon as the printer takes another page of bytes and the run goes
# on; made large again, the run finishes on the full screen.
startFromShell
startHeldPrinterRun
t resize-window -t e2e -x 60 -y 20
timeout 5 head -c 4096 <&3 > /dev/null || fail "the held printer could not be read"
waitFor 'Please enlarge this terminal'
t resize-window -t e2e -x 80 -y 25
cat <&3 > /dev/null &
printerReader=$!
waitFor 'Press 1, 2, 3, 4 or 5'
compareScreen main_menu.txt
kill "$printerReader"
wait "$printerReader" 2>/dev/null || true
releasePrinter
signalProgram TERM
expectEndedCleanly 143
echo "signals and terminal: every way out leaves the terminal as it was"
