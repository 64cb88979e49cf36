"""Bubbles rising in a barrel."""

from synth import *  # noqa: F401,F403


def build():
    s = []
    for i, n in enumerate(['c5', 'f5', 'd5', 'a5', 'g5']):
        mix(s, tone(freq(n), 0.08, glide=7, decay=20), i * 0.07, 0.6)
    return mix(s, pluck(freq('c3'), 0.4, bright=0.1), 0, 0.4)


main(build)
