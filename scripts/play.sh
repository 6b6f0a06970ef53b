#!/usr/bin/env bash
# Builds the game (release) and starts it. Extra arguments go to the game,
# e.g. scripts/play.sh --size 540x960
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/platform/desktop/tessolvane --assets build/release/assets "$@"
