#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program with its own Xvfb display: with_xvfb.sh WORK_DIR PROGRAM ARGS...
set -uo pipefail
WORK=$1
shift
if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed"
    exit 77
fi
rm -rf "$WORK"
mkdir -p "$WORK"
# Xvfb picks a free display itself and tells us its number, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 640x1136x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XPID=$!
trap 'kill "$XPID" 2>/dev/null; wait "$XPID" 2>/dev/null' EXIT
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
DISPLAY=":$(tr -d '[:space:]' <"$WORK/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@"
