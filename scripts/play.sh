#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up the machine, builds the release preset and starts the game in a window. Extra arguments go to
# the game (see `orbit-sprint --help`).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${OS_JOBS:-2}"
exec build/release/bin/orbit-sprint "$@"
