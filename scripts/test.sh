#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite:
#  1. every test, against the normal build;
#  2. the Qt-free tests again under AddressSanitizer and UndefinedBehaviorSanitizer;
#  3. the parser's fuzzers, for a short, bounded time each.
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_seconds=${QUILLON_FUZZ_SECONDS:-30}

scripts/build.sh
(cd build && ctest --output-on-failure -j2 --timeout 300)

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DQUILLON_CORE_ONLY=ON -DQUILLON_BUILD_BENCH=OFF \
  -DQUILLON_BUILD_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake --build build-sanitize
(cd build-sanitize && ctest --output-on-failure -j2 --timeout 300)

for fuzzer in build-sanitize/fuzz/*_fuzzer; do
  [ -x "$fuzzer" ] || continue
  corpus=$(mktemp -d)
  echo "Fuzzing $(basename "$fuzzer") for ${fuzz_seconds}s"
  "$fuzzer" -max_total_time="$fuzz_seconds" -max_len=65536 -rss_limit_mb=4096 "$corpus" \
    2>&1 | tail -n 3
  rm -rf "$corpus"
done

# Every step above stops the script on a failure, so reaching here means all of it passed.
tests=0
for build in build build-sanitize; do
  tests=$((tests + $(ctest --test-dir "$build" -N | awk '/Total Tests:/ {print $3}')))
done
echo "all: $tests passed, 0 failed"
