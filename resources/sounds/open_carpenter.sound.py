"""Two strokes of a hand saw."""

from synth import *  # noqa: F401,F403


def build():
    s = []
    for i in range(2):
        mix(s, shape(lowpass(highpass(noise(0.22, seed=50 + i, color=0.2), 1200), 4000), 0.08, 0.1), i * 0.26)
    return s


main(build)
