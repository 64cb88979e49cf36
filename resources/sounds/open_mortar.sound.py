"""A distant mortar thump."""

from synth import *  # noqa: F401,F403


def build():
    s = shape(lowpass(noise(0.9, seed=100, color=0.8), 300), 0.005, 0.8)
    return mix(s, tone(55, 0.7, decay=5, glide=-9), 0, 1.0)


main(build)
