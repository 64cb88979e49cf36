"""Wind in the leaves with a bird now and then (loop)."""

import math

from synth import *  # noqa: F401,F403


def build():
    s = lowpass(noise(8.0, seed=300, color=0.9), 900)
    s = [x * (0.6 + 0.4 * math.sin(2 * math.pi * i / RATE / 4.0)) for i, x in enumerate(s)]
    for at, n in ((1.0, 'g6'), (1.15, 'd7'), (4.4, 'a6'), (4.52, 'e7'), (6.1, 'b6')):
        mix(s, tone(freq(n), 0.1, glide=4, attack=0.01, release=0.05), at, 0.25)
    return seamless(s, 1.0)


main(build)
