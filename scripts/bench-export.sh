#!/usr/bin/env bash
# Measures "quelbrix --export" of a full A3 page (about 200 elements) to PNG
# at 300 dpi, the whole process from start to exit; the goal is under 1 s.
# Builds a Release tree in build-bench/ (or BUILD_DIR), writes the sample page
# with qb_make_sample and runs the export RUNS times (5 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-bench}
RUNS=${RUNS:-5}
JOBS=${JOBS:-2}

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DQB_BUILD_TESTS=OFF -DQB_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target quelbrix qb_make_sample >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$BUILD_DIR"/bench/qb_make_sample "$work/sample.STR"

export QT_QPA_PLATFORM=offscreen
for i in $(seq "$RUNS"); do
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f "export $i: %e s, %M KB" "$BUILD_DIR"/quelbrix --export "$work/sample.STR" "$work/out.png"
  else
    TIMEFORMAT="export $i: %R s"
    time "$BUILD_DIR"/quelbrix --export "$work/sample.STR" "$work/out.png"
  fi
done
file "$work/out.png" 2>/dev/null || ls -l "$work/out.png"
