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
