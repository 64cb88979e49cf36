"""Scissors: snip, snip."""

from synth import *  # noqa: F401,F403


def build():
    s = []
    for i in range(2):
        mix(s, shape(highpass(noise(0.03, seed=130 + i, color=0.1), 4000), 0.001, 0.025), i * 0.14)
        mix(s, tone(freq('c7'), 0.03, decay=80), i * 0.14 + 0.01, 0.3)
    return s


main(build)
