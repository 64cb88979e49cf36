"""What grows and lies about on the island, and what the player lays out on it: trees and their
stumps, bushes, boulders, flotsam (chest, box, mast), the mango tree as it ripens, the anomalies,
decorations, lanterns, benches, roads and fences; and the shared pieces of the object sheet
(selection ellipse, scaffolds, basements for each footprint).
"""

import math
import random

import build as B
import footprint
import iso as I
import nature as N
import palette as P
import program
import props as R
import svg


def pic(a, b, top):
    fp = footprint.Footprint(a, b, top)
    return fp, fp.doc, fp.iso


def centre(iso, a, b):
    return iso.p(a / 2, b / 2)


def trees(out):
    kinds = {
        "oak": lambda d, x, y, r: N.tree(d, x, y, 48, r, P.LEAF),
        "pine": lambda d, x, y, r: N.pine(d, x, y, 52, r),
        "palm": lambda d, x, y, r: N.palm(d, x - 9, y, 50, r),
    }
    for name, draw in kinds.items():
        fp, doc, iso = pic(1, 1, 56)
        rng = B.seeded(name)
        doc.add(draw(doc, *centre(iso, 1, 1), rng))
        doc.save(out, f"object/{name}_2")
    rng = B.seeded("stump")
    fp, doc, iso = pic(1, 1, 14)
    doc.add(stump(doc, *centre(iso, 1, 1), 6, rng))
    doc.save(out, "object/stump_2")
    # the old oak: a broad, gnarled tree of two by two cells
    fp, doc, iso = pic(2, 2, 96)
    rng = B.seeded("old_oak")
    x, y = centre(iso, 2, 2)
    doc.add(svg.ellipse(x + 10, y, 34, 12, P.SHADOW, opacity="0.3", filter=doc.blur("soft25", 2.5)))
    for dx in (-9, 9):
        doc.add(svg.path(f"M{x + dx * 0.4} {y} q{dx} 2 {dx * 1.6} 4", "none", P.TIMBER, 3))
    doc.add(svg.path(f"M{x - 8} {y + 2} Q{x - 5} {y - 30} {x - 4} {y - 52} L{x + 4} {y - 52} Q{x + 5} {y - 30} {x + 9} {y + 2}Z",
                     P.TIMBER, P.outline(P.TIMBER), 1))
    for dx, dy, r in ((-20, -66, 24), (20, -64, 22), (0, -84, 28), (-6, -60, 20)):
        doc.add(N.foliage(x + dx, y + dy, r, rng, P.FOREST if dy > -70 else P.LEAF))
    doc.save(out, "object/old_oak_2")
    fp, doc, iso = pic(2, 2, 24)
    doc.add(stump(doc, *centre(iso, 2, 2), 13, rng))
    doc.save(out, "object/big_stump_2")


def stump(doc, x, y, r, rng, birch=False):
    bark = P.WHITE if birch else P.TIMBER
    out = [svg.ellipse(x + 3, y + 1, r * 1.4, r * 0.5, P.SHADOW, opacity="0.28", filter=doc.blur("soft15", 1.5))]
    out.append(svg.path(f"M{x - r} {y - r * 0.9} L{x - r * 1.1} {y} Q{x} {y + r * 0.7} {x + r * 1.1} {y} L{x + r} {y - r * 0.9}Z",
                        bark, P.outline(P.TIMBER), 0.8))
    for i in range(3):
        xx = x - r * 0.6 + i * r * 0.6
        out.append(svg.line([(xx, y - r * 0.7), (xx + rng.uniform(-1, 1), y + r * 0.2)], P.darker(bark, 0.35), 0.5))
    out.append(svg.ellipse(x, y - r * 0.9, r, r * 0.45, P.LIGHT_WOOD, P.outline(P.TIMBER), 0.8))
    for k in (0.65, 0.35):
        out.append(svg.ellipse(x, y - r * 0.9, r * k, r * 0.45 * k, "none", P.darker(P.LIGHT_WOOD, 0.25), 0.5))
    out += N.grass_tuft(x - r * 1.1, y + 1, 1.6)
    return out


def stones_and_plants(out):
    fp, doc, iso = pic(2, 2, 40)
    rng = B.seeded("big_stone")
    x, y = centre(iso, 2, 2)
    doc.add(svg.ellipse(x + 8, y + 2, 30, 10, P.SHADOW, opacity="0.3", filter=doc.blur("soft25", 2.5)))
    doc.add(N.stone(x - 6, y + 2, 24, rng), N.stone(x + 16, y + 6, 12, rng), N.stone(x - 24, y + 6, 8, rng))
    doc.add(N.grass_tuft(x + 2, y + 10, 2))
    doc.save(out, "object/boulder_2")
    for name, r in (("small_stone", 9),):
        fp, doc, iso = pic(1, 1, 18)
        rng = B.seeded(name)
        x, y = centre(iso, 1, 1)
        doc.add(N.stone(x - 2, y + 2, r, rng))
        if name == "stone_pile":
            doc.add(N.stone(x + 7, y + 3, 5, rng), N.stone(x - 8, y + 4, 4, rng))
        doc.save(out, f"object/{name}_2")
    fp, doc, iso = pic(1, 1, 20)
    rng = B.seeded("bush")
    x, y = centre(iso, 1, 1)
    doc.add(N.bush(x, y + 3, 12, rng, P.LUSH_GRASS, P.CLOTH_RED))
    doc.save(out, "object/bush_2")
    # a fern: fronds fanning from one root
    fp, doc, iso = pic(1, 1, 22)
    x, y = centre(iso, 1, 1)
    for i in range(7):
        a = math.pi * (1.05 + i * 0.15)
        ex, ey = x + math.cos(a) * 16, y + 2 + math.sin(a) * 16
        c = P.LUSH_GRASS if i % 2 else P.LEAF
        doc.add(svg.path(f"M{x} {y + 2} Q{(x + ex) / 2 + 2} {(y + ey) / 2 - 4} {ex} {ey}", "none", P.outline(c), 3.4))
        doc.add(svg.path(f"M{x} {y + 2} Q{(x + ex) / 2 + 2} {(y + ey) / 2 - 4} {ex} {ey}", "none", c, 2.2))
        for k in range(1, 5):
            t = k / 5
            px, py = x + (ex - x) * t, y + 2 + (ey - y - 2) * t - 3 * t * (1 - t) * 4
            doc.add(svg.ellipse(px, py, 2.4, 1.0, c, transform=f"rotate({svg.num(math.degrees(a) + 60)} {svg.num(px)} {svg.num(py)})"))
    doc.save(out, "object/fern_2")


def flotsam(out):
    # a sea chest washed up, iron-bound, its lid ajar with a glint of gold
    fp, doc, iso = pic(1, 1, 30)
    doc.add(I.ground_shadow(doc, iso, 0.25, 0.3, 0.75, 0.7, 16))
    doc.add(I.box(iso, 0.25, 0.3, 0.75, 0.7, 0, 10, P.CARVED_WOOD))
    doc.add(I.box(iso, 0.23, 0.28, 0.77, 0.72, 10, 14, P.TIMBER))
    for u in (0.35, 0.65):
        f = iso.face((u, 0.3, 0), (1, 0, 0), (0, 0, 1))
        doc.add(svg.poly(f.quad(-0.03, 0, 0.03, 14), P.IRON))
    x, y = iso.p(0.5, 0.3, 7)
    doc.add(svg.rect(x - 2, y - 2, 4, 4, P.GOLD, 0.8, P.GOLD_DARK, 0.5))
    doc.add(svg.ellipse(*iso.p(0.5, 0.5, 14), 6, 2.2, P.GOLD_LIGHT))
    doc.save(out, "object/chest_2")
    # a cargo box with rope
    fp, doc, iso = pic(1, 1, 30)
    doc.add(I.ground_shadow(doc, iso, 0.2, 0.2, 0.8, 0.8, 18))
    doc.add(R.crate(iso, 0.2, 0.2, 0.6, 16))
    doc.add(svg.line([iso.p(0.5, 0.2, 16), iso.p(0.5, 0.2, 0)], P.OLD_PAPER, 1.0))
    doc.add(svg.line([iso.p(0.2, 0.5, 16), iso.p(0.8, 0.5, 16)], P.OLD_PAPER, 1.0))
    doc.save(out, "object/box_2")
    # a broken mast lying along the sand, two cells long, with a torn sail
    fp, doc, iso = pic(2, 1, 30)
    doc.add(svg.ellipse(*iso.p(1.0, 0.5), 34, 8, P.SHADOW, opacity="0.25", filter=doc.blur("soft15", 1.5)))
    a, b = iso.p(0.1, 0.5, 3), iso.p(1.9, 0.5, 3)
    doc.add(svg.path(f"M{a[0] + 22} {a[1] + 8} l10 -18 l14 3 l-4 20z", P.CREAM, P.outline(P.CREAM), 0.6))
    doc.add(svg.line([a, b], P.outline(P.TIMBER), 5.4), svg.line([a, b], P.TIMBER, 4))
    doc.add(svg.path(f"M{a[0] + 10} {a[1] + 2} l8 -14 l10 2 l-4 16z", P.CREAM, P.outline(P.CREAM), 0.6))
    doc.add(svg.line([(b[0] - 4, b[1] - 4), (b[0] - 1, b[1] - 7)], P.LIGHT_WOOD, 1.2))
    doc.save(out, "object/mast_2")


def mango(out):
    """The mango tree by grade: a sapling, in flower, with green fruit, ripe."""
    for g in range(1, 5):
        fp, doc, iso = pic(2, 2, 70)
        rng = B.seeded("mango")
        x, y = centre(iso, 2, 2)
        h = 30 + 10 * g
        fruit = {1: None, 2: P.WHITE, 3: P.LEAF_LIGHT, 4: P.BTN_YELLOW}[g]
        doc.add(N.tree(doc, x, y, h, rng, P.LUSH_GRASS, fruit))
        if g == 4:
            for i in range(4):
                doc.add(svg.circle(x - 8 + i * 5, y - h * 0.55 + (i % 2) * 4, 2.2, P.TERRACOTTA, P.outline(P.TERRACOTTA), 0.4))
        doc.save(out, f"object/mango_{g}_2")


def anomalies(out):
    rng = random.Random(77)
    # a cave in a rock with glowing runes
    fp, doc, iso = pic(3, 3, 90)
    x, y = centre(iso, 3, 3)
    for dx, dy, r in ((-30, -4, 30), (24, -2, 28), (-4, -14, 40), (36, 12, 18), (-40, 14, 16)):
        doc.add(N.crag(x + dx, y + dy, r, rng))
    doc.add(svg.path(f"M{x - 14} {y + 4} Q{x - 14} {y - 26} {x} {y - 28} Q{x + 14} {y - 26} {x + 14} {y + 4}Z", P.COAL,
                     P.outline(P.ROCK), 1.2))
    doc.add(svg.ellipse(x, y - 8, 10, 14, doc.radial("runeglow", [(0, P.LAGOON, 0.9), (1, P.LAGOON, 0)])))
    for i, (dx, dy) in enumerate(((-22, -30), (20, -34), (-2, -44))):
        gx, gy = x + dx, y + dy
        strokes = ([(0, 0), (0, -8)], [(0, -8), (4, -6)], [(0, -5), (4, -3)]) if i == 0 else \
            ([(0, 0), (0, -8)], [(0, -8), (4, -5), (0, -3)], [(0, -3), (4, 0)]) if i == 1 else \
            ([(-3, 0), (0, -4), (3, 0)], [(0, -4), (-3, -8)], [(0, -4), (3, -8)])
        for st in strokes:
            doc.add(svg.line([(gx + a, gy + b) for a, b in st], P.LAGOON, 1.3))
    doc.save(out, "object/rune_cave_2")
    # a ruined watchtower
    fp, doc, iso = pic(3, 3, 110)
    doc.add(I.cylinder(iso, 1.5, 1.5, 24, 0, 54, P.STONE))
    cx, cy = iso.p(1.5, 1.5, 54)
    doc.add(svg.poly([(cx - 24, cy), (cx - 24, cy - 20), (cx - 14, cy - 14), (cx - 6, cy - 30), (cx + 4, cy - 12),
                      (cx + 12, cy - 18), (cx + 24, cy - 4), (cx + 24, cy + 6)], P.STONE, P.outline(P.STONE), 0.9))
    doc.add(svg.path(f"M{cx - 6} {cy + 30} v-12 a6 6 0 0 1 12 0 v12z", P.COAL))
    for u, v in ((2.4, 0.6), (2.6, 1.2), (0.6, 0.5)):
        doc.add(N.stone(*iso.p(u, v), 7, rng))
    doc.add(N.bush(cx + 18, cy + 56, 8, rng))
    doc.save(out, "object/destroyed_tower_2")
    # a wrecked ship on its side in the sand
    fp, doc, iso = pic(4, 3, 80)
    x, y = centre(iso, 4, 3)
    doc.add(svg.path(f"M{x - 50} {y} Q{x - 30} {y + 18} {x + 30} {y + 10} L{x + 54} {y - 16} Q{x} {y - 8} {x - 50} {y}Z",
                     P.TIMBER, P.outline(P.TIMBER), 1.2))
    for i in range(6):
        xx = x - 40 + i * 16
        doc.add(svg.path(f"M{xx} {y + 2} q4 -28 10 -34", "none", P.DARK_TIMBER, 3))
    doc.add(svg.line([(x + 6, y - 6), (x + 46, y - 58)], P.TIMBER, 3.2))
    doc.add(svg.path(f"M{x + 30} {y - 40} l14 6 l-8 14 l-12 -4z", P.CREAM, P.outline(P.CREAM), 0.6))
    doc.add(svg.circle(x - 20, y - 4, 4, P.GOLD, P.GOLD_DARK, 0.5))
    doc.save(out, "object/destroyed_ship_2")
    # the mage's tower: slim, blue-roofed, with a star on top
    fp, doc, iso = pic(3, 3, 150)
    doc.add(I.ground_shadow(doc, iso, 1.0, 1.0, 2.0, 2.0, 80))
    doc.add(I.cylinder(iso, 1.5, 1.5, 20, 0, 90, P.MARBLE))
    cx, cy = iso.p(1.5, 1.5, 90)
    doc.add(svg.poly([(cx - 26, cy + 4), (cx, cy - 50), (cx + 26, cy + 4)], P.CLOTH_BLUE, P.outline(P.CLOTH_BLUE), 1))
    for i in range(5):
        doc.add(svg.circle(cx - 14 + i * 7, cy - 8 - (i % 2) * 10, 1.3, P.GOLD_LIGHT))
    star = [(cx + math.cos(math.pi / 2 + i * math.pi / 5) * (7 if i % 2 == 0 else 3),
             cy - 58 - math.sin(math.pi / 2 + i * math.pi / 5) * (7 if i % 2 == 0 else 3)) for i in range(10)]
    doc.add(svg.poly(star, P.GOLD_LIGHT, P.GOLD_DARK, 0.6))
    for dz in (30, 60):
        wx, wy = iso.p(1.5, 1.5, dz)
        doc.add(svg.path(f"M{wx - 6} {wy + 4} v-7 a2.5 2.5 0 0 1 5 0 v7z", P.LAMP, P.outline(P.MARBLE), 0.5))
    doc.save(out, "object/mage_tower_2")
    # the sea god's shrine: dormant (0), awake (1), and its shop picture
    for state, name in ((0, "poseidon_0_2"), (1, "poseidon_1_2"), (1, "poseidon_2")):
        fp, doc, iso = pic(3, 3, 120)
        doc.add(B.plinth(iso, 0.4, 0.4, 2.6, 2.6, 8, rng, P.MARBLE))
        for u, v in ((0.6, 2.4), (0.6, 0.6), (2.4, 2.4), (2.4, 0.6)):
            doc.add(I.cylinder(iso, u, v, 6, 8, 56, P.MARBLE))
        doc.add(I.box(iso, 0.4, 0.4, 2.6, 2.6, 56, 62, P.MARBLE))
        cx, cy = iso.p(1.5, 1.5, 8)
        doc.add(svg.line([(cx, cy), (cx, cy - 52)], P.GOLD if state else P.STONE, 2.2))
        for dx in (-6, 0, 6):
            doc.add(svg.line([(cx + dx, cy - 52), (cx + dx, cy - 62)], P.GOLD if state else P.STONE, 1.8))
        doc.add(svg.line([(cx - 6, cy - 52), (cx + 6, cy - 52)], P.GOLD if state else P.STONE, 1.8))
        if state:
            doc.add(svg.circle(cx, cy - 56, 18, doc.radial("glow", [(0, P.LAGOON, 0.7), (1, P.LAGOON, 0)])))
        doc.save(out, f"object/{name}")


def decorations(out):
    rng = random.Random(12)
    specs = {}

    def flowerbed(doc, iso, colors):
        x, y = centre(iso, 1, 1)
        d = [iso.p(0.12, 0.12, 2), iso.p(0.88, 0.12, 2), iso.p(0.88, 0.88, 2), iso.p(0.12, 0.88, 2)]
        doc.add(I.box(iso, 0.12, 0.12, 0.88, 0.88, 0, 3, P.STONE, sw=0.6))
        doc.add(svg.poly(d, P.EARTH))
        for i in range(14):
            fx, fy = x + rng.uniform(-14, 14), y + rng.uniform(-5, 5)
            doc.add(N.flower(fx, fy, 1.4, colors[i % len(colors)]))
    specs["flowerbed01"] = (1, 1, 24, lambda d, i: flowerbed(d, i, (P.CLOTH_RED, P.GOLD_LIGHT, P.WHITE)))
    specs["flowerbed02"] = (1, 1, 24, lambda d, i: flowerbed(d, i, (P.BTN_BLUE, P.BLUSH, P.WHITE)))

    def cypress(doc, iso):
        x, y = centre(iso, 1, 1)
        doc.add(svg.ellipse(x + 6, y, 10, 4, P.SHADOW, opacity="0.3"))
        doc.add(svg.path(f"M{x} {y - 62} Q{x + 11} {y - 30} {x + 7} {y - 2} L{x - 7} {y - 2} Q{x - 11} {y - 30} {x} {y - 62}Z",
                         P.PINE, P.outline(P.PINE), 0.8))
        doc.add(svg.path(f"M{x - 1} {y - 58} Q{x - 9} {y - 30} {x - 5} {y - 4} L{x - 1} {y - 4}Z", P.lighter(P.PINE, 0.2)))
        doc.add(I.box(iso, 0.35, 0.35, 0.65, 0.65, 0, 5, P.TERRACOTTA, sw=0.6))
    specs["cypress"] = (1, 1, 66, cypress)

    def oasis(doc, iso):
        x, y = centre(iso, 2, 2)
        doc.add(svg.ellipse(x, y, 36, 16, P.SAND, P.outline(P.SAND), 0.8))
        doc.add(svg.ellipse(x, y + 1, 26, 11, P.SHALLOWS, P.outline(P.SHALLOWS), 0.8))
        doc.add(svg.ellipse(x - 6, y - 2, 10, 3, P.LAGOON))
        doc.add(N.palm(doc, x - 26, y - 2, 50, rng), N.palm(doc, x + 24, y + 6, 42, rng))
    specs["oasis"] = (2, 2, 60, oasis)

    def fountain(doc, iso):
        x, y = centre(iso, 2, 2)
        doc.add(I.cylinder(iso, 1, 1, 30, 0, 8, P.MARBLE))
        doc.add(svg.ellipse(x, y - 8, 25, 12, P.SHALLOWS))
        doc.add(I.cylinder(iso, 1, 1, 5, 8, 28, P.MARBLE))
        doc.add(I.cylinder(iso, 1, 1, 14, 28, 32, P.MARBLE))
        for dx in (-10, 0, 10):
            doc.add(svg.path(f"M{x} {y - 34} q{dx} -10 {dx * 1.6} 10", "none", P.LAGOON, 1.6, opacity="0.9"))
        doc.add(svg.path(f"M{x} {y - 32} v-12", "none", P.FOAM, 2.2))
    specs["fountain"] = (2, 2, 56, fountain)

    def statue(doc, iso):
        x, y = centre(iso, 2, 2)
        doc.add(I.box(iso, 0.5, 0.5, 1.5, 1.5, 0, 4, P.STONE))
        doc.add(I.box(iso, 0.75, 0.75, 1.25, 1.25, 4, 14, P.MARBLE))
        y -= 4
        doc.add(svg.path(f"M{x - 5} {y - 14} L{x - 4} {y - 32} Q{x} {y - 36} {x + 4} {y - 32} L{x + 5} {y - 14}Z",
                         P.STEEL, P.outline(P.STEEL), 0.6))
        doc.add(svg.circle(x, y - 38, 4, P.STEEL, P.outline(P.STEEL), 0.6))
        doc.add(svg.line([(x + 4, y - 30), (x + 9, y - 44)], P.STEEL, 1.4))
    specs["statue"] = (2, 2, 56, statue)

    def well(doc, iso):
        x, y = centre(iso, 1, 1)
        doc.add(I.cylinder(iso, 0.5, 0.5, 12, 0, 10, P.STONE))
        doc.add(svg.ellipse(x, y - 10, 9, 4, P.DEEP_SEA))
        for dx in (-11, 11):
            doc.add(svg.line([(x + dx, y - 8), (x + dx, y - 30)], P.TIMBER, 1.6))
        doc.add(svg.poly([(x - 15, y - 28), (x, y - 38), (x + 15, y - 28)], P.TERRACOTTA, P.outline(P.TERRACOTTA), 0.7))
        doc.add(svg.line([(x, y - 27), (x, y - 16)], P.OLD_PAPER, 0.7))
        doc.add(R.barrel(iso, 0.5, 0.5, 16, r=2.4, h=3))
    specs["well"] = (1, 1, 44, well)

    def gazebo(doc, iso):
        for u, v in ((0.4, 1.6), (0.4, 0.4), (1.6, 1.6), (1.6, 0.4)):
            doc.add(I.cylinder(iso, u, v, 2.2, 4, 34, P.WHITE))
        doc.add(B.plinth(iso, 0.3, 0.3, 1.7, 1.7, 4, rng, P.MARBLE))
        doc.add(I.hip_roof(iso, 0.25, 0.25, 1.75, 1.75, 34, 20, P.CLOTH_RED))
    specs["gazebo"] = (2, 2, 70, lambda d, i: gazebo(d, i))

    def arch(doc, iso):
        doc.add(I.box(iso, 0.2, 0.3, 0.5, 0.7, 0, 34, P.STONE))
        doc.add(I.box(iso, 1.5, 0.3, 1.8, 0.7, 0, 34, P.STONE))
        doc.add(I.box(iso, 0.2, 0.3, 1.8, 0.7, 34, 42, P.STONE))
        doc.add(svg.path(svg.smooth_path([iso.p(0.2, 0.2, 44), iso.p(1.0, 0.2, 52), iso.p(1.8, 0.2, 44)], closed=False),
                         "none", P.LUSH_GRASS, 4))
        for u in (0.4, 0.9, 1.4):
            doc.add(N.flower(*iso.p(u, 0.2, 46), 1.6, P.CLOTH_RED))
    specs["arch"] = (2, 1, 60, arch)

    def hedge(doc, iso):
        for i in range(3):
            x, y = iso.p(0.2 + i * 0.3, 0.5)
            doc.add(N.bush(x, y, 9, rng, P.FOREST))
    specs["hedge"] = (1, 1, 26, hedge)

    def pond(doc, iso):
        x, y = centre(iso, 2, 2)
        doc.add(svg.path(svg.smooth_path(svg.blob(x, y, 34, 14, rng, 10, 0.12)), P.SHALLOWS, P.outline(P.SHALLOWS), 0.9))
        doc.add(svg.ellipse(x - 8, y - 3, 12, 3, P.LAGOON))
        for dx, dy in ((-16, 2), (10, 4)):
            doc.add(svg.ellipse(x + dx, y + dy, 4, 2, P.LEAF, P.outline(P.LEAF), 0.4))
            doc.add(svg.circle(x + dx + 1, y + dy - 1.5, 1.4, P.BLUSH))
        for dx in (-30, 26):
            doc.add(svg.line([(x + dx, y), (x + dx + 1, y - 14)], P.LUSH_GRASS, 1.0))
            doc.add(svg.ellipse(x + dx + 1, y - 14, 1.2, 3, P.TIMBER))
    specs["pond"] = (2, 2, 30, pond)

    def sundial(doc, iso):
        x, y = centre(iso, 1, 1)
        doc.add(I.cylinder(iso, 0.5, 0.5, 7, 0, 14, P.MARBLE))
        doc.add(svg.ellipse(x, y - 14, 9, 4, P.GOLD, P.GOLD_DARK, 0.6))
        doc.add(svg.poly([(x, y - 14), (x + 2, y - 21), (x + 4, y - 14)], P.GOLD_DARK))
    specs["sundial"] = (1, 1, 30, sundial)

    def lantern(doc, iso):
        x, y = centre(iso, 1, 1)
        doc.add(svg.line([(x, y), (x, y - 36)], P.IRON, 2.2))
        doc.add(svg.circle(x, y - 40, 10, doc.radial("lamp", [(0, P.LAMP, 0.6), (1, P.LAMP, 0)])))
        doc.add(svg.path(f"M{x - 4} {y - 36} L{x - 5} {y - 44} L{x + 5} {y - 44} L{x + 4} {y - 36}Z", P.LAMP, P.IRON, 0.9))
        doc.add(svg.poly([(x - 6, y - 44), (x, y - 49), (x + 6, y - 44)], P.IRON))
    specs["lantern"] = (1, 1, 54, lantern)

    def bench(doc, iso):
        doc.add(I.box(iso, 0.2, 0.45, 0.8, 0.6, 6, 8, P.LIGHT_WOOD, sw=0.6))
        doc.add(I.box(iso, 0.2, 0.6, 0.8, 0.66, 8, 16, P.LIGHT_WOOD, sw=0.6))
        for u in (0.25, 0.75):
            doc.add(svg.line([iso.p(u, 0.45), iso.p(u, 0.45, 6)], P.IRON, 1.4))
    specs["bench"] = (1, 1, 26, bench)

    def flag(doc, iso):
        x, y = centre(iso, 1, 1)
        doc.add(I.box(iso, 0.35, 0.35, 0.65, 0.65, 0, 4, P.STONE, sw=0.6))
        doc.add(R.flag(x, y - 4, 44, P.CLOTH_RED, 18))
    specs["flag"] = (1, 1, 56, flag)

    def haystack(doc, iso):
        x, y = centre(iso, 1, 1)
        doc.add(svg.ellipse(x + 4, y + 1, 17, 6, P.SHADOW, opacity="0.3"))
        doc.add(svg.path(f"M{x - 17} {y} Q{x - 16} {y - 26} {x} {y - 28} Q{x + 16} {y - 26} {x + 17} {y} Q{x} {y + 6} {x - 17} {y}Z",
                         P.THATCH, P.outline(P.THATCH), 1))
        for i in range(7):
            xx = x - 12 + i * 4
            doc.add(svg.path(f"M{xx} {y - 2} q1 -10 {2 - i * 0.6} -20", "none", P.darker(P.THATCH, 0.25), 0.7))
        doc.add(svg.path(f"M{x - 12} {y - 20} Q{x - 4} {y - 27} {x + 4} {y - 25}", "none", P.lighter(P.THATCH, 0.4), 1.4))
        doc.add(svg.line([(x + 8, y + 2), (x + 18, y - 22)], P.TIMBER, 1.2))
        for k in range(3):
            doc.add(svg.line([(x + 17 + k * 1.2 - 1.2, y - 22), (x + 18 + k * 1.2 - 1.2, y - 27)], P.STEEL, 0.8))
    specs["haystack"] = (1, 1, 34, haystack)

    def snowman(doc, iso):
        x, y = centre(iso, 1, 1)
        doc.add(svg.ellipse(x + 3, y + 1, 14, 5, P.SHADOW, opacity="0.25"))
        for r, yy in ((11, y - 9), (8, y - 25), (6, y - 37)):
            doc.add(svg.circle(x, yy, r, P.SNOW, P.darker(P.SNOW, 0.35), 0.9))
            doc.add(svg.circle(x - r * 0.35, yy - r * 0.35, r * 0.35, P.WHITE))
        doc.add(svg.circle(x - 2.2, y - 38, 0.9, P.BLACK), svg.circle(x + 2.2, y - 38, 0.9, P.BLACK))
        doc.add(svg.poly([(x, y - 36.5), (x + 6, y - 35.5), (x, y - 35)], P.TERRACOTTA))
        doc.add(svg.path(f"M{x - 6} {y - 31} Q{x} {y - 28} {x + 6} {y - 31} L{x + 7} {y - 24} L{x + 4} {y - 24} L{x + 4} {y - 29}",
                         P.CLOTH_RED, P.outline(P.CLOTH_RED), 0.5))
        doc.add(svg.rect(x - 5, y - 48, 10, 7, P.COAL, 1), svg.rect(x - 7, y - 42, 14, 2, P.COAL, 1))
    specs["snowman"] = (1, 1, 52, snowman)

    for name, (a, b, top, draw) in specs.items():
        fp, doc, iso = pic(a, b, top)
        draw(doc, iso)
        doc.save(out, f"object/{name}_2")


ROAD_PATTERNS = (11, 101, 110, 111, 1001, 1010, 1011, 1100, 1101, 1110, 1111)


def roads(out):
    """Roads of one cell: a path from the centre to each joined side (the pattern's digits are
    the lower left, upper left, upper right and lower right neighbours), in sand and in stone."""
    for name, ground, cobble in (("road", P.PATH, P.STONE), ("stone_road", P.STONE, P.MARBLE)):
        road_pieces(out, name, ground, cobble)


def road_pieces(out, name, ground, cobble):
    for pat in ROAD_PATTERNS + (2,):
        fp, doc, iso = pic(1, 1, 4)
        rng = random.Random(pat)
        flags = [int(c) for c in f"{pat:04d}"] if pat != 2 else [1, 0, 1, 0]
        sides = [(0.5, 0.0), (0.0, 0.5), (0.5, 1.0), (1.0, 0.5)]
        w = 0.24
        c = (0.5, 0.5)
        shapes = [iso.diamond(c[0] - w, c[1] - w, c[0] + w, c[1] + w)]
        for f, (su, sv) in zip(flags, sides):
            if not f:
                continue
            if su in (0.0, 1.0):
                shapes.append(iso.diamond(min(su, c[0]), c[1] - w, max(su, c[0]), c[1] + w))
            else:
                shapes.append(iso.diamond(c[0] - w, min(sv, c[1]), c[0] + w, max(sv, c[1])))
        for s in shapes:
            doc.add(svg.poly(s, ground, P.darker(ground, 0.25), 0.8))
        for s in shapes:
            doc.add(svg.poly(s, ground))
        for _ in range(14):
            s = rng.choice(shapes)
            t1, t2 = rng.uniform(0.2, 0.8), rng.uniform(0.2, 0.8)
            x = s[0][0] + (s[1][0] - s[0][0]) * t1 + (s[3][0] - s[0][0]) * t2
            y = s[0][1] + (s[1][1] - s[0][1]) * t1 + (s[3][1] - s[0][1]) * t2
            doc.add(svg.ellipse(x, y, rng.uniform(1.6, 2.6), rng.uniform(0.8, 1.3), cobble, P.darker(cobble, 0.3), 0.3))
        doc.save(out, f"object/{name}_{pat}_2" if pat != 2 else f"object/{name}_2")


def fences(out):
    """A picket fence post and the rails that join it to its lower left and lower right neighbours."""
    for name, col in (("fence", P.LIGHT_WOOD), ("stone_fence", P.STONE), ("rope_fence", P.TIMBER)):
        fp, doc, iso = pic(1, 1, 22)
        x, y = centre(iso, 1, 1)
        if name == "stone_fence":
            doc.add(I.box(iso, 0.38, 0.38, 0.62, 0.62, 0, 16, col))
        else:
            doc.add(svg.line([(x, y), (x, y - 16)], P.outline(col), 3.2), svg.line([(x, y), (x, y - 16)], col, 2))
        doc.save(out, f"object/{name}_2")
        # the rails run from this post to the neighbour's, on the post's own frame, so that every
        # picture of a fence shares one anchor
        for side, (dx, dy) in (("left", (-24, 12)), ("right", (24, 12))):
            _, doc, _ = pic(1, 1, 22)
            x0, y0 = x, y
            x1, y1 = x0 + dx, y0 + dy
            for h in ((13, 8) if name != "rope_fence" else (10,)):
                if name == "stone_fence":
                    doc.add(svg.poly([(x0, y0 - 12), (x1, y1 - 12), (x1, y1 - 2), (x0, y0 - 2)], P.STONE, P.outline(P.STONE), 0.7))
                    break
                if name == "rope_fence":
                    doc.add(svg.path(f"M{x0} {y0 - h} Q{(x0 + x1) / 2} {(y0 + y1) / 2 - h + 5} {x1} {y1 - h}", "none",
                                     P.OLD_PAPER, 1.2))
                else:
                    doc.add(svg.line([(x0, y0 - h), (x1, y1 - h)], P.outline(col), 2.4),
                            svg.line([(x0, y0 - h), (x1, y1 - h)], col, 1.4))
            doc.save(out, f"object/{name}_{side}_2")
    # the stone fence's own picture when its upper right neighbour is a stone fence too
    fp, doc, iso = pic(1, 1, 22)
    doc.add(I.box(iso, 0.38, 0.38, 0.62, 1.0, 0, 12, P.STONE))
    doc.add(I.box(iso, 0.38, 0.38, 0.62, 0.62, 0, 16, P.STONE))
    doc.save(out, "object/stone_fence_2_2")


def new_year_tree(out):
    for g in range(1, 4):
        fp, doc, iso = pic(2, 2, 110)
        rng = random.Random(g)
        x, y = centre(iso, 2, 2)
        doc.add(N.pine(doc, x, y, 60 + 16 * g, rng))
        for i in range(6 + g * 4):
            a = rng.uniform(0, 1)
            hh = (60 + 16 * g) * (0.2 + a * 0.65)
            wdt = (60 + 16 * g) * 0.28 * (1 - a * 0.8)
            doc.add(svg.circle(x + rng.uniform(-wdt, wdt), y - hh, 2.2, rng.choice([P.CLOTH_RED, P.GOLD, P.BTN_BLUE]),
                               P.WHITE, 0.4))
        top = y - (60 + 16 * g) * 0.95
        star = [(x + math.cos(math.pi / 2 + i * math.pi / 5) * (6 if i % 2 == 0 else 2.6),
                 top - math.sin(math.pi / 2 + i * math.pi / 5) * (6 if i % 2 == 0 else 2.6)) for i in range(10)]
        doc.add(svg.poly(star, P.GOLD_LIGHT, P.GOLD_DARK, 0.6))
        for i in range(g):
            doc.add(R.crate(iso, 1.5 + i * 0.12, 0.3 + i * 0.25, 0.2, 6, color=(P.CLOTH_RED, P.CLOTH_BLUE, P.GOLD)[i]))
        doc.save(out, f"object/new_year_tree_{g}")


def object_sheet(out):
    """The object sheet's shared pieces."""
    sheet = "object/object_0.sheet"
    fp, doc, iso = pic(3, 3, 2)
    cx, cy = iso.p(1.5, 1.5)
    glow = doc.radial("sel", [(0, P.LEAF_LIGHT, 0.15), (0.8, P.LEAF_LIGHT, 0.45), (1, P.LEAF_LIGHT, 0.9)])
    doc.add(svg.ellipse(cx, cy, 68, 34, glow, P.LUSH_GRASS, 2.2))
    doc.save(out, f"{sheet}/ellipse-green")
    for i, h in ((1, 40), (2, 64)):
        doc = svg.Doc(60, h + 8)
        for x in (6, 30, 54):
            doc.add(svg.line([(x, h + 6), (x, 4)], P.LIGHT_WOOD, 2.2))
        for y in range(12, h + 4, 14):
            doc.add(svg.line([(2, y), (58, y)], P.PLANK, 3), svg.line([(2, y + 1.5), (58, y + 1.5)], P.outline(P.PLANK), 0.5))
        doc.add(svg.line([(6, h + 4), (54, 12)], P.LIGHT_WOOD, 1.2))
        doc.save(out, f"{sheet}/scaffold_0{i}")
    rng = random.Random(9)
    for a, b in ((1, 1), (2, 1), (2, 2), (3, 3), (4, 3), (4, 4), (8, 7), (10, 10)):
        fp, doc, iso = pic(a, b, 4)
        doc.add(svg.poly(iso.diamond(0.02, 0.02, a - 0.02, b - 0.02), P.PATH, P.darker(P.PATH, 0.3), 1))
        doc.add(svg.poly(iso.diamond(0.12, 0.12, a - 0.12, b - 0.12), "none", P.lighter(P.PATH, 0.3), 0.8))
        for _ in range(a * b * 3):
            doc.add(svg.circle(*iso.p(rng.uniform(0.2, a - 0.2), rng.uniform(0.2, b - 0.2)), 0.8, P.darker(P.PATH, 0.2)))
        doc.save(out, f"{sheet}/{a}x{b}")


def main():
    out = program.out_dir()
    trees(out)
    stones_and_plants(out)
    flotsam(out)
    mango(out)
    anomalies(out)
    decorations(out)
    roads(out)
    fences(out)
    new_year_tree(out)
    object_sheet(out)


if __name__ == "__main__":
    main()
