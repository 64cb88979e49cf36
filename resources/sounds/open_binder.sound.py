"""Rope creaking as it is twisted tight."""

from synth import *  # noqa: F401,F403


def build():
    return shape(tone(freq('d3'), 0.6, wave_='triangle', glide=3, vibrato=4), 0.1, 0.2)


main(build)
