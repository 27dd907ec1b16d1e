# The README's command-line examples run as written from the clone's top
# folder after `make run`: every line of its sh blocks that starts with
# build/quillmoor, run there with the build under test as build/, succeeds
# and writes its output (the file it names, or standard output).
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
readme=$(dirname "$0")/../../README.md
[ -f "$readme" ] || fail "no README.md beside the tests"

top=$E2E_WORK/top
mkdir "$top"
ln -s "$(dirname "$E2E_PROGRAM")" "$top/build"
unset QUILLMOOR_DATA QUILLMOOR_PRINTER
# The PDF and chart examples load fontconfig, which keeps what it read for
# the process's whole life: no leak for the sanitizer build.
export LSAN_OPTIONS="suppressions=$E2E_LEAK_SUPPRESSIONS"

# The examples, one a line, with the program named as the build under test.
awk '/^```sh$/ { inside = 1; next } /^```/ { inside = 0 } inside && /^build\/quillmoor / { print }' "$readme" |
    sed "s|^build/quillmoor |build/$(basename "$E2E_PROGRAM") |" > "$E2E_WORK/examples"
[ "$(wc -l < "$E2E_WORK/examples")" -ge 8 ] || fail "the README has only $(wc -l < "$E2E_WORK/examples") examples"

while IFS= read -r example; do
    rm -f "$E2E_WORK/stdout"
    (cd "$top" && sh -c "$example" > "$E2E_WORK/stdout" 2> "$E2E_WORK/stderr" < /dev/null) ||
        fail "$example: status $?: $(cat "$E2E_WORK/stderr")"
    output=$(printf '%s\n' "$example" | sed 's/  *#.*//' | sed -n 's/.* -o \([^ ]*\).*/\1/p')
    if [ -n "$output" ]; then
        [ -s "$top/$output" ] || fail "$example: wrote no $output"
        rm -f "$top/$output"
    else
        [ -s "$E2E_WORK/stdout" ] || fail "$example: wrote nothing"
    fi
done < "$E2E_WORK/examples"
# Nothing but the outputs named was left in the top folder.
[ "$(ls -A "$top")" = build ] || fail "the examples left $(ls -A "$top")"
