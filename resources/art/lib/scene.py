"""Pieces of painted scenery for wide pictures (the loading screen, voyage pictures): sky, sea,
distant islands, sailing ships."""


import palette as P
import svg


def sky(doc, w, h, ident="sky", top=P.SKY_HIGH, low=P.SKY_GLOW):
    g = doc.linear(ident, [(0, top), (0.7, P.SKY), (1, low)])
    return [svg.rect(0, 0, w, h, g)]


def sun(x, y, r):
    return [svg.circle(x, y, r * 2.2, P.SUN, opacity="0.18"), svg.circle(x, y, r * 1.5, P.SUN, opacity="0.35"),
            svg.circle(x, y, r, P.SUN)]


def cloud(cx, cy, s):
    out = []
    for dx, dy, r in ((-18, 4, 12), (-6, -4, 15), (10, -2, 13), (22, 5, 9), (0, 6, 14)):
        out.append(svg.circle(cx + dx * s, cy + dy * s, r * s, P.shade(P.CLOUD, 0.92)))
    for dx, dy, r in ((-16, 1, 10), (-6, -7, 12), (9, -5, 10)):
        out.append(svg.circle(cx + dx * s, cy + dy * s, r * s, P.CLOUD))
    return out


def sea(doc, x, y, w, h, rng, ident="seagrad"):
    g = doc.linear(ident, [(0, P.SHALLOWS), (0.35, P.SEA), (1, P.DEEP_SEA)])
    out = [svg.rect(x, y, w, h, g)]
    for i in range(int(w * h / 900)):
        wx, wy = x + rng.uniform(0, w), y + rng.uniform(4, h)
        s = 0.5 + (wy - y) / h * 1.5
        out.append(svg.path(f"M{svg.num(wx)} {svg.num(wy)} q{svg.num(4 * s)} -{svg.num(2.5 * s)} {svg.num(8 * s)} 0",
                            "none", P.FOAM, 0.6 + 0.5 * s, opacity="0.55"))
    return out


def ship(x, y, s, sail=P.CREAM, hull=P.TIMBER, flag=P.CLOTH_RED, masts=2):
    """A sailing ship seen from the side, bow to the right; (x, y) is the waterline's middle."""
    out = []
    hw = 40 * s
    out.append(svg.path(f"M{x - hw} {y - 10 * s} L{x + hw + 10 * s} {y - 12 * s} Q{x + hw * 0.8} {y + 6 * s} {x + hw * 0.5} {y + 6 * s}"
                        f" L{x - hw * 0.7} {y + 6 * s} Q{x - hw * 1.05} {y} {x - hw} {y - 10 * s}Z", hull, P.outline(hull), 1.0 * s))
    out.append(svg.path(f"M{x - hw * 0.95} {y - 6 * s} L{x + hw + 4 * s} {y - 8 * s}", "none", P.GOLD, 1.6 * s))
    for i in range(5):
        out.append(svg.circle(x - hw * 0.6 + i * hw * 0.32, y - 2 * s, 1.4 * s, P.COAL))
    out.append(svg.path(f"M{x - hw} {y - 10 * s} L{x - hw * 1.02} {y - 20 * s} L{x - hw * 0.6} {y - 20 * s} L{x - hw * 0.6} {y - 10 * s}Z",
                        hull, P.outline(hull), 0.8 * s))
    for m in range(masts):
        mx = x - hw * 0.35 + m * hw * 0.7
        mh = (70 if m == 0 else 80) * s
        out.append(svg.line([(mx, y - 10 * s), (mx, y - mh)], P.DARK_TIMBER, 2.0 * s))
        for k, (top, bot, wd) in enumerate(((0.95, 0.68, 22), (0.64, 0.36, 28))):
            yt, yb = y - mh * top, y - mh * bot
            ww = wd * s
            out.append(svg.path(f"M{mx - ww} {yt} Q{mx + 4 * s} {yt - 3 * s} {mx + ww} {yt} Q{mx + ww + 6 * s} {(yt + yb) / 2} {mx + ww} {yb}"
                                f" L{mx - ww} {yb} Q{mx - ww + 6 * s} {(yt + yb) / 2} {mx - ww} {yt}Z", sail, P.outline(sail), 0.8 * s))
            out.append(svg.path(f"M{mx + ww * 0.3} {yt + 2 * s} Q{mx + ww + 4 * s} {(yt + yb) / 2} {mx + ww * 0.4} {yb - 1 * s}",
                                "none", P.darker(sail, 0.15), 1.6 * s, opacity="0.5"))
            out.append(svg.line([(mx - ww - 2 * s, yt), (mx + ww + 2 * s, yt)], P.DARK_TIMBER, 1.2 * s))
            del k
        out.append(svg.path(f"M{mx} {y - mh} l{10 * s} {2 * s} l-{10 * s} {3 * s}Z", flag, P.outline(flag), 0.5 * s))
    out.append(svg.line([(x + hw + 10 * s, y - 12 * s), (x + hw + 28 * s, y - 22 * s)], P.DARK_TIMBER, 1.6 * s))
    out.append(svg.line([(x + hw + 28 * s, y - 22 * s), (x - hw * 0.35 + hw * 0.7 * (masts - 1), y - 78 * s)], P.INK, 0.5 * s))
    out.append(svg.path(f"M{x - hw * 0.8} {y + 5 * s} q{hw} {4 * s} {hw * 1.7} -{2 * s}", "none", P.FOAM, 1.5 * s, opacity="0.8"))
    return out


def island(x, y, w, h, rng, color=P.FOREST):
    """A far island: a green hump with a beach rim and a few trees."""
    out = [svg.path(f"M{x - w * 0.55} {y} Q{x - w * 0.2} {y - h} {x + w * 0.1} {y - h * 0.8} Q{x + w * 0.4} {y - h * 1.1} {x + w * 0.55} {y}Z",
                    P.SAND, P.outline(P.SAND), 0.6)]
    out.append(svg.path(f"M{x - w * 0.48} {y - 1.5} Q{x - w * 0.2} {y - h} {x + w * 0.1} {y - h * 0.8} Q{x + w * 0.4} {y - h * 1.1} {x + w * 0.48} {y - 1.5}Z",
                        color, P.outline(color), 0.6))
    for i in range(int(w / 10)):
        tx = x - w * 0.35 + i * 10 + rng.uniform(-2, 2)
        out.append(svg.circle(tx, y - h * 0.7 + rng.uniform(-3, 3) + abs(tx - x) / w * h * 0.5, 4 + rng.uniform(0, 2),
                              P.mix(color, P.LEAF, 0.4)))
    return out
