#!/usr/bin/env bash
# Sets up the machine, builds everything with the sanitizers and runs every
# test: unit, scenario and end-to-end (tmux).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build-test}
cmake -S . -B "$build" -DSANITIZE=ON -DWERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
