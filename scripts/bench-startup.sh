#!/usr/bin/env bash
# Times whole game processes from launch to the end of their first frame (headless, one frame, a
# fresh data folder each run) against a healthy, a slow (5 s), a silent and an unreachable login
# service, side by side.
#   scripts/bench-startup.sh [GAME] [DEVSERVER]
# GAME defaults to build/release/varnex, DEVSERVER to the publisher-devserver beside it.
set -euo pipefail
game=${1:-build/release/varnex}
devserver=${2:-$(dirname "$game")/publisher-devserver}
assets=$(cd "$(dirname "$0")/.." && pwd)/assets
work=$(mktemp -d)
servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The shipped settings with every service moved to `port`.
settings_for() {
  sed "s/127\.0\.0\.1:18480/127.0.0.1:$1/g" "$assets/settings.json" >"$work/settings-$1.json"
  echo "$work/settings-$1.json"
}

serve() {
  local port=$1
  shift
  "$devserver" --port "$port" --db "$work/devserver-$port.db" "$@" >"$work/devserver-$port.log" 2>&1 &
  servers+=("$!")
}

serve 18491
serve 18492 --fault "/mini/login/login:delay=5000"
serve 18493 --fault "/mini/login/login:delay=600000"
# Nothing listens on 18494.
sleep 1

run() {
  echo "$game --headless --frames 1 --data-dir $work/data --settings $(settings_for "$1")"
}

hyperfine --warmup 1 --runs "${RUNS:-10}" --prepare "rm -rf $work/data" \
  -n healthy "$(run 18491)" -n "slow 5 s" "$(run 18492)" -n silent "$(run 18493)" \
  -n unreachable "$(run 18494)"
