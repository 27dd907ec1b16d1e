# The output of the command line under hostile use: a file over the size
# limit, the standard output named by another name, a file the user may not
# write, a device that is not there, a signal part-way, links dangling or in
# a loop, a name at the longest a file may have. Each ends with its status and
# one line, leaves no temporary file, and loses nothing of what was there.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"

out=$E2E_WORK/out
mkdir "$out"
quillmoor() { (cd "$E2E_DIR" && "$E2E_PROGRAM" table "$@"); }
noTemporaries() {
    left=$(ls -A "$out" | grep '^\.' || true)
    [ -z "$left" ] || fail "$1: left $left"
}

# A file over the size limit: 74 "File too large", the file as before.
echo EARLIER > "$out/big.csv"
status=0
(ulimit -f 100; quillmoor --preset --start 1900-03-01 --months 1200 --format csv -o "$out/big.csv" 2> "$E2E_WORK/err") ||
    status=$?
[ "$status" = 74 ] || fail "over the size limit: status $status ($(cat "$E2E_WORK/err"))"
grep -q 'File too large' "$E2E_WORK/err" || fail "over the size limit: $(cat "$E2E_WORK/err")"
[ "$(cat "$out/big.csv")" = EARLIER ] || fail "over the size limit: the file changed"
noTemporaries "over the size limit"

# The standard output by another name appends where the shell does.
for name in /dev/stdout /dev/fd/1; do
    echo EARLIER > "$out/all.csv"
    quillmoor --preset --start 2027-01-01 --days 2 --format csv -o "$name" >> "$out/all.csv" ||
        fail "-o $name failed"
    [ "$(head -n 1 "$out/all.csv")" = EARLIER ] || fail "-o $name replaced the file standard output appends to"
    [ "$(wc -l < "$out/all.csv")" = 4 ] || fail "-o $name: $(wc -l < "$out/all.csv") lines"
done
noTemporaries "the standard output"

# Under /dev nothing is created.
if [ ! -e /dev/quillmoor-none ]; then
    status=0
    quillmoor --days 1 --format csv -o /dev/quillmoor-none 2> "$E2E_WORK/err" || status=$?
    [ "$status" = 73 ] || fail "a missing device: status $status"
    grep -q 'no such device' "$E2E_WORK/err" || fail "a missing device: $(cat "$E2E_WORK/err")"
    [ ! -e /dev/quillmoor-none ] || { rm -f /dev/quillmoor-none; fail "a file was made under /dev"; }
fi

# A dangling link makes the file it names, and the link stays; a loop is refused.
ln -s made.csv "$out/link.csv"
quillmoor --days 1 --format csv -o "$out/link.csv" || fail "-o through a dangling link failed"
[ -L "$out/link.csv" ] || fail "the link was replaced"
[ -s "$out/made.csv" ] || fail "the file the link names was not made"
ln -s loop2.csv "$out/loop1.csv"
ln -s loop1.csv "$out/loop2.csv"
status=0
quillmoor --days 1 --format csv -o "$out/loop1.csv" 2> "$E2E_WORK/err" || status=$?
[ "$status" = 73 ] || fail "a loop of links: status $status ($(cat "$E2E_WORK/err"))"
rm -f "$out/loop1.csv" "$out/loop2.csv" "$out/link.csv" "$out/made.csv"
noTemporaries "the links"

# A name as long as a file's name may be.
long=$(printf '%0250d' 0).csv
quillmoor --days 1 --format csv -o "$out/$long" 2> "$E2E_WORK/err" || fail "a 254-character name: $(cat "$E2E_WORK/err")"
[ -s "$out/$long" ] || fail "the long-named file was not written"
rm -f "$out/$long"
noTemporaries "the long name"

# A file of another user's that the user may not write, in a folder the user
# may write: refused as > refuses it (only when the test can take another user).
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null 2>&1 && id nobody >/dev/null 2>&1; then
    # A folder of its own that the other user can reach (the work folder is
    # the tester's alone), with the data and an empty configuration.
    shared=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-shared.XXXXXX")
    chmod 777 "$shared"
    cp -R "$E2E_DIR" "$shared/run"
    mkdir "$shared/config"
    chmod -R a+rX "$shared/run" "$shared/config"
    echo THEIRS > "$shared/protected.csv"
    chmod 444 "$shared/protected.csv"
    status=0
    (cd "$shared/run" && XDG_CONFIG_HOME=$shared/config setpriv --reuid=nobody --regid=nogroup --clear-groups \
        "$E2E_PROGRAM" table --days 1 --format csv -o "$shared/protected.csv" 2> "$E2E_WORK/err") || status=$?
    contents=$(cat "$shared/protected.csv")
    owner=$(stat -c %U "$shared/protected.csv")
    left=$(ls -A "$shared" | grep '^\.' || true)
    rm -rf "$shared"
    [ "$status" = 73 ] || fail "another user's file: status $status ($(cat "$E2E_WORK/err"))"
    grep -q 'Permission denied' "$E2E_WORK/err" || fail "another user's file: $(cat "$E2E_WORK/err")"
    [ "$contents" = THEIRS ] || fail "another user's file was replaced"
    [ "$owner" = root ] || fail "another user's file changed its owner"
    [ -z "$left" ] || fail "another user's file: a temporary file was left"
fi

# A signal part-way: the temporary file goes with the program.
for signal in INT TERM HUP; do
    echo EARLIER > "$out/long.json"
    (cd "$E2E_DIR" && exec "$E2E_PROGRAM" table --preset --start 1950-01-01 --days 36525 --format json \
        -o "$out/long.json") &
    program=$!
    # Wait until the run is writing its temporary file.
    tries=0
    while [ -z "$(ls -A "$out" | grep '^\.long' || true)" ] && [ $tries -lt 200 ]; do
        sleep 0.02
        tries=$((tries + 1))
    done
    kill -"$signal" "$program"
    status=0
    wait "$program" || status=$?
    [ "$status" -gt 128 ] || fail "SIG$signal: status $status"
    [ "$(cat "$out/long.json")" = EARLIER ] || fail "SIG$signal: the file changed"
    noTemporaries "SIG$signal"
done
echo "the command line's outputs hold under hostile use"
