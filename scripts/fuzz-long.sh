#!/usr/bin/env bash
# Runs the parser's fuzzers for longer than the test command does (not part of CI):
#
#   scripts/fuzz-long.sh [SECONDS]     each fuzzer for SECONDS (default 600), one after the other
#
# It builds build-sanitize exactly as scripts/test.sh does (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, fuzzers on), then runs every build-sanitize/fuzz/*_fuzzer with a
# corpus that is kept between runs in build-sanitize/fuzz-corpus/NAME/, so each run goes on
# where the last one stopped. An input that crashes a fuzzer is saved in
# build-sanitize/fuzz-artifacts/NAME/ and makes the script exit with status 1; replay it with
#   build-sanitize/fuzz/NAME build-sanitize/fuzz-artifacts/NAME/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
case "$seconds" in
  '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DQUILLON_CORE_ONLY=ON -DQUILLON_BUILD_BENCH=OFF \
  -DQUILLON_BUILD_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake --build build-sanitize

status=0
for fuzzer in build-sanitize/fuzz/*_fuzzer; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus=build-sanitize/fuzz-corpus/$name
  artifacts=build-sanitize/fuzz-artifacts/$name
  mkdir -p "$corpus" "$artifacts"
  echo "Fuzzing $name for ${seconds}s, corpus $corpus ($(ls "$corpus" | wc -l) inputs)"
  if ! "$fuzzer" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 \
      -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" 2>&1 | tail -n 15; then
    echo "$name FAILED: see $artifacts/"
    status=1
  fi
done
exit $status
