"""The loading screen: a sunny harbour with the castle on its hill and a ship coming in, the game's
name on a red ribbon in English and Russian, and the progress frame, bar and shine."""

import math
import random

import build as B
import footprint
import iso as I
import nature as N
import palette as P
import program
import scene as S
import svg


def background(out):
    w, h = 896.0, 384.0
    doc = svg.Doc(w, h)
    rng = random.Random(3)
    doc.add(S.sky(doc, w, h * 0.62))
    doc.add(S.sun(610, 70, 26))
    for i in range(7):
        a = math.pi * (0.05 + i * 0.12)
        doc.add(svg.poly([(610, 70), (610 + math.cos(a) * 260 - 10, 70 + math.sin(a) * 260),
                          (610 + math.cos(a) * 260 + 10, 70 + math.sin(a) * 260)], P.SUN, opacity="0.08"))
    for cx, cy, s in ((140, 60, 1.3), (420, 40, 1.0), (760, 95, 1.4), (300, 120, 0.8)):
        doc.add(S.cloud(cx, cy, s))
    doc.add(S.island(700, h * 0.6, 180, 40, rng, P.PINE))
    doc.add(S.island(860, h * 0.6, 120, 26, rng))
    doc.add(S.sea(doc, 0, h * 0.6, w, h * 0.4, rng))
    # the home island on the left: a green hill with the castle and the town
    doc.add(svg.path(f"M-10 {h} L-10 {h * 0.42} Q90 {h * 0.3} 190 {h * 0.42} Q280 {h * 0.5} 330 {h * 0.66} Q380 {h * 0.8} 440 {h} Z",
                     P.SAND, P.outline(P.SAND), 1))
    doc.add(svg.path(f"M-10 {h} L-10 {h * 0.4} Q90 {h * 0.28} 190 {h * 0.4} Q270 {h * 0.48} 315 {h * 0.64} Q350 {h * 0.78} 380 {h} Z",
                     P.GRASS, P.outline(P.GRASS), 1))
    doc.add(svg.path(f"M-10 {h * 0.55} Q60 {h * 0.45} 150 {h * 0.5} Q220 {h * 0.56} 260 {h * 0.7} L-10 {h * 0.8}Z",
                     P.LUSH_GRASS, opacity="0.6"))
    # castle and houses drawn on small isometric plots
    spots = [("castle", 20, 110, 0.36), ("house", 170, 150, 0.55), ("house", 225, 185, 0.5),
             ("house", 110, 205, 0.6), ("house", 40, 230, 0.65)]
    for kind, x, y, s in spots:
        g = draw_small(kind, rng)
        doc.add(svg.group(g, transform=f"translate({x} {y}) scale({s})"))
    # a winding path from the castle down to the beach, with a jetty and a rowing boat
    doc.add(svg.path("M70 180 Q120 200 150 230 Q190 262 250 272 Q300 282 330 300", "none", P.PATH, 7, opacity="0.9"))
    doc.add(svg.path("M330 300 L400 318", "none", P.outline(P.PLANK), 7), svg.path("M330 300 L400 318", "none", P.PLANK, 5))
    for x in (345, 365, 385):
        doc.add(svg.line([(x, 303 + (x - 330) * 0.26), (x, 318 + (x - 330) * 0.26)], P.TIMBER, 2))
    doc.add(svg.path("M398 330 Q412 340 430 330 L426 326 L402 326Z", P.PLANK, P.outline(P.PLANK), 1))
    # gulls over the bay
    for x, y, k in ((470, 120, 1.0), (500, 100, 0.8), (380, 150, 0.7)):
        doc.add(svg.path(f"M{x - 8 * k} {y} q{4 * k} -{5 * k} {8 * k} 0 q{4 * k} -{5 * k} {8 * k} 0", "none", P.INK, 1.4))
    for x, y, hh in ((300, 250, 70), (330, 280, 60), (270, 300, 80), (12, 300, 66)):
        doc.add(N.palm(doc, x, y, hh, rng))
    for _ in range(60):
        x, y = rng.uniform(0, 280), rng.uniform(250, 380)
        if y > 250 + x * 0.4:
            doc.add(N.flower(x, y, 1.6, rng.choice([P.WHITE, P.GOLD_LIGHT, P.CLOTH_RED, P.BLUSH])))
    doc.add(S.ship(560, 300, 1.25))
    doc.add(S.ship(800, 255, 0.55, flag=P.CLOTH_BLUE))
    # a warm vignette
    doc.add(svg.rect(0, 0, w, h, doc.radial("vig", [(0.6, P.BLACK, 0), (1, P.INK, 0.35)], r=0.75)))
    doc.save(out, "loader/background.jpg")


def draw_small(kind, rng):
    if kind == "castle":
        fp = footprint.Footprint(6, 6, 120)
        iso = fp.iso
        parts = B.house(fp.doc, iso, 1.2, 1.2, 4.8, 4.8, 80, rng, style=B.STONE, roof=P.CLOTH_BLUE, rise=34, lit=True)
        back, front = [], []
        for u, v in ((0.6, 5.4), (0.6, 0.6), (5.4, 5.4)):
            t = I.cylinder(iso, u, v, 16, 0, 100, P.STONE)
            x, y = iso.p(u, v, 100)
            t.append(svg.poly([(x - 19, y), (x, y - 40), (x + 19, y)], P.ROOF_RED, P.outline(P.ROOF_RED), 1))
            (back if v > 5 else front).extend(t)
        parts = back + parts + front
        return "".join(parts)
    fp = footprint.Footprint(2, 2, 60)
    return "".join(B.house(fp.doc, fp.iso, 0.2, 0.2, 1.8, 1.8, 28, rng, roof=rng.choice([P.TERRACOTTA, P.ROOF_RED])))


def ribbon(doc, x, y, w, h):
    """A red cloth ribbon with folded tails and a gold hem."""
    tail = [(x + 8, y + h * 0.3), (x - 26, y + h * 0.3), (x - 16, y + h * 0.72), (x - 26, y + h * 1.12),
            (x + 8, y + h * 1.12)]
    tail_r = [(x + w - 8, y + h * 0.3), (x + w + 26, y + h * 0.3), (x + w + 16, y + h * 0.72),
              (x + w + 26, y + h * 1.12), (x + w - 8, y + h * 1.12)]
    out = [svg.poly(tail, P.CLOTH_DARK_RED, P.outline(P.CLOTH_RED), 1.2),
           svg.poly(tail_r, P.CLOTH_DARK_RED, P.outline(P.CLOTH_RED), 1.2)]
    g = doc.linear("ribbon", [(0, P.lighter(P.CLOTH_RED, 0.2)), (0.5, P.CLOTH_RED), (1, P.CLOTH_DARK_RED)])
    body = f"M{x} {y} Q{x + w / 2} {y - 10} {x + w} {y} L{x + w} {y + h} Q{x + w / 2} {y + h - 10} {x} {y + h}Z"
    out.append(svg.path(body, g, P.outline(P.CLOTH_RED), 1.4))
    out.append(svg.path(f"M{x + 3} {y + 4} Q{x + w / 2} {y - 6} {x + w - 3} {y + 4}", "none", P.GOLD, 1.4))
    out.append(svg.path(f"M{x + 3} {y + h - 4} Q{x + w / 2} {y + h - 14} {x + w - 3} {y + h - 4}", "none", P.GOLD, 1.4))
    return out


def logo(out, lang, word):
    w, h = 200.0, 90.0
    doc = svg.Doc(w, h)
    # a compass rose behind the name
    cx, cy = w / 2, 30
    doc.add(svg.circle(cx, cy, 26, P.PARCHMENT, P.GOLD_DARK, 1.6))
    doc.add(svg.circle(cx, cy, 21, "none", P.GOLD, 1.0))
    for i, (dx, dy) in enumerate(((0, -1), (1, 0), (0, 1), (-1, 0))):
        tip = (cx + dx * 24, cy + dy * 24)
        side1 = (cx - dy * 5, cy + dx * 5)
        side2 = (cx + dy * 5, cy - dx * 5)
        doc.add(svg.poly([tip, side1, (cx, cy)], P.CLOTH_RED if i == 0 else P.CLOTH_BLUE))
        doc.add(svg.poly([tip, side2, (cx, cy)], P.GOLD))
    doc.add(ribbon(doc, 32, 36, 136, 34))
    size = 25
    for dx, dy, c in ((0, 2.2, P.CLOTH_DARK_RED), (0, 0, P.GOLD_DARK)):
        doc.add(svg.text(w / 2 + dx, 61 + dy, word, size, c, family="PT Serif, serif", stroke=P.CLOTH_DARK_RED,
                         stroke_width=3.4, stroke_linejoin="round"))
    g = doc.linear("letters", [(0, P.GOLD_LIGHT), (0.6, P.GOLD), (1, P.GOLD_DARK)])
    doc.add(svg.text(w / 2, 61, word, size, g, family="PT Serif, serif"))
    doc.save(out, f"loader/logo_{lang}")


def progress(out):
    # the frame: carved wood with gold trim, open in the middle so the bar shows through
    w, h = 220.0, 22.0
    doc = svg.Doc(w, h)
    ring = (f"M2 {h / 2} Q2 2 11 2 L{w - 11} 2 Q{w - 2} 2 {w - 2} {h / 2} Q{w - 2} {h - 2} {w - 11} {h - 2} L11 {h - 2} Q2 {h - 2} 2 {h / 2}Z"
            f" M9 {h / 2} Q9 6 14 6 L{w - 14} 6 Q{w - 9} 6 {w - 9} {h / 2} Q{w - 9} {h - 6} {w - 14} {h - 6} L14 {h - 6} Q9 {h - 6} 9 {h / 2}Z")
    g = doc.linear("wood", [(0, P.LIGHT_WOOD), (0.5, P.CARVED_WOOD), (1, P.DARK_TIMBER)])
    doc.add(svg.path(ring, g, P.outline(P.CARVED_WOOD), 1.0, fill_rule="evenodd"))
    doc.add(svg.path(f"M9 {h / 2} Q9 6 14 6 L{w - 14} 6 Q{w - 9} 6 {w - 9} {h / 2} Q{w - 9} {h - 6} {w - 14} {h - 6} L14 {h - 6} Q9 {h - 6} 9 {h / 2}Z",
                     "none", P.GOLD, 1.2))
    for x in (5.5, w - 5.5):
        doc.add(svg.circle(x, h / 2, 2.2, P.GOLD, P.GOLD_DARK, 0.6))
    doc.save(out, "loader/progress_bg")
    w, h = 210.0, 14.0
    doc = svg.Doc(w, h)
    g = doc.linear("bar", [(0, P.GOLD_LIGHT), (0.45, P.BTN_LIGHT_GREEN), (1, P.BTN_GREEN)])
    doc.add(svg.rect(0, 0, w, h, g, 7))
    doc.add(svg.rect(4, 2, w - 8, 3.5, P.WHITE, 1.7, opacity="0.45"))
    for i in range(14):
        doc.add(svg.path(f"M{i * 15 + 2} {h} l8 -{h} l5 0 l-8 {h}z", P.WHITE, opacity="0.12"))
    doc.save(out, "loader/progress_bar")
    w, h = 20.0, 14.0
    doc = svg.Doc(w, h)
    g = doc.radial("shine", [(0, P.WHITE, 0.95), (0.5, P.GOLD_LIGHT, 0.5), (1, P.GOLD_LIGHT, 0)])
    doc.add(svg.ellipse(w / 2, h / 2, w / 2, h / 2, g))
    doc.save(out, "loader/progress_shine")


def weather(out):
    doc = svg.Doc(200, 200)
    g = doc.radial("light", [(0, P.SUN, 0.8), (0.4, P.SUN, 0.35), (1, P.SUN, 0)])
    doc.add(svg.circle(100, 100, 100, g))
    doc.save(out, "weather/light")
    # A fair-weather cloud drifting high over the island: one soft white body with a flat, faintly
    # blue underside and the sunlit bumps to the upper left, drawn as a single shape so that the
    # game's own transparency shows it evenly, never as a cluster of grey puffs.
    for i, (lift, size) in enumerate(((0.0, 1.0), (0.15, 1.1), (-0.1, 0.9))):
        doc = svg.Doc(300, 150)
        rng = random.Random(40 + i)
        body = doc.linear(f"cloudbody{i}", [(0, P.CLOUD), (0.55, P.CLOUD), (1, P.CLOUD_SHADE)],
                          y1=30, y2=125, units="userSpaceOnUse")
        base = 112 - lift * 30
        bumps = []
        for dx, dy, r in ((0, -30, 36), (-42, -16, 27), (44, -20, 29), (-20, -6, 24), (22, -4, 22),
                          (-80, -4, 18), (82, -6, 19)):
            k = size * rng.uniform(0.92, 1.08)
            bumps.append((150 + dx * size, base + dy * size, r * k))
        shape = [svg.circle(x, y, r, body) for x, y, r in bumps]
        shape.append(svg.rect(150 - 96 * size, base - 22 * size, 196 * size, 22 * size, body, rx=11 * size))
        lights = [svg.circle(x - r * 0.25, y - r * 0.3, r * 0.55, P.CLOUD) for x, y, r in bumps[:3]]
        doc.add(svg.group(shape + lights, filter=doc.blur(f"soft{i}", 2.5)))
        doc.save(out, f"weather/clouds_0{i + 1}")


def main():
    out = program.out_dir()
    background(out)
    logo(out, "en", "Corvane")
    logo(out, "ru", "Корвейн")
    progress(out)
    weather(out)


if __name__ == "__main__":
    main()
