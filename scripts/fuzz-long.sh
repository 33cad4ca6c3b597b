#!/usr/bin/env bash
# Runs the parser's fuzzers (the test command runs it for 30 seconds a fuzzer):
#
#   scripts/fuzz-long.sh [SECONDS]     each fuzzer for SECONDS (default 600), one after the other
#
# It builds build-fuzz with the "fuzz" preset of CMakePresets.json (clang, coverage for libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer), then runs
# every build-fuzz/fuzz/NAME_fuzzer with a corpus of its own that grows from run to run in
# build-fuzz/fuzz-corpus/NAME/, reading the corpus kept in fuzz/corpus/NAME/ at each start. An input
# that crashes a fuzzer is saved in build-fuzz/fuzz-artifacts/NAME/ and makes the script exit
# with status 1; replay it with
#   build-fuzz/fuzz/NAME_fuzzer build-fuzz/fuzz-artifacts/NAME/crash-...
# and, once the fault is mended, copy it into fuzz/corpus/NAME/ so that the tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
case "$seconds" in
  '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
cmake --preset fuzz
cmake --build --preset fuzz -j"$(nproc)"

status=0
for fuzzer in build-fuzz/fuzz/*_fuzzer; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer" _fuzzer)
  corpus=build-fuzz/fuzz-corpus/$name
  artifacts=build-fuzz/fuzz-artifacts/$name
  mkdir -p "$corpus" "$artifacts"
  echo "Fuzzing $(basename "$fuzzer") for ${seconds}s, corpus $corpus ($(ls "$corpus" | wc -l) inputs)"
  if ! "$fuzzer" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 \
      -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" "fuzz/corpus/$name" 2>&1 |
      tail -n 15; then
    echo "$name FAILED: see $artifacts/"
    status=1
  fi
done
exit $status
