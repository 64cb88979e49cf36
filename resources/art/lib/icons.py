"""Symbols of the island's goods, drawn on a 100 x 100 square: the same drawing serves the small
icon beside a number and the large picture in a window or a flying drop. Each takes the Doc (for
its gradients) and returns SVG parts; the outline is a dark tone of the thing's own colour."""

import math

import palette as P
import svg


def _g(doc, name, c):
    return doc.linear(f"i_{name}", [(0, P.lighter(c, 0.35)), (0.55, c), (1, P.darker(c, 0.25))])


def gold(doc):
    out = []
    g = _g(doc, "gold", P.GOLD)
    for i, (x, y) in enumerate(((30, 70), (58, 74), (44, 56), (44, 40), (44, 24))):
        out.append(svg.ellipse(x, y + 6, 24, 9, P.GOLD_DARK, P.outline(P.GOLD), 2.4))
        out.append(svg.ellipse(x, y, 24, 9, g, P.outline(P.GOLD), 2.4))
        out.append(svg.ellipse(x, y, 15, 5, "none", P.GOLD_DARK, 1.6))
    return out


def crystal(doc):
    c = P.BTN_BLUE
    pts = [(50, 8), (82, 34), (50, 94), (18, 34)]
    return [svg.poly(pts, _g(doc, "crystal", P.lighter(c, 0.1)), P.outline(c), 3),
            svg.poly([(18, 34), (82, 34), (50, 94)], P.darker(c, 0.1)),
            svg.poly([(50, 8), (34, 34), (50, 94), (18, 34)], P.lighter(c, 0.35)),
            svg.poly([(50, 8), (66, 34), (34, 34)], P.lighter(c, 0.6)),
            svg.poly(pts, "none", P.outline(c), 3),
            svg.poly([(38, 16), (44, 12), (30, 30)], P.WHITE, opacity="0.8")]


def _star(cx, cy, r1, r2, n=5):
    return [(cx + math.cos(-math.pi / 2 + i * math.pi / n) * (r1 if i % 2 == 0 else r2),
             cy + math.sin(-math.pi / 2 + i * math.pi / n) * (r1 if i % 2 == 0 else r2)) for i in range(2 * n)]


def xp(doc):
    c = P.BTN_LIGHT_GREEN
    return [svg.poly(_star(50, 54, 46, 20), _g(doc, "xp", c), P.outline(c), 3.2),
            svg.poly(_star(50, 54, 28, 12), P.lighter(c, 0.4)),
            svg.ellipse(40, 36, 8, 4, P.WHITE, opacity="0.7")]


def good(doc):
    c = P.CLOTH_RED
    d = "M50 90 C20 68 6 50 12 32 C18 14 40 12 50 30 C60 12 82 14 88 32 C94 50 80 68 50 90Z"
    return [svg.path(d, _g(doc, "good", P.lighter(c, 0.15)), P.outline(c), 3.2),
            svg.ellipse(30, 34, 9, 6, P.WHITE, opacity="0.6")]


def member(doc):
    out = [svg.path("M18 96 Q20 66 50 64 Q80 66 82 96Z", _g(doc, "tunic", P.CLOTH_BLUE), P.outline(P.CLOTH_BLUE), 2.6)]
    out.append(svg.circle(50, 44, 22, P.SKIN, P.outline(P.SKIN), 2.4))
    out.append(svg.path("M26 38 Q28 14 50 14 Q72 14 74 38 Q62 28 50 30 Q38 28 26 38Z", P.HAIR_BROWN, P.outline(P.HAIR_BROWN), 2))
    out += [svg.circle(42, 46, 2.8, P.EYE), svg.circle(58, 46, 2.8, P.EYE),
            svg.path("M42 56 Q50 62 58 56", "none", P.darker(P.SKIN, 0.5), 2.4),
            svg.circle(36, 53, 4, P.BLUSH, opacity="0.6"), svg.circle(64, 53, 4, P.BLUSH, opacity="0.6")]
    return out


def time(doc):
    frame = P.CARVED_WOOD
    out = [svg.rect(20, 6, 60, 10, frame, 3, P.outline(frame), 2.4), svg.rect(20, 84, 60, 10, frame, 3, P.outline(frame), 2.4)]
    glass = "M28 16 Q28 40 48 50 Q28 60 28 84 L72 84 Q72 60 52 50 Q72 40 72 16Z"
    out.append(svg.path(glass, P.lighter(P.GLASS, 0.5), P.outline(P.GLASS), 2.4))
    out.append(svg.path("M34 24 Q40 40 50 46 Q60 40 66 24Z", P.SAND))
    out.append(svg.path("M34 82 Q40 64 50 62 Q60 64 66 82Z", P.SAND))
    out.append(svg.line([(50, 48), (50, 64)], P.SAND, 2))
    return out


def food(doc):
    c = P.LIGHT_WOOD
    out = [svg.path("M10 66 Q10 34 50 30 Q90 34 90 66 Q90 78 50 78 Q10 78 10 66Z", _g(doc, "bread", P.mix(c, P.GOLD, 0.4)),
                    P.outline(c), 3)]
    for x in (30, 50, 70):
        out.append(svg.path(f"M{x - 8} 46 Q{x} 40 {x + 6} 50", "none", P.darker(c, 0.3), 3))
    out.append(svg.ellipse(36, 42, 12, 4, P.WHITE, opacity="0.4"))
    return out


def wood(doc):
    out = []
    for x, y in ((30, 70), (70, 70), (50, 40)):
        out.append(svg.rect(x - 30, y - 14, 50, 28, P.TIMBER, 4, P.outline(P.TIMBER), 2.4))
        out.append(svg.ellipse(x + 20, y, 10, 14, P.LIGHT_WOOD, P.outline(P.TIMBER), 2.4))
        out.append(svg.ellipse(x + 20, y, 5, 7, "none", P.darker(P.LIGHT_WOOD, 0.3), 1.6))
    return out


def board(doc):
    out = []
    for i in range(4):
        y = 70 - i * 16
        x = 14 + (i % 2) * 6
        out.append(svg.poly([(x, y), (x + 60, y - 14), (x + 76, y - 8), (x + 16, y + 6)], P.lighter(P.PLANK, 0.15),
                            P.outline(P.PLANK), 2.2))
        out.append(svg.poly([(x, y), (x + 16, y + 6), (x + 16, y + 14), (x, y + 8)], P.LIGHT_WOOD, P.outline(P.PLANK), 2))
        out.append(svg.poly([(x + 16, y + 6), (x + 76, y - 8), (x + 76, y), (x + 16, y + 14)], P.PLANK, P.outline(P.PLANK), 2))
    return out


def coal(doc):
    out = []
    for x, y, r in ((30, 70, 20), (66, 70, 22), (48, 44, 24)):
        pts = [(x + math.cos(a) * r * (0.8 + 0.2 * ((i * 7) % 3) / 2), y + math.sin(a) * r * 0.8)
               for i, a in enumerate(k * math.pi / 3.5 for k in range(7))]
        out.append(svg.poly(pts, P.COAL, P.darker(P.COAL, 0.5), 2.4))
        out.append(svg.poly(pts[3:6] + [(x, y)], P.lighter(P.COAL, 0.2)))
    return out


def ore(doc):
    c = P.ORE
    out = [svg.poly([(14, 74), (30, 30), (62, 18), (88, 46), (80, 84), (40, 90)], _g(doc, "ore", c), P.outline(c), 3)]
    out.append(svg.poly([(30, 30), (62, 18), (52, 50), (14, 74)], P.lighter(c, 0.25)))
    for x, y in ((40, 46), (62, 60), (54, 34), (70, 74)):
        out.append(svg.poly([(x, y - 6), (x + 5, y), (x, y + 6), (x - 5, y)], P.GOLD_LIGHT, P.GOLD_DARK, 1))
    return out


def stone(doc):
    c = P.STONE
    out = []
    for x, y, w, h in ((10, 56, 44, 30), (50, 60, 40, 26), (26, 26, 48, 32)):
        out.append(svg.rect(x, y, w, h, _g(doc, "stone", c), 4, P.outline(c), 2.6))
        out.append(svg.rect(x + 3, y + 3, w - 6, 6, P.lighter(c, 0.4), 3))
    return out


def marble(doc):
    c = P.MARBLE
    out = [svg.poly([(14, 36), (50, 20), (86, 36), (50, 52)], P.lighter(c, 0.3), P.outline(c), 2.6),
           svg.poly([(14, 36), (50, 52), (50, 90), (14, 74)], c, P.outline(c), 2.6),
           svg.poly([(50, 52), (86, 36), (86, 74), (50, 90)], P.darker(c, 0.15), P.outline(c), 2.6)]
    out.append(svg.path("M20 50 Q30 60 26 70 M60 60 Q70 56 78 66", "none", P.SLATE, 1.4, opacity="0.5"))
    return out


def cotton(doc):
    out = [svg.path("M50 96 Q48 70 52 54", "none", P.LUSH_GRASS, 4)]
    for x, y in ((36, 40), (64, 40), (50, 26), (50, 50)):
        out.append(svg.circle(x, y, 17, P.WHITE, P.darker(P.WHITE, 0.3), 2))
    out.append(svg.path("M32 60 L44 52 L50 64 L56 52 L68 60 L58 70 L42 70Z", P.LEAF, P.outline(P.LEAF), 2))
    return out


def cloth(doc):
    c = P.CLOTH_RED
    return [svg.rect(10, 40, 80, 40, _g(doc, "cloth", c), 6, P.outline(c), 2.6),
            svg.ellipse(18, 60, 10, 20, P.lighter(c, 0.2), P.outline(c), 2.6),
            svg.ellipse(18, 60, 4, 8, P.darker(c, 0.3)),
            svg.path("M86 80 Q80 90 60 94 L54 86 Q74 84 82 76Z", c, P.outline(c), 2.2),
            svg.line([(30, 46), (84, 46)], P.GOLD, 2.4)]


def beer(doc):
    w = P.LIGHT_WOOD
    return [svg.path("M70 42 Q92 42 90 60 Q88 78 70 76", "none", P.outline(w), 9),
            svg.path("M70 42 Q92 42 90 60 Q88 78 70 76", "none", w, 5),
            svg.rect(20, 34, 52, 58, _g(doc, "mug", w), 6, P.outline(w), 3),
            svg.rect(20, 48, 52, 5, P.IRON), svg.rect(20, 76, 52, 5, P.IRON),
            svg.path("M16 36 Q14 20 30 22 Q36 10 50 16 Q64 8 72 22 Q82 24 76 38Z", P.CREAM, P.darker(P.CREAM, 0.3), 2.4)]


def fish(doc):
    c = P.STEEL
    return [svg.path("M12 50 Q40 18 72 46 L92 30 L88 50 L92 70 L72 54 Q40 82 12 50Z", _g(doc, "fish", c), P.outline(c), 3),
            svg.circle(28, 46, 4, P.EYE), svg.path("M46 36 Q52 50 46 64", "none", P.darker(c, 0.3), 2)]


def grain(doc):
    out = []
    for a in (-18, 0, 18):
        out.append(svg.group([svg.line([(50, 94), (50, 30)], P.GOLD_DARK, 3)] +
                             [svg.ellipse(50 + s * 6, 30 + k * 10, 5, 8, P.GOLD, P.GOLD_DARK, 1.4)
                              for k in range(4) for s in (-1, 1)], transform=f"rotate({a} 50 94)"))
    out.append(svg.rect(38, 70, 24, 8, P.CLOTH_RED, 2))
    return out


def book(doc):
    c = P.CLOTH_BLUE
    return [svg.poly([(14, 30), (56, 18), (86, 32), (44, 46)], P.PARCHMENT, P.outline(P.OLD_PAPER), 2.4),
            svg.poly([(14, 30), (44, 46), (44, 84), (14, 68)], _g(doc, "book", c), P.outline(c), 2.6),
            svg.poly([(44, 46), (86, 32), (86, 70), (44, 84)], P.PARCHMENT, P.outline(P.OLD_PAPER), 2.4),
            svg.line([(50, 52), (80, 42)], P.OLD_PAPER, 2), svg.line([(50, 62), (80, 52)], P.OLD_PAPER, 2),
            svg.poly([(20, 42), (38, 52), (38, 60), (20, 50)], P.GOLD)]


def jewel(doc):
    return [svg.ellipse(50, 62, 30, 26, "none", P.GOLD_DARK, 11), svg.ellipse(50, 62, 30, 26, "none", P.GOLD, 7),
            svg.ellipse(42, 44, 8, 4, P.GOLD_LIGHT),
            svg.poly([(50, 14), (66, 30), (50, 46), (34, 30)], P.CLOTH_RED, P.outline(P.CLOTH_RED), 2.4),
            svg.poly([(50, 14), (58, 30), (50, 30), (34, 30)], P.lighter(P.CLOTH_RED, 0.4))]


def tools(doc):
    return [svg.line([(22, 88), (62, 40)], P.outline(P.TIMBER), 12), svg.line([(22, 88), (62, 40)], P.TIMBER, 8),
            svg.poly([(44, 30), (72, 14), (92, 40), (66, 52)], _g(doc, "tools", P.IRON), P.outline(P.IRON), 2.6),
            svg.line([(50, 30), (72, 18)], P.STEEL, 3)]


def iron(doc):
    c = P.STEEL
    return [svg.poly([(12, 62), (30, 44), (88, 44), (88, 64), (70, 82), (12, 82)], P.darker(c, 0.1), P.outline(c), 2.6),
            svg.poly([(12, 62), (30, 44), (88, 44), (70, 62)], P.lighter(c, 0.3), P.outline(c), 2.6),
            svg.poly([(70, 62), (88, 44), (88, 64), (70, 82)], P.darker(c, 0.3), P.outline(c), 2.6)]


def marine_helm(doc):
    w = P.CARVED_WOOD
    out = []
    for i in range(8):
        a = i * math.pi / 4
        out.append(svg.line([(50 + math.cos(a) * 14, 50 + math.sin(a) * 14), (50 + math.cos(a) * 46, 50 + math.sin(a) * 46)],
                            P.outline(w), 9))
        out.append(svg.line([(50 + math.cos(a) * 14, 50 + math.sin(a) * 14), (50 + math.cos(a) * 46, 50 + math.sin(a) * 46)],
                            P.LIGHT_WOOD, 5))
    out += [svg.circle(50, 50, 30, "none", P.outline(w), 10), svg.circle(50, 50, 30, "none", w, 6),
            svg.circle(50, 50, 12, P.GOLD, P.GOLD_DARK, 2.4)]
    return out


def bow(doc):
    return [svg.path("M30 10 Q90 50 30 90", "none", P.outline(P.TIMBER), 9), svg.path("M30 10 Q90 50 30 90", "none", P.LIGHT_WOOD, 5),
            svg.line([(30, 10), (30, 90)], P.OLD_PAPER, 1.6), svg.line([(14, 50), (80, 50)], P.TIMBER, 3),
            svg.poly([(80, 44), (94, 50), (80, 56)], P.STEEL, P.IRON, 1.4), svg.poly([(14, 44), (22, 50), (14, 56), (8, 50)], P.CLOTH_RED)]


def sword(doc):
    return [svg.poly([(46, 10), (54, 10), (56, 66), (44, 66)], _g(doc, "blade", P.STEEL), P.outline(P.STEEL), 2.4),
            svg.line([(50, 14), (50, 62)], P.WHITE, 1.6), svg.rect(28, 64, 44, 8, P.GOLD, 3, P.GOLD_DARK, 2),
            svg.rect(45, 72, 10, 16, P.TIMBER, 2, P.outline(P.TIMBER), 1.6), svg.circle(50, 92, 5, P.GOLD, P.GOLD_DARK, 1.6)]


def spear(doc):
    return [svg.line([(20, 90), (72, 22)], P.outline(P.TIMBER), 8), svg.line([(20, 90), (72, 22)], P.LIGHT_WOOD, 4.4),
            svg.poly([(66, 24), (88, 6), (80, 32)], _g(doc, "spear", P.STEEL), P.outline(P.STEEL), 2.2),
            svg.poly([(60, 34), (70, 24), (66, 40)], P.CLOTH_RED)]


def musket(doc):
    return [svg.line([(10, 70), (90, 24)], P.outline(P.IRON), 9), svg.line([(10, 70), (90, 24)], P.IRON, 5),
            svg.path("M10 70 L36 56 L40 66 L16 84Z", P.TIMBER, P.outline(P.TIMBER), 2.2), svg.circle(44, 56, 4, P.GOLD)]


def cannonball(doc):
    return [svg.circle(40, 62, 26, _g(doc, "ball", P.IRON), P.outline(P.IRON), 2.6), svg.circle(32, 54, 7, P.STEEL, opacity="0.8"),
            svg.circle(72, 36, 16, P.IRON, P.outline(P.IRON), 2.2), svg.circle(68, 32, 4, P.STEEL, opacity="0.8")]


def compass(doc):
    return [svg.circle(50, 50, 42, _g(doc, "comp", P.GOLD), P.GOLD_DARK, 3), svg.circle(50, 50, 32, P.PARCHMENT, P.GOLD_DARK, 2),
            svg.poly([(50, 20), (58, 50), (42, 50)], P.CLOTH_RED), svg.poly([(50, 80), (58, 50), (42, 50)], P.CLOTH_BLUE),
            svg.circle(50, 50, 4, P.GOLD_DARK)]


def treasure_map(doc):
    return [svg.path("M14 22 Q30 14 50 22 Q70 30 86 22 L86 80 Q70 88 50 80 Q30 72 14 80Z", P.PARCHMENT, P.outline(P.OLD_PAPER), 2.6),
            svg.path("M26 66 Q40 40 58 56 T76 36", "none", P.CLOTH_RED, 2.4, stroke_dasharray="4 3"),
            svg.line([(70, 30), (82, 42)], P.CLOTH_RED, 3.4), svg.line([(82, 30), (70, 42)], P.CLOTH_RED, 3.4)]


def egg(doc):
    return [svg.ellipse(50, 54, 30, 40, _g(doc, "egg", P.BLUSH), P.outline(P.BLUSH), 2.6),
            svg.path("M22 50 Q36 40 50 50 Q64 60 78 50", "none", P.BTN_BLUE, 4),
            svg.path("M24 66 Q36 58 50 66 Q64 74 76 66", "none", P.GOLD, 4)]


def clover(doc):
    out = [svg.path("M50 56 Q56 80 48 96", "none", P.LUSH_GRASS, 5)]
    for a in (0, 120, 240):
        out.append(svg.group([svg.path("M50 50 C30 40 30 14 50 24 C70 14 70 40 50 50Z", P.LUSH_GRASS, P.outline(P.LUSH_GRASS), 2.2)],
                             transform=f"rotate({a} 50 50)"))
    return out


def gift(doc):
    return [svg.rect(16, 44, 68, 48, _g(doc, "gift", P.CLOTH_RED), 4, P.outline(P.CLOTH_RED), 2.6),
            svg.rect(12, 34, 76, 14, P.lighter(P.CLOTH_RED, 0.2), 3, P.outline(P.CLOTH_RED), 2.4),
            svg.rect(44, 34, 12, 58, P.GOLD, 0, P.GOLD_DARK, 1.6),
            svg.path("M50 34 Q30 10 24 28 Q28 36 50 34 Q72 36 76 28 Q70 10 50 34Z", P.GOLD, P.GOLD_DARK, 2)]


def rope(doc):
    c = P.OLD_PAPER
    out = []
    for r in (36, 27, 18, 9):
        out.append(svg.ellipse(50, 56, r, r * 0.62, "none", P.darker(c, 0.45), 8))
        out.append(svg.ellipse(50, 56, r, r * 0.62, "none", c, 5.4))
    out.append(svg.path("M84 56 Q92 80 70 90", "none", P.darker(c, 0.45), 8))
    out.append(svg.path("M84 56 Q92 80 70 90", "none", c, 5.4))
    return out


def furniture(doc):
    w = P.LIGHT_WOOD
    return [svg.rect(22, 14, 10, 44, w, 2, P.outline(w), 2.4), svg.rect(22, 50, 50, 10, w, 2, P.outline(w), 2.4),
            svg.rect(24, 60, 7, 30, P.CARVED_WOOD, 1, P.outline(w), 2), svg.rect(64, 60, 7, 30, P.CARVED_WOOD, 1, P.outline(w), 2),
            svg.rect(26, 20, 4, 26, P.CLOTH_RED, 1)]


def idol(doc):
    g = _g(doc, "idol", P.GOLD)
    return [svg.rect(30, 80, 40, 12, P.STONE, 3, P.outline(P.STONE), 2.4),
            svg.path("M36 80 Q30 50 40 40 Q34 26 50 12 Q66 26 60 40 Q70 50 64 80Z", g, P.GOLD_DARK, 3),
            svg.circle(44, 32, 3, P.CLOTH_RED), svg.circle(56, 32, 3, P.CLOTH_RED),
            svg.path("M42 50 Q50 56 58 50", "none", P.GOLD_DARK, 3)]


SYMBOLS = {
    "gold": gold, "crystal": crystal, "xp": xp, "good": good, "member": member, "time": time, "food": food,
    "wood": wood, "board": board, "stone": stone, "grain": grain, "beer": beer, "cotton": cotton, "cloth": cloth,
    "rope": rope, "furniture": furniture, "coal": coal, "ore": ore, "marble": marble, "jewel": jewel,
    "treasure_map": treasure_map, "compass": compass, "idol": idol, "marine_helm": marine_helm,
    "egg": egg, "clover": clover, "gift": gift,
}
MILITARY = {"archer": bow, "swordsman": sword, "striker": spear, "trooper": musket, "mortar": cannonball}
