"""A plop in the water and a buoy's bell."""

from synth import *  # noqa: F401,F403


def build():
    s = tone(freq('c5'), 0.15, glide=10, decay=20)
    return mix(s, bell(freq('a5'), 0.7, decay=4), 0.12, 0.6)


main(build)
