#!/usr/bin/env bash
# Measures the export of 100 diagrams of about 20 elements each to PDF as
# 100 single "quelbrix --export" processes and as one
# "quelbrix --export-dir" process (compare BM_ExportMany, which measures the
# latter without the process start). Builds a Release tree in build-bench/
# (or BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-bench}
JOBS=${JOBS:-2}
COUNT=${COUNT:-100}

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DQB_BUILD_TESTS=OFF -DQB_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target quelbrix qb_make_sample >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/in" "$work/single" "$work/batch"
"$BUILD_DIR"/bench/qb_make_sample "$work/in/d1.STR" 20 >/dev/null
for i in $(seq 2 "$COUNT"); do cp "$work/in/d1.STR" "$work/in/d$i.STR"; done

export QT_QPA_PLATFORM=offscreen
start=$(date +%s.%N)
for f in "$work"/in/*.STR; do
  "$BUILD_DIR"/quelbrix --export "$f" "$work/single/$(basename "$f" .STR).pdf"
done
mid=$(date +%s.%N)
"$BUILD_DIR"/quelbrix --export-dir "$work/batch" --format pdf "$work"/in/*.STR
end=$(date +%s.%N)
echo "$COUNT single --export processes: $(awk "BEGIN{print $mid - $start}") s"
echo "one --export-dir process:       $(awk "BEGIN{print $end - $mid}") s"
