#!/usr/bin/env bash
# Sets up the machine, builds the dev and asan presets and runs both suites; ends with ctest's summary.
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh || exit 1

jobs=${OS_JOBS:-2}
status=0
for preset in asan dev; do
  echo "== building $preset"
  cmake --preset "$preset" >/dev/null || exit 1
  cmake --build --preset "$preset" -j "$jobs" || exit 1
done

# The asan suite runs first so that the dev suite's summary closes the output.
echo "== asan suite"
ctest --preset asan || status=1
echo "== dev suite"
ctest --preset dev || status=1
exit $status
