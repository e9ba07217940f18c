#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A new player's first minutes, in the real orbit-sprint window (Xvfb), clicked with xdotool: the theme
# guide on a fresh data folder, the style page, paging to the last page and back, skin 7 from the ball
# list, FOLLOW lost twice with a retry in between, and back to the menu. Checked through the host log,
# --dump-store and screenshots, which are kept in OUT_DIR.
# Usage: menus_window_test.sh ORBIT_SPRINT_BINARY WORK_DIR OUT_DIR
set -uo pipefail
BIN=$1
WORK=$2
OUT=$3

. "$(dirname "$0")/../e2e/x_session.sh"
x_session "$WORK" 640x1136 xdotool import convert
mkdir -p "$OUT"
FAIL_ALSO="$WORK/store.txt"

LOG="$WORK/host.jsonl"
"$BIN" --size 640x1136 --lang en --data-dir "$WORK/data" --host-log "$LOG" >"$WORK/game.log" 2>&1 &
APID=$!
WID=$(timeout 20 xdotool search --sync --name '^Orbit Sprint$' | head -n1)
[ -n "$WID" ] || fail "no window titled 'Orbit Sprint' appeared"
sleep 1.5

# At 640 x 1136 pixels one design point is one pixel; design y grows upwards, window y downwards.
click() {  # X Y in design points
    xdotool mousemove --window "$WID" "$1" $((1136 - $2)) click 1
    sleep 0.6
}
shot() {  # NAME: a screenshot kept as an artefact
    import -window "$WID" "$OUT/$1.png" || fail "import could not capture the window for $1"
}
pixel() {  # NAME X Y (design points) -> r,g,b
    convert "$OUT/$1.png" -format "%[pixel:p{$2,$((1136 - $3))}]" info: |
        sed 's/srgba\?(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/'
}
differ() {  # NAME NAME: the two screenshots are not the same picture
    [ "$(compare -metric AE "$OUT/$1.png" "$OUT/$2.png" null: 2>&1 | cut -d' ' -f1)" != 0 ]
}
# The settings as stored (Base64 of key text and value): store KEYTEXT -> the decoded value.
store() {
    "$BIN" --dump-store --data-dir "$WORK/data" >"$WORK/store.txt" 2>>"$WORK/game.log" || fail "--dump-store failed"
    local key
    key=$(printf '%s' "$1" | base64 -w0)
    awk -F'\t' -v k="$key" '$1 == k { print $2 }' "$WORK/store.txt" | base64 -d 2>/dev/null
}
wait_for_line() {  # PATTERN: up to 10 s in the host log
    for _ in $(seq 100); do grep -q "$1" "$LOG" 2>/dev/null && return 0; sleep 0.1; done
    return 1
}
# expect_store KEYTEXT VALUE WHAT: waits up to 5 s for the stored value (a slow machine may lag a frame).
expect_store() {
    local got
    for _ in $(seq 25); do
        got=$(store "$1")
        [ "$got" = "$2" ] && return 0
        sleep 0.2
    done
    fail "$3 (stored '$got', expected '$2')"
}
count_calls() { grep -c "\"method\":\"$1\"" "$LOG"; }
# wait_calls METHOD N: up to 15 s for the host log to hold N calls of METHOD.
wait_calls() {
    for _ in $(seq 150); do [ "$(count_calls "$1")" -ge "$2" ] && return 0; sleep 0.1; done
    return 1
}

wait_for_line '"method":"startApp"' || fail "the game made no startApp call"

# --- the theme guide, once, on a fresh data folder; only the style button gets through it ----------------
shot 01-guide
expect_store KEY_HAS_SHOWED_GUIDE_THEME1000 1 "the theme guide was not recorded as shown"
click 320 762      # a mode button under the guide: nothing starts
shot 02-guide-still
[ -z "$(store KEY_CURRENT_LEVEL1000)" ] || fail "a mode button reacted under the theme guide"
click 70 115       # the colour style button, through the guide
shot 03-style-page
[ "$(pixel 03-style-page 320 1100)" = "255,255,255" ] || fail "the style page did not open"
click 320 230      # START: back to the menu
shot 04-menu
differ 03-style-page 04-menu || fail "START did not close the style page"

# --- page to the last page and back ----------------------------------------------------------------------
for _ in 1 2 3 4; do click 600 620; done
sleep 0.5
shot 05-last-page
expect_store Game_Setting16 3 "the last page was not stored"
differ 04-menu 05-last-page || fail "paging changed nothing on screen"
for _ in 1 2 3; do click 40 620; done
sleep 0.5
shot 06-first-page
expect_store Game_Setting16 0 "paging back did not store page 0"

# --- skin 7 from the ball list -----------------------------------------------------------------------------
click 320 110      # the ball skin button
shot 07-ball-list
# A fresh list starts at its top: skin 7 (row 2, first column) is at (117, 2045 - 1429).
click 117 616
shot 08-menu-skin-7
expect_store KEY_CURRENT_BALL1000 7 "skin 7 was not chosen"

# --- FOLLOW: lose, game over with the score, retry, lose again, back to the menu --------------------------
lose() {  # N: hold the ball at its start, drag it into the frame's left wall; wait for the Nth dialog
    local banners
    banners=$(count_calls showBannerAd)
    xdotool mousemove --window "$WID" 320 $((1136 - 300)) mousedown 1
    sleep 0.5
    for x in 300 260 220 180 140 100 60 30 10; do
        xdotool mousemove --window "$WID" "$x" $((1136 - 300))
        sleep 0.05
    done
    xdotool mouseup 1
    wait_calls postScore "$1" || fail "game $1 did not end: no score was posted"
    # The dialog comes 0.8 s after the crash and asks for the banner as it opens.
    wait_calls showBannerAd $((banners + 1)) || fail "no game over dialog after game $1"
    sleep 0.5
}
click 155 762      # FOLLOW, first page, first button
shot 09-follow
expect_store KEY_CURRENT_LEVEL1000 0 "FOLLOW was not chosen"
lose 1
shot 10-game-over
posts=$(grep -c '"method":"postScore","args":\["com.qmv.games.pathlumen.followmode.highscores",' "$LOG")
[ "$posts" = 1 ] || fail "the first game over posted $posts scores"
score=$(store KEY_SCORED1000)
[ -n "$score" ] || fail "no score was stored at game over"
grep -q "\"postScore\",\"args\":\[\"com.qmv.games.pathlumen.followmode.highscores\",$score\]" "$LOG" ||
    fail "the posted best score is not the first game's score $score"
click 448 320      # retry
shot 11-retry
differ 10-game-over 11-retry || fail "retry did not close the game over dialog"
lose 2
shot 12-game-over-again
posts=$(grep -c '"method":"postScore"' "$LOG")
[ "$posts" = 2 ] || fail "after the retry $posts scores were posted in all"
click 160 255      # back to the menu
shot 13-menu-again
differ 12-game-over-again 13-menu-again || fail "the menu button changed nothing"
expect_store Game_Setting14 1 "the return to the menu was not counted"

kill -0 "$APID" 2>/dev/null || fail "the game quit during the run"
kill -TERM "$APID"
wait "$APID" || fail "the game did not end cleanly"
APID=""
echo "PASS (screenshots in $OUT)"
