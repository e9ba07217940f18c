#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up the machine, builds the asan, fuzz, tsan and arm64 presets (and the game as play.sh builds it) and
# runs their suites, saying when each step starts. The asan suite is the whole suite (soak bot and benchmark
# smoke runs included), so a plain debug build would only run it again. arm64 is the phone's CPU:
# cross-built, its tests run under qemu, and its game is compared with the desktop one on the same scripts.
# OS_JOBS overrides the job count (all cores).
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test || exit 1

jobs=${OS_JOBS:-$(nproc)}
status=0

# The CPU time of every finished step so far (user + system of the waited children), to find the costly ones.
cpu() {
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.0f", ($14 + $15) / hz }' "/proc/$$/stat"
}

# Style first: the format check and the curated clang-tidy read the asan build's compile commands.
echo "== style (at ${SECONDS} s, $(cpu) s of CPU)"
cmake --preset asan >/dev/null || exit 1
OS_JOBS=$jobs scripts/check_style.sh build/asan || status=1
# A preset that stops building fails at once; fuzz and tsan build only their own targets.
for preset in asan fuzz tsan arm64; do
  echo "== building $preset (at ${SECONDS} s, $(cpu) s of CPU)"
  cmake --preset "$preset" >/dev/null || exit 1
  cmake --build --preset "$preset" -j "$jobs" || exit 1
done
# The game as play.sh builds it: an optimised build warns where a debug build does not.
echo "== building the game as play.sh does (at ${SECONDS} s, $(cpu) s of CPU)"
cmake --preset release >/dev/null || exit 1
cmake --build --preset release -j "$jobs" --target orbit-sprint || exit 1

# arm64 last: its same-game tests compare with the game built just above.
for preset in asan fuzz tsan arm64; do
  echo "== $preset suite (at ${SECONDS} s, $(cpu) s of CPU)"
  ctest --preset "$preset" -j "$jobs" || status=1
done
echo "== done in ${SECONDS} s, $(cpu) s of CPU"
exit $status
