# Every period once, every time readable: the cases of the periods around
# midnight, on 25-hour days and at high latitudes as the real program gives
# them in its tables and data, and over ten years at a few places the centres
# of the majors (and of the minors) following each other by 10.5 to 14.5 hours
# in the CSV and in the calendar, so that none is listed twice or lost.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
python=/usr/bin/python3
[ -x "$python" ] || skip "no /usr/bin/python3"
"$python" -c 'import icalendar' 2>/dev/null || skip "python3-icalendar is not installed"
PYTHONPATH="$(dirname "$0")/../support" "$python" "$(dirname "$0")/periods_once.py" "$E2E_PROGRAM" "$E2E_DIR" ||
    fail "the periods are not each listed once, or a time is unreadable"
