"""The island's theme: a gentle waltz in G, about a minute long.

Harp introduction, the tune twice (the second time closing home), a middle part in the minor
that looks out to sea, the tune once more and a slow ending. Lute-like bass and chords carry it.
"""

from synth import fade_out, freq, main, mix, pluck, silence, tone

BEAT = 60 / 104
CHORDS = {"G": ("g2", "b3", "d4", "g4"), "C": ("c3", "c4", "e4", "g4"), "D": ("d3", "a3", "d4", "f#4"),
          "Em": ("e2", "b3", "e4", "g4"), "Am": ("a2", "a3", "c4", "e4")}

A_BARS = [("G", "d5 2 b4 1"), ("G", "g4 1 a4 1 b4 1"), ("C", "c5 2 e5 1"), ("G", "d5 3"),
          ("Em", "b4 2 g4 1"), ("Am", "a4 1 c5 1 e5 1")]
A1_END = [("D", "d5 1 c5 1 a4 1"), ("D", "a4 3")]
A2_END = [("D", "d5 1 c5 1 f#4 1"), ("G", "g4 3")]
B_BARS = [("Em", "e5 2 g5 1"), ("C", "e5 1 d5 1 c5 1"), ("G", "d5 2 b4 1"), ("D", "a4 2 d5 1"),
          ("Em", "e5 2 f#5 1"), ("C", "g5 1 e5 1 c5 1"), ("Am", "c5 1 b4 1 a4 1"), ("D", "d5 2 a4 1")]
CODA = [("C", "e5 2 c5 1"), ("G", "d5 2 b4 1"), ("D", "a4 2 f#4 1"), ("G", "g4 3")]
INTRO = [("G", ""), ("C", ""), ("D", ""), ("G", "")]

SECTIONS = [("harp", INTRO), ("voice", A_BARS + A1_END), ("voice", A_BARS + A2_END),
            ("flute", B_BARS), ("voice", A_BARS + A2_END), ("voice", CODA)]


def accompany(out, chord, at, bar, harp):
    bass, *upper = CHORDS[chord]
    mix(out, pluck(freq(bass), bar, bright=0.3, seed=1), at, 0.55)
    for beat in (1, 2):
        for i, n in enumerate(upper[:3]):
            mix(out, pluck(freq(n), BEAT * 1.2, bright=0.5, seed=2 + i), at + beat * BEAT, 0.16)
    if harp:
        for i, n in enumerate(upper + [upper[1][:-1] + str(int(upper[1][-1]) + 1)]):
            mix(out, pluck(freq(n), 1.2, bright=0.8, seed=10 + i), at + i * BEAT * 0.5, 0.22)


def sing(out, notes, at, voice):
    words = notes.split()
    t = at
    for note, beats in zip(words[::2], words[1::2]):
        length = float(beats) * BEAT
        if voice == "flute":
            s = tone(freq(note), length * 0.95, wave_="triangle", attack=0.04, release=0.12,
                     vibrato=1.2)
            gain = 0.32
        else:
            s = tone(freq(note), length * 0.95, wave_="soft", attack=0.03, release=0.15,
                     vibrato=0.8)
            gain = 0.4
        mix(out, s, t, gain)
        t += length


def build():
    out = []
    at = 0.0
    bar = 3 * BEAT
    for voice, bars in SECTIONS:
        for i, (chord, notes) in enumerate(bars):
            last = voice == "voice" and bars is CODA and i == len(bars) - 1
            accompany(out, chord, at, bar * (2 if last else 1), voice == "harp")
            if notes:
                sing(out, notes, at, voice)
            at += bar * (1.15 if bars is CODA else 1.0)
    out.extend(silence(1.5))
    return fade_out(out, 1.0)


main(build)
