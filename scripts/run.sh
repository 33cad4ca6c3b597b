#!/usr/bin/env bash
# Installs what is missing, builds Quillon (the program alone: scripts/test.sh builds the tests
# and benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh quillon
# The browser engine refuses to run as root with its sandbox on.
if [ "$(id -u)" -eq 0 ]; then
  echo "Running as root: the browser engine's sandbox is off for this run." >&2
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec build/app/quillon
