#!/usr/bin/env bash
# Runs the parser's fuzzers (the test command runs it for 30 seconds a fuzzer):
#
#   scripts/fuzz-long.sh [SECONDS]     each fuzzer for SECONDS (default 600), as many at a time as
#                                      the machine has cores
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

# One fuzzer a core at a time, each for its whole time; each one's last words are shown once it
# has ended.
Fuzz() {
  local fuzzer=$1 name corpus artifacts
  name=$(basename "$fuzzer" _fuzzer)
  corpus=build-fuzz/fuzz-corpus/$name
  artifacts=build-fuzz/fuzz-artifacts/$name
  mkdir -p "$corpus" "$artifacts"
  {
    echo "Fuzzing $(basename "$fuzzer") for ${seconds}s, corpus $corpus ($(ls "$corpus" | wc -l) inputs)"
    if ! "$fuzzer" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 \
        -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" "fuzz/corpus/$name" 2>&1 |
        tail -n 15; then
      echo "$name FAILED: see $artifacts/"
      exit 1
    fi
  } > "build-fuzz/fuzz-logs/$name.log"
}

rm -rf build-fuzz/fuzz-logs
mkdir -p build-fuzz/fuzz-logs
status=0
running=0
for fuzzer in build-fuzz/fuzz/*_fuzzer; do
  [ -x "$fuzzer" ] || continue
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  Fuzz "$fuzzer" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
cat build-fuzz/fuzz-logs/*.log
exit $status
