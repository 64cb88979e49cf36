"""A metal clank in the mine."""

from synth import *  # noqa: F401,F403


def build():
    s = bell(freq('c4'), 0.6, decay=8)
    return mix(s, bell(freq('f#4'), 0.5, decay=9), 0.15, 0.7)


main(build)
