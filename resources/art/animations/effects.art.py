"""Looping overlays that make buildings and wonders live: chimney smoke over the workshops,
banners over the soldiers' yards, magic over the anomalies, the fountain's spray, the lantern's
glow and the festive tree's twinkling lights. Each has a sheet of its own, named after the
object, with frames NAME_00000.png on."""

import math
import random

import palette as P
import program
import svg

N = 8
FRAME = 40
# Where the smoke leaves its chimney in a frame, from the frame's top left.
SMOKE_SOURCE = (20, 36)
# Where a banner's staff stands in its frame, and how tall it is: as tall as the standard painted
# in a soldiers' yard, so that the banner waves in its place.
BANNER_FOOT = (8, 36)
BANNER_STAFF = 22


def smoke(t, rng, tint=P.CLOUD):
    out = []
    sx, sy = SMOKE_SOURCE
    for k in range(4):
        u = (t + k / 4) % 1.0
        out.append(svg.circle(sx + 4 * math.sin(u * 5 + k), sy - 30 * u, 3 + 6 * u, P.shade(tint, 0.96), opacity=f"{0.75 * (1 - u):.2f}"))
    del rng
    return out


def sparkle(t, rng, color=P.GOLD_LIGHT):
    out = []
    for k in range(5):
        u = (t + k / 5) % 1.0
        x = 8 + (k * 37 % 24)
        y = 34 - 26 * u
        r = 2.6 * math.sin(math.pi * u)
        pts = [(x + math.cos(i * math.pi / 4) * (r if i % 2 == 0 else r * 0.35),
                y + math.sin(i * math.pi / 4) * (r if i % 2 == 0 else r * 0.35)) for i in range(8)]
        out.append(svg.poly(pts, color, opacity=f"{math.sin(math.pi * u):.2f}"))
    del rng
    return out


def banner(t, rng, color=P.CLOTH_RED):
    """A standard on its staff, its cloth waving more towards the free end; the cloth is larger
    than the painted standard's and covers it in every frame."""
    fx, fy = BANNER_FOOT
    top = fy - BANNER_STAFF
    length = 18
    xs = [i * length / 9 for i in range(10)]

    def wave(x):
        return 2.0 * x / length * math.sin(2 * math.pi * t - 0.35 * x)

    upper = [(fx + x, top - 1.5 + wave(x)) for x in xs]
    lower = [(fx + x, top + 8.5 + wave(x)) for x in reversed(xs)]
    notch = (fx + length - 3.5, top + 3.5 + wave(length - 3.5))
    cloth = upper + [notch] + lower
    del rng
    return [svg.line([(fx, fy), (fx, top)], P.DARK_TIMBER, 1.6), svg.poly(cloth, color, P.outline(color), 0.8),
            svg.circle(fx, top - 0.8, 1.4, P.GOLD)]


def spray(t, rng):
    out = []
    for k in range(10):
        u = (t + k / 10) % 1.0
        ang = -math.pi / 2 + (k % 5 - 2) * 0.35
        x = 20 + math.cos(ang) * 14 * u
        y = 30 + math.sin(ang) * 22 * u + 26 * u * u
        out.append(svg.circle(x, y, 1.3, P.LAGOON, opacity=f"{1 - u * 0.7:.2f}"))
    del rng
    return out


def glow(t, rng):
    k = 0.75 + 0.25 * math.sin(2 * math.pi * t) + 0.05 * math.sin(14 * t)
    del rng
    return [svg.circle(20, 20, 16 * k, P.LAMP, opacity=f"{0.25 * k:.2f}"), svg.circle(20, 20, 7 * k, P.LAMP, opacity=f"{0.5 * k:.2f}")]


def twinkle(t, rng):
    out = []
    for k in range(9):
        x, y = 8 + (k * 13) % 24, 6 + (k * 7) % 30
        on = math.sin(2 * math.pi * (t + k / 9)) > 0.2
        c = (P.CLOTH_RED, P.GOLD_LIGHT, P.BTN_BLUE)[k % 3]
        out.append(svg.circle(x, y, 1.8 if on else 1.0, c, opacity="1" if on else "0.4"))
    del rng
    return out


# What smokes, in the tint of its smoke: the workshops from their chimneys, the ruined tower
# from its rubble.
SMOKY = {**{n: P.CLOUD for n in ("lumberjack", "sawmill", "brewery", "coalmine", "oremine", "stonemason",
                                  "carpenter", "tailor", "binder", "fisher")},
         "marble_plant": P.MARBLE, "destroyed_tower": P.STONE}

# The soldiers' yards, in the cloth of their painted standards.
BANNERS = {**{n: P.CLOTH_RED for n in ("archer", "swordsman", "mortar")},
           **{n: P.CLOTH_BLUE for n in ("striker", "trooper")}}

EFFECTS = {
    **{n: (lambda t, r, tint=tint: smoke(t, r, tint)) for n, tint in SMOKY.items()},
    "farm": lambda t, r: sparkle(t, r, P.GOLD), "cotton_plant": lambda t, r: sparkle(t, r, P.WHITE),
    "jeweler": sparkle,
    **{n: (lambda t, r, cloth=cloth: banner(t, r, cloth)) for n, cloth in BANNERS.items()},
    **{n: (lambda t, r: sparkle(t, r, P.LAGOON)) for n in ("rune_cave", "mage_tower", "poseidon")},
    "destroyed_ship": lambda t, r: sparkle(t, r, P.GOLD),
    "fountain": spray, "lantern": glow, "new_year_tree": twinkle,
}


def main():
    out = program.out_dir()
    for name, draw in EFFECTS.items():
        rng = random.Random(name)
        for i in range(N):
            doc = svg.Doc(FRAME, FRAME)
            doc.add(draw(i / N, rng))
            doc.save(out, f"animations/{name}.sheet/{name}_{i:05d}")


if __name__ == "__main__":
    main()
