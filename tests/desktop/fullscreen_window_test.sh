#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# F11 on an X server with no window manager: the window covers the screen, the picture fills it as the
# window showed it, and a click lands on what is drawn under it; F11 again gives the window back.
# Usage: fullscreen_window_test.sh ORBIT_SPRINT_BINARY WORK_DIR
set -uo pipefail
BIN=$1
WORK=$2

. "$(dirname "$0")/../e2e/x_session.sh"
# The design's shape at two pixels a point, so a design point is at an exact pixel on the full screen.
x_session "$WORK" 1280x2272 xdotool xwininfo import convert

geometry() { xwininfo -id "$WID" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
wait_geometry() {  # WxH: up to 5 s
    for _ in $(seq 50); do [ "$(geometry)" = "$1" ] && return 0; sleep 0.1; done
    return 1
}
pixel() {  # FILE X Y -> r,g,b
    convert "$1" -format "%[pixel:p{$2,$3}]" info: | sed 's/srgba\?(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/'
}

"$BIN" --test-scene --size 320x568 --lang en --data-dir "$WORK/data" --host-log "$WORK/host.jsonl" \
    >"$WORK/run.log" 2>&1 &
APID=$!
WID=$(timeout 20 xdotool search --sync --name '^Orbit Sprint$' | head -n1)
[ -n "$WID" ] || fail "no window titled 'Orbit Sprint' appeared"
sleep 1
import -window "$WID" "$WORK/window.png"
xdotool windowfocus --sync "$WID" key F11
wait_geometry 1280x2272 || fail "F11: the window is $(geometry), not the screen's 1280x2272"
sleep 1
import -window root "$WORK/full.png"
# The same design points, a quarter of a pixel apart in the window, are the same colours on the screen.
for p in "160 358" "40 60" "280 520" "160 100"; do
    set -- $p
    small=$(pixel "$WORK/window.png" "$1" "$2")
    big=$(pixel "$WORK/full.png" $(($1 * 4)) $(($2 * 4)))
    [ "$small" = "$big" ] || fail "F11: window pixel ($1,$2) is $small, the screen's ($(($1 * 4)),$(($2 * 4))) is $big"
done
# The Share button, at design point (320, 420), is at pixel (640, 1432) of the full screen.
xdotool mousemove --window "$WID" 640 1432 click 1
for _ in $(seq 100); do grep -q '"method":"sendShareReq"' "$WORK/host.jsonl" 2>/dev/null && break; sleep 0.1; done
grep -q '"method":"sendShareReq"' "$WORK/host.jsonl" || fail "F11: a click on Share landed elsewhere"
xdotool key F11
wait_geometry 320x568 || fail "F11 again: the window is $(geometry), not 320x568"
echo "PASS"
