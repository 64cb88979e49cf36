"""Blades crossing."""

from synth import *  # noqa: F401,F403


def build():
    s = shape(highpass(noise(0.15, seed=110, color=0.2), 2500), 0.02, 0.12)
    return mix(s, bell(freq('b5'), 0.6, decay=7), 0.12, 0.7)


main(build)
