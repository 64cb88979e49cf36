"""The rest of the window family: the shop's tabs and bars, the bank's plates and its bundles of
crystals and gold, the voyage and revenue windows, options and sliders, leaderboards, the
settlers' deal cloud, the quest column, the HUD's digits and the achievement pieces."""

import math
import random

import icons
import palette as P
import people as H
import program
import scene as S
import svg
import ui as U

OUT = None


def save(doc, name):
    doc.save(OUT, name)


def pic(w, h):
    return svg.Doc(w, h)


def paper_plate(name, w, h):
    doc = pic(w, h)
    doc.add(U.parchment(doc, 1, 1, w - 2, h - 2))
    save(doc, name)


def cloth_plate(name, w, h, c=P.CLOTH_RED, r=6):
    doc = pic(w, h)
    doc.add(svg.rect(1, 1, w - 2, h - 2, U.cloth_gradient(doc, c, "cp"), r, P.GOLD_DARK, 1.2))
    doc.add(svg.rect(3.5, 3.5, w - 7, h - 7, "none", max(1, r - 2), P.GOLD, 0.8))
    save(doc, name)


def ribbon(name, w, h, c):
    doc = pic(w, h)
    doc.add(svg.path(f"M0 {h * 0.15} L{h * 0.3} {h / 2} L0 {h * 0.85} H{w} L{w - h * 0.3} {h / 2} L{w} {h * 0.15}Z",
                     U.cloth_gradient(doc, c, "rb"), P.outline(c), 1))
    doc.add(svg.line([(h * 0.3, h * 0.27), (w - h * 0.3, h * 0.27)], P.GOLD, 0.8),
            svg.line([(h * 0.3, h * 0.73), (w - h * 0.3, h * 0.73)], P.GOLD, 0.8))
    save(doc, name)


def symbol(name, fn, size, bg=None):
    doc = pic(size, size)
    if bg:
        doc.add(svg.circle(size / 2, size / 2, size / 2 - 0.5, bg, P.GOLD_DARK, 1))
    k = size / 100 * (0.8 if bg else 1.0)
    off = size / 2 - 50 * k
    doc.add(svg.group(fn(doc), transform=f"translate({svg.num(off)} {svg.num(off)}) scale({svg.num(k)})"))
    save(doc, name)


def shop():
    for name, c in (("tab_btn_inactive", P.CARVED_WOOD), ("tab_btn_active", P.CLOTH_RED)):
        doc = pic(80, 42)
        doc.add(svg.path("M2 40 V10 Q2 2 10 2 H78 V40Z", U.cloth_gradient(doc, c, "tab"), P.GOLD_DARK, 1.2))
        doc.add(svg.path("M6 37 V11 Q6 6 11 6 H78", "none", P.GOLD, 0.8))
        save(doc, f"interface/window/shop/{name}")
    tabs = (icons.member, icons.tools, icons.sword, icons.good, icons.marine_helm)
    for i, fn in enumerate(tabs):
        symbol(f"interface/window/shop/tab_icon_0{i + 1}", fn, 26)
    doc = pic(155, 23)
    doc.add(svg.rect(0.5, 0.5, 154, 22, P.DARK_TIMBER, 11, P.GOLD_DARK, 1), svg.rect(3, 3, 149, 17, P.PARCHMENT, 8.5, opacity="0.2"))
    save(doc, "interface/window/shop/bar")
    for active in (False, True):
        doc = pic(22, 22)
        doc.add(U.round_button(doc, 22, P.BTN_GREEN, active, "plus"))
        doc.add(svg.path("M11 6 V16 M6 11 H16", "none", P.WHITE, 2.6))
        save(doc, "interface/window/shop/plus" + ("_active" if active else ""))
    for i in (1, 2):
        doc = pic(24, 90)
        doc.add(svg.path("M12 0 Q2 22 12 45 Q22 68 12 90", "none", P.GOLD_DARK, 2.4))
        for y in (20, 45, 70):
            doc.add(svg.path(f"M12 {y} q{8 if i == 1 else -8} -4 {12 if i == 1 else -12} 2 q-6 6 -12 -2z", P.LEAF, P.outline(P.LEAF), 0.6))
        save(doc, f"interface/window/shop/side_decor_0{i}")


def bank():
    doc = pic(110, 105)
    doc.add(U.parchment(doc, 1, 1, 108, 103))
    doc.add(svg.rect(6, 6, 98, 62, doc.radial("ip", [(0, P.CREAM), (1, P.OLD_PAPER)]), 4, P.GOLD, 0.8))
    save(doc, "interface/window/bank/item_plate")
    doc = pic(100, 4)
    doc.add(svg.rect(0, 1, 100, 2, P.CLOTH_RED))
    save(doc, "interface/window/bank/red_line")
    ribbon("interface/window/bank/ribbon_action", 70, 20, P.CLOTH_RED)
    doc = pic(40, 40)
    doc.add(svg.poly(icons._star(20, 20, 19, 13, 12), P.BTN_RED, P.GOLD, 1.2))
    save(doc, "interface/window/bank/plate_x3")
    doc = pic(30, 16)
    doc.add(svg.text(15, 12.5, "x3", 13, P.WHITE, stroke=P.CLOTH_DARK_RED, stroke_width=1.4, paint_order="stroke"))
    save(doc, "interface/window/bank/x3_label_en")
    # bundles: a pile that grows from a few to a chest-full
    for kind, fn in (("gems", icons.crystal), ("gold", icons.gold)):
        for n in range(1, 7):
            doc = pic(70, 60)
            rng = random.Random(n * 7 + len(kind))
            if n >= 5:
                doc.add(svg.rect(14, 30, 42, 26, P.CARVED_WOOD, 3, P.outline(P.CARVED_WOOD), 1.2),
                        svg.rect(12, 24, 46, 8, P.TIMBER, 3, P.outline(P.TIMBER), 1.2))
            count = [1, 2, 4, 6, 8, 11][n - 1]
            for i in range(count):
                x = 35 + rng.uniform(-18, 18) * min(1, count / 4)
                y = 36 - i * (14 / count) + rng.uniform(-3, 3)
                s = 0.22 + 0.02 * n
                doc.add(svg.group(fn(doc), transform=f"translate({svg.num(x - 50 * s)} {svg.num(y - 50 * s)}) scale({svg.num(s)})"))
            save(doc, f"interface/window/bank/items/{kind}_0{n}")


def voyage():
    doc = pic(300, 130)
    rng = random.Random(3)
    doc.add(S.sky(doc, 300, 80, "esky"), S.sea(doc, 0, 80, 300, 50, rng, "esea"), S.island(240, 82, 90, 18, rng))
    for cx, cy, s in ((60, 30, 0.8), (180, 20, 0.6)):
        doc.add(S.cloud(cx, cy, s))
    doc.add(S.ship(120, 112, 0.7))
    save(doc, "interface/window/expedition/sea.jpg")
    # the sailor: a cheerful deckhand with a striped shirt and a cap
    doc = pic(60, 70)
    look = H.Look(coat=P.CLOTH_BLUE, smile=1.2, skin=P.SKIN_TAN, head_w=36)
    parts = H.shoulders(doc, look) + [svg.rect(40, 150, 100, 6, P.WHITE), svg.rect(40, 170, 100, 6, P.WHITE)] + \
        H.neck(look) + H.face(doc, look) + [svg.path("M52 52 Q56 26 90 26 Q124 26 128 52Z", P.CLOTH_DARK_BLUE, P.BLACK, 1.4),
                                            svg.rect(50, 48, 80, 8, P.WHITE, 3)]
    doc.add(svg.group(parts, transform="scale(0.34) translate(-2 0)"))
    save(doc, "interface/window/expedition/sailor")
    doc = pic(20, 16)
    doc.add(svg.rect(0.5, 0.5, 19, 15, P.BLACK, 5, P.GOLD_DARK, 0.8, opacity="0.45"))
    save(doc, "interface/window/expedition/rounded_rect")
    save(doc, "interface/window/revenue/rounded_rect")
    ribbon("interface/window/expedition/big_blue_ribbon", 120, 26, P.CLOTH_BLUE)
    doc = pic(14, 14)
    doc.add(U.check(7, 7, 4.4, P.BTN_LIGHT_GREEN, 2.4))
    save(doc, "interface/window/expedition/check")
    doc = pic(90, 16)
    for i in range(5):
        doc.add(svg.rect(2 + i * 17.4, 3, 16, 10, P.mix(P.BTN_RED, P.BTN_GREEN, i / 4), 2, P.GOLD_DARK, 0.8))
    save(doc, "interface/window/expedition/relations_frame")
    # The harbour's repair window shows it alone on the left half of its plate, which it fills.
    doc = pic(66, 66)
    doc.add(svg.circle(33, 33, 31, P.PARCHMENT, P.GOLD_DARK, 1.8))
    doc.add(svg.group(S.ship(50, 70, 0.55), transform="scale(0.66)"))
    save(doc, "interface/window/object_icon_port")


def revenue():
    # The top part is as tall as the level-up and daily bonus windows leave it above their plates:
    # their title, sea picture and greeting stand at fixed heights from its bottom, and a shorter
    # one would leave bare parchment between the greeting and the plates.
    # Its lowest part lies over the bottom part (and the daily bonus's plates on it): there the
    # paper fades out, so that the two read as one sheet.
    for name, w, h in (("bg_top", 330.0, 200.0), ("bg_bottom", 330.0, 185.0)):
        doc = pic(w, h)
        paper = U.parchment(doc, 4, 0 if name == "bg_bottom" else 4, w - 8, h - 4)
        if name == "bg_top":
            fade = doc.linear("fade", [(0, P.WHITE), (1 - 32 / h, P.WHITE), (1, P.WHITE, 0)])
            mask = doc.define("fade_mask", svg.el("mask", svg.rect(0, 0, w, h, fade), id="fade_mask"))
            paper = svg.group(paper, mask=mask)
        doc.add(paper)
        doc.add(svg.rect(0, 0, 10, h, U.wood_gradient(doc, "wv", False)), svg.rect(w - 10, 0, 10, h, U.wood_gradient(doc, "wv", False)))
        save(doc, f"interface/window/revenue/{name}")
    # pale, so that the dark figures of a day or a reward read on it
    cloth_plate("interface/window/revenue/plate", 24, 24, P.CREAM, 5)
    ribbon("interface/window/revenue/ribbon", 160, 30, P.CLOTH_RED)
    doc = pic(120, 120)
    for i in range(12):
        a = i * math.pi / 6
        doc.add(svg.poly([(60, 60), (60 + math.cos(a - 0.12) * 60, 60 + math.sin(a - 0.12) * 60),
                          (60 + math.cos(a + 0.12) * 60, 60 + math.sin(a + 0.12) * 60)], P.GOLD_LIGHT, opacity="0.35"))
    save(doc, "interface/window/revenue/shine")
    doc = pic(24, 24)
    doc.add(svg.path("M18 3 L6 12 L18 21 Q14 12 18 3Z", U.gold_gradient(doc), P.GOLD_DARK, 1))
    save(doc, "interface/window/revenue/arrow_left")
    doc = pic(60, 30)
    for i, c in enumerate((P.PARCHMENT, P.OLD_PAPER, P.PARCHMENT)):
        doc.add(svg.rect(4 + i * 18, 4, 14, 24, c, 6, P.darker(P.OLD_PAPER, 0.4), 0.9),
                svg.rect(4 + i * 18, 12, 14, 4, P.CLOTH_RED))
    save(doc, "interface/window/revenue/tubes")
    scenes = (("picture_01", P.CREAM), ("picture_02", P.GOLD_LIGHT), ("picture_03", P.WHITE))
    for name, sail in scenes:
        doc = pic(300, 110)
        rng = random.Random(name)
        doc.add(S.sky(doc, 300, 65, "rsky"), S.sea(doc, 0, 65, 300, 45, rng, "rsea"))
        doc.add(S.island(60 + rng.uniform(0, 180), 67, 120, 22, rng), S.sun(250, 30, 12))
        # the ship keeps to the left: the middle of the sky holds the celebration windows' number
        doc.add(S.ship(80, 98, 0.62, sail=sail))
        save(doc, f"interface/window/revenue/{name}.jpg")
    doc = pic(300, 110)
    rng = random.Random(9)
    doc.add(S.sky(doc, 300, 65, "bsky", P.darker(P.SKY, 0.2), P.SKY_GLOW), S.sea(doc, 0, 65, 300, 45, rng, "bsea"))
    doc.add(S.ship(90, 96, 0.55), S.ship(220, 100, 0.5, sail=P.darker(P.CLOTH_DARK_RED, 0.3), hull=P.DARK_TIMBER, flag=P.BLACK))
    for _ in range(8):
        doc.add(svg.circle(rng.uniform(120, 200), rng.uniform(40, 80), rng.uniform(6, 12), P.CLOUD, opacity="0.7"))
    save(doc, "interface/window/revenue/end_of_battle.jpg")


def options():
    for name, c, mark in (("fb_icon", P.CLOTH_BLUE, "f"), ("twitter_icon", P.SHALLOWS, "t"), ("gplus_icon", P.BTN_RED, "g")):
        # small enough that three icons, each with its box on the left, fit the settings window
        doc = pic(22, 22)
        doc.add(svg.rect(1, 1, 20, 20, c, 5, P.darker(c, 0.4), 1))
        # neutral symbols that read at a glance: two friends, a small bird, a plus in a ring
        if mark == "f":
            back = P.mix(P.WHITE, c, 0.35)
            doc.add(svg.circle(7.6, 8.2, 2.6, back),
                    svg.path("M3.4 16.2 Q3.9 11.4 7.6 11.4 Q11.3 11.4 11.8 16.2Z", back),
                    svg.circle(13.6, 8.6, 3.1, P.WHITE, P.darker(c, 0.2), 0.6),
                    svg.path("M8.4 17.6 Q8.9 12.3 13.6 12.3 Q18.3 12.3 18.8 17.6Z", P.WHITE, P.darker(c, 0.2), 0.6))
        elif mark == "t":
            doc.add(svg.path("M4.5 11 Q5.5 15.8 10.8 15.8 Q15.6 15.8 16.6 10.2 Q16.8 8.6 16 7.8 L18.4 7 L16.2 6.4"
                             " Q14.6 5 12.8 6.2 Q11.4 7.2 11.8 9.4 Q8 9.6 4.5 11Z", P.WHITE),
                    svg.path("M7.8 12.4 Q10.4 13.4 13 11.4", "none", P.darker(c, 0.35), 1.1),
                    svg.circle(14.1, 7.6, 0.8, P.darker(c, 0.5)))
        else:
            doc.add(svg.circle(11, 11, 6.6, "none", P.WHITE, 1.6),
                    svg.path("M11 7.6 V14.4 M7.6 11 H14.4", "none", P.WHITE, 2.2))
        save(doc, f"interface/window/options/{name}")
    doc = pic(16, 16)
    doc.add(svg.rect(1, 1, 14, 14, P.PARCHMENT, 3, P.CARVED_WOOD, 1.4))
    save(doc, "interface/window/options/checkbox")
    doc = pic(16, 16)
    doc.add(U.check(8, 8, 5, P.BTN_GREEN, 2.4))
    save(doc, "interface/window/options/check")
    folder = "interface/slider/"
    doc = pic(24, 24)
    doc.add(svg.circle(12, 12, 10, U.gold_gradient(doc), P.GOLD_DARK, 1.2), svg.circle(12, 12, 4, P.CLOTH_RED))
    save(doc, folder + "slider_knob")
    doc = pic(16, 16)
    doc.add(svg.rect(1, 3, 14, 10, U.wood_gradient(doc), 3, P.outline(P.CARVED_WOOD), 1))
    save(doc, folder + "block")
    doc = pic(16, 10)
    doc.add(svg.rect(0, 2, 16, 6, P.DARK_TIMBER), svg.rect(0, 2, 16, 1, P.GOLD_DARK), svg.rect(0, 7, 16, 1, P.GOLD_DARK))
    save(doc, folder + "gutter")
    doc = pic(16, 8)
    doc.add(svg.rect(0, 2, 16, 4, P.OLD_PAPER), svg.path("M0 2 L4 6 M6 2 L10 6 M12 2 L16 6", "none", P.darker(P.OLD_PAPER, 0.4), 1))
    save(doc, folder + "rope")
    for name in ("game_service_achiement", "game_service_leaderboard"):
        doc = pic(60, 60)
        doc.add(U.round_button(doc, 60, P.BTN_GREEN if "achiement" in name else P.BTN_BLUE, False, "gs"))
        doc.add(svg.poly(icons._star(30, 30, 16, 7), P.GOLD_LIGHT, P.GOLD_DARK, 1.2) if "achiement" in name else
                svg.group([svg.rect(18 + i * 9, 40 - (i + 1) * 6, 7, (i + 1) * 6, P.WHITE) for i in range(3)]))
        save(doc, f"interface/window/{name}")
    doc = pic(512, 384)
    doc.add(svg.path("M0 0 H512 V384 H0Z M24 24 V360 H488 V24Z", U.wood_gradient(doc), P.outline(P.CARVED_WOOD), 2, fill_rule="evenodd"))
    doc.add(svg.rect(24, 24, 464, 336, "none", stroke=P.GOLD, sw=2))
    save(doc, "interface/window/foto_screen")
    doc = pic(20, 20)
    doc.add(svg.path("M3 14 L10 5 L17 14Z", U.gold_gradient(doc), P.GOLD_DARK, 1))
    save(doc, "interface/window/castle/arrow_up")


def leaderboards():
    folder = "interface/window/leaderboards/"
    for i, c in ((1, P.GOLD), (2, P.STEEL), (3, P.LIGHT_WOOD)):
        doc = pic(24, 24)
        doc.add(svg.circle(12, 12, 10.5, c, P.darker(c, 0.5), 1.2))
        doc.add(svg.text(12, 16.5, str(i), 12, P.WHITE, stroke=P.darker(c, 0.6), stroke_width=1.2, paint_order="stroke"))
        save(doc, folder + f"top_{i}_icon")
    symbol(folder + "avatar", icons.member, 25, P.SKY)
    doc = pic(25, 25)
    doc.add(svg.circle(12.5, 12.5, 12, P.WHITE))
    save(doc, folder + "avatar_mask")
    symbol(folder + "wheel_icon", icons.marine_helm, 24)
    doc = pic(24, 24)
    for i in range(8):
        a = i * math.pi / 4
        doc.add(svg.circle(12 + math.cos(a) * 8, 12 + math.sin(a) * 8, 2.2, P.GOLD, opacity=f"{0.3 + i * 0.09:.2f}"))
    save(doc, folder + "loading-circle")
    symbol(folder + "rating_friends_icon", icons.member, 24, P.BTN_GREEN)
    symbol(folder + "world_rating_icon", icons.compass, 24)
    doc = pic(25, 25)
    doc.add(svg.circle(12.5, 12.5, 12, P.PARCHMENT, P.GOLD_DARK, 1),
            svg.text(12.5, 18, "?", 16, P.CARVED_WOOD))
    save(doc, "window/leaderboards/question_mark_icon")


def settler_deal():
    folder = "interface/settler_deal/"
    doc = pic(130, 110)
    # The top bumps stand high and wide, so that the title line runs inside the cloud.
    doc.add(svg.path("M20 96 Q0 96 4 76 Q-4 56 14 44 Q6 14 40 14 Q54 0 82 8 Q112 2 118 30 Q134 44 124 66 Q132 92 106 94 L70 96"
                     " L58 108 L56 96Z", P.CREAM, P.CARVED_WOOD, 1.6))
    save(doc, folder + "background")
    doc = pic(40, 30)
    doc.add(svg.path("M8 26 Q0 26 2 18 Q0 10 9 10 Q12 2 22 4 Q32 2 34 12 Q40 16 37 22 Q36 27 28 26Z", P.WHITE, P.CARVED_WOOD, 1.2))
    save(doc, folder + "cloud")
    doc = pic(40, 46)
    look = H.Look(coat=P.CLOTH_RED, smile=1.1)
    parts = H.shoulders(doc, look) + H.neck(look) + H.face(doc, look) + \
        [svg.path("M52 52 Q56 20 90 22 Q124 20 128 52 Q110 40 90 42 Q70 40 52 52Z", P.THATCH, P.outline(P.THATCH), 1.4)]
    doc.add(svg.group(parts, transform="scale(0.23)"))
    save(doc, folder + "settler")
    doc = pic(24, 16)
    doc.add(svg.path("M2 6 H14 V1 L23 8 L14 15 V10 H2Z", P.BTN_GREEN, P.darker(P.BTN_GREEN, 0.5), 1))
    save(doc, folder + "arrow")


def quest_column():
    for name, ring, border in (("circle", P.GOLD, True), ("circle_no_border", P.GOLD, False), ("event_circle", P.CLOTH_RED, True)):
        doc = pic(40, 40)
        doc.add(svg.circle(20, 20, 18 if border else 19, doc.radial("qc", [(0, P.CREAM), (1, P.OLD_PAPER)]),
                           ring if border else None, 2.4 if border else None))
        save(doc, f"quest/{name}")
    doc = pic(130, 45)
    doc.add(U.parchment(doc, 1, 1, 128, 43))
    save(doc, "quest/bg_quest")
    # The gold boss that pins the bubble's lower right corner.
    doc = pic(14, 14)
    doc.add(*U.rosette(doc, 7, 7, 6.2, gold=True))
    save(doc, "quest/bg_quest_round")
    doc = pic(14, 20)
    doc.add(svg.path("M0 0 L14 10 L0 20Z", P.OLD_PAPER, P.darker(P.OLD_PAPER, 0.45), 1))
    save(doc, "quest/bg_quest_arrow")
    # The hint arrow: a short head on a broad shaft, which carries the arrow's caption.
    doc = pic(20, 30)
    doc.add(svg.path("M10 1 L19 10 H15 V29 H5 V10 H1Z", U.gold_gradient(doc), P.GOLD_DARK, 1.2))
    save(doc, "quest/arrow")
    doc = pic(30, 30)
    doc.add(U.round_button(doc, 30, P.BTN_GREEN, False, "play"), svg.path("M12 9 L22 15 L12 21Z", P.WHITE))
    save(doc, "interface/play_spr")
    # The edit modes' banner: a parchment slip in a blue cloth hem, so that its dark header and
    # its green or red status line read plainly.
    doc = pic(120, 30)
    doc.add(svg.rect(1, 1, 118, 28, U.cloth_gradient(doc, P.CLOTH_BLUE, "ms"), 6, P.GOLD_DARK, 1.2))
    doc.add(U.parchment(doc, 4, 3.5, 112, 23, "ms_paper"))
    save(doc, "interface/bg_map_state")


def digits():
    """The HUD's number sheet: gold digits with a dark edge."""
    for d in range(10):
        doc = pic(12, 16)
        doc.add(svg.text(6, 13.5, str(d), 15, P.GOLD_LIGHT, family="PT Serif, serif", stroke=P.CARVED_WOOD, stroke_width=2.2,
                         paint_order="stroke"))
        save(doc, f"interface/num.sheet/num_{d}")


def achievements():
    sheet = "interface/achievements.sheet/"
    doc = pic(70, 70)
    doc.add(svg.circle(35, 35, 33, U.gold_gradient(doc), P.GOLD_DARK, 1.6), svg.circle(35, 35, 27, P.CLOTH_BLUE, P.GOLD_DARK, 1))
    save(doc, sheet + "achiev_icon_frame")
    doc = pic(200, 4)
    doc.add(svg.rect(0, 1, 200, 2, P.GOLD_DARK))
    save(doc, sheet + "achiev_line")
    for name, fill in (("achiev_medal_slot", P.DARK_TIMBER), ("achiev_medal", None)):
        doc = pic(20, 20)
        doc.add(svg.circle(10, 10, 9, fill or U.gold_gradient(doc), P.GOLD_DARK, 1))
        if not fill:
            doc.add(svg.poly(icons._star(10, 10, 6, 2.6), P.GOLD_LIGHT))
        save(doc, sheet + name)
    for name, fill in (("big_progress_bar_bg", P.DARK_TIMBER), ("big_progress_bar", P.BTN_LIGHT_GREEN), ("big_progress_bar_blick", None)):
        doc = pic(150, 12)
        if fill:
            doc.add(svg.rect(0.5, 0.5, 149, 11, fill, 5.5, P.GOLD_DARK if fill == P.DARK_TIMBER else None, 1 if fill == P.DARK_TIMBER else None))
        else:
            doc.add(svg.rect(3, 1.5, 144, 3.5, P.WHITE, 1.7, opacity="0.5"))
        save(doc, sheet + name)
    take = "interface/achiev-take.sheet/"
    # The banner of a passed stage: parchment in a gold frame with a blue cloth end under the icon.
    # The medal and the shine are drawn on the banner's whole frame, so that they lie over it.
    doc = pic(260, 70)
    doc.add(svg.rect(1, 1, 258, 68, U.cloth_gradient(doc, P.CLOTH_BLUE, "ab"), 12, P.GOLD_DARK, 1.6))
    doc.add(*U.parchment(doc, 66, 6, 188, 58, "abp"))
    doc.add(svg.rect(5, 5, 250, 60, "none", 9, P.GOLD, 1))
    save(doc, take + "achiev-bg")
    doc = pic(260, 70)
    doc.add(svg.rect(0, 0, 260, 70, doc.radial("as", [(0, P.WHITE, 0.85), (0.45, P.GOLD_LIGHT, 0.45), (1, P.GOLD_LIGHT, 0)]), 14))
    save(doc, take + "achiev-shine")
    doc = pic(260, 70)
    doc.add(svg.poly([(204, 8), (196, -2), (208, -2), (214, 10)], P.CLOTH_RED, P.CLOTH_DARK_RED, 1),
            svg.poly([(226, 8), (234, -2), (222, -2), (216, 10)], P.CLOTH_RED, P.CLOTH_DARK_RED, 1))
    doc.add(svg.circle(215, 39, 22, U.gold_gradient(doc), P.GOLD_DARK, 1.6),
            svg.circle(215, 39, 14, P.GOLD_DARK, P.GOLD_LIGHT, 1.2))
    save(doc, take + "achiev-medal")
    # A ring just round the medal, which the banner shows at 0.8 (a rim of about 22 points): the
    # texts begin 26 points right of the icon's centre and keep clear of it.
    doc = pic(48, 48)
    doc.add(svg.circle(24, 24, 23, P.CLOTH_DARK_BLUE, P.GOLD, 1.4))
    save(doc, take + "achiev-icon-bg")
    doc = pic(60, 20)
    doc.add(svg.ellipse(30, 10, 30, 6, doc.radial("ak", [(0, P.WHITE, 0.8), (1, P.WHITE, 0)])))
    save(doc, take + "achiev-blik")


def resource_grades():
    """Piles of a good by grade, from a handful to a heap (frames RESOURCE_1 to _4)."""
    for name in ("gold", "wood", "food", "stone"):
        fn = icons.SYMBOLS[name]
        for g in range(1, 5):
            doc = pic(40, 40)
            for i in range(g):
                s = 0.22
                x, y = 20 + (i - (g - 1) / 2) * 7, 24 - (i % 2) * 5
                doc.add(svg.group(fn(doc), transform=f"translate({svg.num(x - 50 * s)} {svg.num(y - 50 * s)}) scale({s})"))
            save(doc, f"interface/resources_grades.sheet/{name}_{g}")


def water():
    doc = pic(64, 64)
    doc.add(svg.rect(0, 0, 64, 64, doc.linear("wc", [(0, P.SHALLOWS), (1, P.DEEP_SEA)])))
    save(doc, "water/color_map")
    doc = pic(64, 64)
    doc.add(svg.rect(0, 0, 64, 64, "#8080ff"))
    for i in range(8):
        doc.add(svg.path(f"M0 {i * 8 + 4} Q16 {i * 8} 32 {i * 8 + 4} T64 {i * 8 + 4}", "none", "#9a8cff", 3, opacity="0.6"))
    save(doc, "water/normal_map.jpg")


def particles():
    folder = "particles/"
    for name, inner, outer in (("spark", P.WHITE, P.GOLD_LIGHT), ("smoke", P.CLOUD, P.STONE)):
        doc = pic(16, 16)
        doc.add(svg.circle(8, 8, 8, doc.radial("p", [(0, inner, 0.95), (0.5, outer, 0.5), (1, outer, 0)])))
        save(doc, folder + name)
    doc = pic(16, 16)
    doc.add(svg.poly(icons._star(8, 8, 7.5, 3), P.GOLD_LIGHT, P.GOLD, 0.6))
    save(doc, folder + "star")
    doc = pic(16, 16)
    doc.add(svg.text(8, 13, "z", 14, P.WHITE, family="PT Serif, serif", stroke=P.CLOTH_DARK_BLUE, stroke_width=1.6, paint_order="stroke"))
    save(doc, folder + "z")


def movies():
    """Frame animations of the sea battle: cannon smoke, an explosion, fire and flying splinters."""
    specs = (("cannon_smoke", 33), ("explosion", 39), ("fire", 30), ("flinders", 18))
    for name, n in specs:
        for f in range(n):
            t = f / (n - 1)
            rng = random.Random(f * 31 + len(name))
            doc = pic(64, 64)
            if name == "cannon_smoke":
                for k in range(5):
                    r = 6 + t * 18 * (0.6 + k * 0.1)
                    doc.add(svg.circle(20 + k * 6 * (0.5 + t), 40 - k * 3 * t, r, P.CLOUD, opacity=f"{(1 - t) * 0.75:.2f}"))
            elif name == "explosion":
                r = 4 + 26 * min(1.0, t * 2.2)
                a = 1 - max(0.0, (t - 0.45) / 0.55)
                doc.add(svg.circle(32, 32, r, P.SUN, opacity=f"{a:.2f}"), svg.circle(32, 32, r * 0.7, P.GOLD, opacity=f"{a:.2f}"),
                        svg.circle(32, 32, r * 0.4, P.TERRACOTTA, opacity=f"{a:.2f}"))
                for k in range(6):
                    ang = k * math.pi / 3 + 0.3
                    d = r * 1.1
                    doc.add(svg.circle(32 + math.cos(ang) * d, 32 + math.sin(ang) * d, 3 + 6 * t, P.STONE, opacity=f"{a * 0.7:.2f}"))
            elif name == "fire":
                for k in range(4):
                    h = 18 + 10 * math.sin(t * math.pi * 4 + k)
                    x = 20 + k * 8
                    doc.add(svg.path(f"M{x - 6} 56 Q{x - 8} {56 - h * 0.6} {x} {56 - h} Q{x + 8} {56 - h * 0.6} {x + 6} 56Z",
                                     P.TERRACOTTA, opacity="0.9"))
                    doc.add(svg.path(f"M{x - 3} 56 Q{x - 4} {56 - h * 0.4} {x} {56 - h * 0.65} Q{x + 4} {56 - h * 0.4} {x + 3} 56Z",
                                     P.GOLD_LIGHT))
            else:
                for k in range(7):
                    ang = rng.uniform(0, 2 * math.pi)
                    d = 4 + 26 * t
                    x, y = 32 + math.cos(ang) * d, 32 + math.sin(ang) * d + 20 * t * t
                    doc.add(svg.rect(x - 3, y - 1, 6, 2, P.PLANK, 0.5, P.outline(P.PLANK), 0.4,
                                     transform=f"rotate({svg.num(ang * 57 + t * 300)} {svg.num(x)} {svg.num(y)})",
                                     opacity=f"{1 - t * 0.6:.2f}"))
            save(doc, f"movie/{name}.sheet/{name}_{f:05d}")


def main():
    global OUT
    OUT = program.out_dir()
    shop()
    bank()
    voyage()
    revenue()
    options()
    leaderboards()
    settler_deal()
    quest_column()
    digits()
    achievements()
    resource_grades()
    water()
    particles()
    movies()


if __name__ == "__main__":
    main()
