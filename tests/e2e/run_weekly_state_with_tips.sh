# A weekly screen run for a state typed in lower case, with tips from the tip
# menu: the first table, C to the next one, M back to the menu.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"

startProgram --date '1993-07-19 12:00:00'
waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys 1
waitFor 'Daily, Weekly or Monthly?'
sendKeys w
waitFor 'Output to Screen or Printer?'
sendKeys s
waitFor 'State (XX) :'
sendText in
sendKeys Enter
waitFor 'Do you want to print tips?'
sendKeys y
waitFor 'The following tip files are available:'
sendKeys 9 2
waitFor 'Press M to return to Menu or C to Continue'

# The first table: Monday 19 July, the new moon, to Sunday 25 July.
screenShows '│                              Indiana                               │' || fail "no place line"
screenShows '│Longitude 75 Latitude 38       │' || fail "not the zone centre"
screenShows '│ 19 Mon ☻│' || fail "the table does not start with the new moon of the 19th"
screenShows '│ 25 Sun  │' || fail "the table does not end on the 25th"
screenShows ' Tip: ' || fail "no tip under the table"
# Indiana kept standard time the whole year until 2006.
if screenShows 'Times adjusted for DST'; then fail "daylight saving applied to Indiana in 1993"; fi

# The second table crosses into August: the separator names it.
sendKeys c
waitFor 'Press M to return to Menu or C to Continue'
screenShows '│ 26 Mon  │' || fail "the second table does not start on the 26th"
screenShows '│Aug      │             │            │          │                    │' || fail "no August separator"
screenShows '│ 1  Sun ►│' || fail "no 1 August row"

sendKeys m
waitFor 'Press 1, 2, 3, 4 or 5'
compareScreen main_menu.txt
