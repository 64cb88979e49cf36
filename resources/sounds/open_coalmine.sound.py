"""A pickaxe striking coal, deep underground."""

from synth import *  # noqa: F401,F403


def build():
    s = []
    for i in range(3):
        mix(s, bell(freq('f3'), 0.3, decay=14), i * 0.22, 0.7)
        mix(s, shape(lowpass(noise(0.1, seed=60 + i, color=0.5), 1200), 0.001, 0.09), i * 0.22, 0.4)
    return s


main(build)
