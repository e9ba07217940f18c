# SPDX-License-Identifier: MIT
"""Every sound decodes, lasts as long as expected, is not silent and does not clip; the music loop meets
silence only for an instant at its ends, so it loops without a click or a pause."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402

# name -> (shortest, longest) in seconds, encoder padding included
LENGTHS = {
    "bg": (12.0, 16.0), "click": (0.02, 0.15), "cheer": (0.8, 2.0), "crash": (0.3, 1.2), "swap": (0.08, 0.4),
    "jump": (0.1, 0.5), "coin": (0.2, 0.6), "fidget_loop_1": (0.8, 1.3), "explode": (0.5, 1.5),
    "piano_tap": (0.3, 1.0), "piano_error": (0.3, 1.0), "score": (0.1, 0.5), "shoot": (0.08, 0.4),
    "error": (0.2, 0.7), "die2": (0.4, 1.2),
}


def decode(path, tmp):
    wav = os.path.join(tmp, os.path.basename(path) + ".wav")
    subprocess.run(["lame", "--quiet", "--decode", path, wav], check=True)
    with wave.open(wav, "rb") as w:
        n, rate, ch = w.getnframes(), w.getframerate(), w.getnchannels()
        data = w.readframes(n)
    samples = struct.unpack("<%dh" % (len(data) // 2), data)
    return samples[::ch], rate


def rms(xs):
    return (sum(x * x for x in xs) / max(1, len(xs))) ** 0.5 / 32768.0


class Sounds(unittest.TestCase):
    def test_sounds_decode_with_expected_lengths(self):
        with tempfile.TemporaryDirectory() as tmp:
            for name, (lo, hi) in LENGTHS.items():
                with self.subTest(name):
                    s, rate = decode(os.path.join(common.ROOT, "sound", name + ".mp3"), tmp)
                    secs = len(s) / rate
                    self.assertTrue(lo <= secs <= hi, "%s lasts %.3f s" % (name, secs))
                    peak = max(abs(x) for x in s) / 32768.0
                    self.assertLess(peak, 0.97, "%s clips (peak %.3f)" % (name, peak))
                    self.assertGreater(peak, 0.3, "%s is nearly silent" % name)
                    if name == "bg":
                        # the ends meet at silence, so a gap between passes cannot click...
                        edge = int(0.003 * rate)
                        self.assertLess(rms(s[:edge]), 0.01)
                        self.assertLess(rms(s[-edge:]), 0.01)
                        # ...but only for an instant: the music carries on across the seam
                        near = int(0.15 * rate)
                        self.assertGreater(rms(s[edge:near]), 0.03)
                        self.assertGreater(rms(s[-near:-edge]), 0.03)
                        self.assertGreater(rms(s[len(s) // 3: len(s) // 3 + rate]), 0.05)


if __name__ == "__main__":
    common.require_root()
    unittest.main(argv=sys.argv[:1])
