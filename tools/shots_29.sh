#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Headless screenshots of what a new player met first: a ball lost or out of sight, pieces beside the
# design on a 4:3 tablet, killers on the light styles, the score band over the pieces, the return from
# the background, prompts over pieces and digits on blocks. Run it on two builds and compare the folders.
# Usage: tools/shots_29.sh ORBIT_SPRINT OUT_DIR
# Every picture is OUT_DIR/<group>-<mode>-<WxH>[-style<N>]-<shot>.png; each run also leaves a contact
# sheet OUT_DIR/<group>-<mode>-<WxH>[-style<N>].png. The desktop's own items (the terminal's lines, the
# arrow keys' tilt, F11) show in a window, not here.
set -uo pipefail
BIN=$(realpath "$1")
OUT=$(realpath -m "$2")
HERE=$(cd "$(dirname "$0")/.." && pwd)
SCRIPTS=$HERE/tests/modes/scripts
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
mkdir -p "$OUT"
status=0

# shift_taps WxH: the scripts are written for the 640x1136 design; a taller screen shows more above and
# below it, a wider one more beside it, and script points count from the visible lower-left corner.
shift_taps() {
    local w=${1%x*} h=${1#*x}
    awk -v w="$w" -v h="$h" 'BEGIN {
            vw = 1136 * w / h; dx = (vw > 640) ? (vw - 640) / 2 : 0
            vh = 640 * h / w; dy = (vh > 1136) ? (vh - 1136) / 2 : 0 }
        ($2 == "down" || $2 == "move" || $2 == "up" || $2 == "cancel") && NF >= 5 { $4 += dx; $5 += dy }
        { print }'
}

# The style page from the start menu: the style button, the style's swatch, START.
style_script() {
    local s=$1
    local x=$((320 + $(echo "-228 -76 76 228" | cut -d' ' -f$((s % 4 + 1)))))
    local y=$((750 - 152 * (s / 4)))
    printf '5 down 0 64 110\n7 up 0 64 110\n40 down 0 %d %d\n42 up 0 %d %d\n70 down 0 320 230\n72 up 0 320 230\n100 quit\n' \
        "$x" "$y" "$x" "$y"
}

# A mode's menu script without its quit, EXTRA lines among it by frame, then a quit after the last.
with_extra() {
    local name=$1 extra=$2
    {
        grep -v -e ' quit$' -e '^#' -e '^$' "$SCRIPTS/$name.script"
        printf '%b' "$extra"
    } | sort -s -n -k1,1 | awk '{ print; last = $1 + 0 } END { print last + 20, "quit" }'
}

# run GROUP MODE WxH STYLE|- SCRIPT_TEXT: plays it headless on a fresh store (style picked first).
run() {
    local group=$1 mode=$2 size=$3 style=$4 script=$5
    local tag="$group-$mode-$size"
    [ "$style" != - ] && tag="$tag-style$style"
    local work=$OUT/work/$tag
    rm -rf "$work" && mkdir -p "$work"
    printf '%s\n' "$script" | shift_taps "$size" >"$work/play.script"
    (
        cd "$work" || exit 1
        "$BIN" --headless --frames 3 --size "$size" --lang en --data-dir data 2>warmup.log || exit 1
        if [ "$style" != - ]; then
            style_script "$style" | shift_taps "$size" >style.script
            "$BIN" --headless --size "$size" --lang en --data-dir data --input style.script 2>style.log || exit 1
        fi
        "$BIN" --headless --size "$size" --lang en --data-dir data --input play.script \
            --host-log host.jsonl 2>run.log
    ) || { echo "FAIL $tag: $(tail -1 "$work/run.log" 2>/dev/null)"; status=1; return; }
    local shots=()
    for png in $(grep -o '^[0-9]* screenshot [^ ]*' "$work/play.script" | cut -d' ' -f3); do
        [ -s "$work/$png" ] || continue
        cp "$work/$png" "$OUT/$tag-$png"
        shots+=("$work/$png")
    done
    [ ${#shots[@]} -gt 0 ] && montage "${shots[@]}" -geometry x720+6+0 -background '#777' "$OUT/$tag.png"
    echo "$OUT/$tag.png (${#shots[@]} shots, $(grep -c postScore "$work/host.jsonl" 2>/dev/null) scores)"
}

mode() {  # GROUP MODE WxH STYLE: the mode's own menu script
    run "$1" "$2" "$3" "$4" "$(cat "$SCRIPTS/$2.script")"
}

# 1. A lost ball: FALL retried and left alone until its ball drops out of the bottom; LEAP tapped quickly
# up the lines.
fall_late='730 down 0 448 320\n732 up 0 448 320\n1000 screenshot fall-retry-4s.png\n'
fall_late+='1400 screenshot fall-retry-11s.png\n2000 screenshot fall-retry-21s.png\n'
leap_late='170 screenshot leap-170.png\n260 screenshot leap-260.png\n'
for size in 640x1136 1080x2340; do
    run 1 fall "$size" - "$(with_extra fall "$fall_late")"
    run 1 leap "$size" - "$(with_extra leap "$leap_late")"
done

# 2. The 4:3 tablet's side margins.
for size in 640x1136 1536x2048; do
    for m in bounce flappy pianotile; do mode 2 "$m" "$size" -; done
done

# 3. Killers on a light style (mint), and AVOID's circles on the black style a newcomer starts with.
for m in run wall join fly fall lava flappy bounce planes dualline brain avoid up; do mode 3 "$m" 640x1136 1; done
mode 3 avoid 640x1136 0

# 4. The score band over the top of the field.
for m in flappy snake join; do mode 4 "$m" 640x1136 -; done

# 5. Back from the background: FLAPPY in play, three seconds away, then back.
run 5 flappy 640x1136 - "$(grep -v '^#' "$SCRIPTS/flappy.script" | awk '$1 <= 127')
130 background
310 foreground
312 screenshot flappy-back.png
360 screenshot flappy-back-later.png
400 screenshot flappy-back-latest.png
420 quit"

# 6. Prompts over pieces, digits on blocks, SHOOT's debris, PIANO TILE's START.
for m in brain spring catch bvb snake shoot pianotile; do mode 6 "$m" 640x1136 -; done

exit $status
