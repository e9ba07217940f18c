#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plays every mode script at a screen size and puts each mode's screenshots side by side in one picture,
# so a person can look over all the modes at once.
# Usage: tools/mode_views.sh ORBIT_SPRINT OUT_DIR WxH [window] [NAME...]
#   window: play in a real window (needs DISPLAY, e.g. under xvfb-run) instead of headless.
set -uo pipefail
BIN=$(realpath "$1")
OUT=$(realpath -m "$2")
SIZE=$3
shift 3
MODE=headless
if [ "${1:-}" = window ]; then MODE=window; shift; fi
HERE=$(cd "$(dirname "$0")/.." && pwd)
SCRIPTS=$HERE/tests/modes/scripts
W=${SIZE%x*}
H=${SIZE#*x}
# The scripts are written for the 640x1136 design; a taller screen shows more above and below it, a wider
# one (a 4:3 tablet) more beside it, and
# script points count from the visible lower-left corner.
DX=$(awk -v w="$W" -v h="$H" 'BEGIN { vw = 1136 * w / h; d = (vw > 640) ? (vw - 640) / 2 : 0; printf "%.3f", d }')
DY=$(awk -v w="$W" -v h="$H" 'BEGIN { vh = 640 * h / w; d = (vh > 1136) ? (vh - 1136) / 2 : 0; printf "%.3f", d }')
export SDL_AUDIODRIVER=dummy
[ "$MODE" = headless ] && export SDL_VIDEODRIVER=offscreen
flag=(); [ "$MODE" = headless ] && flag=(--headless)

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for s in "$SCRIPTS"/*.script; do names+=("$(basename "$s" .script)"); done
fi
mkdir -p "$OUT"
status=0
for name in "${names[@]}"; do
    work=$OUT/$name-$MODE-$SIZE
    rm -rf "$work" && mkdir -p "$work"
    awk -v dx="$DX" -v dy="$DY" '($2 == "down" || $2 == "move" || $2 == "up" || $2 == "cancel") && NF >= 5 { $4 = $4 + dx; $5 = $5 + dy } { print }' \
        "$SCRIPTS/$name.script" >"$work/play.script"
    (
        cd "$work" || exit 1
        "$BIN" "${flag[@]}" --frames 3 --size "$SIZE" --lang en --data-dir data 2>warmup.log &&
            "$BIN" "${flag[@]}" --size "$SIZE" --lang en --data-dir data --input play.script \
                --host-log host.jsonl 2>run.log
    ) || { echo "FAIL $name: $(tail -1 "$work/run.log" 2>/dev/null)"; status=1; continue; }
    shots=()
    for png in $(grep -o '^[0-9]* screenshot [^ ]*' "$work/play.script" | cut -d' ' -f3); do
        [ -s "$work/$png" ] && shots+=("$work/$png")
    done
    montage "${shots[@]}" -geometry x720+6+0 -background '#777' "$OUT/$name-$MODE-$SIZE.png" &&
        echo "$OUT/$name-$MODE-$SIZE.png (${#shots[@]} shots, $(grep -c postScore "$work/host.jsonl") scores)"
done
exit $status
