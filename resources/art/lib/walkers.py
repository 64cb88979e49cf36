"""Little people and animals that walk the island, as frames of an animation.

A figure stands on a 32 x 44 canvas with its feet at the bottom centre and faces left. A `Pose`
says where the limbs are at one moment; the animation programs make a pose for each frame from
the time t in 0..1 of a loop, so every cycle closes on itself.
"""

import math
from dataclasses import dataclass, field

import palette as P
import svg

W, H = 32.0, 44.0
FOOT_Y = 42.0


@dataclass
class Outfit:
    skin: str = P.SKIN
    hair: str = P.HAIR_BROWN
    top: str = P.CLOTH_BLUE
    legs: str = P.TIMBER
    hat: str = ""  # "straw", "tricorn", "crown" or ""
    beard: str = ""
    dress: bool = False


@dataclass
class Pose:
    bob: float = 0.0
    leg_a: float = 0.0  # degrees from straight down; positive swings forward (to the left)
    leg_b: float = 0.0
    arm_a: float = 10.0  # front arm, degrees from straight down; positive forward
    arm_b: float = -10.0
    lean: float = 0.0
    back: bool = False  # seen from behind (walking away)
    front: bool = False  # facing the viewer
    tool: str = ""  # held in the front hand: "axe", "hammer", "hoe", "shovel", "rake", "bread"
    tool_angle: float = 0.0
    eyes_closed: bool = False
    sit: bool = False
    lay: bool = False
    extras: list = field(default_factory=list)


def _limb(x, y, length, deg):
    a = math.radians(deg)
    return (x - math.sin(a) * length, y + math.cos(a) * length)


def _tool(x, y, kind, deg):
    a = math.radians(deg)
    tip = (x - math.sin(a) * 11, y - math.cos(a) * 11)
    out = [svg.line([(x, y), tip], P.LIGHT_WOOD, 1.3)]
    if kind == "axe":
        out.append(svg.poly([tip, (tip[0] - 3, tip[1] - 1), (tip[0] - 3, tip[1] + 3)], P.STEEL, P.IRON, 0.4))
    elif kind == "hammer":
        out.append(svg.rect(tip[0] - 2.5, tip[1] - 1.5, 5, 3, P.IRON, 0.5))
    elif kind in ("hoe", "rake"):
        out.append(svg.line([(tip[0] - 3, tip[1]), (tip[0] + 1, tip[1] + 2)], P.IRON, 1.3))
    elif kind == "shovel":
        out.append(svg.ellipse(tip[0], tip[1], 2, 3, P.STEEL, P.IRON, 0.4))
    elif kind == "bread":
        out = [svg.ellipse(x, y - 1, 2.6, 1.8, P.LIGHT_WOOD, P.outline(P.LIGHT_WOOD), 0.4)]
    return out


def figure(o, p):
    """One frame of a person in outfit o and pose p."""
    out = [svg.ellipse(16, FOOT_Y, 7, 2, P.SHADOW, opacity="0.3")]
    if p.lay:
        out.append(svg.rect(4, 34, 22, 7, o.top, 3.5, P.outline(o.top), 0.8))
        out.append(svg.circle(26, 36.5, 5.5, o.skin, P.outline(o.skin), 0.8))
        out.append(svg.path("M23 35 q1.5 1 3 0 M27 35 q1.5 1 3 0", "none", P.EYE, 0.7))
        out += p.extras
        return out
    b = p.bob
    hip = (16, 30 + b + (4 if p.sit else 0))
    legs = o.legs
    for deg, shade in ((p.leg_b, 0.8), (p.leg_a, 1.0)):
        if o.dress:
            break
        knee = _limb(*hip, 6, deg if not p.sit else 80)
        foot = _limb(*knee, 6, deg * 0.4 if not p.sit else 0)
        out.append(svg.line([hip, knee, foot], P.shade(legs, shade), 3.2))
        out.append(svg.ellipse(foot[0] - 1, foot[1] + 0.3, 2.4, 1.4, P.DARK_TIMBER))
    sh_front = (14 + p.lean * 0.1, 21 + b)
    sh_back = (18 + p.lean * 0.1, 21 + b)
    hand_b = _limb(*sh_back, 8, p.arm_b)
    out.append(svg.line([sh_back, hand_b], P.shade(o.top, 0.8), 2.6))
    out.append(svg.circle(*hand_b, 1.4, P.shade(o.skin, 0.9)))
    # body: a tunic (or a dress flaring to the ground)
    if o.dress:
        out.append(svg.path(f"M12 {19 + b} L20 {19 + b} L25 {FOOT_Y - 1} L7 {FOOT_Y - 1}Z", o.top, P.outline(o.top), 0.8))
        out.append(svg.path(f"M9 {FOOT_Y - 4} L23 {FOOT_Y - 4}", "none", P.GOLD, 1.0))
    else:
        out.append(svg.rect(11, 18.5 + b, 10, 13, o.top, 3, P.outline(o.top), 0.8))
        out.append(svg.rect(11, 28 + b, 10, 1.6, P.DARK_TIMBER))
    hand_a = _limb(*sh_front, 8, p.arm_a)
    if p.tool:
        out += _tool(*hand_a, p.tool, p.tool_angle)
    out.append(svg.line([sh_front, hand_a], o.top, 2.6))
    out.append(svg.circle(*hand_a, 1.5, o.skin))
    # head
    hx, hy = 16 + p.lean * 0.15, 12 + b
    out.append(svg.circle(hx, hy, 6.2, o.skin, P.outline(o.skin), 0.8))
    if p.back:
        out.append(svg.path(f"M{hx - 6.4} {hy + 1} Q{hx - 6.4} {hy - 7} {hx} {hy - 7} Q{hx + 6.4} {hy - 7} {hx + 6.4} {hy + 1}"
                            f" Q{hx} {hy + 5} {hx - 6.4} {hy + 1}Z", o.hair, P.outline(o.hair), 0.6))
    else:
        ex = hx - (0 if p.front else 2.2)
        if p.eyes_closed:
            out.append(svg.path(f"M{ex - 3.2} {hy} q1 0.8 2 0 M{ex + 1} {hy} q1 0.8 2 0", "none", P.EYE, 0.7))
        else:
            out += [svg.circle(ex - 2.2, hy, 0.95, P.EYE), svg.circle(ex + 2, hy, 0.95, P.EYE)]
        out.append(svg.path(f"M{ex - 1.6} {hy + 2.6} q1.6 1.3 3.2 0", "none", P.darker(o.skin, 0.5), 0.7))
        out.append(svg.circle(ex - 3.4, hy + 1.8, 1.1, P.BLUSH, opacity="0.6"))
        out.append(svg.path(f"M{hx - 6.3} {hy - 1} Q{hx - 6} {hy - 7} {hx} {hy - 7} Q{hx + 6.3} {hy - 7} {hx + 6.4} {hy + 1}"
                            f" Q{hx + 3} {hy - 4} {hx - 1} {hy - 4} Q{hx - 4} {hy - 4} {hx - 6.3} {hy - 1}Z", o.hair, P.outline(o.hair), 0.6))
        if o.beard:
            out.append(svg.path(f"M{ex - 4} {hy + 2} Q{ex} {hy + 11} {ex + 4} {hy + 2} Q{ex} {hy + 4} {ex - 4} {hy + 2}Z", o.beard,
                                P.darker(o.beard, 0.4), 0.5))
    if o.hat == "straw":
        out.append(svg.ellipse(hx, hy - 4.5, 8.5, 2.2, P.THATCH, P.outline(P.THATCH), 0.6))
        out.append(svg.path(f"M{hx - 4} {hy - 4.5} Q{hx} {hy - 10} {hx + 4} {hy - 4.5}Z", P.THATCH, P.outline(P.THATCH), 0.6))
    elif o.hat == "tricorn":
        out.append(svg.path(f"M{hx - 8} {hy - 4} Q{hx} {hy - 12} {hx + 8} {hy - 4} Q{hx} {hy - 6} {hx - 8} {hy - 4}Z",
                            P.CLOTH_DARK_BLUE, P.GOLD, 0.6))
    elif o.hat == "crown":
        out.append(svg.poly([(hx - 4, hy - 5.5), (hx - 4, hy - 9), (hx - 2, hy - 7), (hx, hy - 10), (hx + 2, hy - 7),
                             (hx + 4, hy - 9), (hx + 4, hy - 5.5)], P.GOLD, P.GOLD_DARK, 0.5))
    out += p.extras
    return out


def walk(t, run=False, back=False):
    s = math.sin(2 * math.pi * t)
    amp = 34 if run else 24
    return Pose(bob=-abs(math.cos(2 * math.pi * t)) * (1.6 if run else 0.9), leg_a=s * amp, leg_b=-s * amp,
                arm_a=-s * amp * 0.8, arm_b=s * amp * 0.8, back=back, lean=6 if run else 0)


def frames(draw, n):
    """n frames of draw(t) as Docs."""
    out = []
    for i in range(n):
        doc = svg.Doc(W, H)
        doc.add(draw(i / n))
        out.append(doc)
    return out
