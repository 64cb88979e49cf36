"""The island's buildings at every grade, with their construction stage.

Each trade is a house at the back of its footprint and a yard in front that says what it makes: a
sawmill has its blade and logs, a brewery its barrels, a mine its tunnel and cart. Higher grades
grow: timber gives way to plaster and stone, a second storey, an annex, flags. Grade 0 is the
building site with its scaffolding. Pictures follow footprint.py's frame.
"""


import math

import build as B
import footprint
import iso as I
import nature as N
import palette as P
import program
import props as R
import svg


def symbol_saw():
    return svg.circle(0, 0, 2.2, P.STEEL, P.IRON, 0.5)


def symbol(color, shape="circle"):
    if shape == "barrel":
        return svg.rect(-1.6, -2.2, 3.2, 4.4, P.LIGHT_WOOD, 1.2, P.IRON, 0.5)
    if shape == "gem":
        return svg.poly([(-2, 0), (0, -2.4), (2, 0), (0, 2.4)], color, P.outline(color), 0.4)
    if shape == "needle":
        return svg.line([(-2, 2), (2, -2)], P.IRON, 0.8)
    if shape == "book":
        return svg.rect(-2, -1.6, 4, 3.2, color, 0.4, P.outline(color), 0.4)
    return svg.circle(0, 0, 2.0, color, P.outline(color), 0.4)


def ground(doc, iso, a, b, color=P.PATH):
    """The trodden yard under a building, with a soft rim."""
    out = [svg.poly(iso.diamond(0.08, 0.08, a - 0.08, b - 0.08), P.shade(color, 0.98),
                    filter=doc.blur("yard", 1.2), opacity="0.9")]
    return out


def scaffold(iso, u0, v0, u1, v1, z1):
    """Poles, ledgers and planks around a rising building."""
    out = []
    poles = [(u0, v0), (u1, v0), (u1, v1)]
    step = 0.6
    for uu in frange(u0, u1, step):
        poles.append((uu, v0 - 0.08))
    for vv in frange(v0, v1, step):
        poles.append((u1 + 0.08, vv))
    for u, v in sorted(set(poles), key=lambda p: p[0] - p[1]):
        out.append(svg.line([iso.p(u, v, 0), iso.p(u, v, z1 + 6)], P.LIGHT_WOOD, 1.2))
    for z in frange(8, z1 + 1, 12):
        out.append(svg.line([iso.p(u0, v0 - 0.08, z), iso.p(u1 + 0.08, v0 - 0.08, z), iso.p(u1 + 0.08, v1, z)],
                            P.PLANK, 1.8))
        out.append(svg.line([iso.p(u0, v0 - 0.08, z), iso.p(u1 + 0.08, v0 - 0.08, z), iso.p(u1 + 0.08, v1, z)],
                            P.outline(P.PLANK), 0.4))
    out.append(svg.line([iso.p(u0, v0 - 0.08, 4), iso.p((u0 + u1) / 2, v0 - 0.08, z1 * 0.6)], P.LIGHT_WOOD, 0.8))
    return out


def frange(a, b, step):
    out, x = [], a
    while x <= b + 1e-6:
        out.append(round(x, 4))
        x += step
    return out


def site(doc, fp, u0, v0, u1, v1, height, rng):
    """Grade 0: a foundation, the first courses of wall, timber frame, scaffolding and stacked planks."""
    iso = fp.iso
    out = ground(doc, iso, fp.a, fp.b, P.EARTH)
    out += B.plinth(iso, u0, v0, u1, v1, 4, rng)
    fl, ll, _ = I.wall_left(iso, u0, u1, v0, 4, height * 0.45)
    fr, lr, _ = I.wall_right(iso, u1, v0, v1, 4, height * 0.45)
    # The back courses are laid as high as the front ones, so that what grows behind the site
    # shows above its walls and not inside them.
    bl, bll, _ = I.wall_left(iso, u0, u1, v1, 4, height * 0.45)
    br, brl, _ = I.wall_right(iso, u0, v0, v1, 4, height * 0.45)
    out += B.wall(br, brl, height * 0.45 - 4, B.PLANKS, rng)
    out += B.wall(bl, bll, height * 0.45 - 4, B.PLANKS, rng)
    # the back posts first, then partial walls, then front posts
    for u, v in ((u0, v1),):
        out.append(svg.line([iso.p(u, v, 4), iso.p(u, v, height)], P.TIMBER, 2.0))
    out += B.wall(fl, ll, height * 0.45 - 4, B.PLANKS, rng)
    out += B.wall(fr, lr, height * 0.45 - 4, B.PLANKS, rng)
    for u, v in ((u0, v0), (u1, v0), (u1, v1)):
        out.append(svg.line([iso.p(u, v, 4), iso.p(u, v, height)], P.TIMBER, 2.2))
    out.append(svg.line([iso.p(u0, v0, height), iso.p(u1, v0, height), iso.p(u1, v1, height), iso.p(u0, v1, height),
                         iso.p(u0, v0, height)], P.TIMBER, 2.0))
    out += scaffold(iso, u0 - 0.05, v0 - 0.05, u1 + 0.05, v1, height)
    out += R.log_pile(iso, u1 + 0.15, max(0.15, v0 - 0.75), 2, 2.4, 0.5)
    out += R.crate(iso, min(fp.a - 0.4, u1 + 0.35), v0 + 0.2)
    out += R.sack(iso, min(fp.a - 0.25, u1 + 0.4), v1 - 0.2)
    return out


def rock_hill(iso, rng):
    """A craggy knoll at the back of the footprint for a mine to tunnel into."""
    out = []
    for u, v, r in ((0.5, 2.5, 26), (0.9, 2.0, 30), (0.3, 1.7, 20), (1.5, 2.6, 22), (1.1, 2.6, 24)):
        x, y = iso.p(u, v)
        out += N.crag(x, y, r, rng)
    return out


def yard_fence(iso, a, b):
    out = []
    for i in range(int(a * 3) + 1):
        u = 0.15 + (a - 0.3) * i / int(a * 3)
        out.append(svg.line([iso.p(u, 0.15, 0), iso.p(u, 0.15, 5)], P.TIMBER, 1.0))
    out.append(svg.line([iso.p(0.15, 0.15, 4), iso.p(a - 0.15, 0.15, 4)], P.LIGHT_WOOD, 0.9))
    out.append(svg.line([iso.p(0.15, 0.15, 2), iso.p(a - 0.15, 0.15, 2)], P.LIGHT_WOOD, 0.9))
    del b
    return out


# Each trade: wall style by grade, roof colour, shutters, and what stands in its yard.
def yard_lumberjack(iso, doc, rng, g):
    out = R.log_pile(iso, 1.95, 0.35, 3 if g > 1 else 2)
    x, y = iso.p(2.55, 1.6)
    out += [svg.ellipse(x, y - 2, 5, 2.5, P.LIGHT_WOOD, P.outline(P.TIMBER), 0.6),
            svg.line([(x - 1, y - 3), (x + 3, y - 12)], P.TIMBER, 1.4),
            svg.path(f"M{x + 2} {y - 12} l4 -1 l-1 4 z", P.STEEL, P.IRON, 0.4)]
    out += N.pine(doc, *iso.p(2.45, 2.2), 26, rng)
    return out


def yard_sawmill(iso, doc, rng, g):
    out = I.box(iso, 1.95, 0.35, 2.75, 0.75, 0, 7, P.PLANK)
    out += R.saw_blade(iso, 2.35, 0.55, 14, 8 + g)
    out += R.log_pile(iso, 1.0, 0.2, 2, 2.6, 0.6)
    for i in range(3):
        out += I.box(iso, 2.2, 1.3 + i * 0.05, 2.8, 1.45 + i * 0.05, i * 1.6, i * 1.6 + 1.6, P.LIGHT_WOOD, sw=0.4)
    return out


def yard_brewery(iso, doc, rng, g):
    out = R.barrel_row(iso, 2.15, 0.3, 3 if g > 1 else 2, r=5.2, h=11, dv=0.26)
    out += R.barrel(iso, 2.55, 1.5, r=6, h=13)
    out += R.barrel(iso, 2.5, 1.5 - 0.02, z=10, r=3.5, h=7) if g > 2 else []
    out += R.sack(iso, 1.2, 0.35, P.GOLD_LIGHT)
    return out


def yard_farm(iso, doc, rng, g):
    out = R.field(iso, 1.9, 0.2, 2.85, 2.8, P.GOLD, 6, rng)
    out += R.sack(iso, 1.0, 0.4, P.OLD_PAPER) + R.sack(iso, 1.3, 0.3, P.OLD_PAPER)
    return out


def yard_cotton(iso, doc, rng, g):
    return R.cotton_bushes(iso, 1.9, 0.2, 2.85, 2.8, rng) + R.sack(iso, 1.1, 0.35, P.WHITE)


def yard_fisher(iso, doc, rng, g):
    out = R.net(iso, 1.9, 0.35)
    out += R.barrel(iso, 2.55, 1.4, r=3.8, h=7)
    out += R.fish(iso, 2.2, 0.95) + R.fish(iso, 2.45, 1.05, P.GLASS)
    x, y = iso.p(2.5, 2.4)
    out.append(svg.path(f"M{x - 12} {y - 4} Q{x} {y + 4} {x + 12} {y - 4} L{x + 9} {y - 1} Q{x} {y + 5} {x - 9} {y - 1}Z",
                        P.PLANK, P.outline(P.PLANK), 0.6))
    return out


def yard_mine(load):
    def f(iso, doc, rng, g):
        out = R.rails(iso, 1.5, 2.9, 0.6)
        out += R.cart(iso, 2.3, 0.6, load)
        out += R.ore_heap(iso, 2.5, 1.7, load, 8, rng)
        return out
    return f


def yard_stonemason(iso, doc, rng, g):
    out = I.box(iso, 2.0, 0.3, 2.35, 0.65, 0, 7, P.STONE) + I.box(iso, 2.4, 0.4, 2.7, 0.7, 0, 5, P.STONE)
    out += R.anvil(iso, 2.5, 1.5)
    out += N.stone(*iso.p(1.1, 0.35), 5, rng)
    return out


def yard_marble(iso, doc, rng, g):
    return R.marble_blocks(iso, 2.0, 0.3) + R.marble_blocks(iso, 2.2, 1.5)


def yard_carpenter(iso, doc, rng, g):
    out = I.box(iso, 2.0, 0.4, 2.7, 0.75, 6, 7.5, P.LIGHT_WOOD)
    for u in (2.05, 2.6):
        out.append(svg.line([iso.p(u, 0.45, 0), iso.p(u, 0.45, 6)], P.TIMBER, 1.2))
    out += R.crate(iso, 2.4, 1.5) + R.crate(iso, 2.45, 1.55, z=8, s=0.18, h=6)
    x, y = iso.p(2.2, 1.0)
    out.append(svg.path(f"M{x - 6} {y} L{x} {y - 9} L{x + 6} {y}", "none", P.TIMBER, 1.4))  # a wheel frame
    out.append(svg.circle(x + 8, y - 6, 5, "none", P.TIMBER, 1.4))
    return out


def yard_tailor(iso, doc, rng, g):
    out = []
    x0, y0 = iso.p(2.0, 0.4)
    x1, y1 = iso.p(2.8, 1.2)
    out += [svg.line([(x0, y0), (x0, y0 - 16)], P.TIMBER, 1.2), svg.line([(x1, y1), (x1, y1 - 16)], P.TIMBER, 1.2),
            svg.path(f"M{x0} {y0 - 15} Q{(x0 + x1) / 2} {(y0 + y1) / 2 - 11} {x1} {y1 - 15}", "none", P.INK, 0.5)]
    for i, c in enumerate((P.CLOTH_RED, P.CLOTH_BLUE, P.GOLD)):
        t = (i + 0.7) / 3.4
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t - 14.5 + 2.5
        out.append(svg.path(f"M{x - 3} {y - 2} L{x + 3} {y - 1} L{x + 2.5} {y + 6} L{x - 3} {y + 5}Z", c, P.outline(c), 0.4))
    out += R.crate(iso, 2.4, 1.9, color=P.CLOTH_BLUE, s=0.2, h=5)
    return out


def yard_binder(iso, doc, rng, g):
    out = []
    for i in range(3):
        out += I.box(iso, 2.0 + i * 0.02, 0.4, 2.45, 0.75, i * 2.6, i * 2.6 + 2.4,
                     (P.CLOTH_RED, P.CLOTH_BLUE, P.LIGHT_WOOD)[i], sw=0.5)
    out += R.sack(iso, 2.5, 1.6, P.PARCHMENT)
    for i in range(4):
        x, y = iso.p(2.3 + i * 0.1, 1.1 + i * 0.05)
        out.append(svg.ellipse(x, y - 2, 1.6, 3.4, P.PARCHMENT, P.outline(P.PARCHMENT), 0.4))
    return out


def yard_jeweler(iso, doc, rng, g):
    out = I.box(iso, 2.0, 0.4, 2.6, 0.8, 0, 6, P.CARVED_WOOD)
    out += R.gems(iso, 2.15, 0.6)
    for i in range(3):
        x, y = iso.p(2.4 + i * 0.12, 1.5, 0)
        out.append(svg.ellipse(x, y - 1, 2.3, 1.3, P.GOLD, P.GOLD_DARK, 0.4))
    return out


# military yards
def yard_archer(iso, doc, rng, g):
    # a wooden lookout on stilts beside the butts
    out = []
    u0, v0, u1, v1 = 2.25, 1.55, 2.75, 2.05
    for u, v in ((u0, v1), (u0, v0), (u1, v1), (u1, v0)):
        out.append(svg.line([iso.p(u, v), iso.p(u, v, 26)], P.TIMBER, 1.6))
    out += I.box(iso, u0 - 0.05, v0 - 0.05, u1 + 0.05, v1 + 0.05, 24, 27, P.PLANK, sw=0.6)
    out += I.hip_roof(iso, u0 - 0.05, v0 - 0.05, u1 + 0.05, v1 + 0.05, 38, 10, P.CLOTH_DARK_RED)
    for u, v in ((u0, v0), (u1, v0), (u1, v1)):
        out.append(svg.line([iso.p(u, v, 27), iso.p(u, v, 38)], P.TIMBER, 1.2))
    return R.target(iso, 2.2, 0.45, 1.6) + out


def yard_swordsman(iso, doc, rng, g):
    out = []
    f = iso.face((2.0, 0.4, 0), (1, 0, 0), (0, 0, 1))
    out.append(svg.poly(f.quad(0, 0, 0.7, 1.4), P.TIMBER))
    out.append(svg.line([f.p(0, 10), f.p(0.7, 10)], P.TIMBER, 1.4))
    for i in range(4):
        s = 0.1 + i * 0.17
        out.append(svg.line([f.p(s, 1), f.p(s, 13)], P.STEEL, 1.2))
        out.append(svg.line([f.p(s - 0.04, 4), f.p(s + 0.04, 4)], P.GOLD_DARK, 1.2))
    x, y = iso.p(2.5, 1.6)
    out += [svg.line([(x, y), (x, y - 14)], P.TIMBER, 1.6), svg.line([(x - 5, y - 10), (x + 5, y - 10)], P.TIMBER, 1.4),
            svg.circle(x, y - 15, 3, P.OLD_PAPER, P.outline(P.OLD_PAPER), 0.5)]
    return out


def yard_striker(iso, doc, rng, g):
    out = []
    x, y = iso.p(2.3, 0.6)
    for i in range(4):
        out.append(svg.line([(x - 4 + i * 2.5, y), (x - 3 + i * 2.5, y - 16)], P.TIMBER, 1.0))
        out.append(svg.poly([(x - 3 + i * 2.5, y - 16), (x - 4.2 + i * 2.5, y - 19.5), (x - 1.8 + i * 2.5, y - 19.5)],
                            P.STEEL))
    out += R.crate(iso, 2.5, 1.6)
    return out


def yard_trooper(iso, doc, rng, g):
    out = R.barrel(iso, 2.3, 0.5, r=3.5, h=7, color=P.TIMBER)
    x, y = iso.p(2.5, 1.5)
    for i in range(3):
        out.append(svg.line([(x - 3 + i * 3, y), (x + i * 3 - 1, y - 15)], P.IRON, 1.1))
    return out


def yard_mortar(iso, doc, rng, g):
    # the great gun on a round stone bastion
    out = I.cylinder(iso, 2.3, 0.65, 15, 0, 9, P.STONE)
    out += R.cannon(iso, 2.35, 0.6, z=9, scale=1.3)
    for i in range(5):
        x, y = iso.p(2.5 + (i % 3) * 0.08, 1.6 + (i // 3) * 0.1)
        out.append(svg.circle(x, y - 2 - (i // 3) * 2, 2, P.COAL, P.IRON, 0.4))
    return out


TRADES = {
    # name: (style at grade 1, roof, shutters, yard, sign)
    "lumberjack": (B.PLANKS, P.THATCH, P.CLOTH_RED, yard_lumberjack, symbol(P.LEAF)),
    "sawmill": (B.PLANKS, P.TERRACOTTA, P.CLOTH_BLUE, yard_sawmill, symbol_saw()),
    "brewery": (B.PLASTER_TIMBER, P.TERRACOTTA, P.CLOTH_RED, yard_brewery, symbol(P.GOLD, "barrel")),
    "farm": (B.PLANKS, P.THATCH, P.CLOTH_BLUE, yard_farm, symbol(P.GOLD)),
    "cotton_plant": (B.PLASTER_TIMBER, P.THATCH, P.CLOTH_BLUE, yard_cotton, symbol(P.WHITE)),
    "fisher": (B.PLANKS, P.SLATE, P.CLOTH_RED, yard_fisher, symbol(P.GLASS)),
    "coalmine": (B.STONE, P.SLATE, P.CLOTH_RED, yard_mine(P.COAL), symbol(P.COAL)),
    "oremine": (B.STONE, P.ROOF_RED, P.CLOTH_BLUE, yard_mine(P.ORE), symbol(P.ORE)),
    "stonemason": (B.STONE, P.TERRACOTTA, P.CLOTH_BLUE, yard_stonemason, symbol(P.STONE)),
    "marble_plant": (B.STONE, P.SLATE, P.CLOTH_RED, yard_marble, symbol(P.MARBLE)),
    "carpenter": (B.PLANKS, P.ROOF_RED, P.CLOTH_BLUE, yard_carpenter, symbol(P.LIGHT_WOOD)),
    "tailor": (B.PLASTER_TIMBER, P.SLATE, P.CLOTH_RED, yard_tailor, symbol(P.CLOTH_RED, "needle")),
    "binder": (B.PLASTER_TIMBER, P.ROOF_RED, P.CLOTH_BLUE, yard_binder, symbol(P.CLOTH_BLUE, "book")),
    "jeweler": (B.PLASTER_TIMBER, P.CLOTH_BLUE, P.CLOTH_RED, yard_jeweler, symbol(P.CLOTH_RED, "gem")),
    "archer": (B.PLANKS, P.CLOTH_DARK_RED, P.CLOTH_RED, yard_archer, symbol(P.CLOTH_RED)),
    "swordsman": (B.STONE, P.CLOTH_DARK_RED, P.CLOTH_RED, yard_swordsman, symbol(P.STEEL)),
    "striker": (B.PLANKS, P.CLOTH_DARK_BLUE, P.CLOTH_BLUE, yard_striker, symbol(P.STEEL)),
    "trooper": (B.STONE, P.CLOTH_DARK_BLUE, P.CLOTH_BLUE, yard_trooper, symbol(P.IRON)),
    "mortar": (B.STONE, P.SLATE, P.CLOTH_RED, yard_mortar, symbol(P.COAL)),
}

STYLE_UP = {B.PLANKS: B.PLASTER_TIMBER, B.PLASTER_TIMBER: B.PLASTER_TIMBER, B.STONE: B.STONE}


CHIMNEY_H = 10
# The soldiers' yards fly a standard at the yard's front corner; a yard that trains waves its
# banner over it.
MILITARY = ("archer", "swordsman", "striker", "trooper", "mortar")
STANDARD_AT = (2.85, 0.2)
STANDARD_H = 22


def chimney_top(name):
    """Where the smoke leaves the chimney of a workshop's finished picture, in that picture's
    points from its top left, with the picture's size: the table's animation anchor of a smoking
    workshop puts its smoke there."""
    fp = trade(name, FINISHED_LOOK)
    if name in LARGE:
        fp = enlarged(fp, LARGE[name])
    return fp.smoke + (fp.w, fp.h)


def standard_foot(name):
    """Where the staff of a soldiers' yard's standard meets the ground in its finished picture,
    with the picture's size: the table's animation anchor stands the yard's banner there."""
    fp = trade(name, FINISHED_LOOK)
    return fp.standard + (fp.w, fp.h)


def trade(name, grade, late=False):
    style, roof, shutter, yard, sign = TRADES[name]
    fp = footprint.Footprint(3, 3, 92)
    doc, iso = fp.doc, fp.iso
    rng = B.seeded(f"{name}{grade}")
    u0, v0, u1, v1 = 0.2, 1.0, 1.8, 2.8
    height = 30 + 6 * grade
    if grade == 0:
        doc.add(site(doc, fp, u0, v0, u1, v1, height + 6, rng))
        return fp
    doc.add(ground(doc, iso, 3, 3))
    doc.add(I.ground_shadow(doc, iso, u0, v0, u1, v1, height + 16))
    if grade >= 3:
        doc.add(B.house(doc, iso, 0.25, 0.2, 0.95, 0.95, 24, rng, style=B.PLASTER_TIMBER, roof=roof,
                        ridge="v", shutter=shutter, door_side="right", rise=9))
    st = style if grade == 1 else STYLE_UP[style]
    if name in ("coalmine", "oremine"):
        # the tunnel is cut into a rocky knoll behind the house
        doc.add(rock_hill(iso, rng))
        doc.add(R.mine_mouth(iso, 0.9, 2.05, 0, 0.45, 15))
        u0, v0, u1, v1 = 0.9, 0.9, 1.9, 1.9
        height -= 6
    doc.add(B.house(doc, iso, u0, v0, u1, v1, height, rng, style=st, roof=roof, shutter=shutter,
                    ridge="u" if grade % 2 else "v", lit=grade >= 4))
    doc.add(B.chimney(iso, u0 + 0.35, (v0 + v1) / 2 + 0.3, height + 8, CHIMNEY_H, smoke=name in (
        "brewery", "coalmine", "oremine", "sawmill", "jeweler", "stonemason", "fisher", "mortar") and not late))
    fp.smoke = iso.p(u0 + 0.35, (v0 + v1) / 2 + 0.3, height + 8 + CHIMNEY_H + 3)
    doc.add(R.sign(iso, u0 + 0.25, v0 - 0.02, height * 0.42 + 8, sign))
    if late:
        doc.add(scaffold(iso, u0 - 0.05, v0 - 0.05, u1 + 0.05, v1, height))
        doc.add(R.log_pile(iso, u1 + 0.3, 0.3, 2, 2.4, 0.5) + R.crate(iso, 2.5, 1.6))
        return fp
    if grade >= 2:
        doc.add(yard_fence(iso, 3, 3))
    # the yard's tools of the trade are drawn large, so the trade reads at a glance
    if name in ("farm", "cotton_plant"):
        doc.add(yard(iso, doc, rng, grade))
    else:
        cx, cy = iso.p(2.45, 1.0)
        doc.add(svg.group(yard(iso, doc, rng, grade), transform=f"translate({svg.num(cx)} {svg.num(cy)}) scale(1.2)"
                                                                f" translate({svg.num(-cx)} {svg.num(-cy)})"))
    if grade >= 4:
        doc.add(R.flag(*iso.p(u0, v1, height + 22), 12, shutter))
    if name in MILITARY:
        fp.standard = iso.p(*STANDARD_AT)
        doc.add(R.flag(*fp.standard, STANDARD_H, shutter))
    return fp


# Dwellings: from a hut to a manor, each at grades 1-4 (0 is the site).
DWELLINGS = {
    "hut": (2, 2, B.PLANKS, P.THATCH, P.CLOTH_RED),
    "cottage": (2, 2, B.PLASTER_TIMBER, P.TERRACOTTA, P.CLOTH_BLUE),
    "house": (3, 3, B.PLASTER_TIMBER, P.ROOF_RED, P.CLOTH_RED),
    "townhouse": (3, 3, B.PLASTER_TIMBER, P.SLATE, P.CLOTH_BLUE),
    "villa": (4, 4, B.STONE, P.TERRACOTTA, P.CLOTH_RED),
}


def dwelling(name, grade, late=False):
    a, b, style, roof, shutter = DWELLINGS[name]
    fp = footprint.Footprint(a, b, 70 + 8 * a)
    doc, iso = fp.doc, fp.iso
    rng = B.seeded(f"{name}{grade}")
    u0, v0, u1, v1 = 0.2, 0.25, a - 0.35, b - 0.2
    height = 24 + 5 * grade + (6 if a == 3 else 0)
    if grade == 0:
        doc.add(site(doc, fp, u0, v0, u1 - 0.2, v1, height, rng))
        return fp
    doc.add(ground(doc, iso, a, b, P.MEADOW))
    doc.add(I.ground_shadow(doc, iso, u0, v0, u1, v1, height + 14))
    doc.add(B.house(doc, iso, u0, v0, u1, v1, height, rng, style=style if grade < 3 else B.PLASTER_TIMBER
                    if style == B.PLANKS else style, roof=roof, shutter=shutter, ridge="u" if a >= b else "v",
                    lit=grade >= 3, wall_color=P.WARM_PLASTER if grade >= 4 and style != B.STONE else None))
    doc.add(B.chimney(iso, u0 + 0.3, v1 - 0.4, height + 10, 8, smoke=not late))
    if late:
        doc.add(scaffold(iso, u0 - 0.05, v0 - 0.05, u1 + 0.05, v1, height))
        doc.add(R.crate(iso, a - 0.35, 0.2, 0.2, 6))
        return fp
    for i in range(grade):
        x, y = iso.p(a - 0.12, 0.2 + i * 0.35)
        doc.add(N.bush(x, y, 5, rng, P.LUSH_GRASS, P.CLOTH_RED if i % 2 else P.GOLD_LIGHT))
    return fp


def storage(grade, name="storage", late=False):
    fp = footprint.Footprint(3, 3, 96)
    doc, iso = fp.doc, fp.iso
    rng = B.seeded(f"{name}{grade}")
    height = 34 + 6 * grade
    if grade == 0:
        doc.add(site(doc, fp, 0.2, 0.6, 2.3, 2.8, height, rng))
        return fp
    doc.add(ground(doc, iso, 3, 3))
    doc.add(I.ground_shadow(doc, iso, 0.2, 0.6, 2.3, 2.8, height + 16))
    military = name == "barracks"
    doc.add(B.house(doc, iso, 0.2, 0.6, 2.3, 2.8, height, rng,
                    style=B.STONE if military else (B.PLANKS if grade < 3 else B.PLASTER_TIMBER),
                    roof=P.CLOTH_DARK_RED if military else P.TERRACOTTA, ridge="u", rise=20,
                    shutter=P.CLOTH_RED if military else P.CLOTH_BLUE, door_side="right"))
    # a wide barn door on the left wall
    fl, _, _ = I.wall_left(iso, 0.2, 2.3, 0.6, 4, height)
    doc.add(B.door(fl, 0.7, 16, 17, P.CARVED_WOOD, arch=False, t=0))
    if late:
        doc.add(scaffold(iso, 0.15, 0.55, 2.35, 2.8, height))
        return fp
    if military:
        doc.add(R.flag(*iso.p(2.7, 0.3), 26, P.CLOTH_RED))
        doc.add(R.cannon(iso, 2.55, 1.8, scale=0.9))
        doc.add(R.barrel_row(iso, 2.45, 0.3, 2, color=P.TIMBER, r=3.2, h=7))
    else:
        doc.add(R.barrel_row(iso, 2.5, 0.25, 2))
        doc.add(R.crate(iso, 2.55, 1.5) + R.crate(iso, 2.6, 1.85) + R.crate(iso, 2.6, 1.55, z=8, s=0.2, h=7))
        doc.add(R.sack(iso, 2.7, 2.5) + R.sack(iso, 2.55, 2.6, P.GOLD_LIGHT))
    return fp


def battlement(iso, u0, v0, u1, v1, h, color=P.STONE):
    """A stretch of curtain wall with merlons along its top."""
    out = I.box(iso, u0, v0, u1, v1, 0, h, color)
    along_u = (u1 - u0) >= (v1 - v0)
    n = int(((u1 - u0) if along_u else (v1 - v0)) / 0.5)
    for i in range(n):
        if along_u:
            a = u0 + i * 0.5 + 0.1
            out += I.box(iso, a, v0, a + 0.25, v0 + 0.25, h, h + 5, color, sw=0.5)
        else:
            a = v0 + i * 0.5 + 0.1
            out += I.box(iso, u1 - 0.25, a, u1, a + 0.25, h, h + 5, color, sw=0.5)
    return out


def tower(doc, iso, u, v, r, h, roof, banner):
    out = I.cylinder(iso, u, v, r, 0, h, P.STONE)
    x, y = iso.p(u, v, h)
    for i in range(7):
        a = math.pi * (0.1 + i / 7.7)
        out.append(svg.rect(x - math.cos(a) * r * 0.92 - 2.2, y + math.sin(a) * r * 0.45 - 4, 4.4, 5,
                            P.shade(P.STONE, 1.05 if i < 4 else 0.8), rx=0.6, stroke=P.outline(P.STONE), sw=0.5))
    top = y - 4
    cone = 30 + r * 0.8
    out.append(svg.poly([(x - r - 4, top), (x, top - cone), (x + r + 4, top)], P.shade(roof, 0.8), P.outline(roof), 0.9))
    out.append(svg.poly([(x - r - 4, top), (x, top - cone), (x - r * 0.1, top + r * 0.35)], P.shade(roof, 1.05)))
    out.append(svg.path(f"M{svg.num(x - r - 4)} {svg.num(top)} Q{svg.num(x)} {svg.num(top + r * 0.7)} {svg.num(x + r + 4)} {svg.num(top)}",
                        P.shade(roof, 0.9), P.outline(roof), 0.9))
    out += R.flag(x, top - cone + 1, 12, banner)
    for dz, dx in ((h * 0.45, -0.35), (h * 0.7, 0.15)):
        wx, wy = iso.p(u, v, dz)
        out.append(svg.path(f"M{svg.num(wx + dx * r - 1.6)} {svg.num(wy + 4)} v-5 a1.6 1.6 0 0 1 3.2 0 v5z", P.WINDOW_DARK,
                            P.outline(P.STONE), 0.5))
    del doc
    return out


def castle(grade):
    # one frame for every grade, tall enough for the highest: the castle has one anchor
    fp = footprint.Footprint(10, 10, 280)
    doc, iso = fp.doc, fp.iso
    rng = B.seeded(f"castle{grade}")
    roof = P.CLOTH_BLUE if grade >= 4 else P.ROOF_RED
    banner = P.CLOTH_RED if grade < 5 else P.GOLD
    doc.add(ground(doc, iso, 10, 10, P.PATH))
    for i in range(10):
        u, v = rng.uniform(1.5, 8.5), rng.uniform(1.5, 8.5)
        doc.add(N.grass_tuft(*iso.p(u, v), 2.2))
    wall_h = 22 + 4 * grade
    t_h = 56 + 8 * grade
    r = 18 + 2 * grade
    keep_h = 64 + 12 * grade
    doc.add(I.ground_shadow(doc, iso, 2.8, 3.2, 6.8, 7.2, keep_h + 30))
    if grade >= 2:
        doc.add(tower(doc, iso, 1.0, 9.0, r, t_h, roof, banner))
        doc.add(battlement(iso, 0.8, 1.0, 1.2, 9.0, wall_h))
        doc.add(battlement(iso, 1.0, 8.8, 9.0, 9.2, wall_h))
    if grade >= 3:
        doc.add(tower(doc, iso, 1.0, 1.0, r, t_h, roof, banner))
        doc.add(tower(doc, iso, 9.0, 9.0, r, t_h, roof, banner))
    # the keep: a great hall with a tower of its own
    doc.add(B.house(doc, iso, 2.8, 3.6, 7.0, 7.4, keep_h, rng, style=B.STONE, roof=roof, ridge="u", rise=36,
                    shutter=P.CLOTH_RED, lit=True, plinth_h=10))
    fl, _, _ = I.wall_left(iso, 2.8, 7.0, 3.6, 10, keep_h)
    doc.add(B.door(fl, 1.6, 20, 28, P.CARVED_WOOD))
    doc.add(R.flag(*iso.p(4.9, 5.5, keep_h + 36), 22, banner, 15))
    if grade >= 5:
        doc.add(tower(doc, iso, 6.6, 3.9, 14, keep_h + 28, roof, P.GOLD))
    if grade >= 3:
        doc.add(battlement(iso, 1.0, 0.8, 9.0, 1.2, wall_h))
        doc.add(battlement(iso, 8.8, 1.0, 9.2, 9.0, wall_h))
        gate, _, _ = I.wall_left(iso, 1.0, 9.0, 0.8, 0, wall_h)
        doc.add(B.door(gate, 3.6, 18, wall_h - 3, P.CARVED_WOOD))
    if grade >= 4:
        doc.add(tower(doc, iso, 9.0, 1.0, r, t_h, roof, banner))
    if grade == 1:
        # a palisade of sharpened stakes, before stone walls
        for i in range(40):
            u = 1.0 + 8.0 * i / 39
            doc.add(svg.line([iso.p(u, 1.0), iso.p(u, 1.0, 16)], P.TIMBER, 2.2))
        for i in range(40):
            v = 1.0 + 8.0 * i / 39
            doc.add(svg.line([iso.p(9.0, v), iso.p(9.0, v, 16)], P.TIMBER, 2.2))
    for i in range(3 + grade):
        x, y = iso.p(9.4, 1.6 + i * 1.1)
        doc.add(N.bush(x, y, 6, rng, P.LUSH_GRASS, P.CLOTH_RED))
    return fp


def stall(iso, u, v, awning):
    """A market stall: a counter of planks under a striped awning."""
    out = I.box(iso, u, v, u + 0.5, v + 0.35, 0, 8, P.PLANK, sw=0.6)
    for du, dv in ((0, 0), (0.5, 0), (0.5, 0.35)):
        out.append(svg.line([iso.p(u + du, v + dv, 8), iso.p(u + du, v + dv, 20)], P.TIMBER, 1.2))
    for i in range(4):
        a0, a1 = u - 0.05 + i * 0.15, u - 0.05 + (i + 1) * 0.15
        out.append(svg.poly([iso.p(a0, v - 0.1, 18), iso.p(a1, v - 0.1, 18), iso.p(a1, v + 0.45, 23), iso.p(a0, v + 0.45, 23)],
                            awning if i % 2 == 0 else P.CREAM, P.outline(awning), 0.5))
    out += R.crate(iso, u + 0.05, v + 0.05, 0.15, 4, z=8, color=P.GOLD)
    return out


def crane(iso, u, v):
    """A harbour crane of heavy timber with its jib, rope and a hanging net of cargo."""
    base = iso.p(u, v, 6)
    top = (base[0], base[1] - 64)
    tip = (top[0] + 46, top[1] + 10)
    out = I.box(iso, u - 0.2, v - 0.2, u + 0.2, v + 0.2, 6, 12, P.TIMBER)
    for a, b, w in ((base, top, 4.0), (top, tip, 3.2), ((base[0] + 2, base[1] - 30), (top[0] + 22, top[1] + 5), 2.2)):
        out += [svg.line([a, b], P.outline(P.TIMBER), w + 1.6), svg.line([a, b], P.TIMBER, w)]
    hang = (tip[0], tip[1] + 30)
    out.append(svg.line([tip, hang], P.INK, 0.7))
    out.append(svg.path(f"M{hang[0] - 7} {hang[1]} Q{hang[0]} {hang[1] + 12} {hang[0] + 7} {hang[1]}Z", P.OLD_PAPER,
                        P.darker(P.OLD_PAPER, 0.4), 0.8))
    out.append(svg.rect(hang[0] - 4, hang[1] - 2, 8, 6, P.PLANK, 1, P.outline(P.PLANK), 0.5))
    return out


def lighthouse(iso, u, v, h):
    out = I.cylinder(iso, u, v, 12, 6, 16, P.STONE)
    out += I.cylinder(iso, u, v, 9, 16, h, P.WHITE)
    for k in range(3):
        z = 16 + (h - 16) * (k + 0.5) / 3.5
        cx, cy = iso.p(u, v, z)
        out.append(svg.path(f"M{cx - 9} {cy} A9 4.5 0 0 0 {cx + 9} {cy} L{cx + 9} {cy - 7} A9 4.5 0 0 1 {cx - 9} {cy - 7}Z",
                            P.CLOTH_RED, P.outline(P.CLOTH_RED), 0.5))
    x, y = iso.p(u, v, h)
    out += [svg.circle(x, y - 6, 14, P.LAMP, opacity="0.35"), svg.rect(x - 6, y - 11, 12, 10, P.LAMP, 2, P.IRON, 0.9),
            svg.poly([(x - 9, y - 11), (x, y - 21), (x + 9, y - 11)], P.ROOF_RED, P.outline(P.ROOF_RED), 0.8)]
    return out


def port(grade):
    fp = footprint.Footprint(8, 7, 170)
    doc, iso = fp.doc, fp.iso
    rng = B.seeded(f"port{grade}")
    # the quay: a stone wall around a paved yard, with a plank jetty along the water side
    doc.add(B.plinth(iso, 0.2, 0.2, 7.8, 6.8, 6, rng))
    doc.add(svg.poly(iso.diamond(0.25, 0.25, 7.75, 6.75, 6), P.PATH))
    for _ in range(140):
        x, y = iso.p(rng.uniform(0.4, 7.6), rng.uniform(0.4, 6.6), 6)
        doc.add(svg.ellipse(x, y, rng.uniform(2, 3.4), rng.uniform(1, 1.7), P.STONE, P.darker(P.STONE, 0.3), 0.3, opacity="0.8"))
    doc.add(I.box(iso, 5.6, 0.2, 7.8, 2.6, 6, 8, P.PLANK))
    for i in range(1, 12):
        u = 5.6 + 2.2 * i / 12
        doc.add(svg.line([iso.p(u, 0.2, 8), iso.p(u, 2.6, 8)], P.darker(P.PLANK, 0.3), 0.5))
    if grade == 0:
        # after the raid: holes in the jetty, the warehouse in ruins, wreckage strewn about
        for _ in range(6):
            u, v = rng.uniform(5.8, 7.4), rng.uniform(0.4, 2.2)
            doc.add(svg.poly(iso.diamond(u, v, u + 0.3, v + 0.2, 8.1), P.DEEP_SEA, P.outline(P.PLANK), 0.5))
        doc.add(site(doc, fp, 1.0, 3.2, 3.6, 6.2, 34, rng)[1:])
        for _ in range(5):
            x, y = iso.p(rng.uniform(3.8, 7), rng.uniform(2.6, 6), 6)
            doc.add(svg.rect(x - 6, y - 2, 12, 3, P.TIMBER, 1, P.outline(P.TIMBER), 0.5,
                             transform=f"rotate({rng.randint(-40, 40)} {svg.num(x)} {svg.num(y)})"))
        return fp
    h = 34 + 6 * grade
    doc.add(I.ground_shadow(doc, iso, 1.0, 3.2, 3.6, 6.2, h + 20))
    doc.add(B.house(doc, iso, 1.0, 3.2, 3.6, 6.2, h, rng, style=B.PLANKS if grade < 3 else B.STONE, roof=P.TERRACOTTA,
                    ridge="v", rise=22, shutter=P.CLOTH_BLUE, door_side="right", plinth_h=10))
    if grade >= 3:
        doc.add(lighthouse(iso, 6.9, 6.0, 70 + grade * 6))
    if grade >= 2:
        doc.add(B.house(doc, iso, 0.8, 0.8, 2.6, 2.6, h - 6, rng, roof=P.ROOF_RED, ridge="u", shutter=P.CLOTH_RED,
                        plinth_h=10))
    doc.add(stall(iso, 4.3, 4.6, P.CLOTH_RED))
    if grade >= 4:
        doc.add(stall(iso, 5.3, 5.4, P.CLOTH_BLUE))
    doc.add(crane(iso, 6.4, 1.8))
    for u, v in ((4.4, 2.4), (4.7, 2.7)):
        doc.add(svg.group(R.barrel(iso, u, v, 6, r=5, h=11)))
    for u, v, z in ((6.0, 0.6, 8), (6.35, 0.6, 8), (6.15, 0.62, 20)):
        doc.add(R.crate(iso, u, v, 0.32, 12, z=z))
    doc.add(R.sack(iso, 4.2, 1.0, P.OLD_PAPER, 5) + R.sack(iso, 4.5, 0.9, P.GOLD_LIGHT, 5))
    # bollards along the jetty's edge
    for v in (0.5, 1.4, 2.3):
        doc.add(I.cylinder(iso, 7.75, v, 2.4, 8, 13, P.IRON))
    for i in range(grade):
        doc.add(R.flag(*iso.p(0.4 + i * 1.3, 0.3, 6), 26, (P.CLOTH_RED, P.CLOTH_BLUE)[i % 2]))
    return fp


def guild(grade, late=False):
    fp = footprint.Footprint(4, 4, 120)
    doc, iso = fp.doc, fp.iso
    rng = B.seeded(f"guild{grade}")
    if grade == 0:
        doc.add(site(doc, fp, 0.4, 1.0, 3.0, 3.6, 48, rng))
        return fp
    h = 40 + 8 * grade
    doc.add(ground(doc, iso, 4, 4))
    doc.add(I.ground_shadow(doc, iso, 0.4, 1.0, 3.0, 3.6, h + 20))
    doc.add(B.house(doc, iso, 0.4, 1.0, 3.0, 3.6, h, rng, style=B.PLASTER_TIMBER, roof=P.CLOTH_BLUE, ridge="u",
                    shutter=P.CLOTH_RED, lit=True, wall_color=P.WARM_PLASTER))
    # the guild's tower with its weather vane, rising from the hall's front corner
    if not late:
        th = h + 34 + 8 * grade
        fl, ll, _ = I.wall_left(iso, 2.3, 3.0, 1.0, 0, th)
        fr, lr, _ = I.wall_right(iso, 3.0, 1.0, 1.7, 0, th)
        doc.add(B.wall(fl, ll, th, B.STONE, rng), B.wall(fr, lr, th, B.STONE, rng))
        doc.add(B.window(fl, 0.2, th - 18, 8, 10, P.CLOTH_RED, lit=True, arch=True))
        doc.add(I.hip_roof(iso, 2.25, 0.95, 3.05, 1.75, th, 22, P.CLOTH_BLUE))
        vx, vy = iso.p(2.65, 1.35, th + 22)
        doc.add(svg.line([(vx, vy), (vx, vy - 10)], P.IRON, 1), svg.path(f"M{vx} {vy - 10} l7 2 l-7 2z", P.GOLD, P.GOLD_DARK, 0.5))
    x, y = iso.p(1.7, 2.3, h + 22)
    doc.add(svg.circle(x, y, 7, P.GOLD, P.GOLD_DARK, 1.0))
    # the guild's sign: an anchor on a gold disc
    ink = P.CLOTH_DARK_BLUE
    doc.add(svg.circle(x, y - 3.6, 1.3, "none", ink, 0.9), svg.line([(x, y - 2.3), (x, y + 4)], ink, 1.1),
            svg.line([(x - 2.5, y - 1), (x + 2.5, y - 1)], ink, 0.9),
            svg.path(f"M{x - 4} {y + 1} Q{x - 3} {y + 4.6} {x} {y + 4.4} Q{x + 3} {y + 4.6} {x + 4} {y + 1}", "none", ink, 1.0))
    if late:
        doc.add(scaffold(iso, 0.35, 0.95, 3.05, 3.6, h))
        return fp
    doc.add(R.barrel_row(iso, 3.3, 0.4, 3) + R.crate(iso, 3.4, 2.0) + R.crate(iso, 3.5, 2.4))
    doc.add(R.flag(*iso.p(3.8, 0.2), 26, P.CLOTH_BLUE))
    return fp


# The game pins the guild's pier by the picture's point (0.49, 0.46) to the left corner of a cell on
# the shore, and the traders' ship moors off it to the lower left: the jetty starts at that point
# and runs down-left, out over the water.
PIER_W, PIER_H = 248.0, 152.0
PIER_ANCHOR = (0.49, 0.46)


def pier(grade):
    doc = svg.Doc(PIER_W, PIER_H)
    iso = I.Iso(PIER_ANCHOR[0] * PIER_W, (1 - PIER_ANCHOR[1]) * PIER_H)
    u0, u1, v0, v1 = -0.5, 0.5, -4.2, 0.3
    for v in (-4.0, -2.7, -1.4):
        doc.add(I.cylinder(iso, u0, v, 2.2, -10, 6, P.TIMBER))
    doc.add(I.box(iso, u0, v0, u1, v1, 0, 3, P.PLANK))
    for i in range(1, 18):
        v = v0 + (v1 - v0) * i / 18
        doc.add(svg.line([iso.p(u0, v, 3), iso.p(u1, v, 3)], P.darker(P.PLANK, 0.3), 0.5))
    for v in (-4.0, -2.7, -1.4):
        doc.add(I.cylinder(iso, u1, v, 2.2, -10, 6, P.TIMBER))
    # a bollard with its coiled rope at the sea end, where the ship makes fast
    doc.add(I.cylinder(iso, 0.1, -3.85, 2.6, 3, 9, P.IRON))
    x, y = iso.p(0.1, -3.85, 9)
    doc.add(svg.ellipse(x, y + 1, 4.2, 2.1, "none", P.OLD_PAPER, 1.1))
    if grade == 2:
        doc.add(R.barrel(iso, -0.15, -0.6, 3, r=3, h=6) + R.crate(iso, 0.05, -1.4, z=3))
    return doc


def tribune(grade):
    """The tribune: a grandstand of stepped benches under a red canopy, full of onlookers once built."""
    fp = footprint.Footprint(3, 3, 96)
    doc, iso = fp.doc, fp.iso
    rng = B.seeded(f"tribune{grade}")
    doc.add(ground(doc, iso, 3, 3, P.PATH))
    if grade == 0:
        doc.add(site(doc, fp, 0.4, 0.9, 2.6, 2.7, 20, rng))
        return fp
    doc.add(I.ground_shadow(doc, iso, 0.3, 0.6, 2.7, 2.7, 50))
    # tiers from the back (high) to the front (low); each bench seats a row of onlookers
    tiers = 4
    for i in range(tiers):
        u0 = 0.35 + i * 0.45
        z = 6 + (tiers - 1 - i) * 7
        doc.add(I.box(iso, u0, 0.5, u0 + 0.45, 2.7, 0, z, P.PLANK if i % 2 else P.LIGHT_WOOD, sw=0.6))
        for j in range(6):
            if rng.random() < 0.25:
                continue
            x, y = iso.p(u0 + 0.15, 0.7 + j * 0.32, z)
            coat = rng.choice([P.CLOTH_RED, P.CLOTH_BLUE, P.BTN_GREEN, P.GOLD])
            doc.add(svg.rect(x - 2.6, y - 7, 5.2, 6, coat, 1.5, P.outline(coat), 0.4))
            doc.add(svg.circle(x, y - 9.5, 2.6, rng.choice([P.SKIN, P.SKIN_TAN]), P.outline(P.SKIN), 0.4))
            doc.add(svg.circle(x - 0.9, y - 9.8, 0.4, P.EYE), svg.circle(x + 0.6, y - 9.8, 0.4, P.EYE))
            doc.add(svg.path(f"M{x - 2.6} {y - 10.4} q2.6 -3 5.2 0", rng.choice([P.HAIR_BROWN, P.HAIR_GOLD, P.HAIR_BLACK]), None))
    # canopy on four poles, with a scalloped valance
    poles = [(0.35, 2.75), (0.35, 0.45), (2.2, 0.45), (2.2, 2.75)]
    top = 52
    for u, v in poles[:1]:
        doc.add(svg.line([iso.p(u, v), iso.p(u, v, top)], P.TIMBER, 1.8))
    canopy = [iso.p(0.25, 0.35, top), iso.p(2.3, 0.35, top - 6), iso.p(2.3, 2.85, top - 6), iso.p(0.25, 2.85, top)]
    doc.add(svg.poly(canopy, U_cloth(doc), P.outline(P.CLOTH_RED), 0.9))
    for i in range(9):
        v = 0.35 + 2.5 * i / 9
        a, b = iso.p(2.3, v, top - 6), iso.p(2.3, v + 2.5 / 9, top - 6)
        doc.add(svg.path(f"M{svg.num(a[0])} {svg.num(a[1])} Q{svg.num((a[0] + b[0]) / 2)} {svg.num((a[1] + b[1]) / 2 + 5)} {svg.num(b[0])} {svg.num(b[1])}Z",
                         P.GOLD, P.GOLD_DARK, 0.5))
    for u, v in poles[1:]:
        doc.add(svg.line([iso.p(u, v), iso.p(u, v, top - (6 if u > 2 else 0))], P.TIMBER, 1.8))
    doc.add(R.flag(*iso.p(0.25, 0.35, top), 12, P.CLOTH_BLUE) + R.flag(*iso.p(2.3, 0.35, top - 6), 12, P.CLOTH_BLUE))
    return fp


def U_cloth(doc):
    return doc.linear("canopy", [(0, P.lighter(P.CLOTH_RED, 0.2)), (1, P.CLOTH_DARK_RED)])


def enlarged(fp, a):
    """The picture of a 3 x 3 drawing made for an a x a footprint: the same scene, scaled about
    the footprint's left corner."""
    k = a / fp.a
    big = footprint.Footprint(a, a, (fp.h - footprint.PAD - fp.a * I.CELL_H / 2) * k)
    big.doc.defs.update(fp.doc.defs)
    ox, oy = fp.iso.ox, fp.iso.oy
    bx, by = big.iso.ox, big.iso.oy
    big.doc.add(svg.group(fp.doc.body, transform=f"translate({svg.num(bx)} {svg.num(by)}) scale({svg.num(k)})"
                                                 f" translate({svg.num(-ox)} {svg.num(-oy)})"))
    if hasattr(fp, "smoke"):
        big.smoke = (bx + k * (fp.smoke[0] - ox), by + k * (fp.smoke[1] - oy))
    return big


# The size of each building's footprint where it is not 3 x 3.
LARGE = {"farm": 4, "cotton_plant": 4, "marble_plant": 4}

# Stages of a building's picture: _0 the site being laid out, _1 walls and roof up in their
# scaffolding, _2 finished (shown for every grade once built, and in the shop).
FINISHED_LOOK = 4
STAGES = ((0, False), (1, True), (FINISHED_LOOK, False))


def main():
    out = program.out_dir()
    for name in TRADES:
        for stage, (look, late) in enumerate(STAGES):
            fp = trade(name, look, late)
            if name in LARGE:
                fp = enlarged(fp, LARGE[name])
            fp.doc.save(out, f"object/{name}_{stage}")
    for name in DWELLINGS:
        for stage, (look, late) in enumerate(STAGES):
            dwelling(name, min(look, 3) if late else look, late).doc.save(out, f"object/{name}_{stage}")
    for stage, (look, late) in enumerate(STAGES):
        storage(look, late=late).doc.save(out, f"object/storage_{stage}")
        storage(look, "barracks", late=late).doc.save(out, f"object/barracks_{stage}")
        guild(min(look, 2), late=late).doc.save(out, f"object/trade_guildhall_{stage}")
    for g in range(1, 6):
        fp = castle(g)
        fp.doc.save(out, f"object/castle_{g}")
        # the castle window's picture of each grade: the same castle, small
        icon = svg.Doc(72, 64)
        icon.defs.update(fp.doc.defs)
        k = min(72 / fp.w, 64 / fp.h)
        icon.add(svg.group(fp.doc.body, transform=f"translate({svg.num((72 - fp.w * k) / 2)} {svg.num(64 - fp.h * k)})"
                                                  f" scale({svg.num(k)})"))
        icon.save(out, f"interface/window/castle/castle_icon_{g}")
    for g in range(6):
        port(g).doc.save(out, f"object/port_{g}")
    for g in (1, 2):
        pier(g).save(out, f"object/pier_guildhal_{g}")
    for g in (0, 1):
        tribune(g).doc.save(out, f"object/tribune_{g}")


if __name__ == "__main__":
    main()
