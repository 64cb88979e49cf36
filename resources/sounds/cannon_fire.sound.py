"""A cannon's boom, rolling away."""

from synth import *  # noqa: F401,F403


def build():
    s = shape(lowpass(noise(1.2, seed=21, color=0.7), 500), 0.003, 1.0)
    return mix(s, tone(70, 0.6, decay=6, glide=-12), 0, 0.9)


main(build)
