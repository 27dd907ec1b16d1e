#!/bin/sh
# Builds the fuzz targets of tests/fuzz/ with clang's libFuzzer and the
# address and undefined-behaviour sanitizers (in build-fuzz/), runs each over
# its committed inputs, then fuzzes all of them side by side for a bounded
# time. Exits non-zero when any input crashes a target or breaks one of its
# checks; the input is then kept under build-fuzz/fuzz-artifacts/.
#
#   sh scripts/fuzz.sh [SECONDS_PER_TARGET]    (default 20)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=build-fuzz
jobs=$(nproc)

targets=$(for source in tests/fuzz/*_fuzz.cpp; do basename "$source" _fuzz.cpp; done)
[ -n "$targets" ] || { echo "no fuzz targets in tests/fuzz" >&2; exit 1; }

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DQUILLMOOR_FUZZ=ON -DQUILLMOOR_SANITIZE=ON \
    -DQUILLMOOR_BENCHMARKS=OFF >/dev/null
# shellcheck disable=SC2046
cmake --build "$build" -j "$jobs" --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)

logs="$build/fuzz-logs"
artifacts="$build/fuzz-artifacts"
mkdir -p "$logs" "$artifacts"
status=0

echo "== fuzz targets over their committed inputs"
for t in $targets; do
    if "$build/tests/fuzz/fuzz_$t" -runs=0 "tests/fuzz/corpus/$t" >"$logs/$t.replay.log" 2>&1; then
        echo "$t: $(find "tests/fuzz/corpus/$t" -type f | wc -l) inputs pass"
    else
        echo "$t: a committed input fails" >&2
        tail -n 30 "$logs/$t.replay.log" >&2
        status=1
    fi
done

echo "== fuzzing each target for $seconds s"
# New inputs go to a corpus of the build's own, so the committed seeds stay
# as they are; -timeout turns an input that never finishes into a finding.
for t in $targets; do
    mkdir -p "$build/fuzz-corpus/$t"
    (
        if "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
                -artifact_prefix="$artifacts/$t-" "$build/fuzz-corpus/$t" "tests/fuzz/corpus/$t" \
                >"$logs/$t.log" 2>&1; then
            echo 0 >"$logs/$t.status"
        else
            echo 1 >"$logs/$t.status"
        fi
    ) &
done
wait

for t in $targets; do
    runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$logs/$t.log")
    seed=$(sed -n 's/.*Seed: \([0-9]*\).*/\1/p' "$logs/$t.log" | head -n 1)
    if [ "$(cat "$logs/$t.status")" -eq 0 ]; then
        echo "$t: ${runs:-?} inputs, no finding (seed $seed)"
    else
        echo "$t: finding (seed $seed); the input is in $artifacts/" >&2
        grep -E 'fuzz check failed|ERROR: |SUMMARY: |Test unit written to' "$logs/$t.log" >&2 || tail -n 30 "$logs/$t.log" >&2
        echo "  after the fix, keep the input as a regression case in tests/fuzz/corpus/$t/" >&2
        status=1
    fi
done
exit "$status"
