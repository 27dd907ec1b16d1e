# Key 3 shows the documentation notice; any key returns to the menu.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"

startProgram
waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys 3
waitFor 'Press any key to return to menu'
compareScreen documentation_notice.txt
sendKeys z
waitFor 'Press 1, 2, 3, 4 or 5'
compareScreen main_menu.txt
