#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plays one mode's input script in the desktop build and in the arm64 build (through the emulator) and
# checks that both CPUs made the same game: the same host calls on the same frames (scores included), the
# same stored values and the same last frame, to the byte.
# Usage: same_game_test.sh SCRIPT WORK_DIR NATIVE_PROGRAM EMULATOR [EMULATOR_ARGS...] ARM64_PROGRAM
set -uo pipefail
SCRIPT=$1
WORK=$2
NATIVE=$3
shift 3
ARM64=("$@")
name=$(basename "$SCRIPT" .script)
[ -x "$NATIVE" ] || { echo "FAIL: no desktop program at $NATIVE (build the release preset first)"; exit 1; }
rm -rf "$WORK"
mkdir -p "$WORK"
cd "$WORK" || exit 1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

play() {  # play SIDE PROGRAM...: in its own folder, where the script's screenshots land too
    local side=$1
    shift
    mkdir -p "$side"
    (
        cd "$side" || exit 1
        # A first short launch, so the one-time style guide has been seen and the menu takes taps at once.
        "$@" --headless --frames 3 --size 160x284 --lang en --data-dir data 2>warmup.log ||
            { echo "FAIL: $side warm-up launch: $(cat warmup.log)"; exit 1; }
        "$@" --headless --size 160x284 --lang en --data-dir data --input "$SCRIPT" --host-log host.jsonl \
            --screenshot last.png 2>run.log || { echo "FAIL: $side run of $name: $(cat run.log)"; exit 1; }
        "$@" --dump-store --data-dir data >store.txt 2>dump.log ||
            { echo "FAIL: $side store dump: $(cat dump.log)"; exit 1; }
    )
}
play x86-64 "$NATIVE" || exit 1
play arm64 "${ARM64[@]}" || exit 1

grep -q '"method":"postScore"' x86-64/host.jsonl || { echo "FAIL: $name never reached a game over"; exit 1; }
failures=0
for file in host.jsonl store.txt $(cd x86-64 && ls -- *.png); do
    if ! cmp -s "x86-64/$file" "arm64/$file"; then
        echo "FAIL: $name: $file differs between the CPUs"
        case "$file" in *.png) ;; *) diff "x86-64/$file" "arm64/$file" | head -20 ;; esac
        failures=1
    fi
done
[ "$failures" -eq 0 ] && echo "PASS $name: $(grep -c . x86-64/host.jsonl) host calls, the same on both CPUs"
exit "$failures"
