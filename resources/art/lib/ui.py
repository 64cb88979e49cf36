"""The interface's materials: carved wood with gold trim, red and blue cloth, parchment, and the
rounded, glossy buttons. Window pieces, plates and buttons are all built from these, so frames,
buttons and icons read as one family."""

import math

import palette as P
import svg


def wood_gradient(doc, ident="wood", vertical=True):
    return doc.linear(ident, [(0, P.LIGHT_WOOD), (0.45, P.CARVED_WOOD), (1, P.DARK_TIMBER)],
                      x2=0 if vertical else 1, y2=1 if vertical else 0)


def gold_gradient(doc, ident="gold", vertical=True):
    return doc.linear(ident, [(0, P.GOLD_LIGHT), (0.5, P.GOLD), (1, P.GOLD_DARK)],
                      x2=0 if vertical else 1, y2=1 if vertical else 0)


def cloth_gradient(doc, color, ident):
    return doc.linear(ident, [(0, P.lighter(color, 0.2)), (0.5, color), (1, P.darker(color, 0.3))])


def beam(doc, x, y, w, h, vertical=False, gold=False, trim_at=0.62):
    """A straight length of frame: wood (or gold) with a bright inner line; uniform along its length
    so that it stretches as a nine-slice."""
    g = gold_gradient(doc, "gold_h" if not vertical else "gold_v", not vertical) if gold else \
        wood_gradient(doc, "wood_h" if not vertical else "wood_v", not vertical)
    out = [svg.rect(x, y, w, h, g)]
    edge = P.GOLD_DARK if gold else P.outline(P.CARVED_WOOD)
    trim = P.GOLD_LIGHT if gold else P.GOLD
    if vertical:
        out += [svg.rect(x, y, 0.9, h, edge), svg.rect(x + w - 0.9, y, 0.9, h, edge),
                svg.rect(x + w * trim_at - 0.6, y, 1.2, h, trim)]
    else:
        out += [svg.rect(x, y, w, 0.9, edge), svg.rect(x, y + h - 0.9, w, 0.9, edge),
                svg.rect(x, y + h * trim_at - 0.6, w, 1.2, trim)]
    return out


def stud(x, y, r=3.0):
    return [svg.circle(x, y, r, P.GOLD, P.GOLD_DARK, 0.7), svg.circle(x - r * 0.3, y - r * 0.3, r * 0.35, P.GOLD_LIGHT)]


def rosette(doc, cx, cy, r, gold=False):
    """The carved corner boss: a round of wood (or gold) with a gold ring and stud."""
    fill = gold_gradient(doc) if gold else wood_gradient(doc)
    out = [svg.circle(cx, cy, r, fill, P.outline(P.GOLD if gold else P.CARVED_WOOD), 1.0),
           svg.circle(cx, cy, r * 0.72, "none", P.GOLD_LIGHT if gold else P.GOLD, 1.2)]
    for i in range(8):
        a = i * math.pi / 4
        out.append(svg.circle(cx + math.cos(a) * r * 0.5, cy + math.sin(a) * r * 0.5, r * 0.09, P.GOLD_DARK))
    return out + stud(cx, cy, r * 0.3)


def pill(doc, w, h, color, active=False, ident=None):
    """A glossy button face filling w x h: a rim of darker tone, a highlight on its upper half."""
    ident = ident or f"pill{color[1:]}{int(active)}"
    base = P.darker(color, 0.12) if active else color
    g = doc.linear(ident, [(0, P.lighter(base, 0.35)), (0.5, base), (1, P.darker(base, 0.28))])
    r = min(h / 2 - 1, 9)
    out = [svg.rect(0.6, 1.4, w - 1.2, h - 1.6, P.darker(color, 0.55), r),
           svg.rect(0.6, 0.6 + (1 if active else 0), w - 1.2, h - 2.6, g, r, P.darker(color, 0.5), 1.0)]
    hy = 2.2 + (1 if active else 0)
    out.append(svg.rect(3, hy, w - 6, (h - 6) * 0.42, P.WHITE, r * 0.7, opacity="0.32" if not active else "0.18"))
    return out


def parchment(doc, x, y, w, h, ident="paper"):
    g = doc.radial(ident, [(0, P.PARCHMENT), (0.8, P.OLD_PAPER), (1, P.darker(P.OLD_PAPER, 0.15))], r=0.7)
    return [svg.rect(x, y, w, h, g, 3, P.darker(P.OLD_PAPER, 0.45), 1.0)]


def cross(cx, cy, s, color=P.WHITE, width=2.6):
    return [svg.line([(cx - s, cy - s), (cx + s, cy + s)], P.darker(color, 0.5), width + 1.4),
            svg.line([(cx + s, cy - s), (cx - s, cy + s)], P.darker(color, 0.5), width + 1.4),
            svg.line([(cx - s, cy - s), (cx + s, cy + s)], color, width),
            svg.line([(cx + s, cy - s), (cx - s, cy + s)], color, width)]


def check(cx, cy, s, color=P.WHITE, width=2.6):
    pts = [(cx - s, cy), (cx - s * 0.3, cy + s * 0.7), (cx + s, cy - s * 0.8)]
    return [svg.line(pts, P.darker(color, 0.5), width + 1.4), svg.line(pts, color, width)]


def round_button(doc, d, color, active, ident):
    """A round gem-like button of diameter d, with a gold ring."""
    r = d / 2
    base = P.darker(color, 0.15) if active else color
    g = doc.radial(ident, [(0, P.lighter(base, 0.4)), (0.7, base), (1, P.darker(base, 0.3))], cx=0.4, cy=0.35, r=0.7)
    ring = gold_gradient(doc)
    return [svg.circle(r, r + 0.8, r - 0.5, P.darker(color, 0.6)),
            svg.circle(r, r, r - 0.8, ring, P.GOLD_DARK, 0.8),
            svg.circle(r, r, r - 3.2, g, P.darker(color, 0.5), 0.7),
            svg.ellipse(r - r * 0.15, r - r * 0.38, r * 0.45, r * 0.22, P.WHITE, opacity="0.35")]
