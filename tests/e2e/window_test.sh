#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real orbit-sprint in a real X window (Xvfb): click it with xdotool, check the host log, the clipboard
# and a screenshot. Usage: window_test.sh ORBIT_SPRINT_BINARY WORK_DIR
set -uo pipefail
BIN=$1
WORK=$2

. "$(dirname "$0")/x_session.sh"
x_session "$WORK" 640x1136 xdotool import convert xclip
# A stand-in browser: records what it was asked to open, so no real browser starts during the test.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$WORK/opened.txt" >"$WORK/bin/xdg-open"
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"

wait_for_line() {  # FILE PATTERN: up to 10 s
    for _ in $(seq 100); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
    return 1
}

# start_app NAME ARGS...: runs the program in the background and sets APID and WID.
start_app() {
    local name=$1
    shift
    "$BIN" --size 640x1136 --lang en --data-dir "$WORK/data" "$@" >"$WORK/$name.log" 2>&1 &
    APID=$!
    WID=$(timeout 20 xdotool search --sync --name '^Orbit Sprint$' | head -n1)
    [ -n "$WID" ] || fail "$name: no window titled 'Orbit Sprint' appeared"
    sleep 1  # a few frames drawn
}

# send_key KEY: to the program's window; a window found while it was still being set up (fullscreen at
# start) can be gone by the time the key is sent, so look it up again and retry.
send_key() {
    for _ in 1 2 3 4 5; do
        xdotool key --window "$WID" "$1" 2>/dev/null && return 0
        sleep 0.5
        WID=$(timeout 20 xdotool search --sync --name '^Orbit Sprint$' | tail -n1)
    done
    fail "could not send $1 to the window"
}

stop_app() {  # closing the window must end the program cleanly
    kill -TERM "$APID"
    local status=0
    wait "$APID" || status=$?
    APID=""
    [ "$status" -eq 0 ] || fail "$1: exit status $status after the window was closed"
}

pixel() {  # FILE X Y -> srgb(r,g,b)
    convert "$1" -format "%[pixel:p{$2,$3}]" info: | sed 's/srgba\?(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/'
}

# --- 1. Test scene: clicking "Share" copies to the clipboard and logs the host call ---------------------
start_app testscene --test-scene --host-log "$WORK/testscene.jsonl"
# The Share button is centred at design point (320, 420); at 640x1136 one point is one pixel, y flipped.
xdotool mousemove --window "$WID" 320 716 click 1
wait_for_line "$WORK/testscene.jsonl" '"method":"sendShareReq"' || fail "a click on Share made no host call"
grep -q '^{"frame":[0-9]*,"class":"MySocialManager","method":"sendShareReq","args":\["Orbit Sprint test scene",' \
    "$WORK/testscene.jsonl" || fail "unexpected host log line: $(cat "$WORK/testscene.jsonl")"
clip=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
[[ "$clip" == "Orbit Sprint test scene"*"https://"* ]] || fail "clipboard holds '$clip'"
# Space holds a second finger at the pointer: it presses the button under it just as the mouse does.
xdotool mousemove --window "$WID" 320 716 keydown space sleep 0.1 keyup space
for _ in $(seq 100); do [ "$(grep -c sendShareReq "$WORK/testscene.jsonl")" -ge 2 ] && break; sleep 0.1; done
[ "$(grep -c sendShareReq "$WORK/testscene.jsonl")" -eq 2 ] || fail "Space over Share did not share"
# The Leaderboard button asks whether the player is signed in, then offers sign-in.
xdotool mousemove --window "$WID" 320 956 click 1
wait_for_line "$WORK/testscene.jsonl" '"method":"signIn"' || fail "a click on Leaderboard made no sign-in call"
# The Rate button (design point 320, 300) opens the game's store page in the browser.
xdotool mousemove --window "$WID" 320 836 click 1
wait_for_line "$WORK/opened.txt" . || fail "a click on Rate opened nothing"
[ "$(cat "$WORK/opened.txt")" = "https://play.google.com/store/apps/details?id=com.qmv.games.pathglint" ] ||
    fail "Rate opened '$(cat "$WORK/opened.txt")'"
import -window "$WID" "$WORK/testscene.png" || fail "import could not capture the window"
bg=$(pixel "$WORK/testscene.png" 10 10)
[ "$bg" = "52,152,219" ] || fail "test scene background is $bg, expected 52,152,219"
button=$(pixel "$WORK/testscene.png" 160 716)
[ "$button" = "44,62,80" ] || fail "Share button shows $button, expected 44,62,80"
stop_app testscene

# --- 2. --frames and --screenshot work in a window too ---------------------------------------------------
"$BIN" --test-scene --frames 30 --size 320x568 --screenshot "$WORK/frames.png" --data-dir "$WORK/data" \
    >"$WORK/frames.log" 2>&1 || fail "a window run with --frames failed"
[ "$(identify -format '%wx%h' "$WORK/frames.png" 2>/dev/null)" = "320x568" ] ||
    fail "--screenshot of a window run is not a 320x568 PNG"

# --- 3. The game: start-up host calls, a drawn frame, and a click that reaches the game --------------------
# A first launch shows the style guide over the menu; get it out of the way headless.
SDL_VIDEODRIVER=offscreen "$BIN" --headless --frames 2 --data-dir "$WORK/data" >/dev/null 2>&1 ||
    fail "headless first launch failed"
start_app game --host-log "$WORK/game.jsonl"
wait_for_line "$WORK/game.jsonl" '"method":"startApp"' || fail "the game made no startApp call"
grep -q '"class":"gamecenter/GameCenter","method":"loginGameCenter"' "$WORK/game.jsonl" ||
    fail "the game did not log in to the leaderboards at start-up"
# The first frames may take a while on a busy machine: look again for up to 10 s.
colors=0
for _ in $(seq 50); do
    import -window "$WID" "$WORK/game.png" || fail "import could not capture the game window"
    colors=$(convert "$WORK/game.png" -format %k info:)
    [ "$colors" -gt 16 ] && break
    sleep 0.2
done
[ "$colors" -gt 16 ] || fail "the game window shows only $colors colours"
# The start menu's leaderboard button sits at design point (192, 110): not signed in, so sign-in, which
# the desktop answers with the local best scores drawn over the menu (a dark board on the light menu).
mean() { convert "$1" -colorspace Gray -format '%[fx:mean]' info:; }
menu_mean=$(mean "$WORK/game.png")
xdotool mousemove --window "$WID" 192 1026 click 1
wait_for_line "$WORK/game.jsonl" '"class":"gamecenter/GameCenter","method":"signIn"' ||
    fail "a click on the leaderboard button made no sign-in call"
grep -q '"method":"isSignedIn"' "$WORK/game.jsonl" || fail "the game did not ask whether it is signed in"
sleep 0.5
import -window "$WID" "$WORK/board.png" || fail "import could not capture the board"
awk -v m="$(mean "$WORK/board.png")" -v menu="$menu_mean" 'BEGIN { exit !(m < 0.25 && menu > 0.35) }' ||
    fail "no best-score board over the menu (grey mean $(mean "$WORK/board.png"), menu $menu_mean)"
# Esc closes the board first; the game goes on.
xdotool mousemove --window "$WID" 320 600 key Escape
sleep 0.5
kill -0 "$APID" 2>/dev/null || fail "Esc on the board ended the game"
import -window "$WID" "$WORK/closed.png" || fail "import could not capture the menu"
awk -v m="$(mean "$WORK/closed.png")" 'BEGIN { exit !(m > 0.35) }' || fail "Esc did not close the board"
# Esc is the back key; on the start menu it ends the game, and the program exits cleanly by itself.
xdotool mousemove --window "$WID" 320 600 key Escape
for _ in $(seq 100); do kill -0 "$APID" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$APID" || status=$?
APID=""
[ "$status" -eq 0 ] || fail "after Esc on the menu the game exited with $status (or kept running)"

# --- 3b. The phone's back key (an X keyboard's Back key is SDL's AC_BACK) also ends the game on the menu ----
start_app phone-back
send_key XF86Back
for _ in $(seq 100); do kill -0 "$APID" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$APID" || status=$?
APID=""
[ "$status" -eq 0 ] || fail "after Back on the menu the game exited with $status (or kept running)"

# --- 4. F11 toggles fullscreen and the choice is kept for the next run --------------------------------------
# Xvfb has no window manager to carry a switch out, so it is seen in what is remembered: F11 remembers
# fullscreen, and Alt+Enter in the next run leaves it (it would enter it had that run started windowed).
start_app full --test-scene --size 320x568
send_key F11
for _ in $(seq 100); do grep -qx 'fullscreen=1' "$WORK/data/desktop.ini" 2>/dev/null && break; sleep 0.1; done
grep -qx 'fullscreen=1' "$WORK/data/desktop.ini" || fail "F11: fullscreen was not remembered"
stop_app full
start_app full-again --test-scene --size 320x568
send_key alt+Return
for _ in $(seq 100); do grep -qx 'fullscreen=0' "$WORK/data/desktop.ini" && break; sleep 0.1; done
grep -qx 'fullscreen=0' "$WORK/data/desktop.ini" || fail "the next run did not start fullscreen, or Alt+Enter did not leave it"
stop_app full-again

# --- 5. In the background the program draws nothing and sleeps ---------------------------------------------
printf '5 background\n' >"$WORK/bg.txt"
start_app background --test-scene --input "$WORK/bg.txt"
# The main thread's wake-ups tell a sleeping loop from one pacing 60 frames a second (about 120 in 2 s).
wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$APID/status"; }
sleep 0.5
before=$(wakeups)
sleep 2
woke=$(($(wakeups) - before))
[ "$woke" -le 20 ] || fail "in the background the program woke $woke times in 2 s"
stop_app background

# --- 6. Headless with a display at hand still opens nothing and leaves the clipboard alone ----------------
printf 'untouched' | xclip -selection clipboard -i >/dev/null 2>&1
rm -f "$WORK/opened.txt"
printf '3 down 0 320 420\n4 up 0 320 420\n6 down 0 320 300\n7 up 0 320 300\n' >"$WORK/share-rate.txt"
"$BIN" --headless --test-scene --frames 10 --data-dir "$WORK/data" --input "$WORK/share-rate.txt" \
    --host-log "$WORK/headless.jsonl" >"$WORK/headless.log" 2>&1 || fail "headless share and rate run failed"
grep -q '"method":"sendShareReq"' "$WORK/headless.jsonl" && grep -q '"method":"rateApp"' "$WORK/headless.jsonl" ||
    fail "the headless run did not share and rate"
[ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "untouched" ] || fail "a headless share changed the clipboard"
sleep 0.5
[ ! -e "$WORK/opened.txt" ] || fail "a headless rate opened $(cat "$WORK/opened.txt")"
echo "PASS"
