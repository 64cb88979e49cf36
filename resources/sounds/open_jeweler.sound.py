"""Glassy chimes, tiny and precious."""

from synth import *  # noqa: F401,F403


def build():
    s = []
    for i, n in enumerate(['e7', 'b6', 'g#7']):
        mix(s, bell(freq(n), 0.5, decay=7), i * 0.08, 0.6)
    return s


main(build)
