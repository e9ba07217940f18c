#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the release preset and runs every benchmark, printing their figures, then times the game's first
# frame (bench/startup/first_frame.py, which also compares builds). Extra arguments go to each benchmark
# program (e.g. --benchmark_filter=Follow).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
cmake --preset release >/dev/null
cmake --build --preset release -j "${OS_JOBS:-2}"
export SDL_AUDIODRIVER=dummy
for b in build/release/bin/*_bench; do
  echo "== $(basename "$b")"
  "$b" "$@"
done
echo "== first frame"
python3 bench/startup/first_frame.py --shim build/release/lib/first_frame_shim.so build/release/bin/orbit-sprint
