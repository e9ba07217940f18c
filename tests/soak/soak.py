#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Soak bot: plays every mode the catalogue makes with seeded random input in the real program.

Each mode gets its own data folder. A first short run takes the menu to the mode and checks that the
stored current mode is that mode; then runs of random input (fingers 0-3 inside and far outside the
screen, tilts up to 16 g, back, background and foreground, every host callback) follow, each a new
launch on the same store. After every run: no sanitizer report, the program ended by itself with 0, no
game over posted twice, the game's own game-over counter agrees with the scores posted, what is posted to
a board never goes down, and every board's stored best equals the highest score ever posted to it.

A failing run leaves its script, log and host log in WORK/mode-N/fail-K/ and prints the command that
replays it. Exit status 0 when every run passed.
"""
import argparse
import base64
import concurrent.futures
import json
import math
import os
import random
import shutil
import subprocess
import sys
import threading
import time

DESIGN_W, DESIGN_H = 640, 1136  # script points; the window is small, as drawing dominates a sanitised frame
SIZE = "80x142"
NEXT_PAGE, PREV_PAGE = (600, 620), (40, 620)
RATE_BUTTON = (448, 110)  # on the start menu; rating unlocks the rate-locked mode
SHARE_UNLOCK = (480, 350)  # "Share Unlock" on the dialog a share-locked mode opens
AIMS = [(448, 320), (448, 320), (448, 320), (160, 256)]  # the game over dialog's retry (mostly) and menu
PER_PAGE = 12
# A retry is only possible from the game over dialog, which comes 0.8 s after the game over, so two
# posted scores closer than this are one game over posted twice.
MIN_FRAMES_BETWEEN_GAME_OVERS = 45
AD_EVERY_GAME_OVERS = 4  # the stored game-over counter runs 0..4 and restarts at the interstitial
MARKER_EVERY = 60
RUN_FRAMES = 3600  # a launch plays at most a minute; a longer soak is more launches on the same store
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "WARNING: ThreadSanitizer", "SUMMARY: UndefinedBehaviorSanitizer")
HOST_CALLBACKS = ("share-success", "wx-reward", "click-interstitial", "click-game-list", "click-rate-dialog")
WX_CODES = (0, 1, -1, 2, 2147483647, -2147483648)

# Modes whose game runs only while a finger holds its piece: where each piece starts, one finger each.
# Random fingers seldom land on them and never stay, so now and then the bot takes hold and drags.
HOLDS = {"FOLLOW": [(320, 300)], "AVOID": [(320, 300)], "PLANES": [(320, 300)],
         "DUALLINE": [(160, 300), (480, 300)]}
HOLD_CHANCE = 0.08  # of an event while nothing is held
HOLD_FRAMES = (60, 900)
# Modes whose play begins only with a tap on their piece: where it stands.
START_TAPS = {"BEAT": [(320, 400)]}
START_TAP_CHANCE = 0.04
# Launch lengths for modes a short launch seldom ends: SPINNER's clock runs 20 s from the first touch and
# its spin must then die down; RUN's and UP's first drops and balls come late. Random play's background
# time comes on top.
MIN_LAUNCH_FRAMES = {"SPINNER": 3600, "RUN": 1800, "UP": 1800}

ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
           ASAN_OPTIONS="detect_leaks=1", UBSAN_OPTIONS="print_stacktrace=1")


class Mode:
    def __init__(self, fields):
        self.index = int(fields[0])
        self.access, self.best_key, self.board, self.title = fields[1], fields[2], fields[3], fields[4]

    def __str__(self):
        return f"{self.title} (mode {self.index})"


def load_catalogue(modes_program):
    out = subprocess.run([modes_program], capture_output=True, text=True, check=True, timeout=120).stdout
    modes, keys = [], {}
    for line in out.splitlines():
        fields = line.split("\t")
        if fields[0].startswith("#"):
            keys[fields[0][1:]] = fields[1]
        else:
            modes.append(Mode(fields))
    if not modes:
        raise SystemExit("soak: the catalogue makes no mode")
    return modes, keys


def button_of(index):
    n = index % PER_PAGE
    return 155 + 165 * (n % 3), 762 - 95 * (n // 3)


class Script:
    def __init__(self):
        self.lines = []
        self.frame = 0

    def add(self, frame, text):
        self.frame = max(self.frame, frame)
        self.lines.append(f"{self.frame} {text}")

    def tap(self, frame, point):
        self.add(frame, f"down 0 {point[0]} {point[1]}")
        self.add(frame + 2, f"up 0 {point[0]} {point[1]}")

    def text(self):
        return "\n".join(self.lines) + "\n"


def menu_to(script, mode, pages):
    """Taps from the start menu into the mode; the menu opens on the page it showed last."""
    f = 5
    for _ in range(pages - 1):
        script.tap(f, PREV_PAGE)
        f += 20
    if mode.access == "rate":
        script.tap(f, RATE_BUTTON)
        f += 20
    for _ in range(mode.index // PER_PAGE):
        script.tap(f, NEXT_PAGE)
        f += 20
    script.tap(f, button_of(mode.index))
    if mode.access == "share":
        script.tap(f + 20, SHARE_UNLOCK)
        script.add(f + 30, "host share-success")
        script.tap(f + 40, button_of(mode.index))
        f += 40
    return f + 10


def coordinate(rng, size):
    roll = rng.random()
    if roll < 0.85:
        return round(rng.uniform(0, size), 1)
    if roll < 0.95:
        return round(rng.uniform(-200, size + 200), 1)
    return round(rng.choice((-1, 1)) * 10 ** rng.uniform(4, 7), 1)  # far outside the screen


def random_play(script, rng, start, frames, aims, holds=(), starts=()):
    """Random input from `start` for `frames` frames, then quit. A host callback that only counts a click
    comes every second and just before the quit: the host log's last line shows how far the run got (back
    on the start menu ends the program, as on a phone). With `holds`, a finger now and then takes each
    piece and drags it about for a while (nothing goes to the background or back meanwhile); with `starts`,
    a finger now and then taps where a piece waits for its first tap."""
    end = start + frames
    markers = list(range(start + MARKER_EVERY, end - 1, MARKER_EVERY)) + [end - 1]
    down = {}
    held = {}  # finger -> [x, y, dx, dy] of a hold in progress
    hold_until = None
    background_until = None
    f = start
    while f < end:
        f += 1 + int(rng.expovariate(1 / 4))
        while markers and markers[0] <= min(f, end - 1):
            script.add(markers.pop(0), "host click-interstitial")
        if f >= end:
            break
        if background_until is not None and f >= background_until:
            script.add(f, "foreground")
            background_until = None
            continue
        if held and f >= hold_until:
            for finger, (x, y, _, _) in sorted(held.items()):
                script.add(f, f"up {finger} {x:.1f} {y:.1f}")
            held = {}
            continue
        if held and rng.random() < 0.7:
            # Each held piece drifts on its own heading, so a hold ends up against what ends the game.
            for finger in sorted(held):
                x, y, dx, dy = held[finger]
                x = min(max(x + dx + rng.uniform(-8, 8), 0), DESIGN_W)
                y = min(max(y + dy + rng.uniform(-8, 8), 0), DESIGN_H)
                held[finger] = [x, y, dx, dy]
                script.add(f, f"move {finger} {x:.1f} {y:.1f}")
            continue
        if holds and not held and background_until is None and rng.random() < HOLD_CHANCE:
            for finger, (x, y) in enumerate(holds):
                if finger in down:
                    del down[finger]
                    script.add(f, f"up {finger} {x} {y}")
                heading, speed = rng.uniform(0, 2 * math.pi), rng.uniform(2, 14)
                held[finger] = [x, y, speed * math.cos(heading), speed * math.sin(heading)]
                script.add(f, f"down {finger} {x} {y}")
            hold_until = f + rng.randint(*HOLD_FRAMES)
            continue
        free = [n for n in range(4) if n not in down and n not in held]
        if starts and free and rng.random() < START_TAP_CHANCE:
            x, y = rng.choice(starts)
            script.add(f, f"down {free[0]} {x} {y}")
            f += 2
            script.add(f, f"up {free[0]} {x} {y}")
            continue
        roll = rng.random()
        if held and roll >= 0.93:
            continue  # no background or back: either would cancel the hold
        if roll < 0.72:
            finger = rng.choice((0, 0, 0, 0, 1, 1, 2, 3))
            if finger in held:
                continue
            if finger in down:
                kind = rng.choices(("move", "up", "cancel"), (6, 3, 1))[0]
                if kind == "move":
                    x, y = down[finger]
                    if rng.random() < 0.8:
                        x, y = x + rng.uniform(-60, 60), y + rng.uniform(-60, 60)
                    else:
                        x, y = coordinate(rng, DESIGN_W), coordinate(rng, DESIGN_H)
                    down[finger] = (round(x, 1), round(y, 1))
                else:
                    del down[finger]
                    x, y = coordinate(rng, DESIGN_W), coordinate(rng, DESIGN_H)
                script.add(f, f"{kind} {finger} {x:.1f} {y:.1f}")
            elif rng.random() < 0.1:
                # Now and then a tap on retry, the menu or the mode's button, so games follow games.
                x, y = rng.choice(aims)
                script.add(f, f"down {finger} {x} {y}")
                f += 2
                script.add(f, f"up {finger} {x} {y}")
            else:
                x, y = coordinate(rng, DESIGN_W), coordinate(rng, DESIGN_H)
                down[finger] = (x, y)
                script.add(f, f"down {finger} {x:.1f} {y:.1f}")
        elif roll < 0.87:
            g = 16 if rng.random() < 0.2 else 1.5
            script.add(f, "tilt " + " ".join(f"{rng.uniform(-g, g):.3f}" for _ in range(3)))
        elif roll < 0.93:
            callback = rng.choice(HOST_CALLBACKS)
            if callback == "wx-reward":
                code = rng.choice(WX_CODES + (rng.randint(-1000, 1000),))
                script.add(f, f"host wx-reward {code}")
            else:
                script.add(f, f"host {callback}")
        elif roll < 0.975:
            if background_until is None:
                script.add(f, "background")
                background_until = f + rng.randint(1, 120)
            else:
                script.add(f, "foreground")  # a second one, as some hosts send
                background_until = None
        elif roll < 0.978:
            script.add(f, "back")
        # else: a quiet moment
    script.add(end, "quit")


def decode(text):
    try:
        return base64.b64decode(text, validate=False).decode("utf-8", "replace")
    except (ValueError, UnicodeDecodeError):
        return None


def dump_store(program, data):
    r = subprocess.run([program, "--dump-store", "--data-dir", data], capture_output=True, text=True,
                       env=ENV, timeout=120)
    if r.returncode != 0:
        raise RuntimeError(f"--dump-store exited {r.returncode}: {r.stderr.strip()[-300:]}")
    store = {}
    for line in r.stdout.splitlines():
        if "\t" not in line:
            continue
        key, value = line.split("\t", 1)
        k, v = decode(key), decode(value)
        if k is not None:
            store[k] = v
    return store


def to_int(text):
    """The game's reading of a stored number: leading blanks, sign and digits; 0 without digits."""
    if text is None:
        return 0
    s = text.lstrip()
    sign, i = 1, 0
    if s[:1] in ("+", "-"):
        sign, i = (-1 if s[0] == "-" else 1), 1
    j = i
    while j < len(s) and s[j].isdigit():
        j += 1
    return sign * int(s[i:j]) if j > i else 0


class ModeSoak:
    def __init__(self, args, mode, modes, keys, pages):
        self.args, self.mode, self.modes, self.keys, self.pages = args, mode, modes, keys, pages
        self.work = os.path.join(args.work, f"mode-{mode.index}")
        self.data = os.path.join(self.work, "data")
        self.best_posted = {}  # board -> highest score posted to it in this store's life
        self.last_posted = {}
        self.frames = self.runs = self.game_overs = 0
        self.failures = []
        self.reached = 0

    def launch(self, name, script_text, extra=()):
        path = os.path.join(self.work, name + ".script")
        with open(path, "w") as f:
            f.write(script_text)
        log = os.path.join(self.work, name + ".host.jsonl")
        # Every fourth frame is filled, so random states still reach the sanitised filler.
        cmd = [self.args.program, "--headless", "--size", SIZE, "--lang", "en", "--data-dir", self.data,
               "--input", path, "--host-log", log, "--draw-every", "4", *extra]
        try:
            r = subprocess.run(cmd, capture_output=True, text=True, env=ENV, timeout=self.args.run_timeout)
            rc, err, timed_out = r.returncode, r.stderr, False
        except subprocess.TimeoutExpired as e:
            rc, timed_out = None, True
            err = e.stderr.decode("utf-8", "replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
        with open(os.path.join(self.work, name + ".log"), "w") as f:
            f.write(err)
        return cmd, rc, err, timed_out, log

    def fail(self, name, cmd, cause):
        kept = os.path.join(self.work, f"fail-{name}")
        os.makedirs(kept, exist_ok=True)
        for suffix in (".script", ".log", ".host.jsonl"):
            src = os.path.join(self.work, name + suffix)
            if os.path.exists(src):
                shutil.copy(src, kept)
        replay = " ".join(cmd).replace(self.work, kept)
        self.failures.append(f"{self.mode} run {name}: {cause}\n    kept in {kept}\n    replay: {replay}")

    def check_run(self, name, cmd, rc, err, timed_out, log, before):
        if timed_out:
            return self.fail(name, cmd, f"did not end by itself within {self.args.run_timeout} s")
        marks = [m for m in SANITIZER_MARKS if m in err]
        if marks:
            first = next(line for line in err.splitlines() if any(m in line for m in marks))
            return self.fail(name, cmd, f"sanitizer report: {first.strip()}")
        if rc != 0:
            tail = err.strip().splitlines()[-1:] or ["(no output)"]
            return self.fail(name, cmd, f"exited {rc}: {tail[0]}")
        posts = []
        self.reached = 0
        try:
            with open(log) as f:
                for line in f:
                    call = json.loads(line)
                    self.reached = max(self.reached, call["frame"])
                    if call.get("method") == "postScore":
                        board, score = call["args"]
                        posts.append((call["frame"], board, score))
        except (OSError, ValueError, KeyError, TypeError) as e:
            return self.fail(name, cmd, f"host log unreadable: {e}")
        boards = {m.board for m in self.modes}
        for (f0, _, _), (f1, board, score) in zip([(-10**9, "", 0)] + posts, posts):
            if f1 - f0 < MIN_FRAMES_BETWEEN_GAME_OVERS:
                return self.fail(name, cmd, f"a score posted twice for one game over (frames {f0} and {f1})")
        for frame, board, score in posts:
            if board not in boards:
                return self.fail(name, cmd, f"score posted to unknown board {board!r} at frame {frame}")
            if score < self.last_posted.get(board, 0):
                return self.fail(name, cmd, f"posted best of {board} went down from "
                                            f"{self.last_posted[board]} to {score} at frame {frame}")
            self.last_posted[board] = score
            self.best_posted[board] = max(self.best_posted.get(board, 0), score)
        self.game_overs += len(posts)
        try:
            after = dump_store(self.args.program, self.data)
        except (RuntimeError, subprocess.TimeoutExpired) as e:
            return self.fail(name, cmd, f"store unreadable after the run: {e}")
        counter_key = self.keys["counter"]
        expected = to_int(before.get(counter_key))
        for _ in posts:
            expected = 0 if expected >= AD_EVERY_GAME_OVERS else expected + 1
        if to_int(after.get(counter_key)) != expected:
            return self.fail(name, cmd, f"{len(posts)} scores posted, but the game-over counter went from "
                                        f"{to_int(before.get(counter_key))} to {to_int(after.get(counter_key))}")
        for m in self.modes:
            stored = to_int(after.get(m.best_key))
            if stored != self.best_posted.get(m.board, 0):
                return self.fail(name, cmd, f"stored best of {m.title} is {stored}, highest posted "
                                            f"{self.best_posted.get(m.board, 0)}")
        return after

    def play(self, deadline):
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        # The one-time style guide is seen first, so the menu takes taps at once (as in the mode tests).
        warm = subprocess.run([self.args.program, "--headless", "--frames", "3", "--size", SIZE, "--lang",
                               "en", "--data-dir", self.data], capture_output=True, text=True, env=ENV,
                              timeout=self.args.run_timeout)
        if warm.returncode != 0:
            self.failures.append(f"{self.mode}: warm-up launch exited {warm.returncode}: {warm.stderr[-300:]}")
            return self
        reach = Script()
        end = menu_to(reach, self.mode, self.pages)
        reach.add(end + 30, "quit")
        before = dump_store(self.args.program, self.data)
        cmd, *result = self.launch("reach", reach.text())
        store = self.check_run("reach", cmd, *result, before)
        if store is None:
            return self
        if to_int(store.get(self.keys["level"])) != self.mode.index:
            self.failures.append(f"{self.mode}: the menu taps did not choose it (stored mode "
                                 f"{store.get(self.keys['level'])})")
            return self
        left = self.args.frames
        while left > 0 and (deadline is None or time.monotonic() < deadline):
            frames = max(min(RUN_FRAMES, left), MIN_LAUNCH_FRAMES.get(self.mode.title, 0))
            seed = f"{self.args.seed}-{self.mode.index}-{self.runs}"
            script = Script()
            start = menu_to(script, self.mode, self.pages)
            random_play(script, random.Random(seed), start, frames, AIMS + [button_of(self.mode.index)],
                        HOLDS.get(self.mode.title, ()), START_TAPS.get(self.mode.title, ()))
            cmd, *result = self.launch(f"run{self.runs}", script.text())
            store = self.check_run(f"run{self.runs}", cmd, *result, store)
            self.runs += 1
            if store is None:
                return self
            played = script.frame if self.reached >= script.frame - 1 else self.reached
            self.frames += played
            left -= max(played - start, MARKER_EVERY)  # a run cut short by back still spends budget
        return self


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--program", required=True, help="orbit-sprint, best from the asan build")
    ap.add_argument("--modes-program", required=True, help="soak_modes from the same build")
    ap.add_argument("--work", required=True, help="folder for the stores, scripts and logs")
    ap.add_argument("--frames", type=int, default=900, help="simulated frames of random play per mode")
    ap.add_argument("--minutes", type=float, help="keep playing every mode in turn until this much wall "
                                                  "time has passed (--frames then limits each round)")
    ap.add_argument("--seed", default="1")
    ap.add_argument("--shard", default="1/1", help="K/N: play the K-th of N shares of the modes")
    ap.add_argument("--mode", type=int, action="append", help="only this mode index (repeatable)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--run-timeout", type=int, default=600, help="seconds a launch may take")
    args = ap.parse_args()

    modes, keys = load_catalogue(args.modes_program)
    pages = max(m.index for m in modes) // PER_PAGE + 1
    k, n = (int(x) for x in args.shard.split("/"))
    chosen = [m for i, m in enumerate(modes) if i % n == k - 1 and (not args.mode or m.index in args.mode)]
    deadline = time.monotonic() + args.minutes * 60 if args.minutes else None
    started = time.monotonic()
    lock = threading.Lock()
    totals = {}
    failures = []
    rounds = 0
    while True:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            jobs = [pool.submit(ModeSoak(args, m, modes, keys, pages).play, deadline) for m in chosen]
            for job in concurrent.futures.as_completed(jobs):
                s = job.result()
                with lock:
                    t = totals.setdefault(s.mode.index, [str(s.mode), 0, 0, 0])
                    t[1] += s.frames
                    t[2] += s.runs
                    t[3] += s.game_overs
                    failures.extend(s.failures)
                if s.runs or s.failures:  # a round the clock ran out on says nothing
                    print(f"{'FAIL' if s.failures else 'ok  '} {s.mode}: {s.frames} frames in {s.runs} runs, "
                          f"{s.game_overs} game overs", flush=True)
        rounds += 1
        if deadline is None or time.monotonic() >= deadline or failures:
            break
        args.seed = f"{args.seed}r{rounds}"
    frames = sum(t[1] for t in totals.values())
    print(f"soak: {len(totals)} modes, {frames} frames, {sum(t[3] for t in totals.values())} game overs, "
          f"{time.monotonic() - started:.0f} s, {len(failures)} failures")
    quiet = [t[0] for _, t in sorted(totals.items()) if t[2] and not t[3]]
    if quiet:
        print("soak: no game over in " + ", ".join(quiet))
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
