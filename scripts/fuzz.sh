#!/usr/bin/env bash
# Fuzzes the readers of outside input: builds the libFuzzer targets with clang
# into build-fuzz, writes the seed documents and runs the document reader's
# fuzzer for SECONDS (default 60), then those of the Python program, the
# Structorizer and the Struktog reader for IMPORT_SECONDS each (default 40).
# Exits non-zero when a fuzzer finds a crash, a hang or a leak; the input that
# caused it is left in build-fuzz/fuzz-crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
RUN_SECONDS=${1:-60}
IMPORT_SECONDS=${2:-40}
BUILD_DIR=build-fuzz
SANITIZE="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
IMPORT_READERS="python nsd struktog"

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="$SANITIZE" -DQB_FUZZ=ON -DQB_BUILD_TESTS=OFF -DQB_BUILD_BENCH=OFF >/dev/null
targets="read_document_fuzzer make_fuzz_seeds"
for reader in $IMPORT_READERS; do targets="$targets read_${reader}_fuzzer"; done
# shellcheck disable=SC2086
cmake --build "$BUILD_DIR" -j2 --target $targets

SEEDS=$BUILD_DIR/fuzz-seeds
CORPUS=$BUILD_DIR/fuzz-corpus
CRASHES=$BUILD_DIR/fuzz-crashes
mkdir -p "$SEEDS" "$CORPUS" "$CRASHES"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp
"$BUILD_DIR/fuzz/make_fuzz_seeds" "$SEEDS"
"$BUILD_DIR/fuzz/read_document_fuzzer" -max_total_time="$RUN_SECONDS" -timeout=10 -max_len=40000 \
  -artifact_prefix="$CRASHES/" -print_final_stats=1 "$CORPUS" "$SEEDS"

for reader in $IMPORT_READERS; do
  corpus=$BUILD_DIR/fuzz-corpus-$reader
  mkdir -p "$corpus"
  "$BUILD_DIR/fuzz/read_${reader}_fuzzer" -max_total_time="$IMPORT_SECONDS" -timeout=10 -max_len=20000 \
    -dict="fuzz/$reader.dict" -artifact_prefix="$CRASHES/$reader-" -print_final_stats=1 \
    "$corpus" "fuzz/seeds/$reader"
done
