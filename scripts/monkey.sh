#!/usr/bin/env bash
# A longer randomized run of the main window with fresh seeds, under the
# sanitizers: scripts/monkey.sh [RUNS] [STEPS]. A failing seed leaves its
# step list in build-asan/monkey-SEED.steps; replay it with
#   build-asan/tests/monkey/qb_monkey --replay build-asan/monkey-SEED.steps
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
steps=${2:-2000}
BUILD_DIR=build-asan BUILD_TYPE=Debug scripts/build.sh -DQB_SANITIZE=ON -DQB_BUILD_BENCH=OFF >/dev/null
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
failed=0
for ((i = 0; i < runs; ++i)); do
    seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
    if ! build-asan/tests/monkey/qb_monkey --seed "$seed" --steps "$steps" --save "build-asan/monkey-$seed.steps"; then
        failed=$((failed + 1))
    fi
done
echo "monkey: $runs runs, $failed failed"
[ "$failed" -eq 0 ]
