#!/usr/bin/env bash
# Runs every benchmark executable in the given folder.
set -euo pipefail
dir=$1
for bench in "$dir"/*_bench; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench" --benchmark_min_time=0.2
done
