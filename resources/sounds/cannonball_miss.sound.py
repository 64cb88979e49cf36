"""A splash in the sea."""

from synth import *  # noqa: F401,F403


def build():
    s = shape(highpass(noise(0.8, seed=23, color=0.5), 600), 0.01, 0.7)
    return mix(s, tone(300, 0.2, decay=15, glide=-10), 0, 0.3)


main(build)
