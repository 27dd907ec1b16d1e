# The programs the build puts beside the data: 4 then P hands over to ORDER,
# which prints the order form through the printer setting (the same error
# screens: a retry completes it) and then shows the main menu; 5 hands over
# to DEMO, which ends the session with the terminal restored and status 0.
# Printer runs to a file are told on standard error after the end.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
[ -x "$E2E_DIR/ORDER" ] && [ -x "$E2E_DIR/DEMO" ] || fail "ORDER and DEMO are not beside the data files"

printed=$E2E_DIR/missing/order.prn
startProgram --printer "$printed"
waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys 4
waitFor 'Press P or M'
sendKeys p
waitFor 'Printer is not on line'
mkdir "$E2E_DIR/missing"
sendKeys Enter
waitFor 'Press 1, 2, 3, 4 or 5'
compareScreen main_menu.txt
[ -s "$printed" ] || fail "ORDER printed nothing"

# The form: the offer as the ordering screen shows it, the lines to fill in,
# the vendor's address, and the page ejected; each line ends CR LF.
text=$(tr -d '\r' < "$printed")
for line in '                             QUILLMOOR TABLES' \
    '    You can order a working copy of this program that will allow you to obtain' \
    '               documentation, instructions and support.' \
    '                              O R D E R   F O R M' \
    '    Name:      _________________________________________________________' \
    '    Payment:   [ ] Check   [ ] Money order'; do
    printf '%s\n' "$text" | grep -F -x -q -- "$line" || fail "the order form lacks the line \"$line\""
done
printf '%s\n' "$text" | grep -q '^    Mail to: .*, Inc\., ' || fail "the order form lacks the vendor's address"
[ "$(tail -c 3 "$printed" | od -An -c | tr -d ' ')" = '\r\n\f' ] || fail "the order form does not end with its form feed"
[ "$(grep -c "$(printf '\r')\$" "$printed")" = "$(wc -l < "$printed")" ] || fail "a line of the form lacks its CR"
awk 'length($0) > 79 { exit 1 }' "$printed" || fail "a line of the form is wider than the printer"

sendKeys 5
expectExitStatus 0
expectSaneTerminal
expectStderr "order form written to $printed"
