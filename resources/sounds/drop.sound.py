"""Something soft landing in the basket."""

from synth import *  # noqa: F401,F403


def build():
    return mix(tone(freq('c3'), 0.18, decay=25, glide=-5), pluck(freq('g4'), 0.15, bright=0.1), 0.01, 0.5)


main(build)
