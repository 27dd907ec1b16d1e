# Key 5 hands over to DEMO in the current directory: it starts without
# arguments on a terminal already restored, and the terminal is sane after.
# A program kept as DEMO.EXE is found too.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"

writeDemo() {
    cat > "$E2E_DIR/$1" <<'DEMO'
#!/bin/sh
stty -g > demo.stty
echo "$#" > demo.arguments
echo "the demonstration program runs"
DEMO
    chmod 755 "$E2E_DIR/$1"
}

for file in DEMO DEMO.EXE; do
    rm -f "$E2E_DIR/DEMO" "$E2E_DIR/DEMO.EXE" "$E2E_DIR/demo.stty" "$E2E_DIR/demo.arguments"
    writeDemo "$file"
    startProgram
    waitFor 'Press 1, 2, 3, 4 or 5'
    sendKeys 5
    waitFor 'the demonstration program runs'
    expectExitStatus 0
    [ "$(cat "$E2E_DIR/demo.arguments")" = 0 ] || fail "$file was given arguments"
    cmp -s "$E2E_WORK/stty.before" "$E2E_DIR/demo.stty" || fail "$file started on a terminal still in curses mode"
    expectSaneTerminal
done
