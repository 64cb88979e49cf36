"""The window family: frame pieces in wood and in gold, headers with their red cloth, close
buttons, the extendable buttons in every colour, cloth patterns, dialog paper and speech bubble,
name plates and the plates, frames and bars that windows are built from."""

import math

import palette as P
import program
import svg
import ui as U

OUT = None


def save(doc, name):
    doc.save(OUT, name)


def frame_pieces():
    """Border pieces: the frame's edges run through their middles, so each fragment is as thick as
    the border and the corners overlap both."""
    for prefix, gold in (("default_", False), ("gold_", True)):
        folder = f"interface/window/fragments/{prefix}"
        L, T, B = 14.0, 18.0, 14.0
        doc = svg.Doc(32, T)
        doc.add(U.beam(doc, 0, 0, 32, T, gold=gold))
        save(doc, folder + "top_fragment")
        doc = svg.Doc(32, B)
        doc.add(U.beam(doc, 0, 0, 32, B, gold=gold, trim_at=0.38))
        save(doc, folder + "bottom_fragment")
        # The inner trim runs on the window's side of each edge. The right edge is the left one
        # mirrored, trim and shading alike, as the frame mirrors its corners.
        # They are short: their height counts in the least height of a frame, and a small window
        # would otherwise stand taller than what it holds.
        for side in ("left", "right"):
            doc = svg.Doc(L, 8)
            mirror = None if side == "left" else f"translate({L} 0) scale(-1 1)"
            doc.add(svg.group(U.beam(doc, 0, 0, L, 8, vertical=True, gold=gold), transform=mirror))
            save(doc, folder + f"{side}_fragment")
        for name, h, th in (("top_corner", 40.0, T), ("bottom_corner", 36.0, B)):
            doc = svg.Doc(40, h)
            top = name == "top_corner"
            y0 = 0 if top else h - th
            doc.add(U.beam(doc, 8, y0, 32, th, gold=gold))
            doc.add(U.beam(doc, 0, 0 if not top else 8, L, h - 8, vertical=True, gold=gold))
            cy = th / 2 + 1 if top else h - th / 2 - 1
            doc.add(U.rosette(doc, 12, cy, 11, gold))
            # a carved leaf curling from the corner along the top
            leaf = P.GOLD if gold else P.GOLD_DARK
            sgn = 1 if top else -1
            doc.add(svg.path(f"M20 {cy} q8 {-6 * sgn} 16 {-2 * sgn} q-6 {4 * sgn} -16 {2 * sgn}z", leaf, P.outline(leaf), 0.5))
            save(doc, folder + name)


def header():
    folder = "interface/window/header/"
    for name, w, h in (("base_small", 180.0, 30.0), ("base_big", 260.0, 38.0)):
        doc = svg.Doc(w, h)
        g = U.cloth_gradient(doc, P.CLOTH_RED, "hdr")
        d = f"M6 {h} L0 4 Q{w / 2} -2 {w} 4 L{w - 6} {h} Q{w / 2} {h - 6} 6 {h}Z"
        doc.add(svg.path(d, g, P.outline(P.CLOTH_RED), 1.2))
        doc.add(svg.path(f"M4 7 Q{w / 2} 1 {w - 4} 7", "none", P.GOLD, 1.5))
        doc.add(svg.path(f"M8 {h - 3} Q{w / 2} {h - 9} {w - 8} {h - 3}", "none", P.GOLD, 1.5))
        for x in range(14, int(w) - 10, 14):
            doc.add(svg.circle(x, 4.6 + abs(x - w / 2) / w * 2, 0.9, P.GOLD_LIGHT))
        save(doc, folder + name)
    doc = svg.Doc(64, 10)
    doc.add(U.beam(doc, 0, 0, 64, 10, gold=True))
    save(doc, folder + "line")
    doc = svg.Doc(22, 34)
    g = U.cloth_gradient(doc, P.CLOTH_RED, "side")
    doc.add(svg.path("M22 0 L2 0 L2 26 L12 34 L22 26Z", g, P.outline(P.CLOTH_RED), 1))
    doc.add(svg.path("M5 2 L5 24 L12 30", "none", P.GOLD, 1.2))
    save(doc, folder + "side")
    doc = svg.Doc(16, 16)
    doc.add(U.stud(8, 8, 6))
    save(doc, folder + "corner")
    doc = svg.Doc(10, 34)
    doc.add(U.beam(doc, 2, 0, 6, 34, vertical=True, gold=True))
    doc.add(U.stud(5, 17, 3.5))
    save(doc, folder + "partition")
    doc = svg.Doc(34, 22)
    g = U.cloth_gradient(doc, P.CLOTH_RED, "rib")
    doc.add(svg.path("M0 2 L30 2 L24 11 L30 20 L0 20Z", g, P.outline(P.CLOTH_RED), 1))
    doc.add(svg.line([(0, 5), (26, 5)], P.GOLD, 1))
    doc.add(svg.line([(0, 17), (26, 17)], P.GOLD, 1))
    save(doc, "interface/window/red_ribbon_header")
    save(doc, "interface/window/red_ribbon_corner")


def close_buttons():
    for name, d in (("interface/window/btn_window_close", 30.0), ("interface/window/btnClose", 26.0),
                    ("interface/dialog/btn_close_normal", 22.0)):
        for active in (False, True):
            doc = svg.Doc(d, d)
            doc.add(U.round_button(doc, d, P.BTN_RED, active, "close"))
            doc.add(U.cross(d / 2, d / 2, d * 0.16, P.WHITE, d * 0.09))
            suffix = ("-active" if "btnClose" in name else "_active") if active else ""
            save(doc, name + suffix)


COLOURS = {"green": P.BTN_GREEN, "red": P.BTN_RED, "yellow": P.BTN_YELLOW, "blue": P.BTN_BLUE,
           "cyan": P.SHALLOWS, "light_green": P.BTN_LIGHT_GREEN}


def buttons():
    """Extendable buttons: rounded caps of 14 (small) or 15 (big) points around a plain middle column."""
    for cname, col in COLOURS.items():
        for kind, w, h in (("small", 30.0, 24.0), ("big", 32.0, 32.0)):
            if cname == "light_green" and kind == "small":
                continue
            for active in (False, True):
                doc = svg.Doc(w, h)
                doc.add(U.pill(doc, w, h, col, active))
                save(doc, f"interface/button/btn_{cname}_{kind}" + ("_active" if active else ""))
    for name, col, mark in (("btn_ok", P.BTN_GREEN, U.check), ("btn_cancel", P.BTN_RED, U.cross)):
        for active in (False, True):
            doc = svg.Doc(32, 32)
            doc.add(U.round_button(doc, 32, col, active, name))
            doc.add(mark(16, 16, 6, P.WHITE, 3))
            save(doc, f"interface/button/{name}" + ("_active" if active else ""))
    doc = svg.Doc(16, 16)
    doc.add(svg.rect(0, 0, 16, 16, P.WHITE, opacity="0.004"))
    save(doc, "interface/button/btn_opacity")


def patterns():
    """Damask cloth: 32 x 32 points, tiling seamlessly."""
    for name, col in (("pattern_red", P.CLOTH_RED), ("pattern_dark_red", P.CLOTH_DARK_RED),
                      ("pattern_blue", P.CLOTH_BLUE), ("pattern_dark_blue", P.CLOTH_DARK_BLUE)):
        doc = svg.Doc(32, 32)
        doc.add(svg.rect(0, 0, 32, 32, col))
        motif = P.lighter(col, 0.12)
        for cx, cy in ((16, 16), (0, 0), (32, 0), (0, 32), (32, 32)):
            doc.add(svg.path(f"M{cx} {cy - 7} Q{cx + 5} {cy - 2} {cx} {cy + 7} Q{cx - 5} {cy - 2} {cx} {cy - 7}Z", motif))
            doc.add(svg.path(f"M{cx - 7} {cy} Q{cx - 2} {cy + 4} {cx + 7} {cy} Q{cx - 2} {cy - 4} {cx - 7} {cy}Z", motif,
                             opacity="0.7"))
        for cx, cy in ((16, 0), (0, 16), (32, 16), (16, 32)):
            doc.add(svg.circle(cx, cy, 1.6, motif))
        save(doc, f"interface/patterns/{name}")
    doc = svg.Doc(32, 32)
    doc.add(svg.rect(0, 0, 32, 32, P.PARCHMENT))
    for i in range(4):
        doc.add(svg.line([(0, i * 8 + 4), (32, i * 8 + 4)], P.OLD_PAPER, 0.6))
    save(doc, "interface/name_frame_pattern")


def dialog_pieces():
    """Parchment (paper_) and speech bubble (bubble_) in eight pieces each."""
    for prefix, c, ink, s in (("paper_", P.PAPER_FILL, P.CARVED_WOOD, 18.0), ("bubble_", P.BUBBLE_FILL, P.CARVED_WOOD, 12.0)):
        folder = "interface/dialog/" + prefix
        # corners: a rounded quarter with the edge line; rotated for the four corners
        for name, rot in (("lt_corner", 0), ("rt_corner", 90), ("rb_corner", 180), ("lb_corner", 270)):
            doc = svg.Doc(s, s)
            body = f"M{s} {s} L{s} 2 Q2 2 2 {s}Z" if prefix == "bubble_" else f"M{s} {s} L{s} 3 L8 3 Q3 3 3 8 L3 {s}Z"
            g = svg.group([svg.path(body, c),
                           svg.path(f"M{s} 2 Q2 2 2 {s}" if prefix == "bubble_" else f"M{s} 3 L8 3 Q3 3 3 8 L3 {s}", "none",
                                    ink, 1.6)] + ([svg.circle(7, 7, 1.6, P.GOLD, P.GOLD_DARK, 0.4)]
                                                  if prefix == "paper_" else []),
                          transform=f"rotate({rot} {s / 2} {s / 2})")
            doc.add(g)
            save(doc, folder + name)
        inset = 2 if prefix == "bubble_" else 3
        for name, w, h, edge in (("th_fragment", 4, s, "top"), ("bh_fragment", 4, s, "bottom"),
                                 ("lv_fragment", s, 4, "left"), ("rv_fragment", s, 4, "right")):
            doc = svg.Doc(w, h)
            # Only the side inside the edge line is filled, as on the corners, so that no pale
            # strip shows outside the outline where an edge meets a rounded corner.
            inside = {"top": (0, inset, w, h - inset), "bottom": (0, 0, w, h - inset),
                      "left": (inset, 0, w - inset, h), "right": (0, 0, w - inset, h)}[edge]
            doc.add(svg.rect(*inside, c))
            if edge == "top":
                doc.add(svg.rect(0, inset - 0.8, w, 1.6, ink))
            elif edge == "bottom":
                doc.add(svg.rect(0, h - inset - 0.8, w, 1.6, ink))
            elif edge == "left":
                doc.add(svg.rect(inset - 0.8, 0, 1.6, h, ink))
            else:
                doc.add(svg.rect(w - inset - 0.8, 0, 1.6, h, ink))
            save(doc, folder + name)
    doc = svg.Doc(18, 16)
    doc.add(svg.path("M18 2 L2 10 L18 14Z", P.BUBBLE_FILL, P.CARVED_WOOD, 1.4))
    doc.add(svg.rect(16.6, 3, 2, 10.4, P.BUBBLE_FILL))
    save(doc, "interface/dialog/bubble_tail")


def plates():
    def plate(name, w, h, cloth=None, paper=False, ledger=False):
        doc = svg.Doc(w, h)
        if paper:
            doc.add(U.parchment(doc, 2, 2, w - 4, h - 4))
        else:
            g = U.cloth_gradient(doc, cloth or P.CLOTH_RED, "plate")
            doc.add(svg.rect(1, 1, w - 2, h - 2, g, 6, P.GOLD_DARK, 1.2))
            doc.add(svg.rect(4, 4, w - 8, h - 8, "none", 4, P.GOLD, 1.0))
            for x, y in ((7, 7), (w - 7, 7), (7, h - 7), (w - 7, h - 7)):
                doc.add(U.stud(x, y, 2.2))
        if ledger:
            # the right half, where a plate lists what an action costs, is dark blue cloth so that
            # gold and red figures both read on it; the figures start at half the width and end
            # 5.5 points short of the right edge, so the cloth reaches a little further each way;
            # it ends as near the foot as the right edge, for the button low under the figures
            g = U.cloth_gradient(doc, P.CLOTH_DARK_BLUE, name + "_ledger")
            doc.add(svg.rect(w * 0.47, 4, w * 0.53 - 2.5, h - 6.5, g, 4, P.GOLD_DARK, 1.0))
        save(doc, f"interface/window/{name}")
    plate("plate_deal", 170, 87, paper=True, ledger=True)
    plate("plate_upgrade", 182, 104, paper=True, ledger=True)
    plate("plate_red", 280, 120, cloth=P.darker(P.CLOTH_DARK_RED, 0.35))
    plate("paper_frame", 88, 112, paper=True)
    plate("fill_trade_ship_bg", 55, 55, paper=True)
    # The picture frame holds a name on a red band under its opening. The slot frame holds a
    # resource's picture, 45 points square at its centre, with a band for its name on top and one
    # for its stock below, each band centred 0.11 of the height from its edge.
    for name, w, h, top_band in (("picture_frame", 72, 88, False), ("picture_frame_2", 64, 80, True)):
        doc = svg.Doc(w, h)
        hole_top, hole_bottom = (h / 2 - 22.5, h / 2 + 22.5) if top_band else (6, h * 0.76)
        ring = (f"M0 0 H{w} V{h} H0Z M6 {hole_top} V{hole_bottom} H{w - 6} V{hole_top}Z")
        doc.add(svg.path(ring, U.wood_gradient(doc), P.outline(P.CARVED_WOOD), 1, fill_rule="evenodd"))
        doc.add(svg.rect(6, hole_top, w - 12, hole_bottom - hole_top, "none", stroke=P.GOLD, sw=1.2))
        cloth = U.cloth_gradient(doc, P.CLOTH_RED, "pf")
        if top_band:
            # Slimmer bands, so that the window's border, which may lap over the slot's top edge,
            # leaves the upper band whole.
            for y in (h * 0.04, h * 0.82):
                doc.add(svg.rect(4, y, w - 8, h * 0.14, cloth, 2, P.GOLD, 0.8))
        else:
            doc.add(svg.rect(4, h * 0.8, w - 8, h * 0.17, cloth, 2, P.GOLD, 0.8))
        save(doc, f"interface/window/{name}")
    doc = svg.Doc(56, 56)
    doc.add(svg.rect(0, 0, 56, 56, doc.radial("pfb", [(0, P.SKY), (1, P.SHALLOWS)]), 3))
    save(doc, "interface/window/picture_frame_bg")
    # red frame: a nine-slice of 6 points of gold-edged red around a clear middle
    doc = svg.Doc(20, 20)
    doc.add(svg.path("M0 0 H20 V20 H0Z M6 6 V14 H14 V6Z", P.CLOTH_RED, fill_rule="evenodd"))
    doc.add(svg.rect(0.5, 0.5, 19, 19, "none", 2, P.GOLD_DARK, 1), svg.rect(5.5, 5.5, 9, 9, "none", 1, P.GOLD, 1))
    save(doc, "interface/window/red_frame")
    # the shade laid over what a level lock withholds: dark enough that the lock's own icon and
    # words read over the greyed figures beneath
    doc = svg.Doc(20, 20)
    doc.add(svg.rect(2, 2, 16, 16, P.BLACK, 6, opacity="0.6", filter=doc.blur("sf", 1.5)))
    save(doc, "interface/shadow_frame")
    doc = svg.Doc(45, 45)
    doc.add(svg.rect(1, 1, 43, 43, "none", 4, P.CARVED_WOOD, 1.2, stroke_dasharray="3 2"))
    save(doc, "interface/window/dotted_line_box")
    # upgrade bar: groove, fill and its gleam
    for name, fill in (("window_upgrade_progress_bkg", None), ("window_upgrade_progress", P.BTN_LIGHT_GREEN),
                       ("window_upgrade_progress_blick", P.WHITE)):
        doc = svg.Doc(130, 14)
        if fill is None:
            doc.add(svg.rect(0, 0, 130, 14, P.DARK_TIMBER, 7, P.GOLD_DARK, 1))
            doc.add(svg.rect(2, 2, 126, 10, P.BLACK, 5, opacity="0.5"))
        elif fill == P.WHITE:
            doc.add(svg.rect(4, 2.5, 122, 3.5, P.WHITE, 1.7, opacity="0.5"))
        else:
            doc.add(svg.rect(2, 2, 126, 10, doc.linear("bar", [(0, P.lighter(fill, 0.3)), (1, P.BTN_GREEN)]), 5))
        save(doc, f"interface/window/{name}")
    # name plate: a wooden end cap and a long middle to stretch
    doc = svg.Doc(20, 30)
    doc.add(svg.path("M20 0 L8 0 Q0 15 8 30 L20 30Z", U.wood_gradient(doc), P.outline(P.CARVED_WOOD), 1))
    doc.add(U.stud(10, 15, 2.6))
    save(doc, "interface/window/name_panel_left")
    doc = svg.Doc(450, 30)
    doc.add(svg.rect(0, 0, 450, 30, U.wood_gradient(doc)))
    doc.add(svg.rect(0, 3, 450, 24, U.cloth_gradient(doc, P.CLOTH_RED, "np")))
    doc.add(svg.rect(0, 4.5, 450, 1, P.GOLD), svg.rect(0, 24.5, 450, 1, P.GOLD))
    save(doc, "interface/window/name_panel_center")
    doc = svg.Doc(100, 22)
    doc.add(svg.path("M0 4 L8 11 L0 18 L100 18 L92 11 L100 4Z", U.cloth_gradient(doc, P.CLOTH_BLUE, "pn"),
                     P.outline(P.CLOTH_BLUE), 1))
    doc.add(svg.line([(8, 6.5), (92, 6.5)], P.GOLD, 0.9), svg.line([(8, 15.5), (92, 15.5)], P.GOLD, 0.9))
    save(doc, "interface/bg_pers_name")


def decor():
    """Foliage and carved decor that windows hang at their corners and edges."""
    rng_leaf = [(0, 0, 0), (12, -4, 25), (22, -2, 50), (8, 8, -20), (30, 6, 70)]

    def leaves(doc, items, scale=1.0):
        for x, y, a in items:
            t = f"translate({x} {y}) rotate({a}) scale({scale})"
            doc.add(svg.group([svg.path("M0 0 Q6 -6 14 0 Q6 6 0 0Z", P.LEAF, P.outline(P.LEAF), 0.6),
                               svg.line([(1, 0), (12, 0)], P.darker(P.LEAF, 0.3), 0.5)], transform=t))

    doc = svg.Doc(48, 40)
    leaves(doc, [(4 + x, 16 + y, a) for x, y, a in rng_leaf])
    doc.add(svg.circle(10, 18, 2.4, P.CLOTH_RED), svg.circle(24, 12, 2.0, P.GOLD_LIGHT))
    save(doc, "interface/window/foliage_corner")
    for name in ("foliage_top", "foliage_bottom"):
        doc = svg.Doc(80, 24)
        leaves(doc, [(4 + i * 12, 12 + (i % 2) * 4 - 2, (i % 3) * 20 - 20) for i in range(6)])
        doc.add(svg.circle(40, 12, 2.6, P.CLOTH_RED))
        save(doc, f"interface/window/{name}")
    doc = svg.Doc(120, 16)
    doc.add(svg.path("M0 8 Q30 0 60 8 Q90 16 120 8", "none", P.GOLD_DARK, 2.2))
    doc.add(svg.path("M0 8 Q30 0 60 8 Q90 16 120 8", "none", P.GOLD_LIGHT, 0.8))
    doc.add(U.rosette(doc, 60, 8, 6, True))
    save(doc, "interface/window/bottom_decor")
    doc = svg.Doc(16, 60)
    doc.add(svg.path("M8 0 Q0 15 8 30 Q16 45 8 60", "none", P.GOLD_DARK, 2.2))
    doc.add(U.stud(8, 30, 3))
    save(doc, "interface/window/side_decor")
    doc = svg.Doc(64, 6)
    doc.add(svg.rect(0, 1, 64, 4, U.gold_gradient(doc), 2))
    save(doc, "interface/window/line-for-hinges")
    for name, rot in (("scroll_arrow", 0), ("arrow_up", -90), ("arrow_down", 90)):
        doc = svg.Doc(20, 20)
        doc.add(svg.group([svg.path("M5 3 L16 10 L5 17 Q8 10 5 3Z", U.gold_gradient(doc), P.GOLD_DARK, 1)],
                          transform=f"rotate({rot} 10 10)"))
        save(doc, f"interface/window/{name}")
    doc = svg.Doc(20, 20)
    doc.add(svg.circle(10, 10, 9, P.BTN_GREEN, P.darker(P.BTN_GREEN, 0.5), 1))
    doc.add(svg.path("M10 4 L15 10 L12 10 L12 16 L8 16 L8 10 L5 10Z", P.WHITE))
    save(doc, "interface/window/ico-upgrade")


def small_pieces():
    doc = svg.Doc(40, 40)
    g = doc.radial("shine", [(0, P.WHITE, 0.95), (0.3, P.GOLD_LIGHT, 0.55), (1, P.GOLD_LIGHT, 0)])
    doc.add(svg.circle(20, 20, 20, g))
    for a in range(0, 360, 45):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        doc.add(svg.line([(20, 20), (20 + ca * 19, 20 + sa * 19)], P.WHITE, 1.0 if a % 90 else 1.8, opacity="0.7"))
    save(doc, "interface/shine_numb")
    for name, col in (("floating_icon_bg", P.CREAM), ("floating_icon_bg_invalid", P.BLUSH)):
        doc = svg.Doc(36, 42)
        doc.add(svg.path("M18 41 L12 32 Q2 31 2 18 Q2 2 18 2 Q34 2 34 18 Q34 31 24 32Z", col, P.CARVED_WOOD, 1.4))
        doc.add(svg.circle(18, 17, 12, "none", P.GOLD, 1.0))
        save(doc, f"interface/icons/{name}")
    doc = svg.Doc(30, 30)
    doc.add(svg.circle(15, 15, 13, P.PARCHMENT, P.GOLD_DARK, 1.4), svg.circle(15, 15, 10.5, "none", P.GOLD, 0.8))
    save(doc, "interface/icons/bg_sdelka_round")
    doc = svg.Doc(20, 20)
    doc.add(svg.circle(10, 10, 9, P.DARK_TIMBER, P.GOLD_DARK, 1), svg.circle(10, 10, 7, P.BTN_LIGHT_GREEN))
    save(doc, "interface/icons/bg_res_fill")
    for name, fill in (("timer_plate", P.DARK_TIMBER), ("timer_plate_fill", P.BTN_LIGHT_GREEN)):
        doc = svg.Doc(60, 12)
        doc.add(svg.rect(0.5, 0.5, 59, 11, fill, 5.5, P.GOLD_DARK if fill == P.DARK_TIMBER else None,
                         1 if fill == P.DARK_TIMBER else None))
        if fill != P.DARK_TIMBER:
            doc.add(svg.rect(3, 2, 54, 3, P.WHITE, 1.5, opacity="0.4"))
        save(doc, f"interface/icons/{name}")
    # build hammer, shovel and gear
    doc = svg.Doc(24, 24)
    doc.add(svg.line([(6, 20), (15, 9)], P.TIMBER, 3), svg.path("M11 5 L19 3 L22 9 L16 12Z", P.IRON, P.outline(P.IRON), 0.6))
    save(doc, "interface/icons/build_icon")
    doc = svg.Doc(24, 24)
    doc.add(svg.line([(6, 4), (14, 14)], P.TIMBER, 2.4), svg.path("M12 13 L19 20 Q22 15 17 11Z", P.STEEL, P.outline(P.STEEL), 0.6))
    save(doc, "interface/icons/icon_shovel")
    doc = svg.Doc(24, 24)
    teeth = [(12 + math.cos(i * math.pi / 8) * (10 if i % 2 == 0 else 7.5), 12 + math.sin(i * math.pi / 8) * (10 if i % 2 == 0 else 7.5))
             for i in range(16)]
    doc.add(svg.poly(teeth, P.STEEL, P.outline(P.STEEL), 0.8), svg.circle(12, 12, 3.2, P.DARK_TIMBER))
    save(doc, "interface/icons/gear_icon")
    doc = svg.Doc(16, 16)
    doc.add(svg.circle(8, 8, 7.5, P.BTN_GREEN, P.darker(P.BTN_GREEN, 0.5), 1), U.check(8, 8, 3.6, P.WHITE, 1.8))
    save(doc, "quest/check")
    save(doc, "interface/settler_deal/icon_check")
    doc = svg.Doc(16, 16)
    doc.add(svg.circle(8, 8, 7.5, P.BTN_RED, P.darker(P.BTN_RED, 0.5), 1), U.cross(8, 8, 3.2, P.WHITE, 1.8))
    save(doc, "interface/settler_deal/icon_cross")


def main():
    global OUT
    OUT = program.out_dir()
    frame_pieces()
    header()
    close_buttons()
    buttons()
    patterns()
    dialog_pieces()
    plates()
    decor()
    small_pieces()


if __name__ == "__main__":
    main()
