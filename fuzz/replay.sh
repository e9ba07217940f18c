#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Replays a fuzzer's seeds and mutates them for a fixed number of runs with a fixed seed, so a seed that
# starts crashing, or a crash a few mutations away, fails the test. New inputs go to a scratch folder (the
# first corpus folder), never into the seeds. Usage: replay.sh FUZZER SEEDS WORK RUNS [FLAGS...]
set -uo pipefail
fuzzer=$1 seeds=$2 work=$3 runs=$4
shift 4
rm -rf "$work"
mkdir -p "$work/new"
[ -n "$(ls -A "$seeds" 2>/dev/null)" ] || { echo "FAIL: no seeds in $seeds"; exit 1; }
"$fuzzer" -runs="$runs" -seed=1 -timeout=20 -print_final_stats=1 -artifact_prefix="$work/" "$@" \
    "$work/new" "$seeds" >"$work/log" 2>&1
status=$?
if [ $status -ne 0 ]; then
    tail -n 60 "$work/log"
    echo "FAIL: $(basename "$fuzzer") exited $status; the input is in $work/ (crash-*, leak-*, timeout-*)"
    exit 1
fi
# libFuzzer's own count of the inputs it ran, for the log.
echo "$(basename "$fuzzer"): $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$') inputs," \
    "$(ls "$seeds" | wc -l) seeds"
