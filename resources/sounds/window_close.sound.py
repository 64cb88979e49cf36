"""The same two notes falling back."""

from synth import *  # noqa: F401,F403


def build():
    return arpeggio(['g5', 'c5'], 0.07, 0.3, wave_='soft', decay=7)


main(build)
