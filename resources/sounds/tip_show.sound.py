"""A small bell, asking for attention."""

from synth import *  # noqa: F401,F403


def build():
    return bell(freq('e6'), 0.6, decay=4)


main(build)
