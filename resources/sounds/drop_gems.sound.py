"""A glassy sparkle running upwards."""

from synth import *  # noqa: F401,F403


def build():
    s = []
    for i, n in enumerate(['c6', 'e6', 'g6', 'c7', 'e7']):
        mix(s, bell(freq(n), 0.5, decay=6), i * 0.045, 0.7)
    return s


main(build)
