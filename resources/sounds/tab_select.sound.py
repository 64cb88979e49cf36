"""A light click of a wooden tab."""

from synth import *  # noqa: F401,F403


def build():
    return mix(pluck(freq('d6'), 0.08, bright=0.1), shape(highpass(noise(0.02, seed=3, color=0.2), 2000), 0.001, 0.015), 0, 0.3)


main(build)
