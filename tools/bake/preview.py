#!/usr/bin/env python3
"""Draws the island's grid as the game lays it out, with the starting objects' footprints, so that
an edit of island.txt or u_object.txt can be looked at before it is played:

    python3 tools/bake/preview.py --source resources --out island.svg

Cells are the map's 48 x 24 point diamonds; open the SVG (or convert it) to look at it.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from island import COLUMNS, ROWS, Island, footprint  # noqa: E402
import sources  # noqa: E402

W, H = 48, 24
COLOURS = {"water": "#5fc3d6", "rocks": "#8c8177", "land": "#9ccf6a"}
AREA = "#4f6b36"


def corner(c, r):
    return c * W + (W / 2 if r % 2 else 0), r * H / 2  # y grows downwards in the picture


def diamond(c, r):
    x, y = corner(c, r)
    return f"{x},{y} {x + W / 2},{y - H / 2} {x + W},{y} {x + W / 2},{y + H / 2}"


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--source", default="resources")
    p.add_argument("--out", default="island.svg")
    args = p.parse_args(argv)
    with open(os.path.join(args.source, "locationMap", "island.txt"), encoding="utf-8") as f:
        island = Island(f.readlines(), "locationMap/island.txt")
    tables, blocks = sources.read_tree(os.path.join(args.source, "tables"))
    sizes = {}
    for b in blocks:
        if b.kind == "object":
            size = b.first("size", "1 1").split()
            kind = b.first("kind")
            sizes[b.args[0]] = (10, 10) if kind == "StaticBuilds" else (int(size[0]), int(size[1]))
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{COLUMNS * W + W}" '
           f'height="{ROWS * H // 2 + H}" font-family="sans-serif" font-size="9">']
    for r in range(ROWS):
        for c in range(COLUMNS):
            colour = AREA if island.area(c, r) else COLOURS[island.terrain(c, r)]
            out.append(f'<polygon points="{diamond(c, r)}" fill="{colour}" stroke="#0002"/>')
    for row in tables.get("u_object", []):
        name = row.get("object_idx")
        c, r = int(row.get("tiled_x", 0)), int(row.get("tiled_y", 0))
        for cell in footprint(c, r, *sizes.get(name, (1, 1))):
            out.append(f'<polygon points="{diamond(*cell)}" fill="#d9a35f" stroke="#7a4b1c"/>')
        x, y = corner(c, r)
        out.append(f'<text x="{x}" y="{y + 3}">{name}</text>')
    for a, cells in sorted(island.areas().items()):
        x, y = corner(*cells[len(cells) // 2])
        out.append(f'<text x="{x}" y="{y}" font-size="14" fill="#fff">{a}</text>')
    out.append("</svg>")
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
