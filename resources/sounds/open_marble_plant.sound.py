"""Stone blocks knocking together."""

from synth import *  # noqa: F401,F403


def build():
    s = []
    for i in range(2):
        mix(s, pluck(freq('e4'), 0.15, bright=0.0, seed=90 + i), i * 0.18)
        mix(s, shape(highpass(noise(0.05, seed=92 + i, color=0.1), 2000), 0.001, 0.04), i * 0.18, 0.3)
    return s


main(build)
