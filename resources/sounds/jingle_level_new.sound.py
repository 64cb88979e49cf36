"""A bright little fanfare."""

from synth import *  # noqa: F401,F403


def build():
    s = arpeggio(['c5', 'e5', 'g5', 'c6'], 0.11, 0.5, wave_='soft', decay=3)
    for n in ('c5', 'e5', 'g5'):
        mix(s, tone(freq(n), 0.9, wave_='soft', attack=0.02, release=0.5), 0.46, 0.5)
    return s


main(build)
