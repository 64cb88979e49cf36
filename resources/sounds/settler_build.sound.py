"""A hammer on timber (loop)."""

from synth import *  # noqa: F401,F403


def build():
    s = silence(1.0)
    for at in (0.03, 0.36, 0.53):  # the loop joins in the quiet before the first blow
        mix(s, pluck(freq('a3'), 0.12, bright=0.0, seed=420), at, 0.8)
        mix(s, shape(highpass(noise(0.03, seed=421, color=0.1), 2500), 0.001, 0.02), at, 0.3)
    return s[:int(1.0 * RATE)]


main(build)
