# tests/e2e/lib.sh: the end-to-end harness, sourced by every scenario script.
#
# A scenario runs as `sh SCENARIO.sh PROGRAM GOLDEN_DIR` and drives the real
# program in an 80 x 25 pane of a private tmux server:
#
#   . "$(dirname "$0")/lib.sh"
#   e2eSetUp "$@"                   # work directory, tmux server, cleanup trap
#   startProgram --date '1993-07-04 12:00:00' --printer "$E2E_DIR/out.prn"
#   waitFor 'Press 1, 2, 3, 4 or 5'
#   compareScreen main_menu.txt     # with GOLDEN_DIR/main_menu.txt
#   sendKeys 3
#   ...
#   signalProgram TERM; expectExitStatus 143; expectSaneTerminal
#
# The program runs with $E2E_DIR as its current directory, which starts with
# a copy of the data files beside the program (PROGRAM's folder/data), and
# then takes its data files from there alone (QUILLMOOR_DATA), so that a
# scenario may spoil them; a program without that folder (the installed one)
# looks for them as it will. It gets LANG=C.UTF-8 and TERM=screen (8 colours), LC_ALL unset, and no settings
# file of the user's (QUILLMOOR_CONFIG unset, XDG_CONFIG_HOME an empty folder
# of the work directory) unless the scenario gives one; what it writes on
# standard error is kept in $E2E_WORK/stderr.txt. A scenario
# that needs a tool the machine lacks exits 77, which CTest counts as skipped.
# Every wait has a deadline of $E2E_TIMEOUT seconds (10 unless set); on a
# failure the last screen is printed.

e2eSkipStatus=77
: "${E2E_TIMEOUT:=10}"

# The private tmux server; its socket lives in the work directory.
t() {
    tmux -S "$E2E_WORK/tmux.socket" -f "$E2E_WORK/empty.conf" "$@"
}

# Prints a failure, the last screen, and ends the scenario.
fail() {
    echo "FAIL: $*" >&2
    if [ -S "$E2E_WORK/tmux.socket" ]; then
        echo "--- the screen:" >&2
        t capture-pane -p -t e2e >&2 2>/dev/null || true
        echo "---" >&2
    fi
    if [ -s "$E2E_WORK/stderr.txt" ]; then
        echo "--- its standard error:" >&2
        cat "$E2E_WORK/stderr.txt" >&2
        echo "---" >&2
    fi
    exit 1
}

# Skips the scenario: the machine lacks what it needs.
skip() {
    echo "SKIP: $*" >&2
    exit "$e2eSkipStatus"
}

e2eCleanUp() {
    if [ -n "${E2E_WORK:-}" ] && [ -d "$E2E_WORK" ]; then
        t kill-server >/dev/null 2>&1 || true
        rm -rf "$E2E_WORK"
    fi
}

# e2eSetUp PROGRAM GOLDEN_DIR: checks the tools, makes the work directory
# and $E2E_DIR (the program's current directory), and arranges the cleanup.
e2eSetUp() {
    [ $# -eq 2 ] || { echo "usage: $0 PROGRAM GOLDEN_DIR" >&2; exit 2; }
    command -v tmux >/dev/null 2>&1 || skip "tmux is not installed"
    E2E_PROGRAM=$1
    E2E_GOLDEN=$2
    E2E_LEAK_SUPPRESSIONS=$(cd "$(dirname "$0")/../pdf" && pwd)/leak_suppressions.txt
    [ -x "$E2E_PROGRAM" ] || { echo "no program at $E2E_PROGRAM" >&2; exit 2; }
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-e2e.XXXXXX") || exit 2
    trap e2eCleanUp EXIT
    trap 'exit 1' INT TERM HUP
    : > "$E2E_WORK/empty.conf"  # no user configuration
    # The program started straight from a scenario reads no settings file of
    # the user's either.
    mkdir -p "$E2E_WORK/config"
    export XDG_CONFIG_HOME="$E2E_WORK/config"
    unset QUILLMOOR_CONFIG
    E2E_DIR=$E2E_WORK/run
    mkdir "$E2E_DIR"
    dataDir=$(dirname "$E2E_PROGRAM")/data
    dataSetting=''
    if [ -d "$dataDir" ]; then
        cp -R "$dataDir/." "$E2E_DIR/"
        dataSetting=" QUILLMOOR_DATA=$(shellQuote "$E2E_DIR")"
    fi
}

# One word quoted for the shell.
shellQuote() {
    printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}

# The faked clock's library, preloaded into the program itself. The faketime
# command is not used: killed with its pane it leaves its semaphore behind,
# and a later faketime that gets the same process number then cannot start.
faketimeLibrary() {
    ls /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1 2>/dev/null | head -n 1
}

# startProgram [--date 'YYYY-MM-DD HH:MM:SS'] [--printer SETTING]
#              [--file-limit BLOCKS] [--size COLUMNSxROWS] [NAME=VALUE ...]
# Starts the program in a fresh 80 x 25 pane (or of the size given; ending
# any earlier one): the
# date is faked from that moment on (the clock runs), QUILLMOOR_PRINTER is set
# to SETTING, files the program writes are limited to BLOCKS (`ulimit -f`, in
# the shell's blocks of 512 bytes), and each NAME=VALUE goes into its
# environment. The pane records the terminal settings before and after the
# program and its exit status.
startProgram() {
    date='' printer='' assignments='' fileLimit=unlimited paneSize=80x25
    while [ $# -gt 0 ]; do
        case $1 in
        --date) date=$2; shift 2 ;;
        --size) paneSize=$2; shift 2 ;;
        --printer) printer=$2; shift 2 ;;
        --file-limit) fileLimit=$2; shift 2 ;;
        *=*) assignments="$assignments $(shellQuote "$1")"; shift ;;
        *) echo "startProgram: unknown argument $1" >&2; exit 2 ;;
        esac
    done
    faked=''
    if [ -n "$date" ]; then
        library=$(faketimeLibrary)
        [ -n "$library" ] || skip "libfaketime is not installed"
        faked="LD_PRELOAD=$(shellQuote "$library") FAKETIME=$(shellQuote "@$date")"
    fi
    if [ -n "$printer" ]; then assignments="$assignments QUILLMOOR_PRINTER=$(shellQuote "$printer")"; fi

    t kill-session -t e2e >/dev/null 2>&1 || true
    rm -f "$E2E_WORK/exit.status" "$E2E_WORK/program.pid" "$E2E_WORK/stty.before" "$E2E_WORK/stty.after" \
        "$E2E_WORK/stderr.txt"
    work=$(shellQuote "$E2E_WORK")
    # The inner shell writes its process number and becomes the program, so
    # that signalProgram reaches the program itself, also under faketime.
    # Under the sanitizer build the faked clock is preloaded beside the
    # sanitizer's runtime, which has to be told to allow it; fontconfig's
    # lifelong memory (a run that drew PDF pages and then ended) is no leak.
    cat > "$E2E_WORK/pane.sh" <<PANE
cd $(shellQuote "$E2E_DIR") || exit 1
unset LC_ALL
# Ctrl-C reaches the whole pane; this shell outlives it to record the end.
trap : INT
stty -g > $work/stty.before
ulimit -S -f $fileLimit
env -u QUILLMOOR_CONFIG LANG=C.UTF-8 TERM=screen XDG_CONFIG_HOME=$work/config$dataSetting ASAN_OPTIONS=verify_asan_link_order=0 \
    LSAN_OPTIONS=suppressions=$(shellQuote "$E2E_LEAK_SUPPRESSIONS")$assignments $faked \
    sh -c 'echo \$\$ > "\$0"; exec "\$@"' $work/program.pid $(shellQuote "$E2E_PROGRAM") 2>$work/stderr.txt
echo \$? > $work/exit.status.part
stty -g > $work/stty.after
mv $work/exit.status.part $work/exit.status
exec sleep 3600
PANE
    t new-session -d -s e2e -x "${paneSize%x*}" -y "${paneSize#*x}" "sh $work/pane.sh" ||
        fail "tmux could not start a session"
    t set-option -t e2e status off >/dev/null
    waitUntil "the program to start" test -s "$E2E_WORK/program.pid"
}

# waitUntil WHAT COMMAND...: runs COMMAND every 50 ms until it succeeds.
waitUntil() {
    what=$1
    shift
    tries=$((E2E_TIMEOUT * 20))
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "timed out waiting for $what"
        sleep 0.05
    done
}

# The pane's text now: 25 lines, trailing blanks removed.
capture() {
    t capture-pane -p -t e2e
}

# The pane's text with its colours as SGR sequences.
captureColours() {
    t capture-pane -p -e -t e2e
}

screenShows() {
    capture | grep -F -q -- "$1"
}

# Waits until two captures 100 ms apart are the same.
settle() {
    previous=$(capture)
    tries=$((E2E_TIMEOUT * 10))
    while :; do
        sleep 0.1
        current=$(capture)
        [ "$current" = "$previous" ] && return 0
        previous=$current
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "the screen never settled"
    done
}

# waitFor TEXT: waits until TEXT is on the screen and the screen is still.
waitFor() {
    waitUntil "\"$1\" on the screen" screenShows "$1"
    settle
}

# sendKeys KEY...: tmux key names (Enter, Escape, F5, C-c) or characters.
sendKeys() {
    t send-keys -t e2e "$@"
}

# sendText TEXT: TEXT typed literally, character by character.
sendText() {
    t send-keys -t e2e -l -- "$1"
}

# compareScreen GOLDEN: the settled screen equals GOLDEN_DIR/GOLDEN.
compareScreen() {
    settle
    capture > "$E2E_WORK/screen.txt"
    diff -u "$E2E_GOLDEN/$1" "$E2E_WORK/screen.txt" >&2 || fail "the screen differs from $1"
}

programPid() {
    cat "$E2E_WORK/program.pid"
}

# waitUntilWaiting: waits until the program sleeps in a poll, as it does
# while it waits for a key (for a printer too, but never while it computes
# or writes a file): a key sent then is not discarded as typed ahead.
waitUntilWaiting() {
    waitUntil "the program to wait for a key" programSleepsInPoll
}
programSleepsInPoll() {
    case $(cat "/proc/$(programPid)/wchan" 2>/dev/null) in
    do_sys_poll | poll_schedule_timeout*) return 0 ;;
    *) return 1 ;;
    esac
}

# signalProgram SIGNAL: sends SIGNAL (TERM, HUP, INT ...) to the program.
signalProgram() {
    kill -s "$1" "$(cat "$E2E_WORK/program.pid")"
}

# waitForExit: waits until the program (or what it handed over to) ended.
waitForExit() {
    waitUntil "the program to end" test -f "$E2E_WORK/exit.status"
}

# expectExitStatus N: the program ended with status N.
expectExitStatus() {
    waitForExit
    status=$(cat "$E2E_WORK/exit.status")
    [ "$status" = "$1" ] || fail "exit status $status, expected $1"
}

# waitForScreen TEXT: as waitFor, but a program that ends instead says so.
waitForScreen() {
    waitUntil "\"$1\" on the screen" shownOrEnded "$1"
    [ ! -f "$E2E_WORK/exit.status" ] ||
        fail "the program ended with status $(cat "$E2E_WORK/exit.status") instead of showing \"$1\""
    settle
}
shownOrEnded() {
    [ -f "$E2E_WORK/exit.status" ] || screenShows "$1"
}

# chooseRun CHOICE PERIOD DEVICE: from the main menu, choice 1 (a state) or
# 2 (the preset place), PERIOD d, w or m, DEVICE s (screen) or p (printer).
chooseRun() {
    sendKeys "$1"
    waitFor 'Daily, Weekly or Monthly?'
    sendKeys "$2"
    waitFor 'Output to Screen or Printer?'
    sendKeys "$3"
}

# answerTips TIPS: at the tips question, y for the generic tips, or n.
answerTips() {
    waitFor 'Do you want to print tips?'
    sendKeys "$1"
    if [ "$1" = y ]; then
        waitFor 'The following tip files are available:'
        sendKeys 1
    fi
}

# choosePresetPrinterRun PERIOD TIPS: from the main menu, the preset place,
# PERIOD (d, w or m) to the printer, with the generic tips when TIPS is y;
# leaves the program at the printer-ready question.
choosePresetPrinterRun() {
    chooseRun 2 "$1" p
    answerTips "$2"
    waitFor 'Is printer turned on with paper positioned?'
}

# weeklyPrinterRunUpToReady [startProgram arguments]: starts the program and
# chooses the preset place, weekly, to the printer, with the generic tips
# (two months of tables, 10,704 bytes at 4 July 1993); leaves it at the
# printer-ready question.
weeklyPrinterRunUpToReady() {
    startProgram "$@"
    waitFor 'Press 1, 2, 3, 4 or 5'
    choosePresetPrinterRun w y
}

# fileHasReached FILE BYTES: FILE exists and holds at least BYTES.
fileHasReached() {
    [ -f "$1" ] && [ "$(wc -c < "$1")" -ge "$2" ]
}

# endProgram: ends the program with SIGTERM; the terminal must be as before.
endProgram() {
    signalProgram TERM
    waitForExit
    expectSaneTerminal
}

# expectStderr TEXT: the program's standard error holds the line TEXT.
expectStderr() {
    grep -F -x -q -- "$1" "$E2E_WORK/stderr.txt" 2>/dev/null ||
        fail "standard error lacks the line \"$1\": $(cat "$E2E_WORK/stderr.txt" 2>/dev/null)"
}

# expectSaneTerminal: the terminal settings after the program are exactly
# those from before it.
expectSaneTerminal() {
    waitForExit
    cmp -s "$E2E_WORK/stty.before" "$E2E_WORK/stty.after" ||
        fail "terminal settings changed: $(cat "$E2E_WORK/stty.before") became $(cat "$E2E_WORK/stty.after")"
}

# answerRunQuestions PERIOD DEVICE [TIPS]: after choice 1 or 2 of the menu,
# the keys for the period (d, w, m), the device (s, p) and, for a daily or
# weekly run, the tips question (y, n), each once its question is shown.
answerRunQuestions() {
    waitFor 'Daily, Weekly or Monthly?'
    sendKeys "$1"
    waitFor 'Output to Screen or Printer?'
    sendKeys "$2"
    if [ $# -ge 3 ]; then
        waitFor 'Do you want to print tips?'
        sendKeys "$3"
    fi
}
