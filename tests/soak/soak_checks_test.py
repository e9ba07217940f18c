#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The soak bot's checks against a stand-in program that misbehaves on request: each fault the bot is
there to catch must fail the soak with its cause, and a sound run must pass."""
import os
import re
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))

# Plays the program's part: a store as JSON in the data folder, a host log, two game overs a run.
FAKE_PROGRAM = textwrap.dedent(r'''
    #!/usr/bin/env python3
    import base64, json, os, sys, time
    args = sys.argv[1:]
    opt = lambda name: args[args.index(name) + 1] if name in args else None
    fault = os.environ["FAKE_FAULT"]
    data = opt("--data-dir")
    path = os.path.join(data, "store.json")
    store = json.load(open(path)) if os.path.exists(path) else {}
    enc = lambda t: base64.b64encode(t.encode()).decode()
    if "--dump-store" in args:
        for k, v in store.items():
            print(enc(k) + "\t" + enc(v))
        sys.exit(0)
    os.makedirs(data, exist_ok=True)
    script = open(opt("--input")).read() if opt("--input") else ""
    log = open(opt("--host-log"), "w") if opt("--host-log") else None
    store["KEY_CURRENT_LEVEL1000"] = "0"
    end = max([int(line.split()[0]) for line in script.splitlines() if line.strip()] or [0])
    if "click-interstitial" in script:  # a run of random play
        if fault == "crash":
            sys.stderr.write("==7==ERROR: AddressSanitizer: heap-use-after-free on address 0x1\n")
            sys.exit(1)
        if fault == "hang":
            time.sleep(30)
        if fault == "exit":
            sys.exit(3)
        best = int(store.get("KEY_HIGH_SCORED1000", "0"))
        frames = {"twice": (100, 101), "early": (100, 150)}.get(fault, (100, 400))
        scores = {"down": (best + 7, best + 5)}.get(fault, (best + 5, best + 7))
        posted = best
        for frame, score in zip(frames, scores):
            posted = max(posted, score) if fault != "down" else score
            log.write(json.dumps({"frame": frame, "class": "gamecenter/GameCenter", "method": "postScore",
                                  "args": ["board.a", posted]}) + "\n")
            if fault != "counter":
                c = int(store.get("Game_Setting10", "0"))
                store["Game_Setting10"] = str(0 if c >= 4 else c + 1)
        store["KEY_HIGH_SCORED1000"] = str(posted - 1 if fault == "lower" else max(best, posted))
        last = 200 if fault == "early" else end - 1
        log.write(json.dumps({"frame": last, "class": "MyAnalytics", "method": "sendEvent", "args": []}) + "\n")
    json.dump(store, open(path, "w"))
''').lstrip()

FAKE_MODES = "#!/bin/sh\nprintf '0\\tfree\\tKEY_HIGH_SCORED1000\\tboard.a\\tFOLLOW\\n#counter\\tGame_Setting10\\n" \
             "#level\\tKEY_CURRENT_LEVEL1000\\n'\n"


class SoakChecks(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.program = os.path.join(self.dir.name, "program")
        self.modes = os.path.join(self.dir.name, "modes")
        for path, text in ((self.program, FAKE_PROGRAM), (self.modes, FAKE_MODES)):
            with open(path, "w") as f:
                f.write(text)
            os.chmod(path, 0o755)

    def tearDown(self):
        self.dir.cleanup()

    def soak(self, fault, frames=5000):
        r = subprocess.run([sys.executable, "-B", os.path.join(HERE, "soak.py"), "--program", self.program,
                            "--modes-program", self.modes, "--work", os.path.join(self.dir.name, "work"),
                            "--frames", str(frames), "--jobs", "1", "--run-timeout", "3"],
                           capture_output=True, text=True, env=dict(os.environ, FAKE_FAULT=fault), timeout=120)
        return r.returncode, r.stdout + r.stderr

    def test_each_fault_fails_the_soak_with_its_cause(self):
        cases = [
            ("crash", "sanitizer report: ==7==ERROR: AddressSanitizer: heap-use-after-free"),
            ("hang", "did not end by itself"),
            ("exit", "exited 3"),
            ("twice", "a score posted twice for one game over (frames 100 and 101)"),
            ("down", "went down from"),
            ("lower", "stored best of FOLLOW is"),
            ("counter", "2 scores posted, but the game-over counter went from 0 to 0"),
        ]
        for fault, cause in cases:
            with self.subTest(fault=fault):
                status, out = self.soak(fault)
                self.assertEqual(status, 1, out)
                self.assertIn(cause, out)
                self.assertIn("replay: ", out)

    def test_sound_runs_pass_across_launches_and_count_the_frames_played(self):
        # Two launches on one store (the bests carry over), each to its quit.
        status, out = self.soak("none", frames=5000)
        self.assertEqual(status, 0, out)
        self.assertRegex(out, r"FOLLOW \(mode 0\): 50\d\d frames in 2 runs, 4 game overs")
        # Runs that end at frame 200 (back on the menu) count 200 frames each, and more launches follow.
        status, out = self.soak("early", frames=1200)
        self.assertEqual(status, 0, out)
        m = re.search(r"FOLLOW \(mode 0\): (\d+) frames in (\d+) runs", out)
        self.assertTrue(m, out)
        self.assertGreater(int(m.group(2)), 1)
        self.assertLessEqual(int(m.group(1)), 200 * int(m.group(2)))

if __name__ == "__main__":
    unittest.main()
