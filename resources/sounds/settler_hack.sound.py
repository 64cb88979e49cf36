"""Steady chops of an axe (loop)."""

from synth import *  # noqa: F401,F403


def build():
    s = silence(1.2)
    for at in (0.03, 0.63):  # the loop joins in the quiet before the first chop
        mix(s, tone(150, 0.1, decay=30, glide=-6), at)
        mix(s, shape(lowpass(noise(0.06, seed=400, color=0.3), 2500), 0.001, 0.05), at, 0.5)
    return s[:int(1.2 * RATE)]


main(build)
