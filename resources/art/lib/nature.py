"""Trees, bushes, stones and flowers, painted in layered blobs lit from the upper left."""

import math

import palette as P
import svg


def foliage(x, y, r, rng, color=P.LEAF, lumps=5):
    """A round crown of leaves: dark underside, lit lumps toward the upper left, a few highlights."""
    out = []
    dark = P.darker(color, 0.4)
    out.append(svg.path(svg.smooth_path(svg.blob(x, y, r, r * 0.9, rng, 11, 0.14)), P.shade(color, 0.8),
                        P.outline(color), 0.9))
    for i in range(lumps):
        a = math.pi * 1.1 + i * 0.55 + rng.uniform(-0.2, 0.2)
        rr = r * rng.uniform(0.42, 0.55)
        cx, cy = x + math.cos(a) * r * 0.42, y + math.sin(a) * r * 0.38
        out.append(svg.path(svg.smooth_path(svg.blob(cx, cy, rr, rr * 0.85, rng, 8, 0.12)), P.shade(color, 1.0)))
    for i in range(3):
        a = math.pi * 1.2 + i * 0.4
        out.append(svg.path(svg.smooth_path(svg.blob(x + math.cos(a) * r * 0.45, y + math.sin(a) * r * 0.45,
                                                     r * 0.22, r * 0.16, rng, 7, 0.15)),
                            P.shade(P.LEAF_LIGHT, 1.05), opacity="0.85"))
    for _ in range(4):
        a = rng.uniform(0.1, 1.4)
        out.append(svg.path(f"M{svg.num(x + math.cos(a) * r * 0.6)} {svg.num(y + math.sin(a) * r * 0.55)} q2 1 3 -1",
                            "none", dark, 0.6))
    return out


def tree(doc, x, y, h, rng, color=P.LEAF, fruit=None):
    """A broad leafy tree whose trunk foot is at (x, y)."""
    out = [svg.ellipse(x + h * 0.12, y, h * 0.34, h * 0.12, P.SHADOW, opacity="0.28",
                       filter=doc.blur("soft15", 1.5))]
    tw = max(1.6, h * 0.07)
    out.append(svg.path(f"M{x - tw} {y} Q{x - tw * 0.6} {y - h * 0.3} {x - tw * 0.5} {y - h * 0.55} L{x + tw * 0.5} {y - h * 0.55}"
                        f" Q{x + tw * 0.6} {y - h * 0.3} {x + tw} {y} Z", P.TIMBER, P.outline(P.TIMBER), 0.7))
    r = h * 0.36
    out += foliage(x, y - h + r, r, rng, color)
    if fruit:
        for _ in range(6):
            a = rng.uniform(0, 2 * math.pi)
            d = rng.uniform(0.2, 0.75) * r
            out.append(svg.circle(x + math.cos(a) * d, y - h + r + math.sin(a) * d * 0.8, max(1.0, h * 0.035),
                                  fruit, P.outline(fruit), 0.3))
    return out


def pine(doc, x, y, h, rng, color=P.PINE):
    out = [svg.ellipse(x + h * 0.1, y, h * 0.22, h * 0.08, P.SHADOW, opacity="0.28",
                       filter=doc.blur("soft15", 1.5))]
    out.append(svg.rect(x - h * 0.035, y - h * 0.25, h * 0.07, h * 0.25, P.TIMBER))
    tiers = 4
    for i in range(tiers):
        t = i / tiers
        w = h * (0.3 - 0.055 * i)
        yb = y - h * (0.15 + 0.2 * i)
        yt = yb - h * 0.36
        pts = [(x - w, yb), (x, yt), (x + w, yb)]
        out.append(svg.path(f"M{x - w} {yb} Q{x - w * 0.4} {yb - h * 0.12} {x} {yt} Q{x + w * 0.4} {yb - h * 0.12} {x + w} {yb}"
                            f" Q{x} {yb + h * 0.05} {x - w} {yb}Z", P.shade(color, 0.85 + t * 0.1), P.outline(color), 0.7))
        out.append(svg.path(f"M{x - w * 0.8} {yb - 0.5} Q{x - w * 0.35} {yb - h * 0.1} {x - 0.5} {yt + 2} L{x} {yb + 0.8}Z",
                            P.shade(color, 1.08), opacity="0.9"))
        del pts
    return out


def palm(doc, x, y, h, rng):
    out = [svg.ellipse(x + h * 0.18, y, h * 0.3, h * 0.09, P.SHADOW, opacity="0.25", filter=doc.blur("soft15", 1.5))]
    bend = h * 0.18
    out.append(svg.path(f"M{x - 2} {y} Q{x + bend * 0.2} {y - h * 0.5} {x + bend} {y - h * 0.9} L{x + bend + 2.4} {y - h * 0.88}"
                        f" Q{x + bend * 0.4 + 3} {y - h * 0.5} {x + 2} {y}Z", P.LIGHT_WOOD, P.outline(P.LIGHT_WOOD), 0.6))
    for i in range(6):
        t = (i + 0.5) / 6
        px, py = x + bend * t * t, y - h * 0.9 * t
        out.append(svg.line([(px - 1.6, py), (px + 2.2, py - 0.6)], P.TIMBER, 0.5))
    tx, ty = x + bend + 1, y - h * 0.9
    for i in range(7):
        a = math.pi * (0.95 + i * 0.19) + rng.uniform(-0.1, 0.1)
        L = h * rng.uniform(0.38, 0.48)
        ex, ey = tx + math.cos(a) * L, ty + math.sin(a) * L * 0.55 + L * 0.25
        mx, my = tx + math.cos(a) * L * 0.5, ty + math.sin(a) * L * 0.5 - L * 0.12
        nx, ny = -math.sin(a) * L * 0.12, math.cos(a) * L * 0.12
        c = P.LEAF if i % 2 else P.LUSH_GRASS
        out.append(svg.path(f"M{tx} {ty} Q{mx + nx} {my + ny} {ex} {ey} Q{mx - nx} {my - ny} {tx} {ty}Z",
                            c, P.outline(c), 0.5))
    for dx in (-1.6, 1.4):
        out.append(svg.circle(tx + dx, ty + 1.2, 1.7, P.TIMBER, P.outline(P.TIMBER), 0.4))
    return out


def bush(x, y, r, rng, color=P.LUSH_GRASS, flowers=None):
    out = [svg.path(svg.smooth_path(svg.blob(x, y - r * 0.6, r, r * 0.7, rng, 9, 0.15)), P.shade(color, 0.9),
                    P.outline(color), 0.7)]
    out.append(svg.path(svg.smooth_path(svg.blob(x - r * 0.3, y - r * 0.85, r * 0.5, r * 0.35, rng, 7, 0.1)),
                        P.shade(color, 1.08)))
    if flowers:
        for _ in range(5):
            out.append(svg.circle(x + rng.uniform(-r * 0.7, r * 0.7), y - r * rng.uniform(0.3, 1.1), r * 0.13,
                                  flowers))
    return out


def stone(x, y, r, rng, color=P.STONE):
    """A rounded boulder: lit top left, shaded below right, a crack or two."""
    body = svg.blob(x, y - r * 0.55, r, r * 0.62, rng, 9, 0.12, rot=0.3)
    out = [svg.path(svg.smooth_path(body), P.shade(color, 0.82), P.outline(color), 0.8)]
    out.append(svg.path(svg.smooth_path(svg.blob(x - r * 0.2, y - r * 0.75, r * 0.65, r * 0.36, rng, 8, 0.1)),
                        P.shade(color, 1.08)))
    out.append(svg.path(f"M{svg.num(x + r * 0.1)} {svg.num(y - r * 0.9)} l{svg.num(r * 0.15)} {svg.num(r * 0.3)} l-{svg.num(r * 0.1)} {svg.num(r * 0.25)}",
                        "none", P.darker(color, 0.4), 0.6))
    out.append(svg.ellipse(x - r * 0.35, y - r * 0.85, r * 0.18, r * 0.08, P.WHITE, opacity="0.45"))
    return out


def grass_tuft(x, y, s, color=P.LUSH_GRASS):
    d = (f"M{x - s} {y} Q{x - s * 0.8} {y - s} {x - s * 1.2} {y - s * 1.6} Q{x - s * 0.3} {y - s} {x} {y - s * 2}"
         f" Q{x + s * 0.3} {y - s} {x + s * 1.2} {y - s * 1.5} Q{x + s * 0.7} {y - s * 0.8} {x + s} {y}Z")
    return [svg.path(d, color, P.darker(color, 0.4), 0.3)]


def flower(x, y, s, color):
    out = [svg.line([(x, y), (x, y - s * 2)], P.LUSH_GRASS, 0.5)]
    for i in range(5):
        a = 2 * math.pi * i / 5
        out.append(svg.circle(x + math.cos(a) * s * 0.5, y - s * 2 + math.sin(a) * s * 0.5, s * 0.45, color))
    out.append(svg.circle(x, y - s * 2, s * 0.3, P.GOLD_LIGHT))
    return out


def crag(x, y, r, rng, color=P.ROCK):
    """A faceted crag: a sunlit face on the left, a shaded one on the right, a tuft of grass on top."""
    h = r * rng.uniform(1.0, 1.3)
    peak = (x - r * 0.1 + rng.uniform(-2, 2), y - h)
    left = (x - r, y)
    right = (x + r, y)
    mid = (x + r * 0.15, y + r * 0.12)
    shoulder_l = (x - r * 0.7, y - h * 0.55)
    shoulder_r = (x + r * 0.65, y - h * 0.6)
    out = [svg.poly([left, shoulder_l, peak, mid], P.shade(color, 1.08), P.outline(color), 0.8),
           svg.poly([mid, peak, shoulder_r, right], P.shade(color, 0.78), P.outline(color), 0.8),
           svg.line([(x - r * 0.4, y - h * 0.3), (x - r * 0.15, y - h * 0.6)], P.darker(color, 0.3), 0.6),
           svg.line([(x + r * 0.4, y - h * 0.25), (x + r * 0.3, y - h * 0.5)], P.darker(color, 0.45), 0.6)]
    out += grass_tuft(peak[0] - 1, peak[1] + 3, 2.0)
    return out
