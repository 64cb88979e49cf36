"""The things that say what a building is: logs and a saw blade, barrels, sacks, crates, an anvil,
a water wheel, fields, a mine mouth with its cart. Each takes the building's `Iso` and a spot
(u, v) on the ground and returns SVG parts, drawn back to front.
"""

import math

import iso as I
import palette as P
import svg


def log_pile(iso, u, v, n=3, r=3.2, length=0.7):
    """Logs lying along u, stacked in a pyramid; the cut ends face the viewer on the right."""
    out = []
    rows = [(i, n - i) for i in range(n)]
    for row, count in rows:
        for j in range(count):
            vv = v + (j + row * 0.5) * r * 2.1 / I.CELL_W * 2 * 0.5
            z = r + row * r * 1.7
            a = iso.p(u, vv, z)
            b = iso.p(u + length, vv, z)
            out.append(svg.poly([(a[0], a[1] - r), (b[0], b[1] - r), (b[0], b[1] + r), (a[0], a[1] + r)],
                                P.shade(P.TIMBER, 0.95), P.outline(P.TIMBER), 0.6))
            out.append(svg.line([(a[0], a[1] - r * 0.3), (b[0], b[1] - r * 0.3)], P.DARK_TIMBER, 0.4))
            out.append(svg.ellipse(b[0], b[1], r * 0.8, r, P.LIGHT_WOOD, P.outline(P.LIGHT_WOOD), 0.5))
            out.append(svg.ellipse(b[0], b[1], r * 0.35, r * 0.45, "none", P.darker(P.LIGHT_WOOD, 0.3), 0.4))
    return out


def saw_blade(iso, u, v, z, r=9.0, teeth=18):
    """A round saw blade standing in the plane of the down-left wall."""
    f = iso.face((u, v, z), (1, 0, 0), (0, 0, 1))
    rs = r / I.CELL_W * 2
    pts = []
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        k = 1.0 if i % 2 == 0 else 0.84
        pts.append(f.p(rs * k * math.cos(a), r * k * math.sin(a)))
    out = [svg.poly(pts, P.STEEL, P.outline(P.STEEL), 0.6)]
    out.append(svg.poly(f.ellipse(0, 0, rs * 0.7, r * 0.7), P.lighter(P.STEEL, 0.3)))
    out.append(svg.poly(f.ellipse(0, 0, rs * 0.18, r * 0.18), P.IRON))
    out.append(svg.line([f.p(-rs * 0.5, r * 0.25), f.p(-rs * 0.15, r * 0.55)], P.WHITE, 0.8, opacity="0.8"))
    return out


def barrel(iso, u, v, z=0.0, r=4.0, h=9.0, color=P.LIGHT_WOOD):
    out = I.cylinder(iso, u, v, r, z, z + h, color)
    cx, _ = iso.p(u, v, 0)
    for t in (0.22, 0.78):
        _, y = iso.p(u, v, z + h * t)
        out.append(svg.path(f"M{cx - r} {y} A{r} {r * 0.5} 0 0 0 {cx + r} {y}", "none", P.IRON, 0.9))
    return out


def barrel_row(iso, u, v, n=3, du=0.0, dv=0.22, **kw):
    out = []
    for i in range(n):
        out += barrel(iso, u + du * i, v - dv * i, **kw) if False else []
    for i in reversed(range(n)):
        out += barrel(iso, u + du * i, v + dv * i, **kw)
    return out


def crate(iso, u, v, s=0.22, h=8.0, z=0.0, color=P.PLANK):
    out = I.box(iso, u, v, u + s, v + s, z, z + h, color, sw=0.6)
    f = iso.face((u, v, z), (1, 0, 0), (0, 0, 1))
    out.append(svg.line([f.p(0, 0), f.p(s, h)], P.darker(color, 0.4), 0.6))
    out.append(svg.line([f.p(0, h), f.p(s, 0)], P.darker(color, 0.4), 0.6))
    return out


def sack(iso, u, v, color=P.OLD_PAPER, r=3.6):
    x, y = iso.p(u, v)
    d = (f"M{x - r} {y} Q{x - r * 1.1} {y - r * 1.6} {x - r * 0.3} {y - r * 2.1} L{x + r * 0.3} {y - r * 2.3}"
         f" Q{x + r * 1.2} {y - r * 1.6} {x + r} {y} Z")
    return [svg.path(d, P.shade(color, 0.98), P.outline(color), 0.6),
            svg.line([(x - r * 0.3, y - r * 2.0), (x + r * 0.4, y - r * 2.1)], P.outline(color), 0.7)]


def anvil(iso, u, v):
    x, y = iso.p(u, v)
    return [svg.path(f"M{x - 3} {y} L{x - 2} {y - 4} L{x - 5} {y - 5} L{x - 6} {y - 7} L{x + 6} {y - 7}"
                     f" L{x + 4} {y - 5} L{x + 2} {y - 4} L{x + 3} {y} Z", P.IRON, P.outline(P.IRON), 0.6),
            svg.line([(x - 5, y - 7), (x + 5, y - 7)], P.STEEL, 0.8)]


def water_wheel(iso, u, v, z, r=12.0, spokes=8):
    """A wheel turning in the plane of the down-right wall (its axle runs along u)."""
    f = iso.face((u, v, z), (0, 1, 0), (0, 0, 1))
    rs = r / I.CELL_W * 2
    out = [svg.poly(f.ellipse(0, 0, rs, r, 28), "none", P.outline(P.TIMBER), 3.2),
           svg.poly(f.ellipse(0, 0, rs, r, 28), "none", P.LIGHT_WOOD, 2.0)]
    for i in range(spokes):
        a = 2 * math.pi * i / spokes
        out.append(svg.line([f.p(0, 0), f.p(rs * math.cos(a), r * math.sin(a))], P.TIMBER, 1.2))
        out.append(svg.poly([f.p(rs * 0.9 * math.cos(a - 0.12), r * 0.9 * math.sin(a - 0.12)),
                             f.p(rs * 1.15 * math.cos(a - 0.12), r * 1.15 * math.sin(a - 0.12)),
                             f.p(rs * 1.15 * math.cos(a + 0.12), r * 1.15 * math.sin(a + 0.12)),
                             f.p(rs * 0.9 * math.cos(a + 0.12), r * 0.9 * math.sin(a + 0.12))],
                            P.PLANK, P.outline(P.PLANK), 0.4))
    out.append(svg.circle(*f.p(0, 0), 1.8, P.IRON))
    return out


def field(iso, u0, v0, u1, v1, crop=P.GOLD, rows=6, rng=None, tall=5.0):
    """A planted field: tilled earth with rows of a crop."""
    out = [I.filled(iso.diamond(u0, v0, u1, v1, 0.5), P.EARTH, 0.95, sw=0.6)]
    for i in range(rows):
        vv = v0 + (v1 - v0) * (i + 0.5) / rows
        out.append(svg.line([iso.p(u0 + 0.05, vv, 0.5), iso.p(u1 - 0.05, vv, 0.5)], P.darker(P.EARTH, 0.25), 1.4))
    for i in reversed(range(rows)):
        vv = v0 + (v1 - v0) * (i + 0.5) / rows
        n = int((u1 - u0) * 7)
        for j in range(n):
            uu = u0 + (u1 - u0) * (j + 0.5) / n
            x, y = iso.p(uu, vv, 0.5)
            h = tall * (0.8 + 0.4 * (rng.random() if rng else 0.5))
            out.append(svg.line([(x, y), (x - 0.5, y - h)], P.darker(crop, 0.2), 0.8))
            out.append(svg.ellipse(x - 0.5, y - h, 1.1, 1.7, crop, P.darker(crop, 0.35), 0.3))
    return out


def cotton_bushes(iso, u0, v0, u1, v1, rng):
    out = [I.filled(iso.diamond(u0, v0, u1, v1, 0.5), P.EARTH, 0.95, sw=0.6)]
    for i in reversed(range(4)):
        for j in range(int((u1 - u0) * 5)):
            x, y = iso.p(u0 + (u1 - u0) * (j + 0.5) / int((u1 - u0) * 5), v0 + (v1 - v0) * (i + 0.5) / 4, 0)
            out.append(svg.circle(x, y - 3, 3.0, P.LEAF, P.darker(P.LEAF, 0.5), 0.4))
            for _ in range(3):
                out.append(svg.circle(x + rng.uniform(-2, 2), y - 3 + rng.uniform(-2.5, 1), 1.1, P.WHITE,
                                      P.darker(P.WHITE, 0.2), 0.2))
    return out


def mine_mouth(iso, u, v, z0, w=0.7, h=16.0):
    """A timbered tunnel mouth in the down-left face of a rock."""
    f = iso.face((u, v, z0), (1, 0, 0), (0, 0, 1))
    out = [svg.poly(f.quad(0, 0, w, h), P.COAL)]
    out.append(svg.poly(f.quad(-0.05, 0, 0.04, h), P.TIMBER, P.outline(P.TIMBER), 0.5))
    out.append(svg.poly(f.quad(w - 0.04, 0, w + 0.05, h), P.TIMBER, P.outline(P.TIMBER), 0.5))
    out.append(svg.poly(f.quad(-0.1, h, w + 0.1, h + 3), P.TIMBER, P.outline(P.TIMBER), 0.5))
    out.append(svg.circle(*f.p(w * 0.5, h * 0.75), 1.5, P.LAMP))
    return out


def rails(iso, u0, u1, v):
    out = []
    for dv in (-0.05, 0.05):
        out.append(svg.line([iso.p(u0, v + dv, 0.5), iso.p(u1, v + dv, 0.5)], P.IRON, 0.8))
    n = int((u1 - u0) * 8)
    for i in range(n + 1):
        uu = u0 + (u1 - u0) * i / n
        out.append(svg.line([iso.p(uu, v - 0.09, 0.3), iso.p(uu, v + 0.09, 0.3)], P.TIMBER, 1.1))
    return out


def cart(iso, u, v, load=P.COAL):
    out = I.box(iso, u, v - 0.1, u + 0.35, v + 0.1, 2.5, 8.5, P.PLANK, sw=0.6)
    x, y = iso.p(u + 0.17, v, 8.5)
    out.append(svg.ellipse(x, y - 1.4, 6.5, 3.0, load, P.outline(load), 0.5))
    for uu in (u + 0.07, u + 0.28):
        cx, cy = iso.p(uu, v - 0.1, 2.5)
        out.append(svg.ellipse(cx, cy, 2.3, 2.5, P.IRON, P.outline(P.IRON), 0.4))
    return out


def ore_heap(iso, u, v, color=P.ORE, r=7.0, rng=None):
    x, y = iso.p(u, v)
    out = [svg.path(f"M{x - r} {y} Q{x - r * 0.5} {y - r * 1.1} {x} {y - r} Q{x + r * 0.6} {y - r * 1.0} {x + r} {y}Z",
                    P.shade(color, 0.95), P.outline(color), 0.6)]
    for _ in range(7):
        px, py = x + rng.uniform(-r * 0.6, r * 0.6), y - rng.uniform(1, r * 0.7)
        out.append(svg.circle(px, py, rng.uniform(0.8, 1.6), P.lighter(color, 0.3)))
    return out


def gems(iso, u, v, colors=(P.CLOTH_RED, P.BTN_BLUE, P.BTN_GREEN)):
    out = []
    for i, c in enumerate(colors):
        x, y = iso.p(u + i * 0.1, v - i * 0.06)
        pts = [(x - 2.2, y - 2), (x, y - 5), (x + 2.2, y - 2), (x, y + 0.5)]
        out.append(svg.poly(pts, c, P.outline(c), 0.4))
        out.append(svg.poly([(x - 2.2, y - 2), (x, y - 5), (x, y - 2)], P.lighter(c, 0.5)))
    return out


def marble_blocks(iso, u, v):
    out = []
    out += I.box(iso, u, v, u + 0.35, v + 0.3, 0, 8, P.MARBLE, sw=0.6)
    out += I.box(iso, u + 0.45, v + 0.05, u + 0.7, v + 0.3, 0, 6, P.MARBLE, sw=0.6)
    out += I.box(iso, u + 0.05, v + 0.03, u + 0.3, v + 0.25, 8, 13, P.lighter(P.MARBLE, 0.2), sw=0.6)
    return out


def net(iso, u, v, w=0.8, h=12.0):
    f = iso.face((u, v, 0), (1, 0, 0), (0, 0, 1))
    out = [svg.line([f.p(0, 0), f.p(0, h)], P.TIMBER, 1.3), svg.line([f.p(w, 0), f.p(w, h)], P.TIMBER, 1.3)]
    for i in range(7):
        s = w * i / 6
        out.append(svg.line([f.p(s, h), f.p(s + 0.08, 2)], P.OLD_PAPER, 0.4))
    for j in range(5):
        t = 2 + (h - 2) * j / 4
        out.append(svg.line([f.p(0, t), f.p(w, t - 0.6)], P.OLD_PAPER, 0.4))
    return out


def fish(iso, u, v, color=P.STEEL):
    x, y = iso.p(u, v)
    return [svg.path(f"M{x - 4} {y} Q{x} {y - 2.4} {x + 3} {y} Q{x} {y + 2.4} {x - 4} {y}Z M{x + 3} {y} L{x + 5.2} {y - 1.7} L{x + 5.2} {y + 1.7}Z",
                     color, P.outline(color), 0.4)]


def cannon(iso, u, v, z=0.0, scale=1.0):
    x, y = iso.p(u, v, z)
    s = scale
    out = [svg.path(f"M{x - 9 * s} {y - 3 * s} L{x + 7 * s} {y - 9 * s} L{x + 8 * s} {y - 6 * s} L{x - 7 * s} {y + 1 * s}Z",
                    P.IRON, P.outline(P.IRON), 0.6)]
    out.append(svg.ellipse(x + 7.5 * s, y - 7.5 * s, 1.3 * s, 2 * s, P.COAL))
    out.append(svg.circle(x - 2 * s, y + 1 * s, 3.2 * s, P.TIMBER, P.outline(P.TIMBER), 0.6))
    out.append(svg.circle(x - 2 * s, y + 1 * s, 0.9 * s, P.IRON))
    return out


def target(iso, u, v, scale=1.0):
    """An archery butt on its stand, facing down-left."""
    f = iso.face((u, v, 6 * scale), (1, 0, 0), (0, 0, 1))
    out = [svg.line([iso.p(u - 0.1, v), iso.p(u, v, 8 * scale)], P.TIMBER, 1.4),
           svg.line([iso.p(u + 0.1, v), iso.p(u, v, 8 * scale)], P.TIMBER, 1.4)]
    for r, c in ((7, P.WHITE), (5.2, P.CLOTH_RED), (3.4, P.WHITE), (1.7, P.GOLD)):
        out.append(svg.poly(f.ellipse(0, 6 * scale, r * scale / 24, r * scale), c, P.outline(P.CLOTH_RED), 0.4))
    x, y = f.p(0.02, 7 * scale)
    out.append(svg.line([(x, y), (x - 8, y + 3)], P.TIMBER, 0.8))
    out.append(svg.poly([(x - 8, y + 3), (x - 10, y + 2), (x - 9.5, y + 4.5)], P.CLOTH_RED))
    return out


def flag(x, y, h=14.0, color=P.CLOTH_RED, w=9.0):
    out = [svg.line([(x, y), (x, y - h)], P.DARK_TIMBER, 1.0)]
    out.append(svg.path(f"M{x} {y - h} Q{x + w * 0.5} {y - h - 2} {x + w} {y - h + 1} L{x + w * 0.8} {y - h + 3.5}"
                        f" L{x + w} {y - h + 6} Q{x + w * 0.5} {y - h + 4} {x} {y - h + 5}Z", color, P.outline(color), 0.5))
    out.append(svg.circle(x, y - h - 0.8, 1.0, P.GOLD))
    return out


def sign(iso, u, v, z, symbol, w=9.0, h=7.0):
    """A hanging signboard on a bracket with a painted symbol, in the plane of the down-left wall."""
    f = iso.face((u, v, z), (1, 0, 0), (0, 0, 1))
    ws = w / I.CELL_W * 2
    out = [svg.line([f.p(0, h + 3), f.p(ws, h + 3)], P.IRON, 0.9)]
    out.append(svg.poly(f.quad(0, 0, ws, h), P.PARCHMENT, P.outline(P.CARVED_WOOD), 0.9))
    cx, cy = f.p(ws / 2, h / 2)
    out.append(svg.group([symbol], transform=f"translate({svg.num(cx)} {svg.num(cy)})"))
    return out
