"""Walls, windows, doors and roofs of the island's buildings.

Every building is composed from these pieces on its footprint, so the whole town shares one hand:
plaster between dark timber, plank walls, stone plinths, terracotta roofs, carved window frames
with coloured shutters. Pieces take a `Face` (iso.py) and are drawn in its own coordinates: s in
cells along the wall, t in points up.
"""

import math
import random

import iso as I
import palette as P
import svg

PLASTER_TIMBER, PLANKS, STONE, BRICK = "plaster_timber", "planks", "stone", "brick"

WALL_COLORS = {PLASTER_TIMBER: P.PLASTER, PLANKS: P.PLANK, STONE: P.STONE, BRICK: P.BRICK}


def wall(face, length, height, style, rng, k_bias=0.0, color=None):
    """One wall with its material drawn on it."""
    base = color or WALL_COLORS[style]
    k = face.k() + k_bias
    out = [I.filled(face.quad(0, 0, length, height), base, k)]
    dark = P.shade(P.darker(base, 0.35), k)
    if style == PLANKS:
        n = max(2, int(height / 4.2))
        for i in range(1, n):
            t = height * i / n
            out.append(svg.line([face.p(0, t), face.p(length, t)], dark, 0.55))
        for i in range(n):
            t0, t1 = height * i / n, height * (i + 1) / n
            s = rng.uniform(0.2, 0.8) * length
            out.append(svg.line([face.p(s, t0), face.p(s, t1)], dark, 0.45, opacity="0.7"))
    elif style == PLASTER_TIMBER:
        beam = P.shade(P.DARK_TIMBER, k)
        bw = 2.0
        posts = max(2, int(length * 1.6) + 1)
        for i in range(posts):
            s = length * i / (posts - 1)
            ds = bw / I.CELL_W * 1.4
            s0 = min(max(s - ds / 2, 0), length - ds)
            out.append(svg.poly(face.quad(s0, 0, s0 + ds, height), beam))
        for t in (0, height * 0.5, height - bw):
            out.append(svg.poly(face.quad(0, t, length, t + bw), beam))
        for i in range(posts - 1):
            s0, s1 = length * i / (posts - 1), length * (i + 1) / (posts - 1)
            if i % 2 == 0:
                out.append(svg.line([face.p(s0, 1.5), face.p(s1, height * 0.5)], beam, 1.4))
        # plaster speckles
        for _ in range(int(length * 6)):
            s, t = rng.uniform(0.05, length - 0.05), rng.uniform(2, height - 2)
            out.append(svg.circle(*face.p(s, t), 0.35, P.shade(P.WARM_PLASTER, k), opacity="0.8"))
    elif style in (STONE, BRICK):
        rows = max(2, int(height / (4.5 if style == STONE else 3.0)))
        for r in range(rows):
            t0, t1 = height * r / rows, height * (r + 1) / rows
            s = (0.5 if r % 2 else 0.0) * (0.3 if style == STONE else 0.18)
            step = 0.3 if style == STONE else 0.18
            x = -s
            while x < length:
                w = step * (rng.uniform(0.7, 1.3) if style == STONE else 1.0)
                a, b = max(0.0, x), min(length, x + w)
                if b - a > 0.02:
                    tone = P.shade(P.mix(base, P.lighter(base, 0.4), rng.uniform(0, 0.6)), k)
                    out.append(svg.poly(face.quad(a + 0.01, t0 + 0.4, b - 0.01, t1 - 0.4), tone, dark,
                                        0.4))
                x += w
    out.append(svg.poly(face.quad(0, 0, length, height), "none", P.outline(base), 0.9))
    return out


def window(face, s, t, w, h, shutter=P.CLOTH_BLUE, lit=False, arch=False):
    """A window of carved wood with panes and shutters; (s, t) is its lower left corner."""
    k = face.k()
    wood = P.CARVED_WOOD
    ws = w / I.CELL_W * 2  # width in cells along the wall
    out = []
    fr = 0.9 / I.CELL_W * 2
    frame = face.quad(s - fr, t - 1, s + ws + fr, t + h + 1)
    out.append(svg.poly(frame, P.shade(wood, k), P.outline(wood), 0.6))
    glass = P.LAMP if lit else P.WINDOW_DARK
    inner = face.quad(s, t, s + ws, t + h)
    out.append(svg.poly(inner, P.shade(glass, 1.0 if lit else k)))
    # a glint of sky in the glass, and the panes
    out.append(svg.poly(face.quad(s + ws * 0.1, t + h * 0.55, s + ws * 0.45, t + h * 0.9),
                        P.shade(P.GLASS, k + 0.1), opacity="0.55"))
    out.append(svg.line([face.p(s + ws / 2, t), face.p(s + ws / 2, t + h)], P.shade(wood, k), 0.8))
    out.append(svg.line([face.p(s, t + h / 2), face.p(s + ws, t + h / 2)], P.shade(wood, k), 0.8))
    if arch:
        top = [face.p(s + ws * (0.5 + 0.5 * math.cos(math.pi * i / 8)),
                      t + h + 1 + h * 0.35 * math.sin(math.pi * i / 8)) for i in range(9)]
        out.append(svg.poly(top, P.shade(wood, k), P.outline(wood), 0.6))
    if shutter:
        for a, b in ((s - fr - ws * 0.42, s - fr), (s + ws + fr, s + ws + fr + ws * 0.42)):
            sh = face.quad(a, t - 0.5, b, t + h + 0.5)
            out.append(svg.poly(sh, P.shade(shutter, k), P.outline(shutter), 0.5))
            out.append(svg.line([face.p(a, t + h * 0.5), face.p(b, t + h * 0.5)],
                                P.shade(P.darker(shutter, 0.3), k), 0.5))
    # sill with a flower box
    out.append(svg.poly(face.quad(s - fr * 2, t - 2.2, s + ws + fr * 2, t - 0.6), P.shade(P.LIGHT_WOOD, k),
                        P.outline(P.LIGHT_WOOD), 0.4))
    return out


def flower_box(face, s, t, w, rng):
    ws = w / I.CELL_W * 2
    out = [svg.poly(face.quad(s, t - 3.6, s + ws, t - 1.6), P.shade(P.TERRACOTTA, face.k()),
                    P.outline(P.TERRACOTTA), 0.4)]
    for i in range(5):
        x, y = face.p(s + ws * (i + 0.5) / 5, t - 1.0)
        out.append(svg.circle(x, y, 1.1, P.shade(P.LEAF, face.k() + 0.1)))
        out.append(svg.circle(x + rng.uniform(-0.4, 0.4), y - 0.6, 0.6,
                              rng.choice([P.CLOTH_RED, P.GOLD_LIGHT, P.WHITE, P.BLUSH])))
    return out


def door(face, s, w, h, color=P.TIMBER, arch=True, t=0.0):
    """A plank door with an arched top and iron bands."""
    k = face.k()
    ws = w / I.CELL_W * 2
    n = 8
    outline = [face.p(s, t), face.p(s + ws, t)]
    if arch:
        outline += [face.p(s + ws * (0.5 + 0.5 * math.cos(math.pi * i / n)),
                           t + h - w * 0.5 + w * 0.5 * math.sin(math.pi * i / n)) for i in range(n + 1)]
    else:
        outline += [face.p(s + ws, t + h), face.p(s, t + h)]
    frame = P.STONE
    out = [svg.poly([(x - 0, y) for x, y in outline], P.shade(color, k), P.outline(frame), 1.6)]
    for i in range(1, 4):
        ss = s + ws * i / 4
        out.append(svg.line([face.p(ss, t), face.p(ss, t + h - w * 0.5 * (1 - abs(i - 2) / 2.2))],
                            P.shade(P.darker(color, 0.35), k), 0.5))
    for tt in (h * 0.25, h * 0.62):
        out.append(svg.line([face.p(s, t + tt), face.p(s + ws, t + tt)], P.shade(P.IRON, k), 0.8))
    out.append(svg.circle(*face.p(s + ws * 0.78, t + h * 0.45), 0.6, P.GOLD))
    return out


def plinth(iso, u0, v0, u1, v1, height, rng, color=P.STONE):
    """A stone base under the walls."""
    out = []
    fl = iso.face((u0, v0, 0), (1, 0, 0), (0, 0, 1))
    fr = iso.face((u1, v0, 0), (0, 1, 0), (0, 0, 1))
    out += wall(fl, u1 - u0, height, STONE, rng, color=color)
    out += wall(fr, v1 - v0, height, STONE, rng, color=color)
    out.append(I.filled(iso.diamond(u0, v0, u1, v1, height), color, 1.1))
    return out


def chimney(iso, u, v, z, h, color=P.BRICK, smoke=True):
    d = 0.09
    out = I.box(iso, u - d, v - d, u + d, v + d, z, z + h, color, sw=0.6)
    out += I.box(iso, u - d * 1.3, v - d * 1.3, u + d * 1.3, v + d * 1.3, z + h, z + h + 2, P.STONE, sw=0.5)
    if smoke:
        x, y = iso.p(u, v, z + h + 4)
        for i, (dx, dy, r) in enumerate(((0, -2, 2.2), (2.5, -6, 3.0), (6, -11, 3.8))):
            out.append(svg.circle(x + dx, y + dy, r, P.CLOUD, opacity=f"{0.75 - i * 0.18:.2f}"))
    return out


def house(doc, iso, u0, v0, u1, v1, height, rng, style=PLASTER_TIMBER, roof=P.TERRACOTTA,
          rise=None, ridge="u", shutter=P.CLOTH_BLUE, door_side="left", windows=True, lit=False,
          plinth_h=4.0, wall_color=None):
    """A whole house: plinth, two walls with windows and a door, roof; returns the parts in order."""
    rise = rise if rise is not None else min(u1 - u0, v1 - v0) * 11 + 5
    out = []
    out += plinth(iso, u0, v0, u1, v1, plinth_h, rng)
    fl, ll, hh = I.wall_left(iso, u0, u1, v0, plinth_h, height)
    fr, lr, _ = I.wall_right(iso, u1, v0, v1, plinth_h, height)
    out += wall(fl, ll, hh, style, rng, color=wall_color)
    out += wall(fr, lr, hh, style, rng, color=wall_color)
    if windows:
        for face, length, side in ((fl, ll, "left"), (fr, lr, "right")):
            n = max(1, int(length * 1.2))
            wh = min(9.0, hh * 0.36)
            slots = [(i + 0.5) / n * length for i in range(n)]
            has_door = side == door_side
            for i, c in enumerate(slots):
                if has_door and i == n // 2 if n > 1 else False:
                    continue
                ws = 7.0
                if has_door and n == 1:
                    c = length * 0.75
                out += window(face, c - ws / I.CELL_W, hh * 0.52, ws, wh, shutter, lit and i % 2 == 0)
                if rng.random() < 0.5 and style != STONE:
                    out += flower_box(face, c - ws / I.CELL_W, hh * 0.52, ws, rng)
            if has_door:
                dw = 8.0
                c = length / 2 if n > 1 else length * 0.3
                out += door(face, c - dw / I.CELL_W, dw, min(13.0, hh * 0.7))
    if ridge == "u":
        out += I.place_roof(I.gable_roof_u(iso, u0, v0, u1, v1, height, rise, roof), wall_color or
                            WALL_COLORS[style])
    elif ridge == "v":
        out += I.place_roof(I.gable_roof_v(iso, u0, v0, u1, v1, height, rise, roof), wall_color or
                            WALL_COLORS[style])
    else:
        out += I.hip_roof(iso, u0, v0, u1, v1, height, rise, roof, apex=(u1 - u0) * 0.25)
    return out


def seeded(name):
    """A random source seeded by a picture's name, so each picture is the same on every bake."""
    return random.Random(sum((i + 1) * ord(c) for i, c in enumerate(name)))
