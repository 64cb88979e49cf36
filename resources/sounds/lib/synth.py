"""A small synthesiser for the game's sounds: plucked and bell-like tones, soft noise, chords and
loops that join without a click. Everything is seeded, so a recipe writes the same bytes each time.

A recipe builds a list of samples (floats, -1..1) and hands it to write(); loops go through
seamless() first.
"""

import argparse
import math
import random
import struct
import wave

RATE = 22050
NOTES = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


def freq(note):
    """ "a4" -> 440.0; "c#5", "bb3" accepted."""
    name, rest = note[0].lower(), note[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    semis = NOTES[name] + shift + 12 * (int(rest) + 1)
    return 440.0 * 2 ** ((semis - 69) / 12)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(n, attack, release, sustain=1.0):
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    env = []
    for i in range(n):
        if i < a:
            v = i / a
        elif i > n - r:
            v = sustain * max(0.0, (n - i) / r)
        else:
            v = sustain
        env.append(v)
    return env


def tone(f, seconds, wave_="sine", attack=0.005, release=0.1, decay=0.0, vibrato=0.0,
         glide=0.0):
    """One note. decay makes it die away exponentially (per second); glide bends the pitch by
    that many semitones over the note."""
    n = int(seconds * RATE)
    out = [0.0] * n
    phase = 0.0
    env = envelope(n, attack, release)
    for i in range(n):
        t = i / RATE
        fi = f * (2 ** (glide * t / seconds / 12) if glide else 1.0)
        if vibrato:
            fi *= 1 + 0.006 * vibrato * math.sin(2 * math.pi * 5.5 * t)
        phase += fi / RATE
        p = phase % 1.0
        if wave_ == "sine":
            v = math.sin(2 * math.pi * p)
        elif wave_ == "triangle":
            v = 4 * abs(p - 0.5) - 1
        elif wave_ == "soft":  # a sine with a little warmth from its octave and twelfth
            v = (math.sin(2 * math.pi * p) + 0.3 * math.sin(4 * math.pi * p)
                 + 0.12 * math.sin(6 * math.pi * p)) / 1.42
        else:
            raise ValueError(wave_)
        out[i] = v * env[i] * (math.exp(-decay * t) if decay else 1.0)
    return out


def pluck(f, seconds, bright=0.5, seed=1):
    """A plucked string: a burst of noise tuned into a ringing loop (lute, harp, marimba)."""
    rng = random.Random(seed)
    period = max(2, int(RATE / f))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    out = []
    keep = 0.990 + 0.009 * bright
    for i in range(int(seconds * RATE)):
        a, b = buf[i % period], buf[(i + 1) % period]
        buf[i % period] = 0.5 * (a + b) * keep
        out.append(a)
    return fade_out(out, 0.02)


def bell(f, seconds, decay=3.0):
    """A bell or chime: inharmonic partials that fade at their own rates."""
    out = silence(seconds)
    for ratio, gain, d in ((1.0, 1.0, 1.0), (2.0, 0.5, 1.6), (2.76, 0.35, 2.2), (5.4, 0.15, 3.5)):
        mix(out, tone(f * ratio, seconds, attack=0.002, release=0.05, decay=decay * d), 0, gain)
    return scale(out, 0.5)


def noise(seconds, seed=1, color=0.5):
    """Noise from white (0) to deep brown (0.99)."""
    rng = random.Random(seed)
    out, last = [], 0.0
    for _ in range(int(seconds * RATE)):
        last = color * last + (1 - color) * rng.uniform(-1, 1)
        out.append(last)
    return normalise(out, 0.8)


def lowpass(samples, cutoff):
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for x in samples:
        y += k * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def shape(samples, attack, release):
    env = envelope(len(samples), attack, release)
    return [x * e for x, e in zip(samples, env)]


def fade_out(samples, seconds):
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[-1 - i] *= i / n
    return samples


def mix(dest, src, at=0.0, gain=1.0):
    """Adds src into dest from a time in seconds, growing dest when needed."""
    start = int(at * RATE)
    if len(dest) < start + len(src):
        dest.extend([0.0] * (start + len(src) - len(dest)))
    for i, x in enumerate(src):
        dest[start + i] += x * gain
    return dest


def scale(samples, gain):
    return [x * gain for x in samples]


def normalise(samples, peak=0.7):
    top = max((abs(x) for x in samples), default=0.0) or 1.0
    return [x * peak / top for x in samples]


def arpeggio(notes, step, each, **kw):
    out = []
    for i, n in enumerate(notes):
        mix(out, tone(freq(n), each, **kw), i * step)
    return out


def seamless(samples, overlap=0.5):
    """Makes a loop: the tail is folded over the head with an equal-power crossfade, so the end
    runs straight into the start."""
    n = int(overlap * RATE)
    body = samples[: len(samples) - n]
    tail = samples[len(samples) - n:]
    for i in range(n):
        t = i / n
        body[i] = body[i] * math.sin(t * math.pi / 2) + tail[i] * math.cos(t * math.pi / 2)
    return body


def write(samples, path, peak=0.6):
    samples = normalise(samples, peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, x)) * 32767))
                               for x in samples))


def main(build):
    """The entry of every recipe: build() returns the samples, written to --out."""
    p = argparse.ArgumentParser()
    p.add_argument("--out", required=True)
    args = p.parse_args()
    write(build(), args.out)
