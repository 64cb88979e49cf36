"""A country fiddle phrase."""

from synth import *  # noqa: F401,F403


def build():
    return arpeggio(['d5', 'f#5', 'a5', 'f#5'], 0.12, 0.25, wave_='triangle', vibrato=3, release=0.1)


main(build)
