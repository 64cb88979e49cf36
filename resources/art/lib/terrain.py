"""Tracing regions of a smooth field, for painting coasts and uplands.

`region` follows the outline of the part of a picture where a field (a callable over points)
exceeds a threshold, with marching squares on a grid of cells: whole cells are merged into runs,
cut cells become polygons through the interpolated crossing points, so bands of one field painted
at rising thresholds nest without gaps.
"""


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
