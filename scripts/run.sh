#!/usr/bin/env bash
# Sets up the machine, builds the game optimised and runs it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target crowdrig
exec ./build/release/app/crowdrig "$@"
