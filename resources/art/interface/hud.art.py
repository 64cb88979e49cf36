"""The island's HUD: the carved wooden panels in the corners and along the top, their counters,
bars and slots, and the round gold-rimmed buttons, each with a symbol of what it opens."""

import math

import icons
import palette as P
import program
import svg
import ui as U

OUT = None


def save(doc, name):
    doc.save(OUT, "interface/hud/" + name)


def plaque(doc, w, h, shape="bottom"):
    """A wooden panel hanging from the screen's edge, with a gold rim and a cloth inlay."""
    r = 10
    if shape == "bottom":  # flat top edge at the screen border, rounded below
        d = f"M0 0 H{w} V{h - r} Q{w} {h} {w - r} {h} H{r} Q0 {h} 0 {h - r}Z"
    else:  # a corner piece rising from the bottom left of the screen
        d = f"M0 {h} V{h * 0.35} Q0 {h * 0.1} {w * 0.2} {h * 0.08} Q{w * 0.6} 0 {w * 0.75} {h * 0.4} Q{w * 0.85} {h * 0.7} {w} {h * 0.72} V{h}Z"
    out = [svg.path(d, U.wood_gradient(doc), P.outline(P.CARVED_WOOD), 1.4)]
    # the grain of the wood, then the gold inlay and its studs
    clip = doc.define("plaque", svg.el("clipPath", svg.path(d, "#fff"), id="plaque"))
    grain = [svg.path(f"M{w * 0.05} {h * i / 5} q{w * 0.2} -2 {w * 0.45} 0 t{w * 0.45} 0", "none",
                      P.darker(P.CARVED_WOOD, 0.2), 0.5, opacity="0.6") for i in range(1, 5)]
    out.append(svg.group(grain, clip_path=clip))
    out.append(svg.path(d, "none", P.GOLD, 1.0, transform=f"translate({w * 0.03} {h * 0.06}) scale(0.94 0.88)"))
    if shape == "bottom":
        out.append(svg.rect(0, 0, w, 4, U.cloth_gradient(doc, P.CLOTH_RED, "hem"), stroke=P.GOLD_DARK, sw=0.6))
        for x in (6.5, w - 6.5):
            out += U.stud(x, h - 7, 2.2)
    return out


def slot(x, y, r):
    return [svg.circle(x, y, r, P.DARK_TIMBER, P.GOLD_DARK, 1), svg.circle(x, y, r - 1.6, P.PARCHMENT, opacity="0.25")]


def groove(x, y, w, h):
    return [svg.rect(x, y - h / 2, w, h, P.BLACK, h / 2, P.GOLD_DARK, 0.8, opacity="0.75")]


def panels():
    # top left: level star, XP bar on top, good bar below; the three top panels together span at
    # most 424 points, which fill a 4:3 screen at the HUD's largest scale, the middle one centred
    w, h = 138.0, 56.0
    doc = svg.Doc(w, h)
    doc.add(plaque(doc, w, h))
    doc.add(groove(w * 0.2, h * (1 - 0.857), w * 0.55, 9), groove(w * 0.3, h * (1 - 0.565), w * 0.5, 11))
    save(doc, "ui_top_left")
    w, h = 60.0, 36.0
    doc = svg.Doc(w, h)
    doc.add(plaque(doc, w, h))
    doc.add(slot(w * 0.2, h * 0.45, 11))
    save(doc, "ui_left")
    # the top panel: two counters with the storage bag between them
    w, h = 146.0, 46.0
    doc = svg.Doc(w, h)
    doc.add(plaque(doc, w, h))
    for x in (0.259, 0.766):  # under the bars, 48 points long
        doc.add(groove(w * x - 24, h * (1 - 0.689), 48, 11))
    save(doc, "ui_top")
    w, h = 130.0, 56.0
    doc = svg.Doc(w, h)
    doc.add(plaque(doc, w, h))
    doc.add(groove(w * 0.22, h * (1 - 0.85), w * 0.5, 12), groove(w * 0.22, h * (1 - 0.56), w * 0.5, 12))
    save(doc, "ui_top_right")
    # hangs under the top-right panel, which covers its upper part
    w, h = 44.0, 72.0
    doc = svg.Doc(w, h)
    doc.add(plaque(doc, w, h))
    save(doc, "ui_right")
    # tall enough that the collect button low on its right stays on the screen, and narrow enough
    # that an edit strip left of the mirrored corner clears this one on a 4:3 screen
    w, h = 126.0, 90.0
    doc = svg.Doc(w, h)
    doc.add(plaque(doc, w, h, "corner"))
    save(doc, "ui_bottom_left")
    for name, c in (("collect_ui_bottom_left", P.CLOTH_BLUE), ("free_ui_bottom_left", P.CLOTH_RED)):
        doc = svg.Doc(56, 34)
        doc.add(svg.path("M0 34 Q4 6 28 4 Q52 6 56 34Z", U.cloth_gradient(doc, c, "cb"), P.GOLD_DARK, 1.2))
        save(doc, name)
    doc = svg.Doc(76, 36)
    doc.add(svg.rect(2, 3, 72, 30, U.wood_gradient(doc), 13, P.outline(P.CARVED_WOOD), 1.2))
    doc.add(svg.rect(6, 7, 64, 22, "none", 10, P.GOLD, 0.9))
    save(doc, "bg_items_base")
    for name in ("bg_item_mid_base", "bg_item_mid"):
        doc = svg.Doc(32, 32)
        doc.add(svg.circle(16, 16, 15, U.wood_gradient(doc) if name.endswith("base") else P.DARK_TIMBER, P.GOLD_DARK, 1.2))
        save(doc, name)


def bars():
    for name, w, h, fill in (("big_progress_bar", 84.0, 9.0, P.BTN_LIGHT_GREEN), ("progress_bar", 48.0, 9.0, P.GOLD),
                             ("progress_bar_bg", 48.0, 9.0, None)):
        doc = svg.Doc(w, h)
        if fill:
            doc.add(svg.rect(0, 0, w, h, doc.linear("f", [(0, P.lighter(fill, 0.35)), (1, P.darker(fill, 0.2))]), h / 2))
        else:
            doc.add(svg.rect(0, 0, w, h, P.DARK_TIMBER, h / 2, P.GOLD_DARK, 0.8))
        save(doc, name)
    for name, w, h in (("big_progress_bar_blick", 84.0, 9.0), ("progress_bar_blick", 48.0, 9.0)):
        doc = svg.Doc(w, h)
        doc.add(svg.rect(3, 1.5, w - 6, h * 0.32, P.WHITE, h * 0.16, opacity="0.55"))
        save(doc, name)
    doc = svg.Doc(76, 16)
    doc.add(svg.path("M8 1 H68 Q75 1 75 8 Q75 15 68 15 H8 Q1 15 1 8 Q1 1 8 1Z M14 4 V12 H62 V4Z", U.gold_gradient(doc),
                     P.GOLD_DARK, 0.8, fill_rule="evenodd"))
    doc.add(svg.circle(8.7, 8, 6.6, U.gold_gradient(doc), P.GOLD_DARK, 0.8), svg.circle(67.3, 8, 6.6, U.gold_gradient(doc), P.GOLD_DARK, 0.8))
    save(doc, "good_progress_bar_overlay")
    doc = svg.Doc(22, 22)
    doc.add(slot(11, 11, 10))
    save(doc, "bg_res_icon")
    doc = svg.Doc(78, 16.5)
    doc.add(svg.rect(0.5, 0.5, 77, 15.5, P.PARCHMENT, 4, P.darker(P.OLD_PAPER, 0.4), 0.8))
    save(doc, "bg_list_item")
    # as tall as an entry: its round background and the 6 points below it
    doc = svg.Doc(57.5, 42)
    doc.add(svg.rect(1, 1, 55.5, 40, U.wood_gradient(doc), 6, P.outline(P.CARVED_WOOD), 1))
    save(doc, "bg_extra_item_base")
    doc = svg.Doc(44, 36)
    doc.add(svg.circle(22, 18, 17, P.PARCHMENT, P.GOLD_DARK, 1.2))
    save(doc, "bg_extra_item")
    doc = svg.Doc(50, 12)
    doc.add(svg.rect(0.5, 0.5, 49, 11, U.cloth_gradient(doc, P.CLOTH_RED, "xp"), 5, P.GOLD, 0.8))
    doc.save(OUT, "interface/hud/bg_extra_item_plate")
    doc.save(OUT, "bg_extra_item_plate")
    doc = svg.Doc(40, 10)
    doc.add(svg.rect(4, 3, 32, 4, P.GOLD_DARK, 2))
    save(doc, "items_gap_filler")
    doc = svg.Doc(72, 20)
    doc.add(svg.path("M0 3 L8 10 L0 17 H72 L64 10 L72 3Z", U.cloth_gradient(doc, P.CLOTH_BLUE, "br"), P.outline(P.CLOTH_BLUE), 1))
    doc.add(svg.line([(8, 5.5), (64, 5.5)], P.GOLD, 0.8), svg.line([(8, 14.5), (64, 14.5)], P.GOLD, 0.8))
    save(doc, "blue_ribbon")
    doc = svg.Doc(18, 18)
    doc.add(svg.circle(9, 9, 8, doc.radial("bd", [(0, P.lighter(P.BTN_RED, 0.3)), (1, P.BTN_RED)]), P.WHITE, 1.4))
    save(doc, "badge")
    for active in (False, True):
        doc = svg.Doc(22, 14)
        doc.add(svg.path("M2 12 L11 2 L20 12Z", U.gold_gradient(doc) if not active else P.GOLD_LIGHT, P.GOLD_DARK, 1))
        save(doc, "btn_arrow" + ("_active" if active else ""))
    doc = svg.Doc(44, 44)
    doc.add(svg.circle(22, 22, 20, P.PARCHMENT, P.GOLD_DARK, 1.6), svg.circle(22, 22, 17, "none", P.GOLD, 0.8))
    doc.save(OUT, "interface/bg_ship")  # the expedition panel's, outside the HUD's folder
    doc = svg.Doc(56, 14)
    doc.add(svg.rect(0.5, 0.5, 55, 13, P.DARK_TIMBER, 6.5, P.GOLD_DARK, 1))
    doc.save(OUT, "interface/bg_timer")  # the expedition panel's, outside the HUD's folder
    doc = svg.Doc(14, 14)
    doc.add(svg.circle(7, 7, 6, P.INK, P.GOLD_DARK, 1), svg.line([(7, 7), (7, 3)], P.WHITE, 1), svg.line([(7, 7), (10, 8)], P.WHITE, 1))
    doc.save(OUT, "interface/clock_dark")  # the expedition panel's, outside the HUD's folder
    for k in (2, 3, 5):
        doc = svg.Doc(34, 20)
        doc.add(svg.path("M0 10 L6 0 H34 V20 H6Z", P.BTN_RED, P.WHITE, 1))
        doc.add(svg.text(20, 14.5, f"x{k}", 11, P.WHITE))
        save(doc, f"sale_x{k}")


# Symbols on the round buttons, on a 100 x 100 square.
def sym_shop(doc):
    return [svg.poly([(18, 48), (50, 20), (82, 48)], P.TERRACOTTA, P.outline(P.TERRACOTTA), 3),
            svg.rect(26, 46, 48, 36, P.PLASTER, 2, P.outline(P.PLASTER), 3), svg.rect(42, 58, 16, 24, P.CARVED_WOOD, 2)] + \
        [svg.group(icons.tools(doc), transform="translate(52 40) scale(0.5)")]


def sym_eye(doc):
    return [svg.path("M10 50 Q50 14 90 50 Q50 86 10 50Z", P.WHITE, P.INK, 3), svg.circle(50, 50, 16, P.CLOTH_BLUE),
            svg.circle(50, 50, 7, P.BLACK), svg.circle(45, 45, 3, P.WHITE)]


def sym_gear(doc):
    pts = [(50 + math.cos(i * math.pi / 8) * (40 if i % 2 == 0 else 30), 50 + math.sin(i * math.pi / 8) * (40 if i % 2 == 0 else 30))
           for i in range(16)]
    return [svg.poly(pts, P.STEEL, P.outline(P.STEEL), 3), svg.circle(50, 50, 12, P.DARK_TIMBER)]


def sym_tree(doc):
    return [svg.rect(44, 56, 12, 30, P.TIMBER), svg.circle(50, 40, 28, P.LEAF, P.outline(P.LEAF), 3),
            svg.line([(14, 86), (86, 14)], P.BTN_RED, 8)]


def sym_move(doc):
    out = []
    for a in range(4):
        out.append(svg.group([svg.poly([(50, 8), (64, 26), (56, 26), (56, 44), (44, 44), (44, 26), (36, 26)], P.WHITE,
                                        P.INK, 2.6)], transform=f"rotate({a * 90} 50 50)"))
    return out


def sym_camera(doc):
    return [svg.rect(12, 30, 76, 52, P.IRON, 8, P.outline(P.IRON), 3), svg.rect(34, 20, 26, 14, P.IRON, 3),
            svg.circle(50, 56, 18, P.GLASS, P.STEEL, 5), svg.circle(44, 50, 5, P.WHITE, opacity="0.7")]


def sym_trophy(doc):
    return [svg.path("M28 16 H72 V40 Q72 64 50 66 Q28 64 28 40Z", U.gold_gradient(doc), P.GOLD_DARK, 3),
            svg.path("M28 24 Q10 24 14 40 Q18 52 30 50 M72 24 Q90 24 86 40 Q82 52 70 50", "none", P.GOLD_DARK, 4),
            svg.rect(42, 66, 16, 12, P.GOLD_DARK), svg.rect(30, 78, 40, 10, P.CARVED_WOOD, 2)]


def sym_hand(doc):
    return [svg.path("M30 90 V50 Q30 42 36 42 Q42 42 42 50 V26 Q42 18 48 18 Q54 18 54 26 V44 V30 Q54 24 60 24 Q66 24 66 32"
                     " V48 Q66 40 72 40 Q78 40 78 48 V70 Q78 90 58 90Z", P.SKIN, P.outline(P.SKIN), 3)]


def sym_scale(k):
    def f(doc):
        return [svg.circle(42, 42, 26, P.GLASS, P.CARVED_WOOD, 6), svg.line([(62, 62), (86, 86)], P.CARVED_WOOD, 10),
                svg.text(42, 50, f"{k}", 20 if k < 100 else 16, P.WHITE, stroke=P.INK, stroke_width=2, paint_order="stroke")]
    return f


def sym_dots(doc):
    return [svg.circle(x, 50, 9, P.WHITE, P.INK, 2.4) for x in (24, 50, 76)]


def sym_reset(doc):
    return [svg.path("M76 50 A26 26 0 1 1 62 27", "none", P.WHITE, 10), svg.poly([(54, 12), (76, 26), (54, 38)], P.WHITE)]


def sym_city(doc):
    return [svg.rect(18, 40, 64, 46, P.STONE, 2, P.outline(P.STONE), 3)] + \
        [svg.rect(x, 30, 12, 12, P.STONE, 1, P.outline(P.STONE), 2.4) for x in (18, 44, 70)] + \
        [svg.path("M40 86 V66 A10 10 0 0 1 60 66 V86Z", P.CARVED_WOOD), svg.line([(50, 30), (50, 8)], P.DARK_TIMBER, 3),
         svg.path("M50 8 l20 6 l-20 6z", P.CLOTH_RED)]


def sym_sell(doc):
    return [svg.group(icons.gold(doc), transform="scale(0.8) translate(0 10)"),
            svg.path("M60 40 H84 V28 L98 50 L84 72 V60 H60Z", P.BTN_GREEN, P.outline(P.BTN_GREEN), 2.4)]


def sym_purchase(doc):
    return [svg.group(icons.crystal(doc), transform="scale(0.85) translate(4 6)"),
            svg.circle(76, 76, 16, P.BTN_GREEN, P.WHITE, 3), svg.path("M76 66 V86 M66 76 H86", "none", P.WHITE, 5)]


def sym_game_center(doc):
    return [svg.poly(icons._star(50, 50, 40, 18), U.gold_gradient(doc), P.GOLD_DARK, 3)]


# Buttons smaller than the rest: the bag between the top panel's two counters, the collect button
# low in its corner and the bank button at the screen's right edge.
SMALL_BUTTONS = {"btn_bag": 24.0, "btn_collect": 26.0, "btn_purchase": 34.0, "btn_hide_interface": 32.0,
                 "btn_hide_objects": 32.0, "btn_options": 32.0, "btn_world_map": 32.0,
                 "btn_reset_extra_menu": 32.0}

BUTTONS = {
    "btn_bag": (P.BTN_YELLOW, lambda d: _bag(d)),
    "btn_shop": (P.BTN_GREEN, sym_shop), "btn_collect": (P.BTN_BLUE, sym_hand),
    "btn_free_gold": (P.BTN_YELLOW, icons.gold), "btn_world_map": (P.BTN_BLUE, icons.treasure_map),
    "btn_reset_extra_menu": (P.BTN_RED, sym_reset), "btn_hide_interface": (P.BTN_BLUE, sym_eye),
    "btn_hide_objects": (P.BTN_GREEN, sym_tree), "btn_options": (P.BTN_GREY, sym_gear),
    "btn_exp_list": (P.BTN_BLUE, icons.book), "btn_city": (P.BTN_GREEN, sym_city),
    "btn_achievements": (P.BTN_YELLOW, sym_trophy), "btn_actions": (P.BTN_GREEN, sym_hand),
    "btn_move": (P.BTN_BLUE, sym_move), "btn_pack": (P.BTN_YELLOW, lambda d: _box(d)),
    "btn_purchase": (P.BTN_GREEN, sym_purchase), "btn_screenshot": (P.BTN_BLUE, sym_camera),
    "btn_sell": (P.BTN_RED, sym_sell), "btn_storage": (P.BTN_YELLOW, icons.beer),
    "btn_scale50": (P.BTN_BLUE, sym_scale(50)), "btn_scale100": (P.BTN_BLUE, sym_scale(100)),
    "btn_scale200": (P.BTN_BLUE, sym_scale(200)), "btn_game_center_android": (P.BTN_GREEN, sym_game_center),
    "btn_extra_menu": (P.BTN_GREY, sym_dots),
}


def _bag(doc):
    return [svg.path("M24 40 Q18 88 50 90 Q82 88 76 40 Q64 30 50 34 Q36 30 24 40Z", P.OLD_PAPER, P.outline(P.OLD_PAPER), 3),
            svg.path("M34 34 Q40 18 50 22 Q60 18 66 34", "none", P.CARVED_WOOD, 5),
            svg.group(icons.gold(doc), transform="translate(30 44) scale(0.4)")]


def _box(doc):
    return [svg.poly([(14, 36), (50, 22), (86, 36), (50, 50)], P.LIGHT_WOOD, P.outline(P.PLANK), 3),
            svg.poly([(14, 36), (50, 50), (50, 88), (14, 74)], P.PLANK, P.outline(P.PLANK), 3),
            svg.poly([(50, 50), (86, 36), (86, 74), (50, 88)], P.darker(P.PLANK, 0.2), P.outline(P.PLANK), 3)]


def round_buttons():
    for name, (color, symbol) in BUTTONS.items():
        for active in (False, True):
            d = SMALL_BUTTONS.get(name, 38.0)
            doc = svg.Doc(d, d)
            doc.add(U.round_button(doc, d, color, active, "rb"))
            k = (0.27 if not active else 0.26) * d / 38.0
            off = d / 2 - 50 * k
            doc.add(svg.group(symbol(doc), transform=f"translate({svg.num(off)} {svg.num(off + (0.6 if active else 0))}) scale({k})"))
            save(doc, name + ("_active" if active else ""))
    for active in (False, True):
        doc = svg.Doc(30, 30)
        doc.add(U.round_button(doc, 30, P.CLOTH_BLUE, active, "vt"))
        doc.add(svg.group(icons.marine_helm(doc), transform="translate(7 7) scale(0.16)"))
        save(doc, "icon_vt" + ("_active" if active else ""))


def counters():
    doc = svg.Doc(30, 30)
    doc.add(svg.poly(icons._star(15, 15.5, 14.5, 7.5), U.gold_gradient(doc), P.GOLD_DARK, 1.2))
    save(doc, "icon_level")
    for name, fn, size in (("icon_good", icons.good, 16), ("icon_gold", icons.gold, 18), ("icon_crystal", icons.crystal, 18),
                           ("icon_members", icons.member, 24)):
        doc = svg.Doc(size, size)
        doc.add(svg.group(fn(doc), transform=f"scale({size / 100})"))
        save(doc, name)


def main():
    global OUT
    OUT = program.out_dir()
    panels()
    bars()
    round_buttons()
    counters()


if __name__ == "__main__":
    main()
