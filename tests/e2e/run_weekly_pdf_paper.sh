# A weekly printer run for the preset place printed to a PDF file, with the
# paper chosen by QUILLMOOR_PDF_PAPER at start-up: every page is an A4 sheet,
# and the first page holds the first table, from Sunday 4 July.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
command -v pdfinfo >/dev/null 2>&1 || skip "pdfinfo (poppler-utils) is not installed"
command -v pdftotext >/dev/null 2>&1 || skip "pdftotext (poppler-utils) is not installed"

startProgram --date '1993-07-04 12:00:00' --printer pdf:printed.pdf QUILLMOOR_PDF_PAPER=A4
waitFor 'Press 1, 2, 3, 4 or 5'
# The preset place, weekly, on the printer, no tips.
sendKeys 2 w p n
waitFor 'Is printer turned on with paper positioned? (Y or N)'
sendKeys y
# The document is complete once the menu is back.
waitFor 'Press 1, 2, 3, 4 or 5'

pdf=$E2E_DIR/printed.pdf
[ -s "$pdf" ] || fail "no PDF file"
pdfinfo -f 1 -l 9999 "$pdf" > "$E2E_WORK/info.txt" || fail "pdfinfo cannot read the PDF"
grep -q '^Pages: *[1-9]' "$E2E_WORK/info.txt" || fail "the PDF has no pages"
if grep '^Page *[0-9]* size:' "$E2E_WORK/info.txt" | grep -v -q '595.276 x 841.89 pts (A4)'; then
    fail "a page is not an A4 sheet"
fi
pdftotext -f 1 -l 1 -layout "$pdf" "$E2E_WORK/page1.txt" || fail "pdftotext cannot read the first page"
grep -q 'Indianapolis *Indiana' "$E2E_WORK/page1.txt" || fail "the first page does not name the place"
grep -q ' 4 Sun F' "$E2E_WORK/page1.txt" || fail "the first page does not start with the full moon of 4 July"
