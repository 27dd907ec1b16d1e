# Key 5 without a DEMO program shows the missing-file screen naming DEMO,
# also when a DEMO file is there but cannot be started; a key returns to
# the menu, which still answers.
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"
rm -f "$E2E_DIR/DEMO"

startProgram
waitFor 'Press 1, 2, 3, 4 or 5'
sendKeys 5
waitFor 'The file named DEMO is missing from your disk'
compareScreen error_53_demo.txt
sendKeys q
waitFor 'Press 1, 2, 3, 4 or 5'
compareScreen main_menu.txt

# Not executable: found, the terminal given back, the start refused, and the
# terminal taken again for the same screen.
printf 'not a program\n' > "$E2E_DIR/DEMO"
chmod 644 "$E2E_DIR/DEMO"
sendKeys 5
waitFor 'The file named DEMO is missing from your disk'
compareScreen error_53_demo.txt
sendKeys q
waitFor 'Press 1, 2, 3, 4 or 5'
compareScreen main_menu.txt
sendKeys 3
waitFor 'Press any key to return to menu'
