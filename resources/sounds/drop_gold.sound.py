"""Coins clinking into a purse."""

from synth import *  # noqa: F401,F403


def build():
    s = []
    for i, n in enumerate(['e7', 'c7', 'g7', 'd7']):
        mix(s, bell(freq(n), 0.35, decay=9), i * 0.06, 0.8 - i * 0.1)
    return s


main(build)
