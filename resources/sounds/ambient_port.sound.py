"""Waves against the quay, gulls and a rope's creak (loop)."""

from synth import *  # noqa: F401,F403


def build():
    s = silence(8.0)
    for i in range(4):
        mix(s, shape(lowpass(noise(2.4, seed=310 + i, color=0.9), 700), 1.0, 1.2), i * 2.0, 0.8)
    for at in (2.5, 6.2):
        mix(s, tone(freq('e6'), 0.3, glide=-5, vibrato=3, attack=0.02, release=0.1), at, 0.15)
    return seamless(s[:int(8.0 * RATE)], 1.0)


main(build)
