#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Kills the real program (SIGKILL) 20 times at random moments of scripted FOLLOW play: during the launch,
# on the menu, mid-game, around the game-over saves and the retries. After each kill the store must open
# cleanly, the launch and game-over counters must have moved on by exactly what the run got through (they
# cycle, 0..2 and 0..4, and never step back), and no best score may go down or fall below one the run
# posted. Four stores are played at once, five kills each, to stay within seconds.
# Usage: kill_test.sh ORBIT_SPRINT WORK_DIR   (OS_KILL_SEED=N repeats a run)
set -uo pipefail
BIN=$1
WORK=$2
CHAINS=4
KILLS_PER_CHAIN=5
seed=${OS_KILL_SEED:-$((RANDOM * 32768 + RANDOM))}
echo "seed $seed (OS_KILL_SEED=$seed repeats this run)"
rm -rf "$WORK"
mkdir -p "$WORK"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# FOLLOW from the menu, then game after game: take the ball, hold it a while, steer it into the left wall,
# tap retry on the game over dialog. Holds vary so the scores do.
play_script() {
    local frame=30 hold
    echo "5 down 0 155 762"
    echo "7 up 0 155 762"
    for _ in $(seq 12); do
        hold=$((10 + RANDOM % 60))
        echo "$frame down 0 320 300"
        echo "$((frame + hold)) move 0 4 300"
        echo "$((frame + hold + 2)) up 0 4 300"
        frame=$((frame + hold + 130))
        echo "$frame down 0 448 316"
        echo "$((frame + 2)) up 0 448 316"
        frame=$((frame + 30))
    done
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }
sleep_ms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }

# decode STORE_DUMP: "key text=value" lines of every record.
decode() {
    while IFS=$'\t' read -r key value; do
        printf '%s=%s\n' "$(printf '%s' "$key" | base64 -d 2>/dev/null)" "$(printf '%s' "$value" | base64 -d 2>/dev/null)"
    done <"$1"
}
field() { # field DECODED KEY_TEXT: the record's value, 0 when absent
    local v
    v=$(grep -m1 "^$2=" "$1" | cut -d= -f2-)
    echo "${v:-0}"
}

# chain ID: five kills on one store; prints a FAIL line for every broken check.
chain() {
    local id=$1 dir="$WORK/chain$1" data="$WORK/chain$1/data"
    RANDOM=$((seed + id))
    mkdir -p "$dir"
    # A first launch sees the one-time style guide, so the menu takes taps at once afterwards.
    local start launch_ms
    start=$(now_ms)
    "$BIN" --headless --frames 3 --size 64x114 --lang en --data-dir "$data" 2>"$dir/warmup.log" ||
        { echo "FAIL chain $id: warm-up launch: $(cat "$dir/warmup.log")"; return; }
    launch_ms=$(($(now_ms) - start))
    "$BIN" --dump-store --data-dir "$data" >"$dir/dump" 2>/dev/null
    decode "$dir/dump" >"$dir/before"

    for trial in $(seq "$KILLS_PER_CHAIN"); do
        local tag="chain $id kill $trial" log="$dir/host$trial.jsonl"
        play_script >"$dir/play$trial.script"
        "$BIN" --headless --frames 1000000 --size 64x114 --lang en --data-dir "$data" \
            --input "$dir/play$trial.script" --host-log "$log" 2>"$dir/run$trial.log" &
        local pid=$! wait_ms
        if ((RANDOM % 4 == 0)); then
            wait_ms=$((RANDOM % (launch_ms + 1)))  # somewhere in the launch
        else
            # After the launch: the menu, play, a game over's saves or a retry.
            for _ in $(seq 1000); do
                grep -q '"method":"startApp"' "$log" 2>/dev/null && break
                sleep 0.01
            done
            wait_ms=$((RANDOM % (launch_ms > 1200 ? launch_ms : 1200)))  # slower builds play slower
        fi
        sleep_ms "$wait_ms"
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        local status=$?
        [ "$status" -eq 137 ] || echo "FAIL $tag: the program ended by itself (status $status): $(tail -3 "$dir/run$trial.log")"

        local dump_status=0
        "$BIN" --dump-store --data-dir "$data" >"$dir/dump" 2>"$dir/dump.err" || dump_status=$?
        [ "$dump_status" -eq 0 ] && [ ! -s "$dir/dump.err" ] ||
            echo "FAIL $tag: the store did not open cleanly (status $dump_status): $(cat "$dir/dump.err")"
        compgen -G "$data/settings.db.damaged-*" >/dev/null && echo "FAIL $tag: the store was set aside as damaged"
        decode "$dir/dump" >"$dir/after"

        local overs launched=0 posted=0
        overs=$(grep -c '"method":"postScore"' "$log" 2>/dev/null)
        overs=${overs:-0}
        [ "$overs" -gt 0 ] && posted=$(grep '"method":"postScore"' "$log" | sed 's/.*,\([0-9-]*\)\]}$/\1/' | sort -n | tail -1)

        # The launch is counted before any play, the game overs after their scores are posted.
        local l0 l1 g0 g1 dl dg
        l0=$(field "$dir/before" Game_Setting8) l1=$(field "$dir/after" Game_Setting8)
        g0=$(field "$dir/before" Game_Setting10) g1=$(field "$dir/after" Game_Setting10)
        dl=$(((l1 - l0 + 3) % 3)) dg=$(((g1 - g0 + 5) % 5))
        [ "$overs" -gt 0 ] && launched=1
        if [ "$dl" -gt 1 ] || [ "$dl" -lt "$launched" ]; then
            echo "FAIL $tag: launch counter went from $l0 to $l1 (game overs: $overs)"
        fi
        if [ "$overs" -eq 0 ]; then
            [ "$dg" -eq 0 ] || echo "FAIL $tag: game-over counter went from $g0 to $g1 without a game over"
        elif [ "$dg" -ne $((overs % 5)) ] && [ "$dg" -ne $(((overs - 1) % 5)) ]; then
            echo "FAIL $tag: game-over counter went from $g0 to $g1 after $overs game overs"
        fi

        local key old new
        while read -r key; do
            old=$(field "$dir/before" "$key") new=$(field "$dir/after" "$key")
            [ "$new" -ge "$old" ] || echo "FAIL $tag: best score $key went down from $old to $new"
        done < <(grep -o '^[A-Z_]*HIGH_SCORED1000' "$dir/before")
        new=$(field "$dir/after" KEY_HIGH_SCORED1000)
        [ "$new" -ge "$posted" ] || echo "FAIL $tag: best score $new is below the $posted the run posted"
        echo "$tag: killed after ${wait_ms} ms, $overs game overs, launch counter $l0->$l1, game-over counter $g0->$g1, best $new" >>"$WORK/trials.txt"
        mv "$dir/after" "$dir/before"
    done
}

for id in $(seq "$CHAINS"); do
    chain "$id" >"$WORK/chain$id.out" 2>&1 &
done
wait
cat "$WORK"/chain*.out
cat "$WORK/trials.txt"
failures=$(cat "$WORK"/chain*.out | grep -c '^FAIL')
kills=$(grep -c ': killed after' "$WORK/trials.txt")
[ "$kills" -eq $((CHAINS * KILLS_PER_CHAIN)) ] || { echo "FAIL: $kills of $((CHAINS * KILLS_PER_CHAIN)) trials ran"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "PASS: $kills kills, the store intact after each"
exit $((failures > 0))
