"""A saw blade spinning up."""

from synth import *  # noqa: F401,F403


def build():
    return shape(lowpass(tone(120, 0.8, wave_='triangle', glide=12), 2500), 0.1, 0.3)


main(build)
