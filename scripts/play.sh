#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up the machine, builds the release preset and starts the game in a window. Extra arguments go to
# the game (see `orbit-sprint --help`).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh play
# Only the game: no tests, no benchmarks (and none of their packages).
cmake --preset release -DOS_BUILD_BENCH=OFF >/dev/null
cmake --build --preset release -j "${OS_JOBS:-$(nproc)}" --target orbit-sprint
exec build/release/bin/orbit-sprint "$@"
