#!/usr/bin/env bash
# Starts the publisher dev server on loopback (where the default settings point), runs the game,
# and stops the server when the game ends. A server already listening on the port is used as it is.
set -euo pipefail
build=$1
shift
data="${XDG_DATA_HOME:-$HOME/.local/share}/varnex"
mkdir -p "$data"
server=""
if ! (exec 3<>/dev/tcp/127.0.0.1/18480) 2>/dev/null; then
  "$build/publisher-devserver" --port 18480 --db "$data/publisher-devserver.sqlite3" > "$data/publisher-devserver.log" 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    (exec 3<>/dev/tcp/127.0.0.1/18480) 2>/dev/null && break
    sleep 0.1
  done
fi
"$build/varnex" "$@"
