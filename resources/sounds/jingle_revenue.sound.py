"""Coins and a warm chord: the ship paid off."""

from synth import *  # noqa: F401,F403


def build():
    s = []
    for n in ('f4', 'a4', 'c5'):
        mix(s, tone(freq(n), 0.9, wave_='soft', attack=0.01, release=0.5), 0, 0.4)
    for i, n in enumerate(['c7', 'a6', 'f7']):
        mix(s, bell(freq(n), 0.3, decay=10), 0.1 + i * 0.07, 0.5)
    return s


main(build)
