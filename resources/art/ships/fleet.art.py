"""The ships: the seven classes from a one-masted sloop to a galleon, each for the shop and
windows (a frame of the ships sheet), the battle, the island's harbour and the sea chart; the
enemies (pirates under black sails, the navy fleet), the admiral's flagship, the traders' ship
empty and laden, and the pieces of a sea battle."""

import math
import random

import palette as P
import program
import scene as S
import svg

# class: (masts, size, sail, hull, flag)
CLASSES = {
    "sloop": (1, 0.55, P.CREAM, P.PLANK, P.CLOTH_RED),
    "tartana": (1, 0.62, P.OLD_PAPER, P.LIGHT_WOOD, P.CLOTH_BLUE),
    "schooner": (2, 0.7, P.CREAM, P.TIMBER, P.CLOTH_RED),
    "brigantine": (2, 0.8, P.PARCHMENT, P.CARVED_WOOD, P.CLOTH_BLUE),
    "caravel": (2, 0.88, P.CREAM, P.TIMBER, P.CLOTH_RED),
    "frigate": (2, 0.95, P.WHITE, P.CLOTH_DARK_BLUE, P.CLOTH_BLUE),
    "galleon": (2, 1.05, P.GOLD_LIGHT, P.CLOTH_DARK_RED, P.GOLD),
}


def ship_pic(w, h, scale, masts, sail, hull, flag, water=True, wreck=False):
    doc = svg.Doc(w, h)
    x, y = w / 2, h * 0.8
    if water:
        doc.add(svg.ellipse(x, y + 2, w * 0.45, h * 0.08, P.SHALLOWS, opacity="0.55"))
    parts = S.ship(x, y, scale, sail=sail, hull=hull, flag=flag, masts=masts)
    if wreck:
        parts = [svg.group(parts, transform=f"rotate(14 {svg.num(x)} {svg.num(y)})", opacity="0.9")]
        rng = random.Random(int(w * h))
        for _ in range(5):
            sx, sy = x + rng.uniform(-w * 0.3, w * 0.3), y - rng.uniform(h * 0.2, h * 0.6)
            parts.append(svg.circle(sx, sy, rng.uniform(4, 8) * scale, P.STONE, opacity="0.6"))
        parts.append(svg.path(f"M{x - 10 * scale} {y - 30 * scale} q6 -14 14 -6 q4 -12 12 0 q-8 10 -26 6z", P.TERRACOTTA,
                              opacity="0.85"))
    doc.add(parts)
    return doc


def fit(scale, w):
    """Scale of the ship drawing that keeps a class's ship within a picture w points wide."""
    return scale * w / 130.0


def main():
    out = program.out_dir()
    for name, (masts, size, sail, hull, flag) in CLASSES.items():
        ship_pic(64, 60, fit(size, 64), masts, sail, hull, flag).save(out, f"ships/ships.sheet/{name}")
        ship_pic(96, 86, fit(size, 96), masts, sail, hull, flag).save(out, f"ships/{name}_1")
        ship_pic(110, 96, fit(size, 110), masts, sail, hull, flag).save(out, f"ships/{name}_0")
        ship_pic(44, 40, fit(size, 44), masts, sail, hull, flag, water=False).save(out, f"worldMap/ships/{name}")
    enemy = {"pirates": (2, 0.9, P.darker(P.CLOTH_DARK_RED, 0.3), P.DARK_TIMBER, P.BLACK),
             "navy_fleet": (2, 1.0, P.WHITE, P.CLOTH_DARK_BLUE, P.CLOTH_BLUE)}
    for name, (masts, size, sail, hull, flag) in enemy.items():
        ship_pic(64, 60, fit(size, 64), masts, sail, hull, flag).save(out, f"ships/ships.sheet/{name}")
    ship_pic(96, 86, fit(0.9, 96), 2, P.darker(P.CLOTH_DARK_RED, 0.3), P.DARK_TIMBER, P.BLACK).save(out, "ships/pirates")
    ship_pic(110, 96, fit(1.1, 110), 2, P.WHITE, P.CLOTH_DARK_BLUE, P.GOLD).save(out, "ships/admiral")
    ship_pic(110, 96, fit(0.9, 110), 2, P.CREAM, P.TIMBER, P.BTN_GREEN).save(out, "ships/cargo_0")
    doc = ship_pic(110, 96, fit(0.9, 110), 2, P.CREAM, P.TIMBER, P.BTN_GREEN)
    for i in range(4):
        doc.add(svg.rect(38 + i * 9, 60, 8, 7, P.PLANK, 1, P.outline(P.PLANK), 0.5))
    doc.add(svg.ellipse(62, 59, 5, 3, P.LIGHT_WOOD, P.outline(P.LIGHT_WOOD), 0.5))
    doc.save(out, "ships/cargo_1")
    # the intro's battle: the black pirate and the red-sailed raider, whole and sunk
    for name, sail, hull in (("pirate_black", P.COAL, P.DARK_TIMBER), ("red_sails", P.CLOTH_RED, P.TIMBER)):
        ship_pic(120, 104, fit(1.0, 120), 2, sail, hull, P.BLACK).save(out, f"movie/{name}")
        ship_pic(120, 104, fit(1.0, 120), 2, sail, hull, P.BLACK, wreck=True).save(out, f"movie/{name}_destroyed")
    for folder in ("movie", "battle"):
        doc = svg.Doc(12, 12)
        doc.add(svg.circle(6, 6, 5, P.IRON, P.outline(P.IRON), 0.8), svg.circle(4.5, 4.5, 1.6, P.STEEL))
        doc.save(out, f"{folder}/bullet")
    doc = svg.Doc(40, 40)
    for r in (17, 10):
        doc.add(svg.circle(20, 20, r, "none", P.CLOTH_RED, 2))
    for a in range(4):
        ca, sa = math.cos(a * math.pi / 2), math.sin(a * math.pi / 2)
        doc.add(svg.line([(20 + ca * 6, 20 + sa * 6), (20 + ca * 19, 20 + sa * 19)], P.CLOTH_RED, 2))
    doc.add(svg.circle(20, 20, 2, P.CLOTH_RED))
    doc.save(out, "battle/aim")


if __name__ == "__main__":
    main()
