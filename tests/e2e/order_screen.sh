# Key 4 shows the ordering screen; other keys leave it as it is, M returns
# to the menu, and P hands over to ORDER (removed here: its screen names it).
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
rm -f "$E2E_DIR/ORDER"

startProgram
waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys 4
waitFor 'Press P or M'
compareScreen order_screen.txt
sendKeys x
compareScreen order_screen.txt
sendKeys m
waitFor 'Press 1, 2, 3, 4 or 5'
compareScreen main_menu.txt

# Had the ignored key left the ordering screen, P would only redraw the menu.
sendKeys 4
waitFor 'Press P or M'
sendKeys F5 x p
waitFor 'The file named ORDER is missing from your disk'
sendKeys Enter
waitFor 'Press 1, 2, 3, 4 or 5'
compareScreen main_menu.txt
