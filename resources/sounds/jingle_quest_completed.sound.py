"""A short, happy cadence."""

from synth import *  # noqa: F401,F403


def build():
    s = arpeggio(['g4', 'b4', 'd5'], 0.09, 0.4, wave_='soft', decay=4)
    for n in ('c5', 'e5', 'g5'):
        mix(s, tone(freq(n), 0.8, wave_='soft', release=0.5, decay=1.5), 0.3, 0.6)
    return s


main(build)
