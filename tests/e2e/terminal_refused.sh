# A terminal the program cannot draw on is refused before anything is sent
# to it: one line on standard error and status 1, for a terminal without
# cursor addressing, a type the terminal database lacks, and no terminal
# (whose line also says how to get the tables without one).
. "$(dirname "$0")/lib.sh"
e2eSetUp "$@"

for term in dumb quillmoor-no-such-terminal; do
    startProgram TERM="$term"
    expectExitStatus 1
    expectSaneTerminal
    [ "$(wc -l < "$E2E_WORK/stderr.txt")" = 1 ] || fail "TERM=$term: not one line: $(cat "$E2E_WORK/stderr.txt")"
    grep -q "^quillmoor: the terminal type \"$term\" " "$E2E_WORK/stderr.txt" ||
        fail "TERM=$term: $(cat "$E2E_WORK/stderr.txt")"
    [ -z "$(capture | tr -d ' \n')" ] || fail "TERM=$term: the program drew on the terminal"
done

# No terminal at all: input and output not a terminal.
status=0
(cd "$E2E_DIR" && "$E2E_PROGRAM" < /dev/null > "$E2E_WORK/stdout.txt" 2> "$E2E_WORK/stderr.txt") || status=$?
[ "$status" = 1 ] || fail "without a terminal the status is $status, not 1"
[ ! -s "$E2E_WORK/stdout.txt" ] || fail "without a terminal the program wrote on standard output"
refusal="quillmoor: this program needs a terminal for its input and output; for tables without one, see: quillmoor"
[ "$(cat "$E2E_WORK/stderr.txt")" = "$refusal table --help" ] ||
    fail "without a terminal: $(cat "$E2E_WORK/stderr.txt")"
