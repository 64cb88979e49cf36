"""A lower bell, letting go."""

from synth import *  # noqa: F401,F403


def build():
    return bell(freq('b5'), 0.4, decay=6)


main(build)
