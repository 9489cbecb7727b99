#!/usr/bin/env bash
# Fails when any C++ file differs from what clang-format makes of it (`make format` fixes them).
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench fuzz tools \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 clang-format --dry-run -Werror
