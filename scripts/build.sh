#!/usr/bin/env bash
# Configures and builds Quillon in build/ (after installing what is missing): the targets named as
# arguments and what they need (e.g. scripts/build.sh quillon), or everything.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build build "${targets[@]}"
