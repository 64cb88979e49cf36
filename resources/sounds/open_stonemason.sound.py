"""Chisel taps on stone."""

from synth import *  # noqa: F401,F403


def build():
    s = []
    for i in range(3):
        mix(s, bell(freq('a5'), 0.12, decay=40), i * 0.12, 0.6)
    return s


main(build)
