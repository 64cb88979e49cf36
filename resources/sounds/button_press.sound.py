"""A soft wooden tap."""

from synth import *  # noqa: F401,F403


def build():
    s = pluck(freq('g5'), 0.12, bright=0.2)
    return mix(s, tone(freq('g6'), 0.04, decay=60), 0, 0.2)


main(build)
