# A settings file with a place of the user's own and the states at their
# geographic centres: the menu names the place and says where the states are
# calibrated, and choice 2 gives a weekly table for the place (Minneapolis
# from 20 December 2026, sunrise 7:48 on the 22nd, the clock of
# America/Chicago); with clock = 24 in the file, on the 24-hour clock. A bad
# settings file ends the program before the screen opens, with one line
# naming the file and the line, and status 78.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"

settings=$E2E_WORK/quillmoor.toml
cat > "$settings" <<'TOML'
# My own water.
[place]
name = "Minneapolis"
latitude = "44.98N"
longitude = "93.27W"
timezone = "America/Chicago"

[states]
position = "geographic"
TOML

startProgram --date '2026-12-20 12:00:00' "QUILLMOOR_CONFIG=$settings"
waitFor 'Press 1, 2, 3, 4 or 5'
compareScreen main_menu_own_place.txt
sendKeys 2
answerRunQuestions w s n
waitFor 'Press M to return to Menu or C to Continue'
compareScreen report_weekly_own_place.txt
sendKeys m
waitFor 'Press 1, 2, 3, 4 or 5'
signalProgram TERM
expectExitStatus 143

# With clock = 24 the own place's table shows the 24-hour clock in the same
# columns: the periods as 14:37, the sun's rise and set without their colons.
{ echo "clock = 24"; cat "$settings"; } > "$E2E_WORK/clock24.toml"
startProgram --date '2026-12-20 12:00:00' "QUILLMOOR_CONFIG=$E2E_WORK/clock24.toml"
waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys 2
answerRunQuestions w s n
waitFor 'Press M to return to Menu or C to Continue'
screenShows '│ 22 Tue ►│ 03:03 09:20 │15:37 21:53 │ 0748 1634│14:53  23:18  10:44 │' ||
    fail "the 24-hour table is not as it should be: $(capture | sed -n 11p)"
sendKeys m
waitFor 'Press 1, 2, 3, 4 or 5'
signalProgram TERM
expectExitStatus 143

# The settings file is found in the XDG configuration folder too.
mkdir -p "$E2E_WORK/xdg/quillmoor"
cp "$settings" "$E2E_WORK/xdg/quillmoor/quillmoor.toml"
startProgram --date '2026-12-20 12:00:00' "XDG_CONFIG_HOME=$E2E_WORK/xdg"
waitFor '(Your location: Minneapolis)'
signalProgram TERM
expectExitStatus 143

# A latitude beyond the pole: one line, status 78, no screen.
printf '[place]\nname = "North"\nlatitude = 91\nlongitude = 0\nutc_offset = 0\ndaylight_saving = "none"\n' > "$settings"
status=0
env -u XDG_CONFIG_HOME QUILLMOOR_CONFIG="$settings" "$E2E_PROGRAM" > "$E2E_WORK/out.txt" 2> "$E2E_WORK/err.txt" < /dev/null ||
    status=$?
[ "$status" -eq 78 ] || fail "a bad settings file ended with status $status, not 78"
expected="quillmoor: $settings:3: latitude 91 is beyond 90 degrees north or south"
[ "$(cat "$E2E_WORK/err.txt")" = "$expected" ] || fail "unexpected message: $(cat "$E2E_WORK/err.txt")"
[ ! -s "$E2E_WORK/out.txt" ] || fail "the screen was opened for a bad settings file"
