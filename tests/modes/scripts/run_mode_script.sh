#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plays a mode's input script in the real program, headless, and checks that the game ended and that the
# screenshots were written. Usage: run_mode_script.sh ORBIT_SPRINT SCRIPT WORK_DIR
set -uo pipefail
BIN=$1
SCRIPT=$2
WORK=$3
name=$(basename "$SCRIPT" .script)
rm -rf "$WORK"
mkdir -p "$WORK"
cd "$WORK" || exit 1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# A first short launch, so the one-time style guide has been seen and the menu takes taps at once.
"$BIN" --headless --frames 3 --size 160x284 --lang en --data-dir data 2>warmup.log ||
    { echo "FAIL: warm-up launch: $(cat warmup.log)"; exit 1; }

"$BIN" --headless --size 160x284 --lang en --data-dir data --input "$SCRIPT" --host-log host.jsonl \
    --screenshot "$name-last.png" 2>run.log ||
    { echo "FAIL: $name run: $(cat run.log)"; exit 1; }

failures=0
# The scene posts the best score to the leaderboard at every game over.
grep -q '"method":"postScore"' host.jsonl || { echo "FAIL: $name never reached a game over (does the catalogue make the mode?)"; failures=1; }
for png in "$name-last.png" $(grep -o 'screenshot [^ ]*' "$SCRIPT" | cut -d' ' -f2); do
    [ -s "$png" ] || { echo "FAIL: $name: no screenshot $png"; failures=1; }
done
"$BIN" --dump-store --data-dir data >store.txt 2>/dev/null
# The score of the game that ended is kept under a key that begins with KEY_SCORED.
cut -f1 store.txt | while read -r key; do echo "$key" | base64 -d 2>/dev/null; echo; done >keys.txt
grep -q '^KEY_SCORED' keys.txt || { echo "FAIL: $name stored no score"; failures=1; }
[ "$failures" -eq 0 ] && echo "PASS $name"
exit "$failures"
