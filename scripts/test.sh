#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with warnings as errors and
# runs the whole test suite:
#  1. every test against the normal build in build/, the replay of the fuzzers' corpus
#     (fuzz/corpus/) included;
#  2. the tests of the Qt-free core, built by clang under AddressSanitizer and
#     UndefinedBehaviorSanitizer (preset "sanitize" of CMakePresets.json, in build-sanitize/);
#  3. the same tests with the block searches in their portable form, built by gcc under the same
#     sanitizers (preset "portable", in build-portable/);
#  4. each fuzzer for a short, bounded time (scripts/fuzz-long.sh, preset "fuzz", in build-fuzz/),
#     starting from its corpus in fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_seconds=${QUILLON_FUZZ_SECONDS:-30}

# Every source of the project as .clang-format lays it out.
scripts/install-deps.sh
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "Formatting: every source as .clang-format lays it out"

# Warnings are errors here (QUILLON_WERROR).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_WERROR=ON
cmake --build build -j"$(nproc)"
(cd build && ctest --output-on-failure -j2 --timeout 300)

for preset in sanitize portable; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j"$(nproc)"
  ctest --preset "$preset"
done

scripts/fuzz-long.sh "$fuzz_seconds"

# Every step above stops the script on a failure, so reaching here means all of it passed.
tests=0
for build in build build-sanitize build-portable; do
  tests=$((tests + $(ctest --test-dir "$build" -N | awk '/Total Tests:/ {print $3}')))
done
echo "all: $tests passed, 0 failed"
