# SPDX-License-Identifier: MIT
"""Sound effects and the background loop, synthesised here and encoded to MP3 with the lame tool.

Every sound is normalised to a peak of 0.8 so neither the mix nor the encoder clips. The background loop
is rendered as a circle (the last notes ring on into the first bar) and fades over its first and last
30 ms, so a player that leaves the encoder's padding between two passes hears a dip, never a click."""
import math
import os
import struct
import subprocess
import wave

RATE = 44100
BG_RATE = 22050
PEAK = 0.8


class Noise:
    """A small linear congruential generator: the same noise on every run."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def __call__(self):
        self.s = (1103515245 * self.s + 12345) & 0x7FFFFFFF
        return self.s / 0x3FFFFFFF - 1.0


def buf(seconds, rate=RATE):
    return [0.0] * int(seconds * rate)


def tone(out, start, dur, f0, f1=None, amp=1.0, decay=None, attack=0.004, harmonics=((1, 1.0),), rate=RATE,
         release=0.01):
    """Adds a (possibly gliding) tone with an exponential decay and short attack and release ramps."""
    f1 = f0 if f1 is None else f1
    n0 = int(start * rate)
    n = min(int(dur * rate), len(out) - n0)
    phase = 0.0
    na = max(1, int(attack * rate))
    nr = max(1, int(release * rate))
    k = -1.0 / (decay * rate) if decay else 0.0
    for i in range(n):
        t = i / n
        f = f0 + (f1 - f0) * t
        phase += 2 * math.pi * f / rate
        env = math.exp(k * i) if decay else 1.0
        if i < na:
            env *= i / na
        if i > n - nr:
            env *= (n - i) / nr
        s = 0.0
        for h, a in harmonics:
            s += a * math.sin(phase * h)
        out[n0 + i] += amp * env * s


def noise(out, start, dur, amp, decay, seed, lowpass=0.2, rate=RATE):
    """Adds decaying noise through a one-pole low-pass (lowpass: 0..1, smaller is darker)."""
    rnd = Noise(seed)
    n0 = int(start * rate)
    n = min(int(dur * rate), len(out) - n0)
    y = 0.0
    k = -1.0 / (decay * rate)
    na = int(0.002 * rate)
    for i in range(n):
        y += lowpass * (rnd() - y)
        env = math.exp(k * i) * (i / na if i < na else 1.0)
        if i > n - 200:
            env *= (n - i) / 200
        out[n0 + i] += amp * env * y


def normalise(x):
    peak = max(1e-9, max(abs(v) for v in x))
    g = PEAK / peak
    return [v * g for v in x]


def note(n):
    """MIDI note number to frequency."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


# ---- recipes -------------------------------------------------------------------------------------------

def s_click():
    x = buf(0.045)
    tone(x, 0, 0.045, 1900, 1500, decay=0.008, harmonics=((1, 1.0), (2, 0.2)))
    return x


def s_cheer():
    x = buf(1.3)
    for i, m in enumerate((72, 76, 79, 84)):
        tone(x, i * 0.09, 1.3 - i * 0.09, note(m), amp=0.5, decay=0.35, harmonics=((1, 1.0), (2, 0.3), (3, 0.1)))
    for i in range(10):
        tone(x, 0.4 + i * 0.07, 0.25, note(96 + (i * 5) % 12), amp=0.12, decay=0.06)
    return x


def s_crash():
    x = buf(0.65)
    noise(x, 0, 0.65, 1.0, 0.14, seed=7, lowpass=0.25)
    tone(x, 0, 0.4, 160, 50, amp=0.9, decay=0.12)
    return x


def s_swap():
    x = buf(0.16)
    tone(x, 0, 0.16, 420, 940, amp=1.0, decay=0.09, harmonics=((1, 1.0), (2, 0.25)))
    return x


def s_jump():
    x = buf(0.22)
    tone(x, 0, 0.22, 280, 720, amp=1.0, decay=0.12, harmonics=((1, 1.0), (3, 0.18)))
    return x


def s_coin():
    x = buf(0.36)
    tone(x, 0, 0.08, note(83), amp=0.8, harmonics=((1, 1.0), (2, 0.2)))
    tone(x, 0.07, 0.29, note(88), amp=0.8, decay=0.1, harmonics=((1, 1.0), (2, 0.2)))
    return x


def s_fidget():
    # whole cycles of every partial in exactly 1 s: the loop repeats without a seam
    x = buf(1.0)
    n = len(x)
    for i in range(n):
        t = i / RATE
        am = 0.6 + 0.4 * math.sin(2 * math.pi * 12 * t)
        x[i] = am * (math.sin(2 * math.pi * 180 * t) + 0.35 * math.sin(2 * math.pi * 540 * t)
                     + 0.15 * math.sin(2 * math.pi * 1260 * t))
    edge = int(0.004 * RATE)  # the encoder pads the ends with silence: meet it softly
    for i in range(edge):
        g = i / edge
        x[i] *= g
        x[n - 1 - i] *= g
    return x


def s_explode():
    x = buf(0.9)
    noise(x, 0, 0.9, 1.0, 0.25, seed=11, lowpass=0.12)
    noise(x, 0, 0.2, 0.5, 0.05, seed=13, lowpass=0.6)
    tone(x, 0, 0.6, 110, 35, amp=1.0, decay=0.2)
    return x


def s_piano_tap():
    x = buf(0.55)
    tone(x, 0, 0.55, note(69), amp=1.0, decay=0.16, attack=0.002,
         harmonics=((1, 1.0), (2, 0.45), (3, 0.22), (4, 0.1), (5, 0.05)))
    return x


def s_piano_error():
    x = buf(0.6)
    for m in (45, 46, 51):
        tone(x, 0, 0.6, note(m), amp=0.6, decay=0.2, attack=0.002, harmonics=((1, 1.0), (2, 0.5), (3, 0.3)))
    return x


def s_score():
    x = buf(0.24)
    tone(x, 0, 0.24, note(88), amp=1.0, decay=0.07, harmonics=((1, 1.0), (2, 0.3), (4, 0.1)))
    return x


def s_shoot():
    x = buf(0.18)
    tone(x, 0, 0.18, 1500, 260, amp=1.0, decay=0.07, harmonics=((1, 1.0), (2, 0.3)))
    return x


def s_error():
    x = buf(0.36)
    for st in (0.0, 0.18):
        tone(x, st, 0.15, 180, amp=0.8, harmonics=((1, 1.0), (3, 0.35), (5, 0.15)), release=0.02)
    return x


def s_die2():
    x = buf(0.75)
    tone(x, 0, 0.75, 640, 140, amp=1.0, decay=0.35, harmonics=((1, 1.0), (2, 0.3), (3, 0.12)))
    return x


def s_bg():
    """A calm loop: 4 bars of soft pad chords with a plucked arpeggio over them, 72 bpm, 13.33 s."""
    rate = BG_RATE
    beat = 60.0 / 72
    bar = 4 * beat
    total = 4 * bar
    n = int(total * rate)
    # rendered with room for the last notes' tails, which are then folded onto the start: the end of a
    # pass flows into the next one as if the piece went on
    x = buf(total + 2.0, rate)
    chords = [(48, 55, 59, 64), (45, 52, 55, 60), (41, 48, 52, 57), (43, 50, 55, 59)]  # Cmaj7 Am7 Fmaj7 G
    for b, ch in enumerate(chords):
        start = b * bar
        for m in ch:
            tone(x, start, bar + 0.3, note(m), amp=0.16, attack=0.6, release=0.7, rate=rate,
                 harmonics=((1, 1.0), (2, 0.12)))
        arp = [ch[1] + 12, ch[2] + 12, ch[3] + 12, ch[2] + 24, ch[3] + 12, ch[2] + 12, ch[1] + 12, ch[0] + 24]
        for i, m in enumerate(arp):
            tone(x, start + i * beat / 2, 1.4, note(m), amp=0.22, decay=0.35, attack=0.003, rate=rate,
                 release=0.05, harmonics=((1, 1.0), (2, 0.25), (3, 0.08)))
    for i in range(n, len(x)):
        x[i - n] += x[i]
    x = x[:n]
    # a few milliseconds at each end: if a player leaves the encoder's padding between passes, the loop
    # dips for an instant instead of clicking
    fade = int(0.03 * rate)
    for i in range(fade):
        g = math.sin(0.5 * math.pi * i / fade) ** 2
        x[i] *= g
        x[n - 1 - i] *= g
    return x


# name -> (recipe, sample rate, expected seconds)
SOUNDS = {
    "bg": (s_bg, BG_RATE, 13.333),
    "click": (s_click, RATE, 0.045),
    "cheer": (s_cheer, RATE, 1.3),
    "crash": (s_crash, RATE, 0.65),
    "swap": (s_swap, RATE, 0.16),
    "jump": (s_jump, RATE, 0.22),
    "coin": (s_coin, RATE, 0.36),
    "fidget_loop_1": (s_fidget, RATE, 1.0),
    "explode": (s_explode, RATE, 0.9),
    "piano_tap": (s_piano_tap, RATE, 0.55),
    "piano_error": (s_piano_error, RATE, 0.6),
    "score": (s_score, RATE, 0.24),
    "shoot": (s_shoot, RATE, 0.18),
    "error": (s_error, RATE, 0.36),
    "die2": (s_die2, RATE, 0.75),
}


def write_wav(path, samples, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in samples))


def make(name, out_dir, work_dir, lame="lame"):
    recipe, rate, _secs = SOUNDS[name]
    wav = os.path.join(work_dir, name + ".wav")
    write_wav(wav, normalise(recipe()), rate)
    mp3 = os.path.join(out_dir, name + ".mp3")
    bitrate = "64" if rate == BG_RATE else "96"
    subprocess.run([lame, "--quiet", "--noreplaygain", "-m", "m", "-b", bitrate, "-q", "2", wav, mp3],
                   check=True)
    return mp3
