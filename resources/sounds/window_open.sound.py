"""Two notes rising, like a page turned up."""

from synth import *  # noqa: F401,F403


def build():
    return arpeggio(['c5', 'g5'], 0.07, 0.35, wave_='soft', decay=6)


main(build)
