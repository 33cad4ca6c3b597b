#!/usr/bin/env bash
# Configures and builds Quillon in build/ (after installing what is missing): the targets named as
# arguments and what they need (e.g. scripts/build.sh quillon), or everything; with as many jobs
# as the machine has cores. The demo's programs are among the targets (scripts/demo.sh), built
# only when named or when everything is.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_BUILD_DEMO=ON
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build build -j"$(nproc)" "${targets[@]}"
