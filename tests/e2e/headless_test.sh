#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real orbit-sprint headless: the command line's answers and exit statuses, scripted input, the host
# log, screenshots and the settings store. Usage: headless_test.sh ORBIT_SPRINT_BINARY WORK_DIR
set -uo pipefail
BIN=$1
WORK=$2
rm -rf "$WORK"
mkdir -p "$WORK"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect_usage_error EXPECTED_MESSAGE ARGS...: exit status 2 and exactly that one line on stderr.
expect_usage_error() {
    local expected=$1
    shift
    local status=0
    "$BIN" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -eq 2 ] || fail "'$*' exited with $status, expected 2"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "'$*' printed $(wc -l <"$WORK/err") lines: $(cat "$WORK/err")"
    [ "$(cat "$WORK/err")" = "orbit-sprint: $expected" ] || fail "'$*' said '$(cat "$WORK/err")'"
}

expect_usage_error "unknown option '--fast' (see --help)" --fast
expect_usage_error "bad value 'big' for --size: expected WxH in pixels, each from 16 to 4096" --size big
expect_usage_error "bad value 'de' for --lang: expected en or zh" --headless --lang de
expect_usage_error "option --frames needs a value" --headless --frames
expect_usage_error "--resources: $WORK/none is not a folder" --headless --resources "$WORK/none"
expect_usage_error "--input: cannot read $WORK/none.txt" --headless --input "$WORK/none.txt"
printf '0 down 0 10 10\n\n5 jump 3\n' >"$WORK/bad.txt"
expect_usage_error "$WORK/bad.txt:3: unknown event 'jump'" --headless --input "$WORK/bad.txt"
expect_usage_error "--host-log: cannot write host log $WORK/no/dir/h.jsonl: No such file or directory" \
    --headless --host-log "$WORK/no/dir/h.jsonl"
expect_usage_error "--input: $WORK is a folder, not a script" --headless --input "$WORK"
# Screenshots that could never be written are refused before the run, not after it.
expect_usage_error "--screenshot: folder $WORK/no/dir does not exist" --headless --screenshot "$WORK/no/dir/x.png"
printf '0 back\n# shots\n3 screenshot %s\n' "$WORK/no/y.png" >"$WORK/shot.txt"
expect_usage_error "$WORK/shot.txt:3: folder $WORK/no does not exist" --headless --input "$WORK/shot.txt"
# Dumping a store that was never written prints nothing and creates nothing.
"$BIN" --dump-store --data-dir "$WORK/never" >"$WORK/never.txt" || fail "--dump-store of a missing store failed"
[ ! -s "$WORK/never.txt" ] && [ ! -e "$WORK/never" ] || fail "--dump-store of a missing store printed or created something"

"$BIN" --help >"$WORK/help" || fail "--help failed"
grep -q -- '--dump-store' "$WORK/help" || fail "--help does not list --dump-store"
"$BIN" --version | grep -qE '^orbit-sprint [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version: $("$BIN" --version)"

# A scripted tap on the test scene's Share button (design point 320,420) at frame 3, screenshots on the way.
cat >"$WORK/share.txt" <<SCRIPT
# tap Share
2 screenshot $WORK/frame2.png
3 down 0 320 420
4 up 0 320 420
SCRIPT
run_scene() {  # NAME: one headless run of the test scene
    "$BIN" --headless --test-scene --frames 30 --size 320x568 --lang en --data-dir "$WORK/data-$1" \
        --input "$WORK/share.txt" --host-log "$WORK/$1.jsonl" --screenshot "$WORK/$1.png" 2>"$WORK/$1.log"
}
run_scene a || fail "headless test scene run failed: $(cat "$WORK/a.log")"
[ "$(identify -format '%wx%h' "$WORK/a.png" 2>/dev/null)" = "320x568" ] || fail "--screenshot is not a 320x568 PNG"
[ -s "$WORK/frame2.png" ] || fail "the script's screenshot was not written"
grep -q '^{"frame":4,"class":"MySocialManager","method":"sendShareReq","args":\["Orbit Sprint test scene",' \
    "$WORK/a.jsonl" || fail "the scripted tap did not share at frame 4: $(cat "$WORK/a.jsonl")"
run_scene b || fail "second headless run failed"
cmp -s "$WORK/a.png" "$WORK/b.png" || fail "two headless runs with the same input drew different frames"
cmp -s "$WORK/a.jsonl" "$WORK/b.jsonl" || fail "two headless runs with the same input logged different calls"

# background stops the frames (the spinning sprites freeze), foreground brings them back.
printf '5 background\n10 screenshot %s\n20 screenshot %s\n21 foreground\n30 screenshot %s\n' \
    "$WORK/bg10.png" "$WORK/bg20.png" "$WORK/fg30.png" >"$WORK/bg.txt"
"$BIN" --headless --test-scene --frames 31 --size 160x284 --input "$WORK/bg.txt" --data-dir "$WORK/data-bg" \
    2>"$WORK/bg.log" || fail "background run failed: $(cat "$WORK/bg.log")"
cmp -s "$WORK/bg10.png" "$WORK/bg20.png" || fail "frames went on in the background"
cmp -s "$WORK/bg20.png" "$WORK/fg30.png" && fail "frames did not resume in the foreground"

# A headless run without --frames or quit stops by itself after 600 frames (0 to 599); a screenshot asked
# for after that was never taken, which is a failure, said in one line...
printf '599 screenshot %s\n600 screenshot %s\n' "$WORK/f599.png" "$WORK/f600.png" >"$WORK/long.txt"
status=0
timeout 120 "$BIN" --headless --test-scene --size 64x114 --input "$WORK/long.txt" --data-dir "$WORK/data-l" \
    2>"$WORK/long.log" || status=$?
[ -s "$WORK/f599.png" ] && [ ! -e "$WORK/f600.png" ] || fail "a run without --frames did not stop after 600 frames"
[ "$status" -eq 1 ] || fail "a screenshot past the last frame exited with $status"
[ "$(cat "$WORK/long.log")" = "orbit-sprint: $WORK/long.txt:2: screenshot $WORK/f600.png at frame 600 was not taken: the run ended after frame 599" ] ||
    fail "a screenshot past the last frame said '$(cat "$WORK/long.log")'"
# ...and quit ends it after that frame, well before --frames does.
printf '2 quit\n3 screenshot %s\n' "$WORK/f3.png" >"$WORK/quit.txt"
status=0
timeout 60 "$BIN" --headless --test-scene --frames 100 --size 64x114 --input "$WORK/quit.txt" \
    --data-dir "$WORK/data-q" 2>"$WORK/quit.log" || status=$?
[ ! -e "$WORK/f3.png" ] || fail "the run went on after quit"
[ "$status" -eq 1 ] && grep -q "quit.txt:2: screenshot .*f3.png at frame 3 was not taken: the run ended after frame 2" \
    "$WORK/quit.log" || fail "a screenshot after quit: status $status, '$(cat "$WORK/quit.log")'"
printf '2 quit\n' >"$WORK/quit-only.txt"
"$BIN" --headless --test-scene --frames 100 --size 64x114 --input "$WORK/quit-only.txt" --data-dir "$WORK/data-q" \
    2>"$WORK/quit-only.log" || fail "a run ending in quit failed: $(cat "$WORK/quit-only.log")"

# Outputs that could not be written are failures, said in one line, and leave no empty or cut-off file.
# expect_failure NAME EXPECTED_LINE COMMAND...: exit status 1 and that line last on stderr.
expect_failure() {
    local name=$1 expected=$2 status=0
    shift 2
    "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" || status=$?
    [ "$status" -eq 1 ] || fail "$name: exit status $status, expected 1: $(cat "$WORK/$name.err")"
    [ "$(tail -n1 "$WORK/$name.err")" = "$expected" ] || fail "$name: said '$(cat "$WORK/$name.err")'"
}
scene=(--headless --test-scene --frames 5 --data-dir "$WORK/data-w")
expect_failure shot-device "orbit-sprint: error: screenshot /dev/full was not written" \
    "$BIN" "${scene[@]}" --screenshot /dev/full
expect_failure host-log-device "orbit-sprint: cannot write host log /dev/full: No space left on device" \
    "$BIN" --headless --frames 5 --data-dir "$WORK/data-w" --host-log /dev/full  # the game calls at start-up
# A file size limit stands in for a full disk: the PNG cannot be finished.
expect_failure shot-full "orbit-sprint: error: screenshot $WORK/big.png was not written" \
    bash -c 'trap "" XFSZ; ulimit -f 8; exec "$@"' - "$BIN" "${scene[@]}" --screenshot "$WORK/big.png"
[ ! -e "$WORK/big.png" ] && [ ! -e "$WORK/big.png.part" ] || fail "a screenshot that failed left a file behind"
"$BIN" "${scene[@]}" --screenshot /dev/stdout >"$WORK/stdout.png" || fail "a screenshot to standard output failed"
[ "$(identify -format '%wx%h' "$WORK/stdout.png" 2>/dev/null)" = "640x1136" ] || fail "the PNG on standard output is not whole"
ln -s "$WORK/target.png" "$WORK/link.png"
"$BIN" "${scene[@]}" --screenshot "$WORK/link.png" || fail "a screenshot through a link failed"
[ -L "$WORK/link.png" ] && [ -s "$WORK/target.png" ] || fail "a screenshot replaced the link instead of writing through it"
# A damaged store is reported and left as it was (the game would set it aside; a dump must not).
mkdir -p "$WORK/damaged"
head -c 4096 /dev/urandom >"$WORK/damaged/settings.db"
cp "$WORK/damaged/settings.db" "$WORK/damaged.copy"
expect_failure dump-damaged \
    "orbit-sprint: --dump-store: cannot read the settings store $WORK/damaged/settings.db: file is not a database" \
    "$BIN" --dump-store --data-dir "$WORK/damaged"
[ ! -s "$WORK/dump-damaged.out" ] || fail "--dump-store of a damaged store printed records"
cmp -s "$WORK/damaged/settings.db" "$WORK/damaged.copy" && [ "$(ls "$WORK/damaged")" = settings.db ] ||
    fail "--dump-store changed or moved a damaged store: $(ls "$WORK/damaged")"
mkdir -p "$WORK/folder-store/settings.db"
expect_failure dump-folder "orbit-sprint: --dump-store: cannot read the settings store $WORK/folder-store/settings.db: it is a folder" \
    "$BIN" --dump-store --data-dir "$WORK/folder-store"
# A pipe would block a read for ever, a device read as an empty store: neither is a store.
mkdir -p "$WORK/fifo-store" "$WORK/device-store"
mkfifo "$WORK/fifo-store/settings.db"
ln -s /dev/zero "$WORK/device-store/settings.db"
for kind in fifo device; do
    expect_failure "dump-$kind" \
        "orbit-sprint: --dump-store: cannot read the settings store $WORK/$kind-store/settings.db: it is not a plain file" \
        timeout 20 "$BIN" --dump-store --data-dir "$WORK/$kind-store"
done

"$BIN" --headless --frames 10 --data-dir "$WORK/game" --host-log "$WORK/game.jsonl" --lang en \
    2>"$WORK/game.log" || fail "headless game run failed: $(cat "$WORK/game.log")"
order=$(grep -o '"method":"\(loginGameCenter\|startApp\)"' "$WORK/game.jsonl" | tr '\n' ' ')
[ "$order" = '"method":"loginGameCenter" "method":"startApp" ' ] ||
    fail "start-up calls out of order: $order"
# The launch counter (settings id 8, key text Game_Setting8) reads 1 after the first launch.
"$BIN" --dump-store --data-dir "$WORK/game" >"$WORK/store.txt" || fail "--dump-store failed"
grep -qP '^R2FtZV9TZXR0aW5nOA==\tMQ==$' "$WORK/store.txt" ||
    fail "--dump-store shows no launch counter: $(cat "$WORK/store.txt")"
LC_ALL=C sort -c "$WORK/store.txt" 2>/dev/null || fail "--dump-store is not sorted by key"
# The game repeats exactly too: the same taps on a fresh store draw the same frames.
printf '10 down 0 320 536\n12 up 0 320 536\n' >"$WORK/game-taps.txt"
for run in 1 2; do
    "$BIN" --headless --frames 60 --data-dir "$WORK/game-fresh$run" --input "$WORK/game-taps.txt" --lang en \
        --screenshot "$WORK/game$run.png" 2>/dev/null || fail "headless game run $run failed"
done
cmp -s "$WORK/game1.png" "$WORK/game2.png" || fail "two headless game runs with the same input drew different frames"

# The desktop's language: LANGUAGE counts when LANG names none, LC_ALL overrides; the host's "Chinese user"
# answer follows the language unless the command line says otherwise (the prompt of a mode shows it).
"$BIN" --headless --frames 2 --data-dir "$WORK/lang-seed" --lang en 2>/dev/null || fail "language seed run failed"
lang_shot() {  # NAME ARGS...: a fresh copy of the seed store, FOLLOW tapped, frame 90 saved
    local name=$1
    shift
    rm -rf "$WORK/lang-$name"
    cp -r "$WORK/lang-seed" "$WORK/lang-$name"
    printf '10 down 0 153 763\n12 up 0 153 763\n' >"$WORK/follow.txt"
    "$BIN" --headless --frames 90 --data-dir "$WORK/lang-$name" --input "$WORK/follow.txt" \
        --screenshot "$WORK/lang-$name.png" "$@" 2>/dev/null || fail "language run $name failed"
}
lang_shot zh --lang zh
lang_shot zh-cn --lang zh --cn-user
lang_shot zh-not-cn --lang zh --no-cn-user
lang_shot en --lang en
env -u LC_ALL -u LC_MESSAGES LANG=C LANGUAGE=zh_CN:en bash -c "$(declare -f lang_shot fail); BIN='$BIN' WORK='$WORK' lang_shot language" 2>/dev/null
env LC_ALL=en_US.UTF-8 LANGUAGE=zh_CN bash -c "$(declare -f lang_shot fail); BIN='$BIN' WORK='$WORK' lang_shot lc-all" 2>/dev/null
cmp -s "$WORK/lang-zh.png" "$WORK/lang-zh-cn.png" || fail "on a Chinese desktop the host does not answer that the user is Chinese"
cmp -s "$WORK/lang-zh.png" "$WORK/lang-zh-not-cn.png" && fail "--no-cn-user changed nothing"
cmp -s "$WORK/lang-zh.png" "$WORK/lang-language.png" || fail "LANGUAGE=zh_CN with LANG=C did not give Chinese"
cmp -s "$WORK/lang-en.png" "$WORK/lang-lc-all.png" || fail "LC_ALL=en_US did not override LANGUAGE"

[ "$failures" -eq 0 ] && echo PASS
exit $((failures > 0))
