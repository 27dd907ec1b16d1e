# A settings file that is no regular file, or a huge one, named by
# QUILLMOOR_CONFIG or found where settings are looked for: the interactive
# program and the command line both end at once with 78 and one line naming
# the file ("not a regular file", "larger than 1 MiB"); a named pipe without a
# writer never holds them, /dev/zero is never read. A place whose zone the
# C library's database (TZDIR) cannot load is refused the same way, never
# computed in UTC.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
command -v mkfifo >/dev/null 2>&1 || skip "mkfifo is not installed"
command -v timeout >/dev/null 2>&1 || skip "timeout is not installed"

mkfifo "$E2E_WORK/fifo.toml"
mkdir "$E2E_WORK/folder.toml"
# Two MiB of comments: a settings file without settings, but too large.
head -c 2097152 /dev/zero | tr '\0' '#' > "$E2E_WORK/huge.toml"

# expectRefused SETTING FAULT COMMAND...: COMMAND, with the settings file
# SETTING (QUILLMOOR_CONFIG=PATH, or XDG_CONFIG_HOME=FOLDER), ends within 5
# seconds with 78 and the one line "quillmoor: PATH: FAULT".
expectRefused() {
    setting=$1 fault=$2
    shift 2
    status=0
    (cd "$E2E_DIR" && env "$setting" timeout 5 "$@" < /dev/null > "$E2E_WORK/out.txt" 2> "$E2E_WORK/err.txt") ||
        status=$?
    [ "$status" = 78 ] || fail "$setting $*: status $status, expected 78: $(cat "$E2E_WORK/err.txt")"
    path=${setting#*=}
    case $setting in XDG_CONFIG_HOME=*) path=$path/quillmoor/quillmoor.toml ;; esac
    [ "$(cat "$E2E_WORK/err.txt")" = "quillmoor: $path: $fault" ] ||
        fail "$setting $*: not the one line \"quillmoor: $path: $fault\": $(cat "$E2E_WORK/err.txt")"
}

for case in "$E2E_WORK/fifo.toml|not a regular file" "/dev/zero|not a regular file" \
    "$E2E_WORK/folder.toml|not a regular file" "$E2E_WORK/huge.toml|larger than 1 MiB"; do
    file=${case%%|*} fault=${case#*|}
    expectRefused "QUILLMOOR_CONFIG=$file" "$fault" "$E2E_PROGRAM"
    expectRefused "QUILLMOOR_CONFIG=$file" "$fault" "$E2E_PROGRAM" table --preset --start 1993-07-04 --days 1
done

# Found where the settings are looked for, not named: the same.
mkdir -p "$E2E_WORK/xdg/quillmoor"
mkfifo "$E2E_WORK/xdg/quillmoor/quillmoor.toml"
expectRefused "XDG_CONFIG_HOME=$E2E_WORK/xdg" "not a regular file" "$E2E_PROGRAM" table --preset --days 1

# A zone that the time-zone database of TZDIR cannot load.
printf '[place]\nname = "Minneapolis"\nlatitude = 44.98\nlongitude = -93.27\ntimezone = "America/Chicago"\n' \
    > "$E2E_WORK/place.toml"
# expectZoneRefused COMMAND...: COMMAND refuses the settings' zone with 78.
expectZoneRefused() {
    status=0
    (cd "$E2E_DIR" && TZDIR=/nonexistent QUILLMOOR_CONFIG="$E2E_WORK/place.toml" timeout 5 "$@" < /dev/null \
        > "$E2E_WORK/out.txt" 2> "$E2E_WORK/err.txt") || status=$?
    [ "$status" = 78 ] || fail "$* with TZDIR=/nonexistent: status $status: $(cat "$E2E_WORK/err.txt")"
    [ "$(cat "$E2E_WORK/err.txt")" = "quillmoor: $E2E_WORK/place.toml:5: unknown time zone \"America/Chicago\"" ] ||
        fail "$* with TZDIR=/nonexistent: $(cat "$E2E_WORK/err.txt")"
}
expectZoneRefused "$E2E_PROGRAM"
expectZoneRefused "$E2E_PROGRAM" table --days 1
