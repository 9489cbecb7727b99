#!/usr/bin/env bash
# Times whole game processes from launch to the end of their first frame, each with a fresh data
# folder: headless against a healthy, a slow (5 s), a silent and an unreachable login service, and
# in a window (against the healthy one) with a warm and with a cold shader cache, side by side with
# a bare window that draws one frame with a shader, the least any windowed start can take; given
# several game builds (say, before and after a change), it times each in the same session.
#   [DEVSERVER=path] [CORES=4,5] [WINDOW=1080x1920] [RUNS=10] scripts/bench-startup.sh [GAME...]
# GAME defaults to build/release/varnex, DEVSERVER to the publisher-devserver beside the first.
# CORES pins every timed process to those cores (the game picks its renderer's threads for them). Without a
# display it runs itself under a virtual X server of the window's size.
set -euo pipefail
window=${WINDOW:-1080x1920}
if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 ${window}x24" "$0" "$@"
fi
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

pin=()
if [[ -n ${CORES:-} ]]; then
  pin=(taskset -c "$CORES")
fi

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
    commands+=(-n "$game, headless, ${service%%:*}"
      "${pin[*]} $game --headless --frames 1 --data-dir $work/data --settings $(settings_for "${service##*:}")")
  done
  # The warm cache is the game's own, filled by the warm-up runs; the cold one is no cache at all,
  # as on the first start after an install or a driver update.
  windowed="$game --window $window --frames 1 --data-dir $work/data --settings $(settings_for "$healthy")"
  commands+=(-n "$game, window $window, warm shader cache"
    "${pin[*]} env MESA_SHADER_CACHE_DIR=$work/shaders-$(basename "$game")-${#commands[@]} $windowed")
  commands+=(-n "$game, window $window, cold shader cache"
    "${pin[*]} env MESA_SHADER_CACHE_DISABLE=true $windowed")
done
# The least a windowed program takes here to its first frame, with nothing of the game: a window, a
# GL context and a frame drawn with one shader.
bare="${games[0]} --bench-bare 1 --window $window"
commands+=(-n "bare window $window, warm shader cache"
  "${pin[*]} env MESA_SHADER_CACHE_DIR=$work/shaders-bare $bare")
commands+=(-n "bare window $window, cold shader cache" "${pin[*]} env MESA_SHADER_CACHE_DISABLE=true $bare")
hyperfine -N --warmup 2 --runs "${RUNS:-10}" --prepare "rm -rf $work/data" "${commands[@]}"
