"""Coastlines and painted ground.

A coast tile knows, for each of its four corners, whether it is land or sea. Between the corners
the sea's share blends smoothly, with a wobble that vanishes at the tile's edges, so any two tiles
that agree on their shared corners meet without a seam. Bands of that blend are the grass, sand,
wet sand, foam, shallows and deep sea; each band is traced with marching squares.
"""

import math

import palette as P
import svg

# (threshold, colour) from land to open sea; a point is painted with the last band it exceeds.
BANDS = [
    (0.30, P.SAND),
    (0.40, P.WET_SAND),
    (0.47, P.FOAM),
    (0.50, P.LAGOON),
    (0.60, P.SHALLOWS),
    (0.78, P.SEA),
]


class Field:
    """The sea's share at each point of a w x h tile with corner values tl, tr, br, bl (0 land, 1 sea)."""

    def __init__(self, w, h, tl, tr, br, bl, seed=0):
        self.w, self.h = w, h
        self.c = (tl, tr, br, bl)
        self.seed = seed

    def __call__(self, x, y):
        tl, tr, br, bl = self.c
        fx, fy = x / self.w, y / self.h
        top = tl + (tr - tl) * fx
        bot = bl + (br - bl) * fx
        f = top + (bot - top) * fy
        edge = math.sin(math.pi * fx) * math.sin(math.pi * fy)
        s = self.seed
        wob = (0.09 * math.sin(fx * 9.1 + s) * math.cos(fy * 7.3 + 2 * s)
               + 0.05 * math.sin(fx * 21.0 + fy * 13.0 + 3 * s))
        return f + wob * edge


def _lerp(a, b, fa, fb, t):
    k = 0.5 if fb == fa else (t - fa) / (fb - fa)
    k = min(1.0, max(0.0, k))
    return (a[0] + (b[0] - a[0]) * k, a[1] + (b[1] - a[1]) * k)


def region(field, t, nx, ny, ox=0.0, oy=0.0):
    """Polygons covering the part of the tile where field > t (runs of whole cells merged)."""
    dx, dy = field.w / nx, field.h / ny
    out = []
    vals = [[field(i * dx, j * dy) for i in range(nx + 1)] for j in range(ny + 1)]
    for j in range(ny):
        run = None
        for i in range(nx + 1):
            if i < nx:
                corners = [(i * dx, j * dy), ((i + 1) * dx, j * dy), ((i + 1) * dx, (j + 1) * dy), (i * dx, (j + 1) * dy)]
                fv = [vals[j][i], vals[j][i + 1], vals[j + 1][i + 1], vals[j + 1][i]]
                inside = [v > t for v in fv]
            if i < nx and all(inside):
                run = i if run is None else run
                continue
            if run is not None:
                out.append([(run * dx, j * dy), (i * dx, j * dy), (i * dx, (j + 1) * dy), (run * dx, (j + 1) * dy)])
                run = None
            if i == nx or not any(inside):
                continue
            poly = []
            for k in range(4):
                a, b = corners[k], corners[(k + 1) % 4]
                if inside[k]:
                    poly.append(a)
                if inside[k] != inside[(k + 1) % 4]:
                    poly.append(_lerp(a, b, fv[k], fv[(k + 1) % 4], t))
            if len(poly) >= 3:
                out.append(poly)
    return [[(x + ox, y + oy) for x, y in p] for p in out]


def paint(field, ox, oy, nx=32, ny=28):
    """The coast bands of a tile, as SVG parts placed at (ox, oy)."""
    out = []
    for t, color in BANDS:
        polys = region(field, t, nx, ny, ox, oy)
        if polys:
            d = "".join("M" + " L".join(f"{svg.num(x)} {svg.num(y)}" for x, y in p) + "Z" for p in polys)
            out.append(svg.path(d, color, color, 0.35))
    return out
