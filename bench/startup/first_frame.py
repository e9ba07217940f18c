#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Time from the exec to the first frame of one or more builds of orbit-sprint, runs interleaved so a busy
machine slows every build alike: a window's first present (under its own Xvfb when there is no display)
and the end of a headless run's one frame, warm (files in the page cache) and, where the page cache can be
dropped (root), cold. Prints the median and the fastest run of each, and each build's median against the
first build's.

    first_frame.py --shim build/release/lib/first_frame_shim.so OLD/bin/orbit-sprint build/release/bin/orbit-sprint
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def can_drop_caches():
    try:
        with open("/proc/sys/vm/drop_caches", "w") as f:
            f.write("1\n")
        return True
    except OSError:
        return False


def drop_caches():
    os.sync()
    with open("/proc/sys/vm/drop_caches", "w") as f:
        f.write("3\n")


def one_run(binary, args, shim, data_dir, env):
    out = os.path.join(data_dir, "first-frame.txt")
    if os.path.exists(out):
        os.remove(out)
    run_env = dict(env, LD_PRELOAD=shim, OS_FIRST_FRAME_OUT=out, OS_FIRST_FRAME_T0=str(time.monotonic_ns()))
    proc = subprocess.run([binary, "--data-dir", data_dir, "--frames", "1"] + args, env=run_env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
    try:
        with open(out) as f:
            _, ns = f.read().split()
        return int(ns) / 1e6
    except (OSError, ValueError):
        sys.exit(f"first_frame: {binary} {' '.join(args)} gave no first frame (exit {proc.returncode}): "
                 f"{proc.stderr.decode(errors='replace').strip()[-300:]}")


def start_xvfb(size, work):
    if not shutil.which("Xvfb"):
        return None, None
    rd, wr = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(wr), "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
                            pass_fds=(wr,), stderr=subprocess.DEVNULL)
    os.close(wr)
    with os.fdopen(rd) as f:
        display = f.readline().strip()
    return xvfb, f":{display}" if display else None


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--shim", required=True, help="the built first_frame_shim.so")
    ap.add_argument("--runs", type=int, default=11, help="runs of each kind per build (default 11)")
    ap.add_argument("--size", default="640x1136", help="screen size WxH (default 640x1136)")
    ap.add_argument("--headless-only", action="store_true", help="leave out the window runs")
    ap.add_argument("--warm-only", action="store_true",
                    help="leave out the cold runs (dropping the page cache slows everyone on the machine)")
    ap.add_argument("binaries", nargs="+")
    a = ap.parse_args()
    if a.runs < 1:
        sys.exit("first_frame: --runs must be at least 1")
    shim = os.path.abspath(a.shim)
    binaries = [os.path.abspath(b) for b in a.binaries]
    for path in [shim] + binaries:
        if not os.path.isfile(path):
            sys.exit(f"first_frame: no such file: {path}")

    work = tempfile.mkdtemp(prefix="first-frame-")
    xvfb = None
    try:
        env = dict(os.environ)
        kinds = [("headless", ["--headless", "--size", a.size])]
        if not a.headless_only:
            if not env.get("DISPLAY"):
                xvfb, display = start_xvfb(a.size, work)
                if display:
                    env["DISPLAY"] = display
            if env.get("DISPLAY"):
                kinds.append(("window", ["--size", a.size]))
            else:
                print("first_frame: no display and no Xvfb: window runs left out")
        temps = ["warm"] + (["cold"] if a.runs > 1 and not a.warm_only and can_drop_caches() else [])
        dirs = {}
        for i, b in enumerate(binaries):
            dirs[b] = os.path.join(work, f"data{i}")
            os.makedirs(dirs[b])
            for _, args in kinds:  # the store made and the files read once, so every run is a returning one
                one_run(b, args, shim, dirs[b], env)
        times = {}
        for _ in range(a.runs):
            for kind, args in kinds:
                for temp in temps:
                    for b in binaries:
                        if temp == "cold":
                            drop_caches()
                        times.setdefault((kind, temp, b), []).append(one_run(b, args, shim, dirs[b], env))
        for kind, _ in kinds:
            for temp in temps:
                first = None
                for b in binaries:
                    t = times[(kind, temp, b)]
                    med = statistics.median(t)
                    first = first or med
                    print(f"{kind:8} {temp:4}  median {med:8.1f} ms  fastest {min(t):8.1f} ms  "
                          f"x{med / first:5.2f}  {b}")
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
