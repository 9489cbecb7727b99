#!/usr/bin/env bash
# Times whole game processes from launch to the end of their first frame (headless, one frame, a
# fresh data folder each run) against a healthy, a slow (5 s), a silent and an unreachable login
# service, side by side; given several game builds (say, before and after a change), it times each
# in the same session.
#   [DEVSERVER=path] scripts/bench-startup.sh [GAME...]
# GAME defaults to build/release/varnex, DEVSERVER to the publisher-devserver beside the first.
set -euo pipefail
games=("${@:-build/release/varnex}")
devserver=${DEVSERVER:-$(dirname "${games[0]}")/publisher-devserver}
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

# Ports of their own, away from the shipped 18480 and from other runs on the machine.
base=$((40000 + RANDOM % 20000))
healthy=$base slow=$((base + 1)) silent=$((base + 2)) unreachable=$((base + 3))
serve "$healthy"
serve "$slow" --fault "/mini/login/login:delay=5000"
serve "$silent" --fault "/mini/login/login:delay=600000"
sleep 1
if curl -s -o /dev/null -m 1 "http://127.0.0.1:$unreachable/"; then
  echo "port $unreachable answers; run again" >&2
  exit 1
fi

commands=()
for game in "${games[@]}"; do
  for service in "healthy:$healthy" "slow 5 s:$slow" "silent:$silent" "unreachable:$unreachable"; do
    commands+=(-n "$game, ${service%%:*}"
      "$game --headless --frames 1 --data-dir $work/data --settings $(settings_for "${service##*:}")")
  done
done
hyperfine -N --warmup 1 --runs "${RUNS:-10}" --prepare "rm -rf $work/data" "${commands[@]}"
