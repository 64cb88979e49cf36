"""A camera shutter: a click and a quick whirr."""

from synth import *  # noqa: F401,F403


def build():
    s = shape(highpass(noise(0.05, seed=7, color=0.1), 3000), 0.001, 0.04)
    return mix(s, shape(highpass(noise(0.06, seed=8, color=0.3), 1500), 0.001, 0.05), 0.09, 0.8)


main(build)
