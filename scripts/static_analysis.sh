#!/bin/sh
# Runs clang-tidy (with the checks of .clang-tidy) and cppcheck over every
# source file of a configured build, by default the normal build in build/.
# Exits non-zero when either tool reports a finding.
#
#   sh scripts/static_analysis.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=$(nproc)

# Configuring again picks up source files added since the last configure, so
# that the compile commands name exactly the files that exist now.
cmake -S . -B "$build" >/dev/null
database="$build/compile_commands.json"
[ -f "$database" ] || { echo "no $database: configure the build first" >&2; exit 1; }

sources=$(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$database" | sort -u)
[ -n "$sources" ] || { echo "no source files in $database" >&2; exit 1; }
count=$(printf '%s\n' "$sources" | wc -l)

status=0

echo "== clang-tidy ($count files)"
# One clang-tidy per file; xargs exits non-zero when any of them reports a
# finding. A finding in a header is reported once for every file that
# includes it, so the findings are listed once each, sorted by place.
reports=$(mktemp)
trap 'rm -f "$reports"' EXIT
if ! printf '%s\n' "$sources" |
        xargs -P "$jobs" -I '{}' clang-tidy -p "$build" --quiet '{}' >"$reports" 2>&1; then
    status=1
fi
grep -E '^[^ ].*:[0-9]+:[0-9]+: (error|warning):' "$reports" | sed "s|^$(pwd)/||" | sort -u || true
if [ "$status" -ne 0 ] && ! grep -q -E ': (error|warning):' "$reports"; then
    cat "$reports" >&2   # clang-tidy failed without a finding: show why
fi

echo "== cppcheck ($count files)"
# Left out, because they only fight the design: constParameter and
# constParameterCallback (procedures over the record take it, and the
# platform, by reference whether or not this one writes to them) and
# useStlAlgorithm (a plain loop over a table reads as the table does).
mkdir -p "$build/cppcheck"
if ! cppcheck --project="$database" --cppcheck-build-dir="$build/cppcheck" --std=c++20 \
        --enable=style,warning,performance,portability --library=googletest \
        --suppress=missingIncludeSystem --suppress=constParameter --suppress=constParameterCallback --suppress=useStlAlgorithm \
        --inline-suppr --error-exitcode=1 -q -j "$jobs"; then
    status=1
fi

if [ "$status" -eq 0 ]; then
    echo "static analysis: no findings"
else
    echo "static analysis: findings above" >&2
fi
exit "$status"
