"""Drips of sap falling into a pail (loop)."""

from synth import *  # noqa: F401,F403


def build():
    s = silence(1.5)
    for at, n in ((0.1, 'e6'), (0.7, 'c6'), (1.1, 'g6')):
        mix(s, tone(freq(n), 0.12, glide=6, decay=25), at, 0.5)
    return s[:int(1.5 * RATE)]


main(build)
