# A terminal smaller than 80 x 25 shows a request to enlarge it and takes no
# keys; enlarged again, the screen comes back and the program goes on.
# Started small and enlarged, then left with Ctrl-C or by choice 5, the
# program gives the terminal's own screen back as it does without a resize
# (tmux carries lines of the program's screen into it unless it is cleared).
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"

startProgram
waitFor 'Press 1, 2, 3, 4 or 5'
t resize-window -t e2e -x 60 -y 20
waitFor 'Please enlarge this terminal'
sendKeys 3
settle
t resize-window -t e2e -x 80 -y 25
waitFor 'Press 1, 2, 3, 4 or 5'
compareScreen main_menu.txt
sendKeys 3
waitFor 'Press any key to return to menu'
sendKeys m
waitFor 'Press 1, 2, 3, 4 or 5'

# The request breaks between words at any width: its lines joined with one
# blank give it back whole.
request='Please enlarge this terminal to at least 80 columns and 25 rows; the program goes on when it fits.'
requestWhole() {
    [ "$(capture | sed '/^$/d' | tr '\n' ' ' | sed 's/ *$//')" = "$request" ]
}
for width in 70 33 20; do
    t resize-window -t e2e -x "$width" -y 20
    waitUntil "the request whole at $width columns" requestWhole
done
t resize-window -t e2e -x 80 -y 25
waitFor 'Press 1, 2, 3, 4 or 5'

# screenAfter KEY SIZE FILE: FILE gets the terminal's own screen after the
# program, ended by KEY (C-c, or 5 for the DEMO, which ends the session),
# started in SIZE and then enlarged to 80 x 25 (for 80x25, never resized).
screenAfter() {
    startProgram --size "$2" --date '1993-07-04 12:00:00'
    if [ "$2" != 80x25 ]; then
        waitFor 'Please enlarge this terminal'
        t resize-window -t e2e -x 80 -y 25
    fi
    waitFor 'Press 1, 2, 3, 4 or 5'
    sendKeys "$1"
    expectExitStatus 0
    expectSaneTerminal
    capture > "$3"
}
for key in C-c 5; do
    screenAfter "$key" 80x25 "$E2E_WORK/unresized.txt"
    screenAfter "$key" 60x20 "$E2E_WORK/resized.txt"
    cmp -s "$E2E_WORK/unresized.txt" "$E2E_WORK/resized.txt" ||
        fail "after $key, the screen of a program started at 60 x 20 and enlarged is not the terminal's own:
$(cat "$E2E_WORK/resized.txt")"
done
