# SPDX-License-Identifier: MIT
# Sourced by the window tests: a fresh WORK dir, its own Xvfb, and the test's fail and clean-up.
#   x_session WORK WxH TOOL...   skips (77) without Xvfb, fails without a TOOL, exports DISPLAY
#   fail MESSAGE                 prints it and the tails of WORK's logs (and of $FAIL_ALSO), exit 1
# The game's own pid goes in APID, so the clean-up stops it before the X server.
XPID=""
APID=""
FAIL_ALSO=""

x_cleanup() {
    [ -n "$APID" ] && kill "$APID" 2>/dev/null && wait "$APID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null && wait "$XPID" 2>/dev/null
}

fail() {
    echo "FAIL: $*"
    for f in "$WORK"/*.log "$WORK"/*.jsonl $FAIL_ALSO; do [ -f "$f" ] && { echo "--- $f"; tail -20 "$f"; }; done
    exit 1
}

x_session() {
    local screen=$2
    WORK=$1
    shift 2
    if ! command -v Xvfb >/dev/null; then
        echo "SKIP: Xvfb is not installed"
        exit 77
    fi
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
    done
    rm -rf "$WORK"
    mkdir -p "$WORK"
    trap x_cleanup EXIT
    # Xvfb picks a free display itself and tells us its number, so parallel runs never collide.
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XPID=$!
    for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(tr -d '[:space:]' <"$WORK/display")"
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
}
