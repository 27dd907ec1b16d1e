# A monthly printer run for Ohio started on 10 April 1993, printed to a file:
# the file holds exactly the golden printer stream (the table from 1 April,
# with the change day of 4 April, and the closing form feed).
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
[ -x "${E2E_PRINTER_TEXT:-}" ] || skip "E2E_PRINTER_TEXT names no printer stream viewer"

startProgram --date '1993-04-10 12:00:00' --printer printed.prn
waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys 1
waitFor 'Daily, Weekly or Monthly?'
sendKeys m
waitFor 'Output to Screen or Printer?'
sendKeys p
waitFor 'State (XX) :'
sendText OH
sendKeys Enter
waitFor 'Is printer turned on with paper positioned? (Y or N)'
sendKeys y
waitFor 'Press 1, 2, 3, 4 or 5'

"$E2E_PRINTER_TEXT" "$E2E_DIR/printed.prn" > "$E2E_WORK/printed.txt" || fail "no printed file"
diff -u "$E2E_GOLDEN/report_monthly_printer.prn.txt" "$E2E_WORK/printed.txt" ||
    fail "the printed file differs from report_monthly_printer.prn.txt"
