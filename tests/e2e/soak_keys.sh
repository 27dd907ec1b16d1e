# Key soak: thousands of random keys (letters, digits, ENTER, cursor and
# editing keys, function keys, Alt and Ctrl combinations other than the three
# that send signals) on every screen of the program, printer runs to a file
# included. The program must never end, never stop answering (the main menu
# is reached again from wherever it stands by the keys that lead there) and
# never draw outside its 80 x 25 screen; Ctrl-Z suspends it and fg brings it
# back with the screen as it was.
#
# The keys come from a fixed seed, printed first; SOAK_SEED=N replays a run,
# SOAK_KEYS (3000) and SOAK_SECONDS (240) bound its length. Meant for the
# sanitizer build, where a memory fault ends the program at once; what the
# sanitizers report is printed on failure.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
# The soak never leaves the program: without the programs it hands over to
# in its one data folder, their keys show the missing-file screen instead.
rm -f "$E2E_DIR/DEMO" "$E2E_DIR/ORDER"

: "${SOAK_SEED:=19930704}" "${SOAK_KEYS:=3000}" "${SOAK_SECONDS:=240}"
echo "soak: seed $SOAK_SEED, up to $SOAK_KEYS keys in up to $SOAK_SECONDS s (replay with SOAK_SEED=$SOAK_SEED)"

# --- The program, started from an interactive shell for job control --------

pidFile=$E2E_WORK/program.pid
sanitizerLogs=$E2E_WORK/sanitizer
# The faked date comes from libfaketime preloaded into the program itself:
# the faketime command would stay behind as the program's parent, in the same
# job, and stop first on Ctrl-Z, taking the terminal away from the program
# before it has given it back.
faketimeLibrary=$(faketimeLibrary)
[ -n "$faketimeLibrary" ] || skip "libfaketime is not installed"
cat > "$E2E_WORK/soak-program.sh" <<PROGRAM
cd $(shellQuote "$E2E_DIR") || exit 1
unset LC_ALL
echo \$\$ > $(shellQuote "$pidFile")
exec env LANG=C.UTF-8 TERM=screen QUILLMOOR_PRINTER=$(shellQuote "$E2E_DIR/soak.prn")$dataSetting \
    LD_PRELOAD=$(shellQuote "$faketimeLibrary") FAKETIME='@1993-07-04 12:00:00' \
    ASAN_OPTIONS=verify_asan_link_order=0:log_path=$(shellQuote "$sanitizerLogs") \
    UBSAN_OPTIONS=print_stacktrace=1:log_path=$(shellQuote "$sanitizerLogs") \
    $(shellQuote "$E2E_PROGRAM")
PROGRAM
t new-session -d -s e2e -x 80 -y 25 "env -u LC_ALL -u ENV PS1='soak\$ ' sh -i" || fail "tmux could not start a session"
t set-option -t e2e status off >/dev/null
waitFor 'soak$'
sendText "sh $E2E_WORK/soak-program.sh"
sendKeys Enter
waitUntil "the program to start" test -s "$pidFile"
pid=$(cat "$pidFile")

keysSent=0
recentKeys=''

sanitizerReport() {
    for log in "$sanitizerLogs".*; do
        [ -f "$log" ] && { echo "--- $log:" >&2; cat "$log" >&2; }
    done
    return 0
}

# Fails with what is needed to replay the run.
soakFail() {
    echo "soak: seed $SOAK_SEED, after $keysSent keys; the last keys: $recentKeys" >&2
    sanitizerReport
    fail "$@"
}

# The state letter of the program's process (R, S, T ...), or nothing once it has ended.
processState() {
    sed -n 's/^[0-9]* (.*) \([A-Z]\).*/\1/p' "/proc/$pid/stat" 2>/dev/null
}

programEnded() {
    case $(processState) in
    '' | Z) return 0 ;;
    esac
    return 1
}

expectRunning() {
    if programEnded; then soakFail "the program ended"; fi
}

# Nothing is drawn beyond column 80 or below row 25 (checked while the pane is
# larger than the screen).
expectInsideScreen() {
    outside=$(capture | LC_ALL=C.UTF-8 sed -n -e '26,$s/^\(.*[^ ].*\)$/below row 25: \1/p' \
        -e '1,25s/^.\{80\}\(.*[^ ].*\)$/beyond column 80: \1/p')
    [ -z "$outside" ] || soakFail "drawn outside the 80 x 25 screen: $outside"
}

# --- Keys ------------------------------------------------------------------

# A linear congruential generator in shell arithmetic, the same on every
# machine: random is set to 0..32767.
seedState=$SOAK_SEED
nextRandom() {
    seedState=$(((seedState * 1103515245 + 12345) % 2147483648))
    random=$((seedState / 65536))
}

# pick WORD...: one of the words, at random.
pick() {
    nextRandom
    shift $((random % $#))
    key=$1
}

# A random key as a tmux key name. The answers the screens take come often,
# so that runs are started and pages turned; the rest is any key at all.
randomKey() {
    nextRandom
    kind=$((random % 100))
    if [ "$kind" -lt 30 ]; then
        pick 1 2 3 4 5 d w m s p y n c q x D W M S P Y N C Q 1 2 6 7 8 9 0
    elif [ "$kind" -lt 42 ]; then
        pick a b c d e f g h i j k l m n o p q r s t u v w x y z A B E F G H I K L O R T U V X Z
    elif [ "$kind" -lt 52 ]; then
        pick 0 1 2 3 4 5 6 7 8 9
    elif [ "$kind" -lt 62 ]; then
        key=Enter
    elif [ "$kind" -lt 72 ]; then
        pick Escape Up Down Left Right Home End PPage NPage IC DC BSpace Tab BTab Space M-a M-x M-1 M-Enter
    elif [ "$kind" -lt 80 ]; then
        pick F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12
    elif [ "$kind" -lt 90 ]; then
        # Every Ctrl combination except Ctrl-C, Ctrl-Z and Ctrl-\, which send signals.
        pick C-a C-b C-d C-e C-f C-g C-h C-i C-j C-k C-l C-m C-n C-o C-p C-q C-r C-s C-t C-u C-v C-w C-x C-y C-] C-^ C-_ C-@
    else
        pick - . , / '*' + = '!' '?' @ '(' ')' '[' ']' '<' '>' '"' "'" '`' '~' '$' '%' '&'
    fi
}

# Sends one to six random keys, then waits until the screen is still.
sendRandomBurst() {
    nextRandom
    count=$((1 + random % 6))
    burst=''
    while [ "$count" -gt 0 ]; do
        randomKey
        burst="$burst $key"
        t send-keys -t e2e -- "$key"
        count=$((count - 1))
        keysSent=$((keysSent + 1))
    done
    recentKeys=$(printf '%s %s' "$recentKeys" "$burst" | awk '{ n = NF > 40 ? NF - 40 : 0; for (i = n + 1; i <= NF; i++) printf "%s ", $i }')
    settle
    expectRunning
}

# --- Screens ---------------------------------------------------------------

seenScreens=$E2E_WORK/seen.txt
: > "$seenScreens"
cat > "$E2E_WORK/screen-markers.txt" <<'MARKERS'
Press 1, 2, 3, 4 or 5
Sorry - but the documentation
Press P or M
Daily, Weekly or Monthly?
Output to Screen or Printer?
State (XX) :
INVALID ENTRY! PLEASE RE-ENTER
Do you want to print tips?
The following tip files are available:
Is printer turned on with paper positioned?
SOLUNAR/LUNAR TIMES
Press M to return to Menu or C to Continue
The file named
MARKERS

noteScreen() {
    capture | grep -F -o -f "$E2E_WORK/screen-markers.txt" >> "$seenScreens" || true
}

# Drives the program back to the main menu from whatever it shows, by the
# keys each screen takes; a program that does not get there within 40
# screens has stopped answering.
goHome() {
    steps=40
    while [ "$steps" -gt 0 ]; do
        settle
        expectRunning
        screen=$(capture)
        case $screen in
        *'Press 1, 2, 3, 4 or 5'*) return 0 ;;
        *'Processing solunar tables'*) ;;  # a printer run: it ends by itself
        *'INVALID ENTRY'*) ;;
        *'Daily, Weekly or Monthly?'*) sendKeys d ;;
        *'Output to Screen or Printer?'*) sendKeys s ;;
        *'State (XX) :'*)
            # An entry in progress is sent as it is; an empty one gets a code.
            if printf '%s\n' "$screen" | grep -q 'State (XX) : *▐*$'; then sendText IN; fi
            sendKeys Enter ;;
        *'Do you want to print tips?'*) sendKeys n ;;
        *'The following tip files are available:'*) sendKeys 1 ;;
        *'Is printer turned on'*) sendKeys n ;;
        *'Press M to return to Menu or C to Continue'*) sendKeys m ;;
        *'Press P or M'*) sendKeys m ;;
        *'Press (Q) to quit'*) sendKeys q ;;
        *) sendKeys x ;;  # every other screen takes any key
        esac
        steps=$((steps - 1))
    done
    soakFail "the main menu could not be reached again"
}

# tour KEY MARKER [KEY MARKER ...]: from the main menu, each key and then the
# text its screen shows.
tour() {
    while [ $# -ge 2 ]; do
        case $1 in
        =*) sendText "${1#=}"; sendKeys Enter ;;
        *) sendKeys "$1" ;;
        esac
        waitUntil "\"$2\" on the screen" screenShows "$2"
        noteScreen
        shift 2
    done
    settle
}

printedBytes() {
    if [ -f "$E2E_DIR/soak.prn" ]; then wc -c < "$E2E_DIR/soak.prn"; else echo 0; fi
}

# printerTour KEY MARKER ...: a tour that ends with a printer run, which
# must leave more printed bytes than there were.
printerTour() {
    bytesBefore=$(printedBytes)
    tour "$@"
    [ "$(printedBytes)" -gt "$bytesBefore" ] || soakFail "the printer run printed nothing"
}

# One tour per round, in turn: every screen the program has, reached on
# purpose, then random keys from there.
takeTour() {
    case $(($1 % 16)) in
    0) tour 2 'Daily, Weekly' d 'Output to' s 'print tips' n 'Press any key to Continue' ;;
    1) tour 2 'Daily, Weekly' w 'Output to' s 'print tips' y 'tip files' 3 'Press M to return' ;;
    2) tour 2 'Daily, Weekly' m 'Output to' s 'Press M to return' ;;
    3) tour 1 'Daily, Weekly' d 'Output to' s 'State (XX)' =IN 'print tips' n 'Press any key to Continue' ;;
    4) printerTour 2 'Daily, Weekly' d 'Output to' p 'print tips' y 'tip files' 2 'Is printer' y 'Press 1, 2, 3, 4 or 5' ;;
    5) printerTour 2 'Daily, Weekly' w 'Output to' p 'print tips' y 'tip files' 1 'Is printer' y 'Press 1, 2, 3, 4 or 5' ;;
    6) printerTour 2 'Daily, Weekly' m 'Output to' p 'Is printer' y 'Press 1, 2, 3, 4 or 5' ;;
    7) tour 1 'Daily, Weekly' w 'Output to' p 'State (XX)' ;;
    8) tour 3 'Sorry - but the documentation' ;;
    9) tour 4 'Press P or M' ;;
    10) tour 4 'Press P or M' p 'The file named ORDER' ;;
    11) tour 5 'The file named DEMO' ;;
    12) tour 1 'Daily, Weekly' m 'Output to' s 'State (XX)' =HI 'Press M to return' ;;
    13) tour 2 'Daily, Weekly' w 'Output to' s 'print tips' y 'tip files' ;;
    14) tour 2 'Daily, Weekly' w 'Output to' p 'print tips' n 'Is printer' ;;
    15) tour 1 'Daily, Weekly' w 'Output to' s 'State (XX)' =AK 'print tips' y 'tip files' 8 'Press M to return' ;;
    esac
}

# Ctrl-Z stops the program and gives the shell back; fg resumes it with the
# screen exactly as it was.
suspendAndResume() {
    settle
    before=$(capture)
    sendKeys C-z
    waitUntil "the program to stop" test "$(processState)" = T
    waitFor 'Stopped'
    sendText fg
    sendKeys Enter
    waitUntil "the program to go on" test "$(processState)" != T
    waitUntil "the screen to be redrawn as it was" screenIs "$before"
}

screenIs() {
    [ "$(capture)" = "$1" ]
}

# --- The soak --------------------------------------------------------------

started=$(date +%s)
rounds=48
round=0
while [ "$round" -lt "$rounds" ]; do
    [ "$keysSent" -lt "$SOAK_KEYS" ] || break
    [ $(($(date +%s) - started)) -lt "$SOAK_SECONDS" ] || break
    # The last quarter runs in a larger pane, where drawing outside the
    # screen would show.
    if [ "$round" -eq $((rounds * 3 / 4)) ]; then
        t resize-window -t e2e -x 100 -y 30
    fi
    goHome
    takeTour "$round"
    [ $((round % 6)) -eq 1 ] && suspendAndResume
    burstsLeft=$((SOAK_KEYS / rounds / 3))
    while [ "$burstsLeft" -gt 0 ] && [ "$keysSent" -lt "$SOAK_KEYS" ]; do
        sendRandomBurst
        noteScreen
        [ "$round" -lt $((rounds * 3 / 4)) ] || expectInsideScreen
        burstsLeft=$((burstsLeft - 1))
    done
    round=$((round + 1))
done
goHome
suspendAndResume
elapsed=$(($(date +%s) - started))

# Every screen was shown at least once, so the soak did not pass by missing them.
sort -u "$E2E_WORK/screen-markers.txt" > "$E2E_WORK/markers.sorted"
missing=$(sort -u "$seenScreens" | comm -13 - "$E2E_WORK/markers.sorted")
[ -z "$missing" ] || soakFail "screens never shown: $missing"

kill -s TERM "$pid"
waitUntil "the program to end" programEnded
if ls "$sanitizerLogs".* >/dev/null 2>&1; then soakFail "the sanitizers reported faults"; fi
echo "soak: $keysSent keys over $round rounds in $elapsed s, every screen shown, no fault"
