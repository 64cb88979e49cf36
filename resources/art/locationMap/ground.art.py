"""The island's ground: the painted island that the map cuts into tiles, the rock rim along its
top, and the parallax layers behind it (sky and far sea, mountains, forested hills, the near
forest edge).

The island picture is 2208 x 924 points, the size of the map. It is painted whole and saved in
the pieces that the tile map (resources/locationMap/map.tmx) names as its tile sets, each cut where
the map places that set's first tile, so that no piece is too large a texture. Where each cell lies and whether it is land, water or rock comes from the
island's layout, resources/locationMap/island.txt (one line per row, row 0 at the top; "~" water,
"^" rock, anything else land); its coast is painted as a smooth shore of sand, foam and shallows
between land and water cells, so the picture and the game's grid agree.
"""

import math
import random
import xml.etree.ElementTree as ET

import nature as N
import palette as P
import program
import svg
import terrain as T

MAP_W, MAP_H = 2208.0, 924.0
COLUMNS, ROWS = 46, 77
READS = ("locationMap/island.txt", "locationMap/map.tmx")


def layout():
    """Cell symbols by (column, row); without the layout file, land above row 56 and sea below."""
    try:
        with open(program.source("locationMap/island.txt"), encoding="utf-8") as f:
            rows = [l.rstrip("\n") for l in f if l.strip() and not l.startswith("#")]
    except OSError:
        rows = []
    if len(rows) != ROWS:
        rows = ["^" * COLUMNS if r < 3 else ("." * COLUMNS if r < 56 else "~" * COLUMNS) for r in range(ROWS)]
    return {(c, r): rows[r][c] if c < len(rows[r]) else "~" for r in range(ROWS) for c in range(COLUMNS)}


def cell_centre(c, r):
    return (48.0 * c + (24.0 if r % 2 else 0.0) + 24.0, 12.0 * r)


class Share:
    """How much of a kind of cell (water, rock) is around a point: a smooth, wobbly blend of the
    neighbourhood, held to each cell's own kind near its centre so the picture never contradicts
    the grid (a one-cell spit of land stays land)."""

    def __init__(self, cells, kind, seed, radius=26.0, own=9.0):
        self.w, self.h = MAP_W, MAP_H
        self.r, self.own = radius, own
        self.seed = seed
        self.grid = {}
        for (c, r), s in cells.items():
            x, y = cell_centre(c, r)
            self.grid.setdefault((int(x // 48), int(y // 24)), []).append((x, y, 1.0 if s in kind else 0.0))
        self.outside = 1.0 if "~" in kind else 0.0

    def __call__(self, x, y):
        wob = 7.0 * math.sin(x * 0.031 + self.seed) * math.cos(y * 0.043 + 2 * self.seed) + 4.0 * math.sin(x * 0.09 + y * 0.07)
        x2, y2 = x + wob, y - wob * 0.5
        gx, gy = int(x2 // 48), int(y2 // 24)
        wide = wide_w = near = near_w = 0.0
        for i in range(gx - 1, gx + 2):
            for j in range(gy - 2, gy + 3):
                for cx, cy, v in self.grid.get((i, j), ()):
                    d2 = (x2 - cx) ** 2 + ((y2 - cy) * 2.0) ** 2
                    k = math.exp(-d2 / (2 * self.r * self.r))
                    wide += k * v
                    wide_w += k
                    k = math.exp(-d2 / (2 * self.own * self.own))
                    near += k * v
                    near_w += k
        if wide_w < 1e-6:
            return self.outside
        wide /= wide_w
        near = near / near_w if near_w > 1e-9 else wide
        return 0.5 * wide + 0.5 * near


def water_share(cells):
    return Share(cells, "~", 1.3, radius=30.0)


def tile_set(out):
    cells = layout()
    doc = svg.Doc(MAP_W, MAP_H)
    rng = random.Random(2208)
    water = water_share(cells)
    rock = Share(cells, "^", 2.1, radius=22.0)
    doc.add(svg.rect(0, 0, MAP_W, MAP_H, P.GRASS))
    # meadow and lush patches, tufts and flowers over the land; the patches fade out by gradient
    # rather than by a blur, which would darken the edges where the picture is cut into pieces
    soft = {c: doc.radial(f"patch{i}", [(0, c, 0.45), (0.5, c, 0.3), (1, c, 0)])
            for i, c in enumerate([P.LUSH_GRASS, P.MEADOW, P.DRY_GRASS])}
    for _ in range(420):
        x, y = rng.uniform(0, MAP_W), rng.uniform(0, MAP_H)
        if water(x, y) > 0.2:
            continue
        r = rng.uniform(24, 60)
        color = rng.choice([P.LUSH_GRASS, P.MEADOW, P.MEADOW, P.DRY_GRASS])
        doc.add(svg.ellipse(x, y, r + 9, r * 0.5 + 9, soft[color]))
    for _ in range(2600):
        x, y = rng.uniform(0, MAP_W), rng.uniform(0, MAP_H)
        if water(x, y) > 0.22 or rock(x, y) > 0.3:
            continue
        doc.add(N.grass_tuft(x, y, rng.uniform(1.0, 1.8), rng.choice([P.LUSH_GRASS, P.FOREST, P.MEADOW])))
    for _ in range(700):
        x, y = rng.uniform(0, MAP_W), rng.uniform(0, MAP_H)
        if water(x, y) > 0.2 or rock(x, y) > 0.3:
            continue
        doc.add(N.flower(x, y, 1.0, rng.choice([P.WHITE, P.GOLD_LIGHT, P.BLUSH, P.CLOTH_RED])))
    # the rocky uplands at the top: stony ground, then crags on each rock cell
    doc.add(band(rock, 0.35, P.mix(P.EARTH, P.ROCK, 0.5)))
    doc.add(band(rock, 0.6, P.ROCK))
    for (c, r), sym in sorted(cells.items(), key=lambda kv: (kv[0][1], kv[0][0])):
        if sym == "^":
            x, y = cell_centre(c, r)
            doc.add(N.crag(x + rng.uniform(-6, 6), y + 8, rng.uniform(16, 24), rng))
    # the shore: sand, wet sand, foam, shallows, sea
    for t, color in SHORE:
        doc.add(band(water, t, color))
    for _ in range(500):
        x, y = rng.uniform(0, MAP_W), rng.uniform(0, MAP_H)
        if water(x, y) < 0.9:
            continue
        w = rng.uniform(6, 12)
        doc.add(svg.path(f"M{svg.num(x)} {svg.num(y)} q{svg.num(w / 2)} -3 {svg.num(w)} 0", "none", P.FOAM, 1.0, opacity="0.6"))
    for name, x, y, w, h in pieces():
        piece = svg.Doc(w, h)
        piece.defs.update(doc.defs)
        piece.add(svg.group(doc.body, transform=f"translate({svg.num(-x)} {svg.num(-y)})"))
        piece.save(out, "locationMap/" + name)


def pieces():
    """(name, x, y, w, h) in points for each tile set of the tile map: its picture's size, at the
    place of the cell that shows its first tile. Without the map, the whole picture is one piece."""
    try:
        root = ET.parse(program.source("locationMap/map.tmx")).getroot()
    except (OSError, ET.ParseError):
        return [("tileSet", 0, 0, MAP_W, MAP_H)]
    columns = int(root.get("width"))
    tw, th = float(root.get("tilewidth")), float(root.get("tileheight"))
    gids = [int(g) for g in root.find("layer/data").text.replace("\n", "").split(",") if g.strip()]
    out = []
    for tileset in root.findall("tileset"):
        image = tileset.find("image")
        cell = gids.index(int(tileset.get("firstgid")))
        name = image.get("source").rsplit(".", 1)[0]
        out.append((name, cell % columns * tw, cell // columns * th, float(image.get("width")),
                    float(image.get("height"))))
    return out


# From the grass to the open sea: a broad beach, wet sand at the water's edge, foam, shallows.
SHORE = [(0.12, P.SAND), (0.3, P.PALE_SAND), (0.4, P.WET_SAND), (0.46, P.FOAM), (0.5, P.LAGOON), (0.6, P.SHALLOWS),
         (0.8, P.SEA), (0.995, P.mix(P.SEA, P.DEEP_SEA, 0.45))]


def band(field, t, color, step=8.0):
    nx, ny = int(MAP_W / step), int(MAP_H / (step * 0.875))
    polys = T.region(field, t, nx, ny)
    if not polys:
        return []
    d = "".join("M" + " L".join(f"{svg.num(x)} {svg.num(y)}" for x, y in p) + "Z" for p in polys)
    return [svg.path(d, color, color, 0.4)]


def ridge(rng, width, base, amp, n, period=True):
    """A skyline across a periodic strip: heights at n points that wrap around."""
    phases = [rng.uniform(0, 2 * math.pi) for _ in range(4)]
    out = []
    for i in range(n + 1):
        x = width * i / n
        a = 2 * math.pi * i / n
        h = (math.sin(a * 2 + phases[0]) * 0.5 + math.sin(a * 5 + phases[1]) * 0.3
             + math.sin(a * 11 + phases[2]) * 0.15 + math.sin(a * 23 + phases[3]) * 0.05)
        out.append((x, base - amp * (0.5 + 0.5 * h)))
    del period
    return out


def strip(out, name, w, h, painter, halves=True):
    """Paints a strip of width 2w (or w) that wraps around, and saves it whole or as its halves."""
    full = 2 * w if halves else w
    parts = painter(full, h)
    if halves:
        for i in range(2):
            doc = svg.Doc(w, h)
            doc.add(svg.group(parts, transform=f"translate({-i * w} 0)"))
            doc.save(out, f"locationMap/{name}_{i}")
    else:
        doc = svg.Doc(w, h)
        doc.add(parts)
        doc.save(out, f"locationMap/{name}")


def sky(doc_w, h):
    return [svg.rect(0, 0, doc_w, h, "url(#skygrad)")]


def static_background(out):
    w, h = 512.0, 240.0
    doc = svg.Doc(w, h)
    doc.linear("skygrad", [(0, P.SKY_HIGH), (0.75, P.SKY), (1, P.SKY_GLOW)])
    doc.add(svg.rect(0, 0, w, h, "url(#skygrad)"))
    doc.add(svg.circle(90, 70, 40, P.SUN, opacity="0.35"), svg.circle(90, 70, 24, P.SUN, opacity="0.9"))
    rng = random.Random(7)
    for cx, cy, s in ((230, 60, 1.0), (400, 40, 0.8), (330, 120, 1.2), (40, 150, 0.9)):
        doc.add(cloud(cx, cy, s, rng))
    doc.add(svg.rect(0, h - 30, w, 30, P.SKY_GLOW, opacity="0.6"))
    doc.save(out, "locationMap/staticBackgroundParallaxLayer")


def cloud(cx, cy, s, rng):
    out = []
    for dx, dy, r in ((-18, 4, 12), (-6, -4, 15), (10, -2, 13), (22, 5, 9), (0, 6, 14)):
        out.append(svg.circle(cx + dx * s, cy + dy * s, r * s, P.shade(P.CLOUD, 0.93)))
    for dx, dy, r in ((-16, 1, 10), (-6, -7, 12), (9, -5, 10)):
        out.append(svg.circle(cx + dx * s, cy + dy * s, r * s, P.CLOUD))
    del rng
    return out


def mountains(full, h):
    rng = random.Random(11)
    out = [svg.rect(0, 0, full, h, "url(#skygrad1)")]
    far = ridge(rng, full, h * 0.55, h * 0.45, 60)
    out.append(svg.poly(far + [(full, h), (0, h)], P.FAR_MOUNTAIN))
    near = ridge(rng, full, h * 0.85, h * 0.6, 36)
    out.append(svg.poly(near + [(full, h), (0, h)], P.MOUNTAIN, P.outline(P.MOUNTAIN), 0.8))
    # each peak: its left flank in sunlight, its right flank in shade, snow on the high ones
    ext = [i for i in range(1, len(near) - 1)
           if (near[i][1] < near[i - 1][1] and near[i][1] <= near[i + 1][1])
           or (near[i][1] > near[i - 1][1] and near[i][1] >= near[i + 1][1])]
    ext = [0] + ext + [len(near) - 1]
    for j in range(1, len(ext) - 1):
        i = ext[j]
        x, y = near[i]
        if not (y < near[i - 1][1]):
            continue
        lv, rv = near[ext[j - 1]], near[ext[j + 1]]
        foot = (x + (rv[0] - x) * 0.25, h)
        out.append(svg.poly(near[i:ext[j + 1] + 1] + [(rv[0], h), foot], P.darker(P.MOUNTAIN, 0.2), opacity="0.9"))
        out.append(svg.poly([lv, (x, y), foot, (lv[0], h)], P.lighter(P.MOUNTAIN, 0.18), opacity="0.6"))
        if y < h * 0.55:
            out.append(svg.poly([(x, y), (x - 9, y + 11), (x - 4, y + 8), (x, y + 13), (x + 4, y + 9),
                                 (x + 8, y + 12)], P.SNOW, P.outline(P.SNOW), 0.4))
    for i in range(int(full / 9)):
        x = full * (i + 0.5) / int(full / 9)
        out.append(svg.ellipse(x, h * 0.93 + rng.uniform(-3, 3), rng.uniform(6, 10), 5, P.mix(P.FOREST, P.FAR_MOUNTAIN, 0.5)))
    out.append(svg.rect(0, h * 0.85, full, h * 0.15, P.FAR_MOUNTAIN, opacity="0.35"))
    return out


def hills(full, h):
    rng = random.Random(23)
    out = []
    line = ridge(rng, full, h * 0.55, h * 0.4, 48)
    out.append(svg.path(svg.smooth_path(line + [(full, h), (0, h)], closed=True), P.FOREST, P.outline(P.FOREST), 0.8))
    out.append(svg.rect(0, h * 0.7, full, h * 0.3, P.FOREST))
    # rows of crowns: the wooded body of the hills, darker toward the back
    for row in range(14):
        yb = h * (0.2 + row * 0.06)
        m = int(full / 12)
        for i in range(m):
            x = full * (i + 0.5 * (row % 2)) / m
            k = int(x / full * 48) % 48
            top = line[k][1] + 10
            if yb < top:
                continue
            c = P.mix(P.DARK_FOREST, P.LEAF, row / 16 + rng.uniform(0, 0.15))
            out.append(svg.circle(x, yb, rng.uniform(6, 8.5), c, P.outline(P.FOREST), 0.5))
            out.append(svg.circle(x - 2, yb - 2.5, 3, P.lighter(c, 0.25), opacity="0.8"))
    n = int(full / 14)
    for i in range(n):
        x = full * (i + 0.5) / n
        k = int(i * 48 / n)
        y = line[k][1] + (line[k + 1][1] - line[k][1]) * ((i * 48 / n) - k) + 6
        out += N.pine(_NODOC, x, y + rng.uniform(0, 8), rng.uniform(20, 30), rng, P.DARK_FOREST)
    return out


def forest_edge(full, h):
    rng = random.Random(31)
    out = [svg.rect(0, h * 0.35, full, h * 0.65, P.LUSH_GRASS)]
    n = int(full / 22)
    for row in range(2):
        for i in range(n):
            x = full * (i + 0.5 + row * 0.5) / n
            if x > full - 16 or x < 16:
                continue
            y = h * (0.62 + row * 0.25) + rng.uniform(-4, 4)
            if rng.random() < 0.45:
                out += N.pine(_NODOC, x, y, rng.uniform(42, 58), rng)
            else:
                out += N.tree(_NODOC, x, y, rng.uniform(36, 48), rng, rng.choice([P.LEAF, P.FOREST, P.LUSH_GRASS]))
    return out


class _NoDoc:
    """Trees in strips share one blur; strips have no Doc of their own while being painted."""

    def blur(self, ident, sd):
        return f"url(#{ident})"


_NODOC = _NoDoc()


def layers(out):
    def with_defs(painter, grad=False):
        def run(full, h):
            defs = svg.el("defs", svg.el("filter", svg.el("feGaussianBlur", stdDeviation=1.5), id="soft15",
                                         x="-50%", y="-50%", width="200%", height="200%")
                          + (svg.el("linearGradient", svg.el("stop", offset=0, stop_color=P.SKY)
                                    + svg.el("stop", offset=1, stop_color=P.SKY_GLOW), id="skygrad1",
                                    x1=0, y1=0, x2=0, y2=1) if grad else ""))
            return [defs] + painter(full, h)
        return run
    strip(out, "movedParallaxLayer1", 1024.0, 300.0, with_defs(mountains, True), halves=False)
    strip(out, "movedParallaxLayer2", 896.0, 200.0, with_defs(hills))
    strip(out, "movedParallaxLayer3", 1024.0, 120.0, with_defs(forest_edge))


def rocks(out):
    w, h = 256.0, 64.0
    doc = svg.Doc(w, h)
    rng = random.Random(5)
    for i in range(14):
        x = w * (i + 0.5) / 14 + rng.uniform(-4, 4)
        doc.add(N.crag(x, h - rng.uniform(4, 14), rng.uniform(14, 22), rng))
    for i in range(10):
        x = w * (i + 0.3) / 10
        doc.add(N.stone(x, h - 2, rng.uniform(6, 10), rng))
    doc.save(out, "locationMap/rocks")


def main():
    out = program.out_dir()
    tile_set(out)
    static_background(out)
    layers(out)
    rocks(out)


if __name__ == "__main__":
    main()
