#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up the machine, builds the dev and asan presets and runs both suites; ends with ctest's summary.
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test || exit 1

jobs=${OS_JOBS:-$(nproc)}
status=0

# Style first: the format check and the curated clang-tidy read the dev build's compile commands.
echo "== style"
cmake --preset dev >/dev/null || exit 1
OS_JOBS=$jobs scripts/check_style.sh || status=1
for preset in asan dev; do
  echo "== building $preset"
  cmake --preset "$preset" >/dev/null || exit 1
  cmake --build --preset "$preset" -j "$jobs" || exit 1
done

# The asan suite runs first so that the dev suite's summary closes the output.
echo "== asan suite"
ctest --preset asan -j "$jobs" || status=1
echo "== dev suite"
ctest --preset dev -j "$jobs" || status=1
exit $status
