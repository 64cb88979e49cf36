"""Shared sheets: pictures that draw together packed into one texture, so that the renderer joins
them into few draw calls.

Each family (the island's objects, settlers and particles; the HUD; the windows) packs the loose
pictures and the sheets it takes into "sheets/FAMILY_N.png" with "sheets/FAMILY_N.plist", as many
as the largest texture needs, in every screen class. The frames of a loose picture are named by
its file ("object/pine_2.png"); "sheets/index.plist" tells the engine which sheet holds which
picture, and the loose file stays beside it for code that takes the picture as a texture. A sheet
that a family takes keeps its own property list, now pointing into the shared texture, and bakes
no picture of its own.

Island pictures are trimmed of their clear margins (one clear pixel is kept, so that an edge
filters as it does in the loose picture); the others keep their full size, as nine-slices and
particles rely on it. Every region is extruded by one pixel, its edge repeated, so that filtering
at a region's border never reads a neighbour, and regions lie two pixels apart.
"""

import os
import plistlib
import re
import subprocess

from jobs import BakeError, Job
import packer


class Family:
    def __init__(self, name, pictures, sheets=(), trim=()):
        self.name = name
        self.pictures = pictures  # runtime folders whose loose pictures it packs
        self.sheets = sheets  # sheet bases (or folders of them) whose frames it packs
        self.trim = trim  # folders whose pictures lose their clear margins

    def takes_picture(self, runtime):
        return runtime.endswith(".png") and runtime.startswith(self.pictures)

    def takes_sheet(self, base):
        return any(base == s or (s.endswith("/") and base.startswith(s)) for s in self.sheets)


# What draws among the island's objects, in their order of depth: the bubbles over buildings, the
# collect bars and the settlers' deal clouds, with the resource icons they show. Drawn from another
# sheet, each of them would split the objects' batch around it.
OVER_ISLAND = tuple(f"interface/icons/{n}.png" for n in (
    "floating_icon_bg", "floating_icon_bg_invalid", "bg_sdelka_round", "timer_plate",
    "timer_plate_fill", "bg_res_fill", "build_icon", "icon_shovel", "gear_icon")) + (
    "interface/settler_deal/cloud.png", "resources/icons/")

# A picture belongs to the first family that takes it.
FAMILIES = (
    Family("island", ("object/", "particles/") + OVER_ISLAND,
           ("object/object_0", "animations/"), trim=("object/",)),
    Family("hud", ("interface/hud/", "interface/icons/", "quest/", "resources/icons/")),
    Family("windows", ("interface/window/", "interface/button/", "interface/dialog/",
                       "interface/slider/", "interface/settler_deal/", "resources/images/",
                       "resources/military/", "achiev_icons/")),
)
INDEX = "sheets/index.plist"
EXTRUDE = 1


def family_of_sheet(base):
    return next((f for f in FAMILIES if f.takes_sheet(base)), None)


def family_of_picture(runtime):
    return next((f for f in FAMILIES if f.takes_picture(runtime)), None)


def _run(cmd, what):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise BakeError(f"{what}: {cmd[0]} failed: {r.stderr.strip()[:300]}")
    return r.stdout


def _sizes(paths):
    """(width, height) of each PNG, read from its header."""
    out = {}
    for path in paths:
        with open(path, "rb") as f:
            head = f.read(24)
        if head[:8] != b"\x89PNG\r\n\x1a\n":
            raise BakeError(f"{path}: not a PNG")
        out[path] = (int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big"))
    return out


def _opaque_boxes(paths):
    """The box of each picture's pixels that are not fully clear, (x, y, w, h); None when the
    whole picture is clear."""
    boxes = {}
    for chunk in range(0, len(paths), 64):
        part = paths[chunk:chunk + 64]
        cmd = ["convert"]
        for p in part:
            # A clear border makes sure the trimmed colour is "clear" whatever the corners hold.
            cmd += ["(", p, "-alpha", "extract", "-bordercolor", "black", "-border", "1", ")"]
        cmd += ["-format", "%@\n", "info:"]
        lines = _run(cmd, part[0]).split()
        for p, line in zip(part, lines):
            m = re.match(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", line)
            w, h, x, y = (int(v) for v in m.groups()) if m else (0, 0, -1, -1)
            boxes[p] = None if x < 0 or w <= 0 or h <= 0 or (w, h) == (1, 1) and x == 0 \
                else (x - 1, y - 1, w, h)
    return boxes


class Item:
    """One region of a sheet: where its pixels come from and the frame it becomes."""

    def __init__(self, name, source, crop, frame_size, trim_origin, source_size, group):
        self.name = name  # frame name
        self.source = source  # PNG it is cut from
        self.crop = crop  # (x, y, w, h) in the source, margin included
        self.frame_size = frame_size  # (w, h) shown, inside the crop
        self.trim_origin = trim_origin  # where the shown part sat in the full picture
        self.source_size = source_size  # the full picture
        self.group = group  # what must share one sheet (a folded sheet), or the picture itself


def picture_items(paths_by_name, trimmed):
    """Items for loose pictures: {runtime name: path}; trimmed: names that lose clear margins."""
    sizes = _sizes(paths_by_name.values())
    boxes = _opaque_boxes(sorted(paths_by_name[n] for n in trimmed)) if trimmed else {}
    items = []
    for name, path in sorted(paths_by_name.items()):
        w, h = sizes[path]
        if name in trimmed:
            box = boxes.get(path) or (0, 0, 1, 1)
            x, y, bw, bh = box
            # One clear pixel stays around the trimmed part, where the picture has one.
            x0, y0 = max(0, x - 1), max(0, y - 1)
            x1, y1 = min(w, x + bw + 1), min(h, y + bh + 1)
            items.append(Item(name, path, (x0, y0, x1 - x0, y1 - y0), (x1 - x0, y1 - y0),
                              (x0, y0), (w, h), name))
        else:
            items.append(Item(name, path, (0, 0, w, h), (w, h), (0, 0), (w, h), name))
    return items


def sheet_items(base, plist_path, png_path):
    """Items for the frames of a sheet baked on its own (format 2, unrotated): each cut from that
    sheet's picture with the clear pixel around it that the sheet's padding keeps."""
    with open(plist_path, "rb") as f:
        doc = plistlib.load(f)
    sw, sh = _sizes([png_path])[png_path]
    items = []
    for frame, entry in sorted(doc["frames"].items()):
        x, y, w, h = (int(float(v)) for v in re.findall(r"-?[\d.]+", entry["frame"]))
        sx, sy, _, _ = (int(float(v)) for v in re.findall(r"-?[\d.]+", entry["sourceColorRect"]))
        fw, fh = (int(float(v)) for v in re.findall(r"-?[\d.]+", entry["sourceSize"]))
        x0, y0 = max(0, x - 1), max(0, y - 1)
        x1, y1 = min(sw, x + w + 1), min(sh, y + h + 1)
        item = Item(frame, png_path, (x0, y0, x1 - x0, y1 - y0), (w, h), (sx, sy), (fw, fh),
                    base)
        item.inner = (x - x0, y - y0)
        items.append(item)
    return items


def _inner(item):
    """Where the shown part starts inside the crop."""
    return getattr(item, "inner", (0, 0))


def _padded(item):
    w, h = item.crop[2:]
    return w + 2 * EXTRUDE, h + 2 * EXTRUDE


def split_into_sheets(items, max_side):
    """Groups of items in sheets no larger than max_side, small groups first so that what is
    drawn most often shares the first sheet. Returns [(width, height, {item name: (x, y)})], and
    the items of each sheet."""
    groups = {}
    for item in items:
        groups.setdefault(item.group, []).append(item)
    order = sorted(groups, key=lambda g: (sum(_area(i) for i in groups[g]), g))
    sheets = []
    pending = order
    while pending:
        chosen, rest = [], []
        for group in pending:
            trial = chosen + groups[group]
            if _fits(trial, max_side):
                chosen = trial
            else:
                rest.append(group)
        if not chosen:
            group = pending[0]
            raise BakeError(f"{group}: larger than a {max_side} x {max_side} sheet")
        # A sheet takes only the room its regions need: its regions never repeat or shrink to
        # mipmaps, so it need not be a power of two, and most of its memory would lie empty.
        w, h, placed = packer.pack({i.name: _padded(i) for i in chosen}, power_of_two=False,
                                   max_side=max_side)
        sheets.append((w, h, placed, chosen))
        pending = rest
    return sheets


def _area(item):
    w, h = _padded(item)
    return w * h


def _fits(items, max_side):
    w, h, _ = packer.pack({i.name: _padded(i) for i in items})
    return w <= max_side and h <= max_side


def compose(width, height, placed, items, png_out):
    """Writes the sheet's picture: every item's crop, extruded, at its place."""
    cmd = ["convert", "-size", f"{width}x{height}", "xc:none"]
    registers = {}
    for item in sorted(items, key=lambda i: i.name):
        if item.source not in registers:
            registers[item.source] = f"mpr:s{len(registers)}"
            cmd += ["(", item.source, "-write", registers[item.source], "+delete", ")"]
        x, y, w, h = item.crop
        px, py = placed[item.name]
        cmd += ["(", registers[item.source], "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                "-virtual-pixel", "edge", "-filter", "point", "-set", "option:distort:viewport",
                f"{w + 2 * EXTRUDE}x{h + 2 * EXTRUDE}-{EXTRUDE}-{EXTRUDE}", "-distort", "SRT", "0",
                "+repage", ")", "-geometry", f"+{px}+{py}", "-compose", "copy", "-composite"]
    os.makedirs(os.path.dirname(png_out), exist_ok=True)
    _run(cmd + ["-define", "png:exclude-chunks=date,time", "-strip", "PNG32:" + png_out], png_out)


def frame_entry(item, px, py):
    ix, iy = _inner(item)
    fx, fy = px + EXTRUDE + ix, py + EXTRUDE + iy
    w, h = item.frame_size
    tx, ty = item.trim_origin
    fw, fh = item.source_size
    ox = tx + w / 2 - fw / 2
    oy = fh / 2 - (ty + h / 2)
    return {
        "frame": f"{{{{{fx},{fy}}},{{{w},{h}}}}}",
        "offset": f"{{{_num(ox)},{_num(oy)}}}",
        "rotated": False,
        "sourceColorRect": f"{{{{{tx},{ty}}},{{{w},{h}}}}}",
        "sourceSize": f"{{{fw},{fh}}}",
    }


def _num(v):
    return str(int(v)) if float(v).is_integer() else f"{v:g}"


def write_plist(path, frames, texture, width, height):
    doc = {"frames": frames,
           "metadata": {"format": 2, "realTextureFileName": texture, "size": f"{{{width},{height}}}",
                        "textureFileName": texture}}
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        plistlib.dump(doc, f, sort_keys=True)


def bake_class(families, out_dir, max_side):
    """Packs the families of one screen class; returns the files written and the index entries.

    families: [(Family, {picture name: path}, {sheet base: (plist, png)})]."""
    written, index = [], {}
    for family, pictures, sheets in families:
        trimmed = {n for n in pictures if n.startswith(family.trim)} if family.trim else set()
        items = picture_items(pictures, trimmed) if pictures else []
        for base, (plist, png) in sorted(sheets.items()):
            items += sheet_items(base, plist, png)
        if not items:
            continue
        for n, (w, h, placed, chosen) in enumerate(split_into_sheets(items, max_side)):
            sheet = f"sheets/{family.name}_{n}"
            png = os.path.join(out_dir, sheet + ".png")
            compose(w, h, placed, chosen, png)
            own, folded = {}, {}
            for item in chosen:
                entry = frame_entry(item, *placed[item.name])
                if item.group in sheets:
                    folded.setdefault(item.group, {})[item.name] = entry
                else:
                    own[item.name] = entry
                    index[item.name] = sheet + ".plist"
            plist = os.path.join(out_dir, sheet + ".plist")
            write_plist(plist, own, sheet + ".png", w, h)
            written += [png, plist]
            for base, frames in folded.items():
                path = os.path.join(out_dir, base + ".plist")
                write_plist(path, frames, sheet + ".png", w, h)
                written.append(path)
    path = os.path.join(out_dir, INDEX)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        plistlib.dump({"pictures": index}, f, sort_keys=True)
    written.append(path)
    return written


def packed_pictures(art):
    """The runtime names of loose pictures that some family packs."""
    return sorted(n for n in art.pictures if family_of_picture(n))


def atlas_jobs(art, out, classes, class_path, staging, max_texture):
    """One job per screen class: its sheets and index, from the baked loose pictures and the
    folded sheets' staged pictures and lists."""
    jobs = []
    names = packed_pictures(art)
    folded = sorted(b for b in art.sheets if family_of_sheet(b))
    for klass, _ in classes:
        def paths(klass=klass):
            return {n: class_path(out, klass, n) for n in names}

        def staged(klass=klass):
            return {b: (class_path(staging, klass, b + ".plist"), class_path(staging, klass, b + ".png"))
                    for b in folded}

        inputs = list(paths().values()) + [p for pair in staged().values() for p in pair]

        def run(klass=klass, paths=paths, staged=staged):
            root = class_path(out, klass, "")
            pics, sheets = paths(), staged()
            families = []
            for family in FAMILIES:
                mine = {}
                for n, p in pics.items():
                    if family_of_picture(n) is family and max(_sizes([p])[p]) <= max_texture // 4:
                        mine[n] = p
                families.append((family, mine,
                                 {b: s for b, s in sheets.items() if family.takes_sheet(b)}))
            return bake_class(families, root, max_texture)

        jobs.append(Job(f"atlas:{klass or 'base'}", inputs,
                        [class_path(out, klass, INDEX)], run, "atlas-3"))
    return jobs
