# What `make run` builds on a machine without the test tools: configured
# afresh with the tests and benchmarks off (the Makefile's flags), the build
# looks for no test library and has targets for the program, its data, DEMO
# and ORDER only.
#
# Usage: run_build.sh CMAKE SOURCE_DIR
set -eu
cmake=$1
source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-run-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

flags=$(sed -n 's/^	cmake -S \. -B \$(BUILD) \(.*\) \$(CMAKE_FLAGS)$/\1/p' "$source/Makefile")
[ "$flags" = "-DQUILLMOOR_TESTS=OFF -DQUILLMOOR_BENCHMARKS=OFF" ] || fail "make run configures with \"$flags\""

# shellcheck disable=SC2086
"$cmake" -S "$source" -B "$work/build" $flags > "$work/configure.log" 2>&1 || {
    cat "$work/configure.log" >&2
    fail "the run build does not configure"
}
if grep -E -i '^(GTest|benchmark|GMock)[A-Za-z_]*:' "$work/build/CMakeCache.txt" >&2; then
    fail "the run build looks for a test library"
fi
"$cmake" --build "$work/build" --target help > "$work/targets.txt"
for target in quillmoor quill_order quill_demo quill_data pack_data; do
    grep -q "^\.\.\. $target\$" "$work/targets.txt" || fail "the run build lacks $target"
done
if grep -E '_test$|_bench$|_fuzz$|^\.\.\. (test_support|quill_testbed)$' "$work/targets.txt" >&2; then
    fail "the run build has test or benchmark targets"
fi
echo "run build: configures without the test tools; program, data, DEMO and ORDER only"
