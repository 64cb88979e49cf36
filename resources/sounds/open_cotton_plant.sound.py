"""A breeze over the field and a gentle pluck."""

from synth import *  # noqa: F401,F403


def build():
    s = shape(lowpass(noise(0.9, seed=70, color=0.85), 1500), 0.3, 0.4)
    return mix(s, arpeggio(['e5', 'a5'], 0.2, 0.5, wave_='soft', decay=4), 0.15, 0.5)


main(build)
