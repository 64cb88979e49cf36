"""The shop's door bell."""

from synth import *  # noqa: F401,F403


def build():
    s = bell(freq('g6'), 0.6, decay=5)
    return mix(s, bell(freq('e6'), 0.7, decay=5), 0.09)


main(build)
