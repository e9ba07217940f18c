#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every way the launch can fail says so in exactly one line on stderr and exits non-zero.
# Usage: launch_failures_test.sh ORBIT_SPRINT_BINARY CONTENT_ROOT WORK_DIR
set -uo pipefail
BIN=$1
CONTENT=$(readlink -f "$2")
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# content NAME: a fresh content root of links to the generated content, named NAME.
content() {
    local root="$WORK/$1"
    rm -rf "$root"
    mkdir -p "$root"
    (cd "$CONTENT" && find . -type f) | while read -r f; do
        mkdir -p "$root/$(dirname "$f")"
        ln -s "$CONTENT/$f" "$root/$f"
    done
    echo "$root"
}
# replace ROOT FILE TEXT: FILE becomes a plain file holding TEXT.
replace() {
    rm -f "$1/$2"
    printf '%s' "$3" >"$1/$2"
}
cut_half() {
    local target
    target=$(readlink -f "$1/$2")
    rm -f "$1/$2"
    head -c $(($(stat -c %s "$target") / 2)) "$target" >"$1/$2"
}

# expect_one_line WHAT NAMED ARGS...: a non-zero exit and one line on stderr holding NAMED.
expect_one_line() {
    local what=$1 named=$2
    shift 2
    local status=0
    "$BIN" --headless --frames 5 "$@" >"$WORK/out" 2>"$WORK/err.all" || status=$?
    cp "$WORK/err.all" "$WORK/err"
    [ "$status" -ne 0 ] || fail "$what: exited with 0"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "$what: printed $(wc -l <"$WORK/err") lines: $(cat "$WORK/err")"
    grep -qF -- "$named" "$WORK/err" || fail "$what: the line does not name $named: $(cat "$WORK/err")"
}

data="--data-dir=$WORK/data"

r=$(content bad-manifest) && replace "$r" content.manifest "$(cat "$CONTENT/content.manifest"; echo; echo bogus entry)"
expect_one_line "a malformed manifest" "content.manifest" "$data" --resources "$r"
r=$(content no-manifest) && rm "$r/content.manifest"
expect_one_line "no manifest" "content.manifest" "$data" --resources "$r"
r=$(content no-sheet) && rm "$r/elements/elements_3.png"
expect_one_line "a missing sheet" "elements/elements_3.png" "$data" --resources "$r"
r=$(content cut-sheet) && cut_half "$r" elements/elements_5.png
expect_one_line "a truncated sheet" "elements/elements_5.png" "$data" --resources "$r"
r=$(content zero-frames) && replace "$r" elements/elements_1.plist "$(head -c 2733 /dev/zero | tr '\0' ' ')"
expect_one_line "a blanked frame list" "elements/elements_1.plist" "$data" --resources "$r"
r=$(content no-shapes) && rm "$r/physics/linesphysics-dual.plist"
expect_one_line "a missing outline file" "physics/linesphysics-dual.plist" "$data" --resources "$r"
r=$(content no-font) && rm "$r/fonts/04b_19.ttf"
expect_one_line "a missing font" "fonts/04b_19.ttf" "$data" --resources "$r"
r=$(content cut-scene) && cut_half "$r" ui/ccb/gamelayer.ccbi
expect_one_line "a truncated scene file" "ui/ccb/gamelayer.ccbi" "$data" --resources "$r"
r=$(content no-menu-picture) && rm "$r/ui/pics/bt_bg_continue.png"
expect_one_line "a missing menu picture" "ui/pics/bt_bg_continue.png" "$data" --resources "$r"
r=$(content two-damaged) && rm "$r/sound/crash.mp3" && cut_half "$r" elements/explodeEffect.plist
expect_one_line "two damaged files" "and 1 more" "$data" --resources "$r"
expect_one_line "a content folder that is not one" "--resources" "$data" --resources "$WORK/none"
expect_one_line "a bad --size" "--size" "$data" --size 8x8
expect_one_line "an unknown option" "--fast" "$data" --fast
touch "$WORK/a-file"
expect_one_line "a data folder that cannot be made" "--data-dir" --data-dir "$WORK/a-file/data"
expect_one_line "a data folder that is a file" "--data-dir" --data-dir "$WORK/a-file"
expect_one_line "a host log that cannot be written" "--host-log" "$data" --host-log "$WORK/no/dir/h.jsonl"
printf '0 down 0 10 10\n5 jump 3\n' >"$WORK/bad.script"
expect_one_line "a malformed script line" "bad.script:2" "$data" --input "$WORK/bad.script"

# And whole content launches with nothing said.
r=$(content whole)
status=0
"$BIN" --headless --frames 5 "$data" --resources "$r" >"$WORK/out" 2>"$WORK/err" || status=$?
[ "$status" -eq 0 ] && [ ! -s "$WORK/err" ] || fail "whole content: exit $status, said: $(cat "$WORK/err")"

[ "$failures" -eq 0 ] && echo "launch failures: every one is one line" || exit 1
