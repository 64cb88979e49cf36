"""A short drum roll."""

from synth import *  # noqa: F401,F403


def build():
    s = []
    for i in range(8):
        mix(s, shape(lowpass(noise(0.08, seed=40 + i, color=0.6), 900), 0.002, 0.07), i * 0.045, 0.5 + i * 0.06)
    return mix(s, tone(90, 0.3, decay=10), 0.36, 0.8)


main(build)
