"""Isometric drawing on the island's 2:1 grid, lit from the upper left.

A point is (u, v, z) in cells and points: u runs down-right along a footprint's "tile_x", v runs
up-right along its "tile_y", z is the height in points. One cell is 48 x 24 points on screen. An
`Iso` maps points to the picture, given where the footprint's left corner sits; `Face` maps a flat
face (a wall, a roof slope, a sign) to the picture, so windows, beams and tiles are drawn once in
the face's own coordinates and land correctly on any wall.
"""

import math

import palette as P
import svg

CELL_W = 48.0
CELL_H = 24.0

# Light comes from the upper left of the screen and from above: toward -u, a little -v.
_L = (-0.62, -0.9, 1.35)
_LN = math.sqrt(sum(c * c for c in _L))
LIGHT = tuple(c / _LN for c in _L)


def light(normal):
    """Strength of the light on a face with this normal: about 0.62 in shade, up to 1.2 sunlit."""
    n = math.sqrt(sum(c * c for c in normal)) or 1.0
    d = sum(a * b for a, b in zip(normal, LIGHT)) / n
    return 0.74 + 0.46 * max(0.0, d)


class Iso:
    def __init__(self, ox, oy):
        self.ox, self.oy = ox, oy

    def p(self, u, v, z=0.0):
        return (self.ox + (u + v) * CELL_W / 2, self.oy + (u - v) * CELL_H / 2 - z)

    def diamond(self, u0, v0, u1, v1, z=0.0):
        return [self.p(u0, v0, z), self.p(u1, v0, z), self.p(u1, v1, z), self.p(u0, v1, z)]

    def face(self, origin, axis_s, axis_t):
        return Face(self, origin, axis_s, axis_t)


class Face:
    """A flat face: picture point of origin + s * axis_s + t * axis_t (3D vectors in cells/points)."""

    def __init__(self, iso, origin, axis_s, axis_t):
        self.iso, self.o, self.a, self.b = iso, origin, axis_s, axis_t
        # normal = a x b, with u,v in cells scaled to points so angles are true
        sa = (axis_s[0] * 34.0, axis_s[1] * 34.0, axis_s[2])
        sb = (axis_t[0] * 34.0, axis_t[1] * 34.0, axis_t[2])
        self.normal = (sa[1] * sb[2] - sa[2] * sb[1], sa[2] * sb[0] - sa[0] * sb[2],
                       sa[0] * sb[1] - sa[1] * sb[0])

    def p(self, s, t):
        o, a, b = self.o, self.a, self.b
        return self.iso.p(o[0] + a[0] * s + b[0] * t, o[1] + a[1] * s + b[1] * t,
                          o[2] + a[2] * s + b[2] * t)

    def ps(self, st):
        return [self.p(s, t) for s, t in st]

    def k(self):
        return light(self.normal)

    def quad(self, s0, t0, s1, t1):
        return self.ps([(s0, t0), (s1, t0), (s1, t1), (s0, t1)])

    def ellipse(self, cs, ct, rs, rt, n=20):
        return [self.p(cs + rs * math.cos(2 * math.pi * i / n), ct + rt * math.sin(2 * math.pi * i / n))
                for i in range(n)]


# Walls: a wall along u at v = v0 faces down-left (lit); a wall along v at u = u1 faces down-right.
def wall_left(iso, u0, u1, v, z0, z1):
    """The down-left facing wall; s runs in cells along u, t in points up."""
    return iso.face((u0, v, z0), (1, 0, 0), (0, 0, 1)), (u1 - u0), (z1 - z0)


def wall_right(iso, u, v0, v1, z0, z1):
    """The down-right facing wall; s runs in cells along v."""
    return iso.face((u, v0, z0), (0, 1, 0), (0, 0, 1)), (v1 - v0), (z1 - z0)


def filled(points, color, k=1.0, line=True, sw=0.9):
    c = P.shade(color, k)
    return svg.poly(points, c, P.outline(color) if line else None, sw if line else None)


def box(iso, u0, v0, u1, v1, z0, z1, color, top=None, sw=0.9, top_k=1.18):
    """A solid block: its two visible walls shaded by the light and its top."""
    out = []
    fl, _, _ = wall_left(iso, u0, u1, v0, z0, z1)
    fr, _, _ = wall_right(iso, u1, v0, v1, z0, z1)
    out.append(filled(fl.quad(0, 0, u1 - u0, z1 - z0), color, fl.k(), sw=sw))
    out.append(filled(fr.quad(0, 0, v1 - v0, z1 - z0), color, fr.k(), sw=sw))
    out.append(filled(iso.diamond(u0, v0, u1, v1, z1), top or color, top_k, sw=sw))
    return out


def cylinder(iso, u, v, r, z0, z1, color, n=24, sw=0.8, cap=None):
    """An upright post, barrel or tower of radius r points at (u, v)."""
    cx, cy0 = iso.p(u, v, z0)
    _, cy1 = iso.p(u, v, z1)
    ry = r * 0.5
    out = []
    side = [(cx - r, cy1), (cx - r, cy0)]
    side += [(cx + r * math.cos(math.pi - math.pi * i / n), cy0 + ry * math.sin(math.pi - math.pi * i / n))
             for i in range(n + 1)]
    side += [(cx + r, cy1)]
    out.append(svg.poly(side, P.shade(color, 0.9), P.outline(color), sw))
    # lit left, shaded right: a soft band
    band = [(cx - r * 0.75, cy1), (cx - r * 0.75, cy0 + ry * 0.66), (cx - r * 0.25, cy0 + ry * 0.97),
            (cx - r * 0.25, cy1 + ry * 0.97)]
    out.append(svg.poly(band, P.shade(color, 1.12), opacity="0.7"))
    rb = [(cx + r * 0.45, cy1 + ry * 0.89), (cx + r * 0.45, cy0 + ry * 0.89), (cx + r, cy0),
          (cx + r, cy1)]
    out.append(svg.poly(rb, P.shade(color, 0.72), opacity="0.8"))
    out.append(svg.ellipse(cx, cy1, r, ry, P.shade(cap or color, 1.15), P.outline(cap or color), sw))
    return out


def shadow(doc, points, blur=2.2, opacity=0.32):
    """A soft shadow on the ground; light from the upper left throws it to the lower right."""
    f = doc.blur(f"soft{int(blur * 10)}", blur)
    return svg.poly(points, P.SHADOW, filter=f, opacity=f"{opacity}")


def ground_shadow(doc, iso, u0, v0, u1, v1, height, blur=2.4, opacity=0.3):
    """The shadow a block of this height casts on the ground to the right."""
    reach = min(height * 0.45, 26.0) / CELL_W * 2
    pts = [iso.p(u0, v0), iso.p(u1, v0), iso.p(u1 + reach * 0.5, v0 + reach * 0.2),
           iso.p(u1 + reach * 0.5, v1 + reach * 0.6), iso.p(u0, v1 + reach * 0.4), iso.p(u0, v1)]
    return shadow(doc, pts, blur, opacity)


def gable_roof_u(iso, u0, v0, u1, v1, z, rise, color, over=0.12, rows=5, sw=0.9):
    """A gable roof whose ridge runs along u: the front slope faces down-left, the gable end right."""
    vm = (v0 + v1) / 2
    out = []
    front = [iso.p(u0 - over, v0 - over, z - 2), iso.p(u1 + over, v0 - over, z - 2),
             iso.p(u1 + over, vm, z + rise), iso.p(u0 - over, vm, z + rise)]
    fa = iso.face((u0, v0, z), (1, 0, 0), (0, (vm - v0), rise))
    out.append(filled(front, color, min(1.0, fa.k()), sw=sw))
    for i in range(1, rows):
        t = i / rows
        a = iso.p(u0 - over, v0 - over + (vm - v0 + over) * t, z - 2 + (rise + 2) * t)
        b = iso.p(u1 + over, v0 - over + (vm - v0 + over) * t, z - 2 + (rise + 2) * t)
        out.append(svg.line([a, b], P.darker(color, 0.3), 0.7, opacity="0.8"))
    # tile ticks
    for i in range(rows):
        t = (i + 0.5) / rows
        n = max(3, int((u1 - u0) * 6))
        for j in range(n + 1):
            s = u0 - over + (u1 - u0 + 2 * over) * (j + (0.5 if i % 2 else 0)) / n
            if s > u1 + over:
                continue
            vv = v0 - over + (vm - v0 + over) * (t - 0.5 / rows)
            vv2 = v0 - over + (vm - v0 + over) * (t + 0.5 / rows)
            zz = z - 2 + (rise + 2) * (t - 0.5 / rows)
            zz2 = z - 2 + (rise + 2) * (t + 0.5 / rows)
            out.append(svg.line([iso.p(s, vv, zz), iso.p(s, vv2, zz2)], P.darker(color, 0.22), 0.5,
                                opacity="0.6"))
    gable = [iso.p(u1, v0, z), iso.p(u1, v1, z), iso.p(u1, vm, z + rise)]
    out.insert(0, ("gable", gable))
    # back slope's rim and eave on the right
    eave = [iso.p(u1 + over, v0 - over, z - 2), iso.p(u1 + over, vm, z + rise),
            iso.p(u1 + over, v1 + over, z - 2), iso.p(u1 + over + 0.02, v1 + over, z - 5),
            iso.p(u1 + over + 0.02, vm, z + rise - 3.5), iso.p(u1 + over + 0.02, v0 - over, z - 5)]
    out.append(("eave", eave, color))
    out.append(svg.line([iso.p(u0 - over, vm, z + rise), iso.p(u1 + over, vm, z + rise)],
                        P.lighter(color, 0.35), 1.4))
    return out


def gable_roof_v(iso, u0, v0, u1, v1, z, rise, color, over=0.12, rows=5, sw=0.9):
    """A gable roof whose ridge runs along v: the front slope faces down-right, the gable end left."""
    um = (u0 + u1) / 2
    out = []
    front = [iso.p(um, v0 - over, z + rise), iso.p(um, v1 + over, z + rise),
             iso.p(u1 + over, v1 + over, z - 2), iso.p(u1 + over, v0 - over, z - 2)]
    fa = iso.face((um, v0, z + rise), (0, 1, 0), ((u1 - um), 0, -rise))
    out.append(filled(front, color, max(0.78, fa.k() - 0.05), sw=sw))
    for i in range(1, rows):
        t = i / rows
        a = iso.p(um + (u1 + over - um) * t, v0 - over, z + rise - (rise + 2) * t)
        b = iso.p(um + (u1 + over - um) * t, v1 + over, z + rise - (rise + 2) * t)
        out.append(svg.line([a, b], P.darker(color, 0.32), 0.7, opacity="0.8"))
    for i in range(rows):
        n = max(3, int((v1 - v0) * 6))
        t0, t1 = i / rows, (i + 1) / rows
        for j in range(n + 1):
            s = v0 - over + (v1 - v0 + 2 * over) * (j + (0.5 if i % 2 else 0)) / n
            if s > v1 + over:
                continue
            out.append(svg.line([iso.p(um + (u1 + over - um) * t0, s, z + rise - (rise + 2) * t0),
                                 iso.p(um + (u1 + over - um) * t1, s, z + rise - (rise + 2) * t1)],
                                P.darker(color, 0.3), 0.5, opacity="0.6"))
    gable = [iso.p(u0, v0, z), iso.p(u1, v0, z), iso.p(um, v0, z + rise)]
    out.insert(0, ("gable", gable))
    eave = [iso.p(u0 - over, v0 - over, z - 2), iso.p(um, v0 - over, z + rise),
            iso.p(u1 + over, v0 - over, z - 2), iso.p(u1 + over, v0 - over - 0.02, z - 5),
            iso.p(um, v0 - over - 0.02, z + rise - 3.5), iso.p(u0 - over, v0 - over - 0.02, z - 5)]
    out.insert(1, ("eave", eave, color))
    out.append(svg.line([iso.p(um, v0 - over, z + rise), iso.p(um, v1 + over, z + rise)],
                        P.lighter(color, 0.3), 1.4))
    return out


def hip_roof(iso, u0, v0, u1, v1, z, rise, color, over=0.12, sw=0.9, apex=0.0):
    """A hipped (or, with apex 0, pyramid) roof; apex is the half-length of the ridge along u."""
    um, vm = (u0 + u1) / 2, (v0 + v1) / 2
    a0 = iso.p(um - apex, vm, z + rise)
    a1 = iso.p(um + apex, vm, z + rise)
    c_l = iso.p(u0 - over, v0 - over, z - 2)
    c_b = iso.p(u1 + over, v0 - over, z - 2)
    c_r = iso.p(u1 + over, v1 + over, z - 2)
    out = []
    fl = iso.face((u0, v0, z), (1, 0, 0), (0, vm - v0, rise))
    fr = iso.face((u1, v0, z), (0, 1, 0), (um - u1, 0, rise))
    out.append(filled([c_l, c_b, a1, a0], color, min(1.0, fl.k()), sw=sw))
    out.append(filled([c_b, c_r, a1], color, max(0.74, fr.k()), sw=sw))
    for i in range(1, 5):
        t = i / 5
        l0 = (c_l[0] + (a0[0] - c_l[0]) * t, c_l[1] + (a0[1] - c_l[1]) * t)
        l1 = (c_b[0] + (a1[0] - c_b[0]) * t, c_b[1] + (a1[1] - c_b[1]) * t)
        r1 = (c_r[0] + (a1[0] - c_r[0]) * t, c_r[1] + (a1[1] - c_r[1]) * t)
        out.append(svg.line([l0, l1, r1], P.darker(color, 0.3), 0.7, opacity="0.75"))
    out.append(svg.line([c_b, a1], P.lighter(color, 0.25), 1.2))
    return out


def place_roof(parts, wall_color, sw=0.9):
    """Resolves a roof's gable and eave markers into drawn polygons (gables take the wall colour)."""
    out = []
    for it in parts:
        if isinstance(it, tuple) and it[0] == "gable":
            f = it[1]
            # the gable's facing decides its light
            k = 0.98 if f[0][1] < f[1][1] else 0.7
            out.append(filled(f, wall_color, k))
        elif isinstance(it, tuple) and it[0] == "eave":
            out.append(svg.poly(it[1], P.darker(it[2], 0.45), P.outline(it[2]), 0.6))
        else:
            out.append(it)
    return out
