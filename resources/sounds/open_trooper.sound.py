"""A fife over a marching drum."""

from synth import *  # noqa: F401,F403


def build():
    s = arpeggio(['g5', 'a5', 'b5', 'd6'], 0.1, 0.18, wave_='triangle', vibrato=2)
    for i in range(4):
        mix(s, shape(lowpass(noise(0.06, seed=140 + i, color=0.6), 800), 0.002, 0.05), i * 0.1, 0.4)
    return s


main(build)
