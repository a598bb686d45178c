#!/usr/bin/env bash
# Builds everything and runs every test: once as built for use, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, each time through ctest (one process
# a test) and once more with each test program run whole in one process, so that state
# one test leaves behind for the next shows. Ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
# The effect blits' vector kernels also build with clang (the rest of the program needs
# GCC's CP949 literals, which clang does not take).
for f in media/fx16_simd_sse2.cpp media/fx16_simd_avx2.cpp media/fx16_simd_avx512.cpp; do
    clang++ -std=c++20 -O2 -Wall -Werror -Wno-psabi -I. -c "$f" -o /dev/null
done
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
# Runs every test program of a build folder whole, side by side; fails when one fails.
run_whole() {
    local dir=$1 pids=() names=() failed=0
    for t in "$(cd "$dir" && pwd)"/tests/test_*; do
        [ -x "$t" ] || continue
        (cd "$(dirname "$t")" && "$t" --gtest_brief=1 >"$t.whole.log" 2>&1) &
        pids+=($!)
        names+=("$t")
    done
    for i in "${!pids[@]}"; do
        if ! wait "${pids[$i]}"; then
            echo "whole run failed: ${names[$i]} (log: ${names[$i]}.whole.log)"
            tail -40 "${names[$i]}.whole.log"
            failed=1
        fi
    done
    return $failed
}
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest -j "$jobs" --output-on-failure)
echo "== each test program whole, under the sanitizers"
ASAN_OPTIONS=detect_leaks=1 run_whole build-asan
echo "== each test program whole"
run_whole build
echo "== tests"
(cd build && ctest -j "$jobs" --output-on-failure)
