"""Two bells: something new to do."""

from synth import *  # noqa: F401,F403


def build():
    s = bell(freq('a5'), 0.8)
    return mix(s, bell(freq('d6'), 1.0), 0.16)


main(build)
