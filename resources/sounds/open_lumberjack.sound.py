"""Two axe chops into a log."""

from synth import *  # noqa: F401,F403


def build():
    s = []
    for i in range(2):
        mix(s, tone(160, 0.12, decay=30, glide=-6), i * 0.3)
        mix(s, shape(lowpass(noise(0.07, seed=80 + i, color=0.3), 2500), 0.001, 0.06), i * 0.3, 0.6)
    return s


main(build)
