# SIGTERM, Ctrl-C and a crash end the program and leave the terminal exactly
# as it was.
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

# A crash still dies by its signal, after the terminal is given back.
startProgram
waitFor 'Press 1, 2, 3, 4 or 5'
signalProgram SEGV
expectExitStatus 139
expectSaneTerminal
