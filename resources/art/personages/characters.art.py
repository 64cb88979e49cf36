"""The three characters of the story, each as a bust for dialogs (personages/NAME), a smaller
bust for popups (NAME-popup) and a round medallion for their quests (quest/pers_NAME):

- the counselor: an old, kindly scholar with a white beard, spectacles and a blue robe;
- the princess: young and bright, golden curls, a tiara and a red gown with lace;
- the officer: a navy man with a tricorn hat, a proud moustache and gold epaulettes.
"""

import math

import palette as P
import people as H
import program
import svg


def counselor(doc):
    look = H.Look(hair=P.HAIR_WHITE, coat=P.CLOTH_BLUE, brow_tilt=1.0, smile=0.8, age=0.9, eyes="#4a6a8a")
    out = H.shoulders(doc, look)
    # robe collar with gold trim and a scroll tucked in
    out.append(svg.path("M64 130 L90 176 L116 130 L104 128 L90 150 L76 128Z", P.GOLD, P.GOLD_DARK, 1.2))
    out += H.neck(look)
    out.append(H.hair_blob([(50, 78), (52, 50), (62, 70), (58, 100)], P.HAIR_WHITE))
    out.append(H.hair_blob([(130, 78), (128, 50), (118, 70), (122, 100)], P.HAIR_WHITE))
    out += H.face(doc, look)
    # bald crown with a few wisps
    out.append(svg.path("M74 53 q6 -7 13 -3 M94 51 q8 -6 13 1", "none", P.darker(P.HAIR_WHITE, 0.2), 2.0))
    # the great white beard and moustache
    beard = [(58, 100), (62, 130), (74, 158), (90, 170), (106, 158), (118, 130), (122, 100), (108, 118), (90, 122), (72, 118)]
    out.append(svg.path(svg.smooth_path(beard), doc.linear("beard", [(0, P.WHITE), (1, P.darker(P.HAIR_WHITE, 0.15))]),
                        P.darker(P.HAIR_WHITE, 0.45), 1.6))
    for x in (74, 84, 96, 106):
        out.append(svg.path(f"M{x} 124 q2 14 {(x - 90) * 0.2} 30", "none", P.darker(P.HAIR_WHITE, 0.2), 1.2))
    out.append(svg.path("M66 106 Q78 98 90 104 Q102 98 114 106 Q104 114 90 110 Q76 114 66 106Z", P.WHITE,
                        P.darker(P.HAIR_WHITE, 0.45), 1.4))
    # spectacles
    for ex in (75, 105):
        out.append(svg.circle(ex, 82, 11, P.WHITE, P.GOLD_DARK, 1.8, fill_opacity="0.18"))
    out.append(svg.path("M86 80 Q90 77 94 80", "none", P.GOLD_DARK, 1.6))
    # a rolled scroll in hand
    out.append(svg.rect(120, 160, 16, 40, P.PARCHMENT, 6, P.darker(P.OLD_PAPER, 0.45), 1.2, transform="rotate(-20 128 180)"))
    out.append(svg.rect(118, 166, 20, 5, P.CLOTH_RED, 2, transform="rotate(-20 128 180)"))
    return out


def princess(doc):
    look = H.Look(hair=P.HAIR_GOLD, coat=P.CLOTH_RED, brow_tilt=0.6, smile=1.1, age=0.0, eyes="#2f6fb0", head_w=34,
                  head_h=42)
    out = []
    # long golden hair falling behind the shoulders
    back = [(48, 70), (52, 34), (90, 26), (128, 34), (132, 70), (140, 120), (130, 168), (112, 150), (68, 150), (50, 168), (40, 120)]
    out.append(svg.path(svg.smooth_path(back), doc.linear("hairb", [(0, P.lighter(P.HAIR_GOLD, 0.2)), (1, P.darker(P.HAIR_GOLD, 0.25))]),
                        P.outline(P.HAIR_GOLD), 1.6))
    out += H.shoulders(doc, look, w=70)
    # lace collar and a gold necklace with a blue stone
    out.append(svg.path("M60 132 Q90 150 120 132 Q118 142 90 158 Q62 142 60 132Z", P.CREAM, P.darker(P.CREAM, 0.3), 1))
    for i in range(7):
        x = 64 + i * 8.6
        out.append(svg.circle(x, 138 + math.sin(i / 6 * math.pi) * 10, 2.2, P.WHITE, P.darker(P.CREAM, 0.3), 0.5))
    out += H.neck(look, y=110)
    out.append(svg.path("M76 126 Q90 138 104 126", "none", P.GOLD, 1.6))
    out.append(svg.circle(90, 136, 3.6, P.BTN_BLUE, P.GOLD_DARK, 1))
    out += H.face(doc, look)
    # eyelashes
    for ex, side in ((75.7, -1), (104.3, 1)):
        out.append(svg.path(f"M{ex + side * 8} {81} l{side * 3} -3 M{ex + side * 5} {77} l{side * 2} -3", "none", P.BLACK, 1.0))
    # fringe and curls framing the face
    fringe = [(54, 70), (58, 42), (90, 34), (122, 42), (126, 70), (116, 56), (102, 50), (92, 58), (80, 50), (66, 56)]
    out.append(svg.path(svg.smooth_path(fringe), doc.linear("hairf", [(0, P.lighter(P.HAIR_GOLD, 0.35)), (1, P.HAIR_GOLD)]),
                        P.outline(P.HAIR_GOLD), 1.6))
    # ringlets falling beside the cheeks
    for x in (53, 127):
        for k in range(4):
            y = 84 + k * 10
            out.append(svg.ellipse(x + (k % 2) * 2 - 1, y, 5.2, 6.4, P.HAIR_GOLD, P.outline(P.HAIR_GOLD), 1.0))
            out.append(svg.path(f"M{x - 3} {y - 2} q3 -3 6 1", "none", P.lighter(P.HAIR_GOLD, 0.45), 1.1))
    # tiara
    tiara = [(66, 44), (72, 32), (80, 40), (90, 22), (100, 40), (108, 32), (114, 44), (90, 40)]
    out.append(svg.poly(tiara, doc.linear("tiara", [(0, P.GOLD_LIGHT), (1, P.GOLD_DARK)]), P.GOLD_DARK, 1.2))
    out.append(svg.circle(90, 32, 3.4, P.CLOTH_RED, P.GOLD_DARK, 0.8))
    for x in (74, 106):
        out.append(svg.circle(x, 38, 2.2, P.BTN_BLUE))
    return out


def officer(doc):
    look = H.Look(hair=P.HAIR_BROWN, coat=P.CLOTH_DARK_BLUE, brow_tilt=-0.4, smile=0.9, age=0.4, skin=P.SKIN_TAN,
                  head_w=37, head_h=45)
    out = H.shoulders(doc, look, w=84)
    # lapels, buttons, red sash and gold epaulettes
    out.append(svg.path("M64 130 L82 196 L90 150 L98 196 L116 130 L104 128 L90 146 L76 128Z", P.CLOTH_RED,
                        P.CLOTH_DARK_RED, 1.2))
    for y in (160, 176, 192):
        out.append(svg.circle(80, y, 2.4, P.GOLD, P.GOLD_DARK, 0.6))
        out.append(svg.circle(100, y, 2.4, P.GOLD, P.GOLD_DARK, 0.6))
    for side in (-1, 1):
        ex = 90 + side * 62
        out.append(svg.ellipse(ex, 138, 20, 8, P.GOLD, P.GOLD_DARK, 1.2))
        for k in range(6):
            out.append(svg.line([(ex - 16 + k * 6.4, 142), (ex - 17 + k * 6.8, 154)], P.GOLD_DARK, 1.6))
    out.append(svg.path("M72 126 L90 138 L108 126 L104 118 L76 118Z", P.WHITE, P.darker(P.WHITE, 0.3), 1))
    out += H.neck(look, y=112)
    out += H.face(doc, look)
    # the moustache: proud, curled at the ends
    out.append(svg.path("M90 104 Q80 100 70 106 Q62 110 58 102 Q62 116 74 112 Q84 110 90 108 Q96 110 106 112 Q118 116 122 102"
                        " Q118 110 110 106 Q100 100 90 104Z", P.HAIR_BROWN, P.outline(P.HAIR_BROWN), 1.2))
    out.append(svg.path("M96 76 l10 -4", "none", P.darker(P.SKIN_TAN, 0.3), 1.0))
    # sideburns
    for x in (55, 125):
        out.append(svg.rect(x - 4, 70, 8, 24, P.HAIR_BROWN, 3))
    # tricorn hat with gold braid and a cockade
    hat = "M38 56 Q52 30 90 26 Q128 30 142 56 Q118 46 90 50 Q62 46 38 56Z"
    out.append(svg.path("M46 52 Q54 6 90 8 Q126 6 134 52Z", doc.linear("hat", [(0, P.lighter(P.CLOTH_DARK_BLUE, 0.15)),
                                                                                 (1, P.BLACK)]), P.outline(P.CLOTH_DARK_BLUE), 1.6))
    out.append(svg.path(hat, P.CLOTH_DARK_BLUE, P.outline(P.CLOTH_DARK_BLUE), 1.6))
    out.append(svg.path("M38 56 Q52 30 90 26 Q128 30 142 56", "none", P.GOLD, 2.4))
    out.append(svg.circle(114, 38, 7, P.CLOTH_RED, P.GOLD, 1.6))
    out.append(svg.poly(H.star(114, 38, 4, 1.8), P.GOLD_LIGHT))
    return out


def medallion(doc, parts, ring=P.GOLD, scale=0.38, dy=4.0):
    """The character's head in a round gold-rimmed frame for the quest list (40 points)."""
    out = [svg.circle(20, 20, 19, doc.radial("medbg", [(0, P.SKY), (1, P.SHALLOWS)]), P.GOLD_DARK, 1.4)]
    clip = doc.define("medclip", svg.el("clipPath", svg.circle(20, 20, 17, "#fff"), id="medclip"))
    out.append(svg.group([svg.group(parts, transform=f"translate({svg.num(20 - 90 * scale)} {svg.num(20 - 82 * scale + dy)}) scale({scale})")],
                         clip_path=clip))
    out.append(svg.circle(20, 20, 17.5, "none", ring, 2.2))
    return out


def main():
    out = program.out_dir()
    for name, draw in (("counselor", counselor), ("princess", princess), ("officer", officer)):
        doc = svg.Doc(180, 200)
        doc.add(draw(doc))
        doc.save(out, f"personages/{name}")
        doc = svg.Doc(100, 111)
        doc.add(svg.group(draw(doc), transform="scale(0.555)"))
        doc.save(out, f"personages/{name}-popup")
        doc = svg.Doc(40, 40)
        doc.add(medallion(doc, draw(doc)))
        doc.save(out, f"quest/pers_{name}")
        doc = svg.Doc(40, 40)
        doc.add(medallion(doc, draw(doc), P.CLOTH_RED))
        doc.save(out, f"quest/event_pers_{name}")


if __name__ == "__main__":
    main()
