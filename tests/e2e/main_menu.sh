# The main menu at its rows and columns, blue on green; an unlisted key
# (a digit, a letter, a function key) draws it again and it still answers.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"

startProgram
waitFor 'Press 1, 2, 3, 4 or 5'
compareScreen main_menu.txt
# Old colour 1 (blue) is curses colour 4, old 2 (green) is curses 2.
captureColours | grep -q "$(printf '\033')\[34m$(printf '\033')\[42m" || fail "the menu is not blue on green"

sendKeys 6 x F5 Up
settle
compareScreen main_menu.txt
sendKeys 3
waitFor 'Press any key to return to menu'
