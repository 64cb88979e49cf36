#!/usr/bin/env python3
"""Draws the island's grid as the game lays it out, with the starting objects' footprints, so that
an edit of island.txt or u_object.txt can be looked at before it is played; with --chart, the sea
chart's spots and routes instead (the painted chart must keep those routes on open sea):

    python3 tools/bake/preview.py --source resources --out island.svg [--chart]

Cells are the map's 48 x 24 point diamonds; the chart is 512 x 384 points. Open the SVG (or
convert it) to look at it.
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


def chart(blocks):
    """The sea chart: the home port, every spot and every route, y upwards as in the game."""
    layout = next(b for b in blocks if b.kind == "worldmap")
    gw, gh = (float(v) for v in layout.first("grid_size").split())
    cw, ch = 512 / gw, 384 / gh

    def point(x, y):
        return float(x) * cw, 384 - float(y) * ch

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="512" height="384" '
           'font-family="sans-serif" font-size="7"><rect width="512" height="384" fill="#e8d9b0"/>']
    colours = {"external_port": "#1d5e8c", "external_event_port": "#3b8c2e", "enemy_spot": "#a12b1f"}
    for b in blocks:
        kind = b.first("kind")
        if b.kind != "object" or kind not in colours:
            continue
        x, y = point(*b.first("chart").split())
        route = b.first("route")
        if route:
            pts = " ".join("%.1f,%.1f" % point(*p.split()) for p in route.split(","))
            out.append(f'<polyline points="{pts}" fill="none" stroke="#5a4630" '
                       'stroke-dasharray="3 2"/>')
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="4" fill="{colours[kind]}"/>')
        out.append(f'<text x="{x + 5:.1f}" y="{y + 2:.1f}">{b.args[0]}</text>')
    hx, hy = point(*layout.first("main_grid_point").split())
    out.append(f'<rect x="{hx - 8:.1f}" y="{hy - 8:.1f}" width="16" height="16" fill="none" '
               'stroke="#000"/></svg>')
    return out


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--source", default="resources")
    p.add_argument("--out", default="island.svg")
    p.add_argument("--chart", action="store_true", help="draw the sea chart's layout")
    args = p.parse_args(argv)
    if args.chart:
        _, blocks = sources.read_tree(os.path.join(args.source, "tables"))
        with open(args.out, "w", encoding="utf-8") as f:
            f.write("\n".join(chart(blocks)))
        return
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
