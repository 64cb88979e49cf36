"""Pictures: SVG sources and drawing programs baked for the three screen classes.

resources/art mirrors the runtime paths: "object/castle_1.svg" becomes "object/castle_1.png",
"NAME.jpg.svg" a JPEG, and a folder "PATH.sheet/" the sprite sheet "PATH.plist" + "PATH.png" whose
frames are the SVG files inside it. A drawing program "*.art.py" writes such files under the folder
given with --out; its output is then treated like hand-drawn sources.
"""

import ast
import concurrent.futures
import os
import plistlib
import re
import shutil
import subprocess
import sys
import tempfile

from jobs import BakeError, Job
import packer

CLASSES = (("", 1), ("ipad", 2), ("ipadhd", 4))
# Many graphics cards take no texture above 4096 pixels on a side; pictures and sheets keep to
# it in the largest class.
MAX_TEXTURE = 4096
MAX_SCALE = max(scale for _, scale in CLASSES)
_SIZE = re.compile(r"<svg\b[^>]*>", re.S)


def svg_size(path):
    """The SVG's width and height in points (plain numbers on the root element)."""
    with open(path, encoding="utf-8") as f:
        head = f.read(4096)
    m = _SIZE.search(head)
    if not m:
        raise BakeError(f"{path}: no <svg> element")
    attrs = dict(re.findall(r'(\w+)="([^"]*)"', m.group(0)))
    try:
        return float(attrs["width"]), float(attrs["height"])
    except (KeyError, ValueError):
        raise BakeError(f"{path}: width and height must be plain numbers of points")


def class_path(out, klass, runtime):
    return os.path.join(out, klass, runtime) if klass else os.path.join(out, runtime)


def _run(cmd, what):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise BakeError(f"{what}: {' '.join(cmd[:1])} failed: {r.stderr.strip()[:300]}")
    return r.stdout


def _render(svg, scale, png):
    os.makedirs(os.path.dirname(png), exist_ok=True)
    _run(["rsvg-convert", "-z", str(scale), "-f", "png", "-o", png, svg], svg)


_PNG_OPTS = ["-define", "png:exclude-chunks=date,time", "-strip"]


class ArtSet:
    """What the art sources produce: picture files and sheet frames, by runtime name."""

    def __init__(self):
        self.pictures = {}  # runtime name -> source svg
        self.sheets = {}  # runtime sheet base ("object/object_0") -> {frame name: svg}
        self.frames = {}  # frame name -> sheet base
        self.programs = []  # drawing programs (relative path, absolute path)
        self.errors = []

    def scan(self, root):
        if not os.path.isdir(root):
            return
        for folder, dirs, files in os.walk(root):
            dirs.sort()
            rel = os.path.relpath(folder, root)
            if rel == "lib" or rel.startswith("lib" + os.sep):
                dirs[:] = []
                continue
            if folder.endswith(".sheet"):
                base = rel[: -len(".sheet")].replace(os.sep, "/")
                frames = self.sheets.setdefault(base, {})
                for name in sorted(files):
                    if name.endswith(".svg"):
                        frame = name[:-4] + ".png"
                        frames[frame] = os.path.join(folder, name)
                        if frame in self.frames and self.frames[frame] != base:
                            self.errors.append(f"{folder}/{name}: frame {frame} is also in "
                                               f"{self.frames[frame]}.plist")
                        self.frames[frame] = base
                dirs[:] = []
                continue
            for name in sorted(files):
                path = os.path.join(folder, name)
                runtime = os.path.normpath(os.path.join(rel, name)).replace(os.sep, "/")
                if name.endswith(".art.py"):
                    self.programs.append((runtime, path))
                elif name.endswith(".svg"):
                    picture = runtime[: -len(".svg")]
                    if not picture.endswith(".jpg"):
                        picture += ".png"
                    if picture in self.pictures:
                        self.errors.append(f"{path}: {picture} is also drawn by "
                                           f"{self.pictures[picture]}")
                    self.pictures[picture] = path

    def validate(self, map_pictures=None):
        """Sizes the game relies on: every SVG has a plain size in points, patterns repeat only
        when their sides are powers of two, no picture is a texture too large for common graphics
        cards in any class, and the tile map's pictures are drawn at the sizes the map gives."""
        errors = []
        sources = list(self.pictures.items()) + [(f, svg) for frames in self.sheets.values()
                                                 for f, svg in frames.items()]
        for runtime, svg in sorted(sources):
            try:
                w, h = svg_size(svg)
            except BakeError as e:
                errors.append(str(e))
                continue
            if runtime.startswith("interface/patterns/") and not all(
                    v.is_integer() and int(v) & (int(v) - 1) == 0 for v in (w, h)):
                errors.append(f"{svg}: a pattern repeats only at a power-of-two size, not "
                              f"{w:g} x {h:g}")
            if max(w, h) * MAX_SCALE > MAX_TEXTURE:
                errors.append(f"{svg}: {w:g} x {h:g} points is {w * MAX_SCALE:g} x "
                              f"{h * MAX_SCALE:g} pixels at scale {MAX_SCALE}, above the "
                              f"{MAX_TEXTURE} that a texture may have; draw it in pieces")
            expected = (map_pictures or {}).get(runtime)
            if expected and (w, h) != expected:
                errors.append(f"{svg}: the ground is {w:g} x {h:g} points, the tile map's "
                              f"picture {expected[0]:g} x {expected[1]:g}")
        return errors

    def has_picture(self, runtime):
        return runtime in self.pictures or runtime in self.frames

    def has_sheet(self, base):
        return base in self.sheets


def declared_reads(path):
    """The content files a drawing program draws from: its module-level tuple READS of paths
    under resources/ (the program's helpers refuse to open any file not listed there)."""
    with open(path, encoding="utf-8") as f:
        tree = ast.parse(f.read(), path)
    for node in tree.body:
        if isinstance(node, ast.Assign) and any(getattr(t, "id", None) == "READS"
                                                for t in node.targets):
            try:
                reads = ast.literal_eval(node.value)
            except ValueError:
                raise BakeError(f"{path}: READS must be a tuple of plain strings")
            if not isinstance(reads, (tuple, list)) or not all(isinstance(r, str) for r in reads):
                raise BakeError(f"{path}: READS must be a tuple of plain strings")
            return list(reads)
    return []


def program_jobs(art_root, gen_root):
    """Phase one: every drawing program writes its sources into a folder of its own. A program
    runs again when it, a shared piece or a content file it declares in READS changes."""
    lib = os.path.join(art_root, "lib")
    libs = []
    if os.path.isdir(lib):
        libs = [os.path.join(lib, f) for f in sorted(os.listdir(lib)) if f.endswith(".py")]
    found = ArtSet()
    found.scan(art_root)
    jobs = []
    for runtime, path in found.programs:
        dest = os.path.join(gen_root, runtime[: -len(".art.py")])

        def run(path=path, dest=dest):
            shutil.rmtree(dest, ignore_errors=True)
            os.makedirs(dest)
            env = dict(os.environ, PYTHONPATH=lib, PYTHONHASHSEED="0")
            r = subprocess.run([sys.executable, path, "--out", dest], capture_output=True,
                               text=True, env=env, cwd=os.path.dirname(path))
            if r.returncode != 0:
                raise BakeError(f"{path}: drawing program failed: {r.stderr.strip()[-400:]}")
            written = []
            for folder, _, files in os.walk(dest):
                written += [os.path.join(folder, f) for f in files]
            return written or [dest]

        resources = os.path.dirname(os.path.abspath(art_root))
        try:
            reads = [os.path.join(resources, r) for r in declared_reads(path)]
        except (BakeError, SyntaxError) as e:
            jobs.append(Job("program:" + runtime, [path], [dest], lambda e=e: _fail(e)))
            continue
        jobs.append(Job("program:" + runtime, [path] + libs + reads, [dest], run, "program-1"))
    return jobs


def _fail(error):
    raise BakeError(str(error))


def picture_jobs(art, out):
    jobs = []
    for runtime, svg in sorted(art.pictures.items()):
        outputs = [class_path(out, k, runtime) for k, _ in CLASSES]

        def run(svg=svg, runtime=runtime, outputs=outputs):
            for (klass, scale), dest in zip(CLASSES, outputs):
                if runtime.endswith(".jpg"):
                    os.makedirs(os.path.dirname(dest), exist_ok=True)
                    with tempfile.TemporaryDirectory() as tmp:
                        png = os.path.join(tmp, "p.png")
                        _render(svg, scale, png)
                        os.makedirs(os.path.dirname(dest), exist_ok=True)
                        _run(["convert", png, "-background", "white", "-flatten", "-quality",
                              "90", "-strip", dest], svg)
                else:
                    _render(svg, scale, dest)  # the renderer writes the same bytes each time
            return outputs

        jobs.append(Job("picture:" + runtime, [svg], outputs, run, "picture-2"))
    return jobs


def _frame(svg, scale, tmp, i):
    """Renders one frame and cuts away its clear margins: (trimmed picture, x, y, w, h, full w,
    full h), x and y being where the trimmed part sat in the full frame."""
    full, trimmed = os.path.join(tmp, f"f{i}.png"), os.path.join(tmp, f"t{i}.png")
    _render(svg, scale, full)
    text = _run(["convert", full, "-trim", "-print", "%w %h %X %Y %W %H\n", "+repage",
                 "PNG32:" + trimmed], svg).split()
    w, h, x, y, fw, fh = int(text[0]), int(text[1]), int(text[2]), int(text[3]), int(text[4]), \
        int(text[5])
    if x < 0 or y < 0:  # nothing opaque: keep one clear pixel
        x = y = 0
    return trimmed, x, y, w, h, fw, fh


def _sheet_for_class(base, frames, scale, png_out, plist_out, workers):
    with tempfile.TemporaryDirectory() as tmp:
        ordered = sorted(frames.items())
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, workers)) as pool:
            rendered = list(pool.map(lambda item: _frame(item[1][1], scale, tmp, item[0]),
                                     enumerate(ordered)))
        boxes = {frame: box for (frame, _), box in zip(ordered, rendered)}
        width, height, placed = packer.pack({f: (b[3], b[4]) for f, b in boxes.items()})
        if max(width, height) > MAX_TEXTURE:
            raise BakeError(f"{base}.plist: its frames pack into {width} x {height} pixels at "
                            f"scale {scale}, above the {MAX_TEXTURE} that a texture may have; "
                            f"split the sheet")
        cmd = ["convert", "-size", f"{width}x{height}", "xc:none"]
        entries = {}
        for frame in sorted(boxes):
            trimmed, x, y, w, h, fw, fh = boxes[frame]
            px, py = placed[frame]
            cmd += [trimmed, "-geometry", f"+{px}+{py}", "-composite"]
            ox = x + w / 2 - fw / 2
            oy = fh / 2 - (y + h / 2)
            entries[frame] = {
                "frame": f"{{{{{px},{py}}},{{{w},{h}}}}}",
                "offset": f"{{{_num(ox)},{_num(oy)}}}",
                "rotated": False,
                "sourceColorRect": f"{{{{{x},{y}}},{{{w},{h}}}}}",
                "sourceSize": f"{{{fw},{fh}}}",
            }
        os.makedirs(os.path.dirname(png_out), exist_ok=True)
        _run(cmd + _PNG_OPTS + ["PNG32:" + png_out], base)
    name = os.path.basename(base) + ".png"
    doc = {
        "frames": entries,
        "metadata": {"format": 2, "realTextureFileName": name, "size": f"{{{width},{height}}}",
                     "textureFileName": name},
    }
    with open(plist_out, "wb") as f:
        plistlib.dump(doc, f, sort_keys=True)


def _num(v):
    return str(int(v)) if float(v).is_integer() else f"{v:g}"


def sheet_jobs(art, out, workers=2, staged=lambda base: False, staging=None):
    """One job for each sheet and screen class; a job renders its frames on a few threads. A
    sheet that a shared sheet takes in (staged) is written under staging for it to read."""
    jobs = []
    for base, frames in sorted(art.sheets.items()):
        root = staging if staged(base) else out
        for klass, scale in CLASSES:
            outputs = [class_path(root, klass, base + ".png"),
                       class_path(root, klass, base + ".plist")]

            def run(base=base, frames=frames, scale=scale, outputs=outputs):
                _sheet_for_class(base, frames, scale, outputs[0], outputs[1], workers)
                return outputs

            key = f"sheet:{klass or 'base'}:{base}" + (":staged" if root != out else "")
            jobs.append(Job(key, list(frames.values()), outputs, run, "sheet-2"))
    return jobs
