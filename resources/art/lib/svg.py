"""A small SVG writer for the drawing programs.

Drawings are built from strings of SVG elements; `Doc` collects definitions (gradients, filters,
patterns) once by id, and writes a file whose bytes depend only on what was drawn, so the bake can
trust that the same program gives the same picture.
"""

import math
import os


def num(v):
    """A number as SVG text: at most two decimals, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = num(v)
        out.append(f'{name}="{v}"')
    return (" " + " ".join(out)) if out else ""


def el(tag, body=None, **kw):
    if body is None:
        return f"<{tag}{attrs(kw)}/>"
    return f"<{tag}{attrs(kw)}>{body}</{tag}>"


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def poly(points, fill, stroke=None, sw=None, **kw):
    return el("polygon", points=pts(points), fill=fill, stroke=stroke, stroke_width=sw,
              stroke_linejoin="round" if stroke else None, **kw)


def line(points, stroke, sw=1.0, **kw):
    return el("polyline", points=pts(points), fill="none", stroke=stroke, stroke_width=sw,
              stroke_linecap="round", stroke_linejoin="round", **kw)


def circle(cx, cy, r, fill, stroke=None, sw=None, **kw):
    return el("circle", cx=float(cx), cy=float(cy), r=float(r), fill=fill, stroke=stroke,
              stroke_width=sw, **kw)


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=None, **kw):
    return el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill,
              stroke=stroke, stroke_width=sw, **kw)


def rect(x, y, w, h, fill, rx=None, stroke=None, sw=None, **kw):
    return el("rect", x=float(x), y=float(y), width=float(w), height=float(h),
              rx=None if rx is None else float(rx), fill=fill, stroke=stroke, stroke_width=sw, **kw)


def path(d, fill, stroke=None, sw=None, **kw):
    return el("path", d=d, fill=fill, stroke=stroke, stroke_width=sw,
              stroke_linejoin="round" if stroke else None,
              stroke_linecap="round" if stroke else None, **kw)


def group(items, **kw):
    return el("g", "".join(items), **kw)


def text(x, y, s, size, fill, weight="bold", anchor="middle", family="PT Sans, sans-serif", **kw):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return el("text", s, x=float(x), y=float(y), font_size=float(size), fill=fill,
              font_weight=weight, text_anchor=anchor, font_family=family, **kw)


def smooth_path(points, closed=True):
    """A path through the points with rounded (quadratic midpoint) joins: hand-drawn blobs."""
    n = len(points)
    if n < 3:
        return "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
            for i in range(n)]
    if not closed:
        d = f"M{num(points[0][0])} {num(points[0][1])}"
        for i in range(1, n - 1):
            d += f" Q{num(points[i][0])} {num(points[i][1])} {num(mids[i][0])} {num(mids[i][1])}"
        return d + f" L{num(points[-1][0])} {num(points[-1][1])}"
    d = f"M{num(mids[-1][0])} {num(mids[-1][1])}"
    for i in range(n):
        d += f" Q{num(points[i][0])} {num(points[i][1])} {num(mids[i][0])} {num(mids[i][1])}"
    return d + "Z"


def blob(cx, cy, rx, ry, rng, n=9, wobble=0.12, rot=0.0):
    """Points of an irregular round shape, seeded by rng."""
    out = []
    for i in range(n):
        a = rot + 2 * math.pi * i / n
        k = 1 + rng.uniform(-wobble, wobble)
        out.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return out


class Doc:
    """One SVG picture of w x h points."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = {}
        self.body = []

    def define(self, ident, markup):
        self.defs.setdefault(ident, markup)
        return f"url(#{ident})"

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.body.append(it)

    def linear(self, ident, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        s = "".join(el("stop", offset=float(o), stop_color=c,
                       stop_opacity=None if a == 1 else float(a))
                    for o, c, a in ((st + (1,))[:3] for st in stops))
        return self.define(ident, el("linearGradient", s, id=ident, x1=float(x1), y1=float(y1),
                                     x2=float(x2), y2=float(y2), gradientUnits=units))

    def radial(self, ident, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        s = "".join(el("stop", offset=float(o), stop_color=c,
                       stop_opacity=None if a == 1 else float(a))
                    for o, c, a in ((st + (1,))[:3] for st in stops))
        return self.define(ident, el("radialGradient", s, id=ident, cx=float(cx), cy=float(cy),
                                     r=float(r), fx=None if fx is None else float(fx),
                                     fy=None if fy is None else float(fy), gradientUnits=units))

    def blur(self, ident, sd):
        self.define(ident, el("filter", el("feGaussianBlur", stdDeviation=float(sd)), id=ident,
                              x="-50%", y="-50%", width="200%", height="200%"))
        return f"url(#{ident})"

    def markup(self):
        defs = el("defs", "".join(self.defs[k] for k in sorted(self.defs))) if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.w)}" height="{num(self.h)}"'
                f' viewBox="0 0 {num(self.w)} {num(self.h)}">' + defs + "".join(self.body) + "</svg>\n")

    def save(self, out_dir, name):
        """Writes the picture as OUT/name.svg; name mirrors the runtime path ("object/castle_1")."""
        p = os.path.join(out_dir, name + ".svg")
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8") as f:
            f.write(self.markup())
        return p
