# A printer that has no room (/dev/full) shows the out-of-paper screen; each
# key retries and shows it again until the user leaves with Ctrl-C.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"

startProgram --date '1993-07-04 12:00:00' --printer /dev/full
waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys 2 d p n
waitFor 'Is printer turned on with paper positioned? (Y or N)'
sendKeys y
waitFor 'Printer is out of paper. Correct and press any key.'
sendKeys x
waitFor 'Printer is out of paper. Correct and press any key.'
sendKeys C-c
waitForExit
expectSaneTerminal
