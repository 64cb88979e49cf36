"""A sparkling run for a gift."""

from synth import *  # noqa: F401,F403


def build():
    s = []
    for i, n in enumerate(['g5', 'a5', 'b5', 'd6', 'e6', 'g6']):
        mix(s, bell(freq(n), 0.6, decay=5), i * 0.05, 0.6)
    return s


main(build)
