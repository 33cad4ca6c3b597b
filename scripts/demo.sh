#!/usr/bin/env bash
# The offline demo: builds Quillon and a demo search service in build/ (the program that
# scripts/run.sh builds), starts the service on this machine and the program against it, with the
# demo site and keywords in a data folder of its own (build/demo-data/, through QUILLON_DATA_DIR),
# and stops the service when the program ends. Needs no internet, and leaves the data files of
# build/app/ alone.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${QUILLON_DEMO_PORT:-8931}
data=build/demo-data

# Whether a program on this machine listens on the port already.
port_taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
if port_taken "$port"; then
  echo "Port $port of 127.0.0.1 is taken by another program. Choose another:" \
    "QUILLON_DEMO_PORT=PORT $0" >&2
  exit 1
fi

scripts/build.sh quillon quillon_demo_service

# The demo's own data files, written anew at every start: the demo site and two keywords.
mkdir -p "$data"
printf 'http://www.quillon-demo.test/\r\n' > "$data/sitelist.dat"
printf 'desk lamps\r\nreading lamp\r\n\r\n\r\n' > "$data/keys.dat"

log=$(mktemp)
build/demo/quillon_demo_service "$port" > "$log" 2>&1 &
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

QUILLON_DATA_DIR="$PWD/$data" QUILLON_SEARCH_HOST="127.0.0.1:$port" build/app/quillon
