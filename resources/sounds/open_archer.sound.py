"""A bowstring twang."""

from synth import *  # noqa: F401,F403


def build():
    return pluck(freq('a2'), 0.5, bright=0.9, seed=31)


main(build)
