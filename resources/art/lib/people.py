"""People with faces: the busts of the story's characters, painted on a 180 x 200 canvas.

A face is built from the same parts for everyone (head, ears, eyes with lids and a glint, brows,
nose, mouth, cheeks), and a `Look` says what makes the person themselves: skin and hair, the
brows' angle, a beard or moustache, spectacles, a hat or tiara, and the clothes.
"""

import math
from dataclasses import dataclass, field

import palette as P
import svg


@dataclass
class Look:
    skin: str = P.SKIN
    hair: str = P.HAIR_BROWN
    eyes: str = P.EYE
    coat: str = P.CLOTH_BLUE
    trim: str = P.GOLD
    brow_tilt: float = 0.0  # positive: kind, raised in the middle; negative: stern
    smile: float = 1.0
    age: float = 0.0  # 0 young .. 1 old: wrinkles, thinner hair
    head_w: float = 36.0
    head_h: float = 44.0
    extras: list = field(default_factory=list)


def _g(doc, ident, c, k=0.3):
    return doc.linear(ident, [(0, P.lighter(c, k)), (0.6, c), (1, P.darker(c, k))])


def face(doc, look, cx=90.0, cy=82.0):
    """Head and features; returns parts, with cy the middle of the eyes."""
    w, h = look.head_w, look.head_h
    s = look.skin
    out = []
    # ears
    for side in (-1, 1):
        ex = cx + side * (w - 2)
        out.append(svg.ellipse(ex, cy + 6, 7, 10, P.shade(s, 0.95), P.outline(s), 1.2))
        out.append(svg.ellipse(ex + side * 1, cy + 6, 3, 5, P.SKIN_SHADOW, opacity="0.6"))
    top, chin = cy - h * 0.72, cy + h * 0.78
    d = (f"M{cx - w} {cy - 6} Q{cx - w} {top} {cx} {top} Q{cx + w} {top} {cx + w} {cy - 6}"
         f" Q{cx + w} {cy + h * 0.45} {cx + w * 0.45} {chin - 6} Q{cx} {chin + 3} {cx - w * 0.45} {chin - 6}"
         f" Q{cx - w} {cy + h * 0.45} {cx - w} {cy - 6}Z")
    out.append(svg.path(d, doc.radial("skin" + s[1:], [(0, P.lighter(s, 0.2)), (0.75, s), (1, P.SKIN_SHADOW)],
                                      cx=0.38, cy=0.38, r=0.75), P.outline(s), 1.6))
    # cheeks
    for side in (-1, 1):
        out.append(svg.ellipse(cx + side * w * 0.55, cy + 16, 8, 5, P.BLUSH, opacity="0.45"))
    # eyes
    for side in (-1, 1):
        ex = cx + side * w * 0.42
        out.append(svg.ellipse(ex, cy, 8.5, 6.5 - look.age * 1.5, P.WHITE, P.outline(s), 1.0))
        out.append(svg.circle(ex + 0.8, cy + 0.5, 4.6, look.eyes))
        out.append(svg.circle(ex + 0.8, cy + 0.5, 2.2, P.BLACK))
        out.append(svg.circle(ex - 0.8, cy - 1.6, 1.5, P.WHITE))
        out.append(svg.path(f"M{ex - 9} {cy - 1} Q{ex} {cy - 9 + look.age * 1.5} {ex + 9} {cy - 1}", "none", P.darker(s, 0.6), 1.8))
        # brow: kind brows rise toward the middle, stern ones fall
        t = look.brow_tilt
        bi, bo = (ex - side * 8, cy - 12 - t * 3), (ex + side * 9, cy - 11 + t * 2)
        out.append(svg.path(f"M{bi[0]} {bi[1]} Q{ex} {cy - 15 - abs(t)} {bo[0]} {bo[1]}", "none",
                            P.darker(look.hair, 0.2), 3.0 + look.age))
        if look.age > 0.5:
            out.append(svg.path(f"M{ex + side * 10} {cy + 2} l{side * 4} 2 M{ex + side * 10} {cy + 5} l{side * 4} 1",
                                "none", P.darker(s, 0.35), 0.8))
    # nose: a shadow on its right side, lit on the left
    out.append(svg.path(f"M{cx + 1} {cy + 2} Q{cx + 5} {cy + 12} {cx + 5} {cy + 15} Q{cx + 1} {cy + 19} {cx - 5} {cy + 16}",
                        "none", P.SKIN_SHADOW, 2.0))
    out.append(svg.ellipse(cx - 1, cy + 14, 2.2, 1.4, P.lighter(s, 0.4), opacity="0.8"))
    # mouth
    m = look.smile
    my = cy + 26
    out.append(svg.path(f"M{cx - 11} {my - 1} Q{cx} {my + 9 * m} {cx + 11} {my - 1} Q{cx} {my + 3 * m} {cx - 11} {my - 1}Z",
                        P.darker(P.LIPS, 0.35), P.darker(P.LIPS, 0.4), 1.2))
    out.append(svg.path(f"M{cx - 7} {my + 1.5} Q{cx} {my + 4 * m} {cx + 7} {my + 1.5}", "none", P.WHITE, 1.6))
    out.append(svg.path(f"M{cx - 13} {my - 3} q-2 2 -1 4 M{cx + 13} {my - 3} q2 2 1 4", "none", P.darker(s, 0.35), 0.9))
    if look.age > 0.5:
        out.append(svg.path(f"M{cx - 14} {cy - 22} q14 -4 28 0", "none", P.darker(s, 0.3), 0.8))
    return out


def shoulders(doc, look, cx=90.0, top=128.0, w=78.0, h=200.0):
    c = look.coat
    d = f"M{cx - w} {h} Q{cx - w} {top + 14} {cx - 26} {top} L{cx + 26} {top} Q{cx + w} {top + 14} {cx + w} {h}Z"
    return [svg.path(d, _g(doc, "coat" + c[1:], c, 0.25), P.outline(c), 1.8),
            svg.path(f"M{cx - w * 0.7} {top + 30} Q{cx - w * 0.55} {top + 6} {cx - 26} {top + 2}", "none",
                     P.lighter(c, 0.3), 3, opacity="0.6")]


def neck(look, cx=90.0, y=112.0):
    s = look.skin
    return [svg.path(f"M{cx - 13} {y} L{cx - 14} {y + 22} Q{cx} {y + 30} {cx + 14} {y + 22} L{cx + 13} {y}Z",
                     P.shade(s, 0.9), P.outline(s), 1.2),
            svg.path(f"M{cx - 13} {y + 4} Q{cx} {y + 12} {cx + 13} {y + 4}", "none", P.SKIN_SHADOW, 3, opacity="0.6")]


def hair_blob(points, color):
    return svg.path(svg.smooth_path(points), _hair_fill(color), P.outline(color), 1.6)


def _hair_fill(color):
    return color


def star(cx, cy, r1, r2, n=5, rot=-math.pi / 2):
    return [(cx + math.cos(rot + i * math.pi / n) * (r1 if i % 2 == 0 else r2),
             cy + math.sin(rot + i * math.pi / n) * (r1 if i % 2 == 0 else r2)) for i in range(2 * n)]
