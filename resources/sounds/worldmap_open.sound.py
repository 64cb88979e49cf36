"""A chart unrolled: paper rustle over a low, open chord."""

from synth import *  # noqa: F401,F403


def build():
    s = shape(lowpass(highpass(noise(0.7, seed=11, color=0.4), 900), 5000), 0.05, 0.4)
    for n in ('c3', 'g3', 'd4'):
        mix(s, tone(freq(n), 1.2, wave_='soft', attack=0.2, release=0.6), 0.1, 0.35)
    return s


main(build)
