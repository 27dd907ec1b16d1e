#!/bin/sh
# Builds and runs every test: the normal build with warnings as errors, then
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, then
# static analysis of the normal build and a bounded fuzzing of each target.
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc)
# The end-to-end scenarios drive the real program in tmux with real signals,
# pipes and timeouts; on a loaded machine one has now and then missed its
# moment (a suspended program seen running again under the sanitizers, a pipe
# filled late). A test that fails is run once more, and it must pass then; a
# fault that is really there fails both times.
retry="--repeat until-pass:2"

sh scripts/setup.sh test

echo "== normal build"
# Tests and benchmarks on, also where `make run` left them off.
cmake -S . -B build -DQUILLMOOR_WERROR=ON -DQUILLMOOR_TESTS=ON -DQUILLMOOR_BENCHMARKS=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure $retry -j "$jobs")

echo "== sanitizer build"
cmake -S . -B build-sanitize -DQUILLMOOR_WERROR=ON -DQUILLMOOR_SANITIZE=ON -DQUILLMOOR_TESTS=ON \
    -DQUILLMOOR_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest --output-on-failure $retry -j "$jobs")

echo "== static analysis"
sh scripts/static_analysis.sh build

echo "== fuzzing"
sh scripts/fuzz.sh
