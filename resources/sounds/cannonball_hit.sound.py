"""Splintering timber."""

from synth import *  # noqa: F401,F403


def build():
    s = shape(lowpass(noise(0.6, seed=22, color=0.3), 3000), 0.002, 0.5)
    return mix(s, tone(110, 0.3, decay=12, glide=-7), 0, 0.7)


main(build)
