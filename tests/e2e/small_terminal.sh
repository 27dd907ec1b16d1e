# A terminal smaller than 80 x 25 shows a request to enlarge it and takes no
# keys; enlarged again, the screen comes back and the program goes on.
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
