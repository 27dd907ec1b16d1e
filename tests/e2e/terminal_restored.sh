# SIGTERM and Ctrl-C end the program waiting at the menu and leave the
# terminal exactly as it was.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"

startProgram
waitFor 'Press 1, 2, 3, 4 or 5'
signalProgram TERM
expectExitStatus 143
expectSaneTerminal

startProgram
waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys 4
waitFor 'Press P or M'
sendKeys C-c
expectExitStatus 0
expectSaneTerminal
