"""The island's walkers: settlers at their work and rest, the story's three characters walking
and idling, the animals, and the little dancer of the spring festival. Each animation is a
loop of frames PREFIX_00000.png, _00001.png ... in its sheet."""

import math

import palette as P
import program
import svg
import walkers as K

SETTLER = K.Outfit(hair=P.HAIR_BROWN, top=P.CLOTH_RED, legs=P.TIMBER, hat="straw")
PEOPLE = {
    "counselor": K.Outfit(hair=P.HAIR_WHITE, top=P.CLOTH_BLUE, legs=P.CLOTH_DARK_BLUE, beard=P.WHITE, dress=True),
    "princess": K.Outfit(hair=P.HAIR_GOLD, top=P.CLOTH_RED, hat="crown", dress=True),
    "hero": K.Outfit(hair=P.HAIR_BROWN, top=P.CLOTH_DARK_BLUE, legs=P.CREAM, hat="tricorn", skin=P.SKIN_TAN),
}


def s(t, k=1.0):
    return math.sin(2 * math.pi * t * k)


def bee(t):
    x, y = 8 + 6 * math.cos(2 * math.pi * t), 10 + 3 * math.sin(4 * math.pi * t)
    return [svg.ellipse(x, y, 1.6, 1.1, P.GOLD, P.BLACK, 0.4), svg.ellipse(x + 0.4, y - 1.2, 1, 0.6, P.WHITE, opacity="0.8")]


# Settler actions: pose at time t.
ACTIONS = {
    "walk_bottom": lambda t: K.walk(t),
    "walk_top": lambda t: K.walk(t, back=True),
    "run_bottom": lambda t: K.walk(t, run=True),
    "run_top": lambda t: K.walk(t, run=True, back=True),
    "build_right_back": lambda t: K.Pose(back=True, arm_a=150 - 70 * max(0, s(t)), tool="hammer", tool_angle=150 - 70 * max(0, s(t))),
    "hack": lambda t: K.Pose(arm_a=160 - 110 * max(0, s(t)), arm_b=150 - 100 * max(0, s(t)), tool="axe",
                             tool_angle=170 - 120 * max(0, s(t)), lean=4 * max(0, s(t))),
    "hoe_right_back": lambda t: K.Pose(back=True, arm_a=120 - 80 * max(0, s(t)), tool="hoe", tool_angle=130 - 100 * max(0, s(t))),
    "gather": lambda t: K.Pose(bob=2 + 1.5 * s(t), arm_a=40 + 20 * s(t), arm_b=30 - 20 * s(t), lean=8),
    "dig": lambda t: K.Pose(bob=1 + s(t), arm_a=30 + 40 * max(0, s(t)), tool="shovel", tool_angle=200 - 40 * s(t), lean=6),
    "sit": lambda t: K.Pose(sit=True, arm_a=40, arm_b=30, bob=0.3 * s(t)),
    "piss": lambda t: K.Pose(back=True, arm_a=20, arm_b=-20, bob=0.2 * s(t)),
    "eat": lambda t: K.Pose(arm_a=150 + 15 * s(t), tool="bread", tool_angle=0, bob=0.3 * s(t)),
    "lay": lambda t: K.Pose(lay=True, extras=[svg.text(28, 26 - 4 * t, "z", 6, P.WHITE, stroke=P.CLOTH_DARK_BLUE, stroke_width=0.6,
                                                        opacity=f"{1 - t:.2f}")]),
    "sneezing": lambda t: K.Pose(lean=-6 + 12 * max(0, s(t)), arm_a=140 if t < 0.3 else 20, eyes_closed=t < 0.5),
    "catching_bee": lambda t: K.Pose(arm_a=100 + 60 * s(t, 2), arm_b=-10, extras=bee(t)),
    "peace": lambda t: K.Pose(front=True, arm_a=170 + 10 * s(t), arm_b=-15),
    "building_tired": lambda t: K.Pose(arm_a=150, arm_b=-5, bob=1 + 0.5 * s(t), lean=-4, eyes_closed=t > 0.6),
    "dance_front": lambda t: K.Pose(front=True, bob=-1.5 * abs(s(t)), leg_a=20 * s(t), leg_b=-20 * s(t), arm_a=140 + 30 * s(t),
                                    arm_b=-140 - 30 * s(t)),
    "bow": lambda t: K.Pose(lean=-14 * max(0, s(t)), bob=2.5 * max(0, s(t)), arm_a=60, arm_b=-30),
    "clapping": lambda t: K.Pose(front=True, arm_a=70 + 25 * abs(s(t, 2)), arm_b=-70 - 25 * abs(s(t, 2))),
    "clapping_cool": lambda t: K.Pose(front=True, bob=-1.2 * abs(s(t, 2)), arm_a=140 + 25 * abs(s(t, 2)),
                                      arm_b=-140 - 25 * abs(s(t, 2))),
}


def idle(t):
    return K.Pose(bob=0.4 * s(t), arm_a=8 + 4 * s(t), arm_b=-8 - 4 * s(t), eyes_closed=0.45 < t < 0.52)


def rabbit(t, back):
    hop = -4 * max(0.0, s(t))
    out = [svg.ellipse(16, 42, 7, 1.8, P.SHADOW, opacity="0.3")]
    y = 36 + hop
    out += [svg.ellipse(17, y, 7, 5, P.STONE, P.outline(P.STONE), 0.7), svg.circle(23, y - 1, 2.4, P.WHITE),
            svg.circle(11, y - 4, 4, P.STONE, P.outline(P.STONE), 0.7)]
    for dx in (-1.5, 1.2):
        out.append(svg.ellipse(11 + dx, y - 10, 1.3, 4, P.STONE, P.outline(P.STONE), 0.6))
    if not back:
        out += [svg.circle(9.6, y - 4.5, 0.8, P.BLACK), svg.circle(7.4, y - 3, 0.7, P.BLUSH)]
    return out


def crab(t, back):
    out = [svg.ellipse(16, 42, 9, 2, P.SHADOW, opacity="0.3")]
    y = 37
    for i in range(3):
        ph = s(t + i * 0.15) * 2
        for side in (-1, 1):
            out.append(svg.line([(16 + side * 4, y), (16 + side * (9 + i), y + 4 + ph * side * 0.5)], P.CLOTH_RED, 1.1))
    out += [svg.ellipse(16, y, 7, 4.2, P.TERRACOTTA, P.outline(P.CLOTH_RED), 0.8)]
    for side in (-1, 1):
        cx = 16 + side * 9
        out.append(svg.circle(cx, y - 4 - 1 * s(t + (0 if side < 0 else 0.5)), 2.2, P.TERRACOTTA, P.outline(P.CLOTH_RED), 0.6))
    if not back:
        out += [svg.line([(14, y - 3), (14, y - 6)], P.CLOTH_RED, 0.6), svg.line([(18, y - 3), (18, y - 6)], P.CLOTH_RED, 0.6),
                svg.circle(14, y - 6.5, 0.9, P.BLACK), svg.circle(18, y - 6.5, 0.9, P.BLACK)]
    return out


def turtle(t, back):
    out = [svg.ellipse(16, 42, 10, 2, P.SHADOW, opacity="0.3")]
    y = 37
    for i, dx in enumerate((-6, 6)):
        out.append(svg.ellipse(16 + dx + s(t + i * 0.5), y + 3, 2.2, 1.4, P.LEAF, P.outline(P.LEAF), 0.5))
    if not back:
        out.append(svg.circle(5.5 + 0.5 * s(t), y, 2.8, P.LEAF, P.outline(P.LEAF), 0.6))
        out.append(svg.circle(4.6 + 0.5 * s(t), y - 0.6, 0.6, P.BLACK))
    out.append(svg.path(f"M7 {y + 2} Q7 {y - 8} 16 {y - 8} Q25 {y - 8} 25 {y + 2}Z", P.EARTH, P.outline(P.EARTH), 0.8))
    for dx in (-4, 0, 4):
        out.append(svg.path(f"M{16 + dx - 2} {y - 1} l2 -3 l2 3 l-2 2z", P.darker(P.EARTH, 0.25)))
    return out


def albatross(t, back):
    sway = 1.5 * s(t)
    out = [svg.ellipse(16, 42, 7, 1.8, P.SHADOW, opacity="0.3")]
    for i, dx in enumerate((-2, 2)):
        out.append(svg.line([(16 + dx, 32), (16 + dx + 2 * s(t + i * 0.5), 41)], P.GOLD_DARK, 1.1))
    out.append(svg.ellipse(16 + sway, 28, 7, 5.5, P.WHITE, P.darker(P.WHITE, 0.4), 0.8))
    out.append(svg.path(f"M{18 + sway} 25 q8 2 10 -2 q-4 6 -10 6z", P.STONE, P.outline(P.STONE), 0.5))
    out.append(svg.circle(10 + sway, 20, 3.6, P.WHITE, P.darker(P.WHITE, 0.4), 0.7))
    if not back:
        out += [svg.poly([(7 + sway, 20), (2 + sway, 21.5), (7 + sway, 22)], P.GOLD), svg.circle(9.5 + sway, 19.3, 0.8, P.BLACK)]
    return out


def leprechaun(t):
    o = K.Outfit(hair=P.TERRACOTTA, top=P.LUSH_GRASS, legs=P.FOREST, beard=P.TERRACOTTA)
    p = K.Pose(front=True, bob=-1.5 * abs(s(t)), leg_a=25 * s(t), leg_b=-25 * s(t), arm_a=150 + 20 * s(t), arm_b=-40)
    hat = [svg.rect(11, 1.5 + p.bob, 10, 6, P.FOREST, 1, P.BLACK, 0.5), svg.rect(8, 6.5 + p.bob, 16, 1.8, P.FOREST, 0.8),
           svg.rect(11, 5 + p.bob, 10, 1.4, P.GOLD)]
    return K.figure(o, p) + hat


def save_loop(out, sheet, prefix, draw, n):
    for i, doc in enumerate(K.frames(draw, n)):
        doc.save(out, f"animations/{sheet}.sheet/{prefix}_{i:05d}")


def main():
    out = program.out_dir()
    for name, pose in ACTIONS.items():
        save_loop(out, "settler", f"settler_{name}", lambda t, pose=pose: K.figure(SETTLER, pose(t)), 8)
    for who, outfit in PEOPLE.items():
        save_loop(out, "people", f"{who}_walk_bottom", lambda t, o=outfit: K.figure(o, K.walk(t)), 8)
        save_loop(out, "people", f"{who}_walk_top", lambda t, o=outfit: K.figure(o, K.walk(t, back=True)), 8)
        save_loop(out, "people", f"{who}_idle", lambda t, o=outfit: K.figure(o, idle(t)), 8)
    for name, draw in (("rabbit", rabbit), ("crab", crab), ("turtle", turtle), ("albatross", albatross)):
        save_loop(out, "animals", f"{name}_walk_bottom", lambda t, d=draw: d(t, False), 6)
        save_loop(out, "animals", f"{name}_walk_top", lambda t, d=draw: d(t, True), 6)
    save_loop(out, "patrick", "patrick_lepricon_dance_bottom", leprechaun, 8)


if __name__ == "__main__":
    main()
