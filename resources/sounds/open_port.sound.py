"""The ship's bell, struck twice."""

from synth import *  # noqa: F401,F403


def build():
    s = bell(freq('d5'), 1.0, decay=2)
    return mix(s, bell(freq('d5'), 1.2, decay=2), 0.35, 0.9)


main(build)
