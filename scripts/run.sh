#!/usr/bin/env bash
# Installs what is missing, builds Quillon (the program alone: scripts/test.sh builds the tests
# and benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh quillon
exec build/app/quillon
