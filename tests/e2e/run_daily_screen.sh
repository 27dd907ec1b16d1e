# A daily screen run for the preset place on 4 July 1993: the boxed page with
# the day's worked times; any key returns to the menu.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"

startProgram --date '1993-07-04 12:00:00'
waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys 2
waitFor 'Daily, Weekly or Monthly?'
sendKeys d
waitFor 'Output to Screen or Printer?'
sendKeys s
waitFor 'Do you want to print tips?'
sendKeys n
waitFor 'Press any key to Continue'
compareScreen report_daily_page.txt
sendKeys q
waitFor 'Press 1, 2, 3, 4 or 5'
compareScreen main_menu.txt
