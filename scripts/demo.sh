#!/usr/bin/env bash
# The offline demo: builds Quillon in build-demo/ against a demo search service on this machine,
# starts the service and the program with a demo site and keywords, and stops the service when
# the program ends. Needs no internet, and leaves the data files of build/ alone.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${QUILLON_DEMO_PORT:-8931}
build=build-demo

scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLON_BUILD_TESTS=OFF -DQUILLON_BUILD_BENCH=OFF -DQUILLON_BUILD_DEMO=ON \
  -DQUILLON_SEARCH_HOST="127.0.0.1:$port"
cmake --build "$build" --target quillon quillon_demo_service

# The demo's own data files, beside its program: the demo site and two keywords.
printf 'http://www.quillon-demo.test/\r\n' > "$build/app/sitelist.dat"
printf 'desk lamps\r\nreading lamp\r\n\r\n\r\n' > "$build/app/keys.dat"

log=$(mktemp)
"$build/demo/quillon_demo_service" "$port" > "$log" 2>&1 &
service=$!
trap 'kill "$service" 2>/dev/null || true; rm -f "$log"' EXIT
until grep -q listening "$log"; do
  if ! kill -0 "$service" 2>/dev/null; then
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
cat "$log"

"$build/app/quillon"
