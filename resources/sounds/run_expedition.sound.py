"""A horn call as the ship casts off."""

from synth import *  # noqa: F401,F403


def build():
    s = tone(freq('g3'), 0.35, wave_='triangle', attack=0.04, release=0.1, vibrato=1)
    return mix(s, tone(freq('d4'), 0.9, wave_='triangle', attack=0.05, release=0.4, vibrato=1.5), 0.3)


main(build)
