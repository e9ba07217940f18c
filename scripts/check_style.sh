#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The habits the code keeps: the project's clang-format style on every C++ file, and a curated clang-tidy
# (.clang-tidy) over the game, the engine and the desktop program. Needs a configured build for its
# compile commands. Usage: check_style.sh [BUILD_DIR]   (default build/dev)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
status=0

mapfile -t sources < <(find engine Classes proj.linux proj.android tests bench fuzz -name '*.cpp' -o -name '*.h' | sort)
if ! clang-format --dry-run --Werror "${sources[@]}" 2>format.log; then
  echo "style: these files are not in the project's format (clang-format -i FILE mends them):"
  grep -o '^[^:]*\.\(cpp\|h\)' format.log | sort -u | sed 's/^/  /'
  status=1
fi
rm -f format.log

if [ ! -f "$build/compile_commands.json" ]; then
  echo "style: no $build/compile_commands.json; configure the build first"
  exit 1
fi
jobs=${OS_JOBS:-2}
if ! run-clang-tidy -quiet -p "$build" -j "$jobs" "$(pwd)/(engine|Classes|proj\.linux)/.*\.cpp$" >tidy.log 2>&1 ||
   grep -q 'error:' tidy.log; then
  echo "style: clang-tidy found these:"
  grep -E 'error:|warning:' tidy.log | sort -u
  status=1
fi
rm -f tidy.log
[ "$status" -eq 0 ] && echo "style: format and clang-tidy clean"
exit "$status"
