"""The world map as an old sea chart: parchment washed with sea colour, rhumb lines from two
compass roses, a coast for every port where the content places it, and the markers, ribbons
and little ships drawn on it.

Ports stand where resources/tables/objects/world.txt puts them ("chart X Y" on a 2048 x 1536 grid
over the 512 x 384 chart, y up); without that file the chart has only the home island. The
background reaches a margin of open sea beyond that grid on every side; the overlay covers the
grid alone, and the game centres it on the background.
"""

import math
import random

import nature as N
import palette as P
import program
import scene as S
import svg
import ui as U

W, H = 512.0, 384.0
MARGIN = 52.0
READS = ("tables/objects/world.txt",)
HOME = (941, 933)


def places():
    """(name, kind, x, y) in chart points, y down, for every spot the content puts on the chart."""
    out = []
    try:
        with open(program.source("tables/objects/world.txt"), encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError:
        return out
    name = kind = None
    for line in lines:
        t = line.split()
        if not t or t[0].startswith("#"):
            continue
        if t[0] == "object" and len(t) > 1:
            name, kind = t[1], None
        elif t[0] == "kind" and len(t) > 1:
            kind = t[1]
        elif t[0] == "chart" and len(t) > 2 and name:
            out.append((name, kind, float(t[1]) / 4, H - float(t[2]) / 4))
    return out


def coast(doc, x, y, r, rng, town=True):
    """An island as a chart draws it: a hatched shore line, green hills, a few trees."""
    pts = svg.blob(x, y, r, r * 0.72, rng, 12, 0.25)
    out = [svg.path(svg.smooth_path([(px + 2, py + 2) for px, py in pts]), P.SHALLOWS, opacity="0.45"),
           svg.path(svg.smooth_path(pts), P.SAND, P.INK, 0.9)]
    inner = svg.blob(x, y - r * 0.05, r * 0.78, r * 0.55, rng, 10, 0.2)
    out.append(svg.path(svg.smooth_path(inner), P.MEADOW, P.darker(P.MEADOW, 0.4), 0.5))
    for _ in range(int(r / 3)):
        tx, ty = x + rng.uniform(-r * 0.5, r * 0.5), y + rng.uniform(-r * 0.3, r * 0.3)
        out.append(svg.circle(tx, ty, 1.6, P.FOREST))
    if r > 14:
        out.append(svg.path(f"M{x - r * 0.3} {y} l{r * 0.15} -{r * 0.35} l{r * 0.15} {r * 0.35}z", P.ROCK, P.INK, 0.5))
    del town, doc
    return out


def wave(x, y):
    return svg.path(f"M{svg.num(x)} {svg.num(y)} q3 -2 6 0 q3 2 6 0", "none", P.SEA, 0.6, opacity="0.5")


def marks(length):
    """An even number of degree marks along a border, about 16 points apart."""
    return max(2, 2 * round((length - 22) / 31.25))


def rose(cx, cy, r):
    out = [svg.circle(cx, cy, r, P.PARCHMENT, P.INK, 0.8), svg.circle(cx, cy, r * 0.8, "none", P.INK, 0.4)]
    for i in range(16):
        a = i * math.pi / 8
        L = r * (1.0 if i % 4 == 0 else 0.7 if i % 2 == 0 else 0.5)
        tip = (cx + math.sin(a) * L, cy - math.cos(a) * L)
        l = (cx + math.sin(a - 0.3) * L * 0.22, cy - math.cos(a - 0.3) * L * 0.22)
        rr = (cx + math.sin(a + 0.3) * L * 0.22, cy - math.cos(a + 0.3) * L * 0.22)
        dark = P.CLOTH_RED if i == 0 else P.INK
        out.append(svg.poly([tip, l, (cx, cy)], dark))
        out.append(svg.poly([tip, rr, (cx, cy)], P.GOLD if i % 4 == 0 else P.OLD_PAPER, P.INK, 0.3))
    out.append(svg.circle(cx, cy, r * 0.08, P.GOLD, P.INK, 0.4))
    return out


def background(out):
    # The painted sea reaches MARGIN beyond the spots' grid on every side, so that the camera can
    # lift a spot at the grid's edge clear of the HUD's corners and the voyage panel.
    BW, BH = W + 2 * MARGIN, H + 2 * MARGIN
    doc = svg.Doc(BW, BH)
    rng = random.Random(1492)
    g = doc.radial("paper", [(0, P.PARCHMENT), (0.75, P.OLD_PAPER), (1, P.darker(P.OLD_PAPER, 0.25))], r=0.75)
    doc.add(svg.rect(0, 0, BW, BH, g))
    # the sea as a soft wash over the paper
    doc.add(svg.rect(14, 14, BW - 28, BH - 28, P.SHALLOWS, opacity="0.28"))
    # what stands on the grid, in chart points
    grid = []
    for _ in range(60):
        x, y = rng.uniform(20, W - 20), rng.uniform(20, H - 20)
        grid.append(wave(x, y))
    # rhumb lines
    for cx, cy in ((120, 90), (400, 300)):
        for i in range(16):
            a = i * math.pi / 8
            grid.append(svg.line([(cx, cy), (cx + math.cos(a) * 700, cy + math.sin(a) * 700)],
                                 P.CLOTH_RED if i % 4 == 0 else P.INK, 0.4, opacity="0.35"))
    hx, hy = HOME[0] / 4, H - HOME[1] / 4
    grid.extend(coast(doc, hx + 6, hy + 4, 30, rng))
    for name, kind, x, y in places():
        r = 14 if kind == "external_port" else 10 if kind == "external_event_port" else 0
        if r:
            grid.extend(coast(doc, x + rng.uniform(-4, 4), y + 6, r + rng.uniform(0, 5), rng))
        else:
            for _ in range(4):
                grid.extend(N.stone(x + rng.uniform(-12, 12), y + rng.uniform(-6, 8), rng.uniform(2, 4), rng, P.ROCK))
    grid.extend(rose(440, 70, 34))
    grid.extend(rose(64, 330, 22))
    doc.add(svg.group(grid, transform=f"translate({MARGIN} {MARGIN})"))
    # the open sea around the grid
    sea = random.Random(1493)
    waves = round(60 * (BW * BH - W * H) / (W * H))
    for _ in range(20 * waves):
        if waves == 0:
            break
        x, y = sea.uniform(20, BW - 20), sea.uniform(20, BH - 20)
        if not (MARGIN < x < MARGIN + W and MARGIN < y < MARGIN + H):
            doc.add(wave(x, y))
            waves -= 1
    # a border with degree marks
    doc.add(svg.rect(6, 6, BW - 12, BH - 12, "none", stroke=P.INK, sw=1.4), svg.rect(11, 11, BW - 22, BH - 22, "none", stroke=P.INK, sw=0.6))
    across, down = marks(BW), marks(BH)
    for i in range(across + 1):
        x = 11 + (BW - 22) * i / across
        doc.add(svg.rect(x, 6, (BW - 22) / (2 * across), 5, P.INK if i % 2 else P.PARCHMENT))
        doc.add(svg.rect(x, BH - 11, (BW - 22) / (2 * across), 5, P.INK if i % 2 else P.PARCHMENT))
    for i in range(down + 1):
        y = 11 + (BH - 22) * i / down
        doc.add(svg.rect(6, y, 5, (BH - 22) / (2 * down), P.INK if i % 2 else P.PARCHMENT))
        doc.add(svg.rect(BW - 11, y, 5, (BH - 22) / (2 * down), P.INK if i % 2 else P.PARCHMENT))
    doc.save(out, "worldMap/world_map_bkg.jpg")
    # the overlay: a sea serpent and a ship under sail in the corners
    doc = svg.Doc(W, H)
    sx, sy = 90, 200
    for i in range(4):
        doc.add(svg.path(f"M{sx + i * 14} {sy} q7 -12 14 0", "none", P.darker(P.SEA, 0.2), 3.4))
    doc.add(svg.circle(sx + 58, sy - 3, 3.4, P.darker(P.SEA, 0.2)), svg.circle(sx + 59, sy - 4, 0.8, P.WHITE))
    doc.add(svg.group(S.ship(425, 358, 0.28), opacity="0.9"))
    doc.save(out, "worldMap/world_map")


def markers(out):
    """Everything in ports/ is drawn at half size, so these are painted at twice their size."""
    doc = svg.Doc(96, 96)
    doc.add(svg.ellipse(48, 78, 38, 12, P.SHADOW, opacity="0.3"))
    doc.add(svg.rect(20, 40, 56, 36, P.STONE, 4, P.outline(P.STONE), 1.4))
    for x in (20, 36, 52, 68):
        doc.add(svg.rect(x, 32, 8, 10, P.STONE, 1, P.outline(P.STONE), 1.2))
    doc.add(svg.path("M40 76 v-16 a8 8 0 0 1 16 0 v16z", P.CARVED_WOOD, P.outline(P.CARVED_WOOD), 1.2))
    doc.add(svg.line([(48, 32), (48, 8)], P.DARK_TIMBER, 2.2), svg.path("M48 8 l22 5 l-22 6z", P.CLOTH_RED, P.outline(P.CLOTH_RED), 1))
    doc.save(out, "worldMap/ports/main")
    for name, flag in (("port_icon", P.CLOTH_BLUE), ("icon_event", P.GOLD), ("event", P.GOLD)):
        doc = svg.Doc(64, 64)
        doc.add(svg.ellipse(32, 52, 24, 8, P.SHADOW, opacity="0.3"))
        doc.add(svg.rect(14, 28, 36, 24, P.PLASTER, 3, P.outline(P.PLASTER), 1.2))
        doc.add(svg.poly([(10, 30), (32, 12), (54, 30)], P.TERRACOTTA, P.outline(P.TERRACOTTA), 1.2))
        doc.add(svg.rect(26, 38, 10, 14, P.CARVED_WOOD, 2))
        doc.add(svg.line([(50, 30), (50, 6)], P.DARK_TIMBER, 1.8), svg.path("M50 6 l12 4 l-12 5z", flag, P.outline(flag), 0.8))
        if name != "port_icon":
            doc.add(svg.poly(U_star(16, 14, 9, 4), P.GOLD_LIGHT, P.GOLD_DARK, 1))
        doc.save(out, f"worldMap/ports/{name}")
    for name, sail, flag in (("pirates", P.COAL, P.BLACK), ("navy_fleet", P.WHITE, P.CLOTH_BLUE)):
        doc = svg.Doc(80, 80)
        doc.add(S.ship(40, 62, 0.7, sail=sail if name == "navy_fleet" else P.darker(P.CLOTH_DARK_RED, 0.2),
                       hull=P.DARK_TIMBER if name == "pirates" else P.TIMBER, flag=flag))
        if name == "pirates":
            doc.add(svg.circle(30, 30, 6, P.WHITE), svg.circle(28, 29, 1.2, P.BLACK), svg.circle(32, 29, 1.2, P.BLACK))
        doc.save(out, f"worldMap/ports/{name}")
    colors = (P.CLOTH_RED, P.CLOTH_BLUE, P.BTN_GREEN, P.GOLD, P.CLOTH_DARK_RED)
    for i, c in enumerate(colors):
        doc = svg.Doc(60, 28)
        doc.add(svg.path("M0 4 L8 14 L0 24 L60 24 L52 14 L60 4Z", U.cloth_gradient(doc, c, "rb"), P.outline(c), 1.2))
        doc.add(svg.line([(8, 8), (52, 8)], P.GOLD_LIGHT, 1), svg.line([(8, 20), (52, 20)], P.GOLD_LIGHT, 1))
        doc.save(out, f"worldMap/ports/ribbon_0{i + 1}")


def U_star(cx, cy, r1, r2):
    return [(cx + math.cos(-math.pi / 2 + i * math.pi / 5) * (r1 if i % 2 == 0 else r2),
             cy + math.sin(-math.pi / 2 + i * math.pi / 5) * (r1 if i % 2 == 0 else r2)) for i in range(10)]


def port_views(out):
    """A small painted view of each port for the voyage windows (JPEG, about 64 x 50)."""
    for idx, (name, kind, x, y) in enumerate(places()):
        if kind not in ("external_port", "external_event_port"):
            continue
        rng = random.Random(name)
        doc = svg.Doc(64, 50)
        doc.add(S.sky(doc, 64, 30, "sky"))
        doc.add(S.sea(doc, 0, 30, 64, 20, rng))
        doc.add(S.island(32 + rng.uniform(-10, 10), 32, rng.uniform(40, 60), rng.uniform(10, 16), rng,
                         rng.choice([P.FOREST, P.PINE, P.LUSH_GRASS])))
        for i in range(rng.randint(2, 4)):
            hx = 14 + i * 9 + rng.uniform(-2, 2)
            doc.add(svg.rect(hx, 24, 7, 6, P.PLASTER, 0.5, P.outline(P.PLASTER), 0.4))
            doc.add(svg.poly([(hx - 1, 24), (hx + 3.5, 20), (hx + 8, 24)], rng.choice([P.TERRACOTTA, P.ROOF_RED, P.SLATE])))
        doc.add(S.ship(48, 42, 0.16))
        del idx, x, y
        doc.save(out, f"worldMap/ports/images/{name}.jpg")


def main():
    out = program.out_dir()
    background(out)
    markers(out)
    port_views(out)


if __name__ == "__main__":
    main()
