"""Object anchors, read off the pictures so that a table and its art can never disagree.

Every picture of an object on the island is drawn on the same frame: an object of a x b cells is
24 (a + b) + 16 points wide, and its footprint's left corner, which the game puts on the left
corner of the anchor cell, lies 8 points from the left edge and 8 + 12 a points above the bottom.
The anchor is therefore (8 / width, (8 + 12 a) / height). The game gives an object one anchor for
all its pictures, so they must share one size; a picture drawn for another footprint, or a table
anchor that differs from the picture's, fails the bake.
"""

import art
from jobs import BakeError
import required

PAD = 8.0
CELL_W, CELL_H = 48.0, 24.0
# Two anchors this close put the picture within a tenth of a pixel of each other at scale 4.
TOLERANCE = 5e-5


def footprint(obj):
    return (10, 10) if obj.kind == "StaticBuilds" else obj.size


def _source(pictures, frame):
    """The SVG that draws a frame, whether as a sheet's frame or as the file "object/NAME"."""
    base = pictures.frames.get(frame)
    if base is not None:
        return pictures.sheets[base][frame]
    return pictures.pictures.get("object/" + frame)


def _fmt(v):
    return f"{v:.6g}"


def compute(model, pictures):
    """Returns ({object name: (anchor x, anchor y)}, errors) for every object whose pictures are
    drawn, the anchors as the table's text; objects without pictures keep what their table says."""
    anchors, errors = {}, []
    for name, obj in sorted(model.objects.items()):
        a, b = footprint(obj)
        width = (a + b) * CELL_W / 2 + 2 * PAD
        found = None  # (anchor, svg, height)
        for frame in required.object_pictures(obj):
            svg = _source(pictures, frame)
            if svg is None:
                continue  # reported as missing art
            try:
                w, h = art.svg_size(svg)
            except BakeError as e:
                errors.append(str(e))
                continue
            if abs(w - width) > 0.01:
                errors.append(f"{svg}: {name} stands on {a} x {b} cells, so its pictures are "
                              f"{width:g} points wide, not {w:g}")
                continue
            anchor = (PAD / w, (PAD + a * CELL_H / 2) / h)
            if found is None:
                found = (anchor, svg, h)
            elif abs(h - found[2]) > 0.01:
                errors.append(f"{svg}: {h:g} points high, but {found[1]} is {found[2]:g}; the "
                              f"pictures of {name} share one anchor, so they need one size")
        if found is None:
            continue
        anchors[name] = tuple(_fmt(v) for v in found[0])
        stated = obj.anchor
        if stated is not None:
            sx, sy = (float(v) for v in stated)
            x, y = found[0]
            if abs(sx - x) > TOLERANCE or abs(sy - y) > TOLERANCE:
                errors.append(f"{obj.where}: {name} has the anchor {stated[0]} {stated[1]}, but "
                              f"its picture {found[1]} puts the footprint at {_fmt(x)} {_fmt(y)} "
                              f"(leave the anchor out: the bake reads it off the picture)")
    return anchors, errors
