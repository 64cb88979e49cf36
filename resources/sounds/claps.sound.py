"""Applause from a small crowd (loop)."""

import random

from synth import *  # noqa: F401,F403


def build():
    s = silence(2.5)
    rng = random.Random(5)
    for i in range(60):
        at = rng.uniform(0, 2.4)
        mix(s, shape(lowpass(highpass(noise(0.03, seed=200 + i, color=0.2), 900), 4000), 0.001, 0.025), at, rng.uniform(0.3, 0.8))
    return seamless(s[:int(2.5 * RATE)], 0.2)


main(build)
