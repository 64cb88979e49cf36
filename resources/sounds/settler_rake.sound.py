"""A rake drawn through soil (loop)."""

from synth import *  # noqa: F401,F403


def build():
    s = silence(1.6)
    for at in (0.0, 0.8):
        mix(s, shape(lowpass(highpass(noise(0.5, seed=410, color=0.4), 700), 3000), 0.15, 0.2), at, 0.6)
    return s[:int(1.6 * RATE)]


main(build)
