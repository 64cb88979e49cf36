"""A sword drawn from its sheath."""

from synth import *  # noqa: F401,F403


def build():
    s = shape(highpass(noise(0.35, seed=120, color=0.3), 3000), 0.25, 0.08)
    return mix(s, bell(freq('e6'), 0.5, decay=8), 0.3, 0.5)


main(build)
