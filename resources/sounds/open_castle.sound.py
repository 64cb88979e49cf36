"""A royal fanfare."""

from synth import *  # noqa: F401,F403


def build():
    s = []
    for i, n in enumerate(['c4', 'g4', 'c5', 'e5']):
        mix(s, tone(freq(n), 0.9 - i * 0.1, wave_='triangle', attack=0.03, release=0.3, vibrato=1), i * 0.14, 0.6)
    return s


main(build)
