# No face to draw PDF pages in (fontconfig given an empty configuration):
# - a printer run to pdf:FILE shows "Printer is not on line" as it is and
#   Q returns to the menu; the program ends as chosen, the terminal as before;
# - the command line's --format pdf ends with 73 and one line, never the
#   C++ run time's "terminate called" (status 134), and writes no file.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"

printf '<?xml version="1.0"?>\n<fontconfig/>\n' > "$E2E_WORK/no-fonts.conf"

# --- the interactive pdf: printer
startProgram --date '1993-07-04 12:00:00' --printer "pdf:$E2E_DIR/tables.pdf" FONTCONFIG_FILE="$E2E_WORK/no-fonts.conf"
waitFor 'Press 1, 2, 3, 4 or 5'
choosePresetPrinterRun w n
sendKeys y
waitFor 'Printer is not on line'
compareScreen error_68.txt
sendKeys q
waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys 5
expectExitStatus 0
expectSaneTerminal
[ ! -s "$E2E_WORK/stderr.txt" ] || fail "the run left words on standard error: $(cat "$E2E_WORK/stderr.txt")"

# --- the command line
status=0
(cd "$E2E_DIR" && FONTCONFIG_FILE="$E2E_WORK/no-fonts.conf" "$E2E_PROGRAM" table --preset --start 1993-07-01 \
    --months 1 --format pdf -o "$E2E_DIR/tables.pdf") > "$E2E_WORK/out.txt" 2> "$E2E_WORK/err.txt" || status=$?
[ "$status" = 73 ] || fail "--format pdf without a face: status $status, expected 73: $(cat "$E2E_WORK/err.txt")"
[ "$(wc -l < "$E2E_WORK/err.txt")" = 1 ] && grep -q '^quillmoor: ' "$E2E_WORK/err.txt" ||
    fail "not one quillmoor: line: $(cat "$E2E_WORK/err.txt")"
grep -q 'the PDF pages cannot be made: the face DejaVu Sans Mono' "$E2E_WORK/err.txt" ||
    fail "the line does not name the face: $(cat "$E2E_WORK/err.txt")"
[ ! -e "$E2E_DIR/tables.pdf" ] || fail "a PDF file was written without a face"
