"""The island's ground: the tile set of the map, the rock rim along its top, and the parallax
layers behind it (sky and far sea, mountains, forested hills, the near forest edge).

Tile set, 8 columns of 96 x 84 points, indices from 0 at the top left:
- 0..15 coast tiles: index = 8 TL + 4 TR + 2 BR + 1 BL, each corner 1 where the sea is; 0 is all
  grass, 15 all sea. Choose a tile's index from whether each of its corners lies on water.
- 16..19 grass with flowers, clover, tufts and a bare patch; 20, 21 open sea with waves;
  22 meadow with a path; 23 deep forest floor.
"""

import math
import random

import nature as N
import palette as P
import program
import svg
import terrain as T

TW, TH = 96.0, 84.0


def grass_detail(doc, ox, oy, rng, field=None, amount=14, flowers=True):
    out = []
    for _ in range(amount):
        x, y = rng.uniform(8, TW - 8), rng.uniform(8, TH - 6)
        if field and field(x, y) > 0.2:
            continue
        r = rng.uniform(5, 11)
        out.append(svg.ellipse(ox + x, oy + y, r, r * 0.5, rng.choice([P.LUSH_GRASS, P.MEADOW, P.GRASS]),
                               opacity="0.55"))
    for _ in range(amount):
        x, y = rng.uniform(6, TW - 6), rng.uniform(6, TH - 4)
        if field and field(x, y) > 0.22:
            continue
        out += N.grass_tuft(ox + x, oy + y, rng.uniform(1.0, 1.8), rng.choice([P.LUSH_GRASS, P.FOREST, P.MEADOW]))
    if flowers:
        for _ in range(amount // 3):
            x, y = rng.uniform(6, TW - 6), rng.uniform(8, TH - 4)
            if field and field(x, y) > 0.2:
                continue
            out += N.flower(ox + x, oy + y, 1.0, rng.choice([P.WHITE, P.GOLD_LIGHT, P.BLUSH, P.CLOTH_RED]))
    del doc
    return out


def waves(ox, oy, rng, field=None, amount=6):
    out = []
    for _ in range(amount):
        x, y = rng.uniform(8, TW - 14), rng.uniform(6, TH - 6)
        if field and field(x, y) < 0.85:
            continue
        w = rng.uniform(5, 9)
        out.append(svg.path(f"M{svg.num(ox + x)} {svg.num(oy + y)} q{svg.num(w / 2)} -2.5 {svg.num(w)} 0",
                            "none", P.FOAM, 0.8, opacity="0.7"))
    return out


def tile_set(out):
    doc = svg.Doc(TW * 8, TH * 3)
    for idx in range(24):
        ox, oy = (idx % 8) * TW, (idx // 8) * TH
        rng = random.Random(1000 + idx)
        doc.add(svg.rect(ox, oy, TW, TH, P.GRASS))
        if idx < 16:
            f = T.Field(TW, TH, (idx >> 3) & 1, (idx >> 2) & 1, (idx >> 1) & 1, idx & 1, seed=idx * 0.7)
            doc.add(grass_detail(doc, ox, oy, rng, f))
            doc.add(T.paint(f, ox, oy))
            doc.add(waves(ox, oy, rng, f))
        elif idx in (20, 21):
            doc.add(svg.rect(ox, oy, TW, TH, P.SEA))
            doc.add(waves(ox, oy, rng, None, 9))
        elif idx == 22:
            doc.add(grass_detail(doc, ox, oy, rng))
            d = f"M{ox} {oy + TH * 0.5} Q{ox + TW * 0.3} {oy + TH * 0.3} {ox + TW * 0.5} {oy + TH * 0.5} T{ox + TW} {oy + TH * 0.5}"
            doc.add(svg.path(d, "none", P.PATH, 9, opacity="0.9"))
        elif idx == 23:
            doc.add(svg.rect(ox, oy, TW, TH, P.LUSH_GRASS))
            doc.add(grass_detail(doc, ox, oy, rng, amount=20, flowers=False))
        else:
            doc.add(grass_detail(doc, ox, oy, rng, amount=10 + 4 * (idx - 16), flowers=idx != 19))
            if idx == 19:
                doc.add(svg.ellipse(ox + TW / 2, oy + TH / 2, 20, 10, P.DRY_GRASS, opacity="0.8"))
    doc.save(out, "locationMap/tileSet")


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
    strip(out, "movedParallaxLayer1", 1408.0, 300.0, with_defs(mountains, True), halves=False)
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
