#!/usr/bin/env python3
"""Bakes resources/ into the folder the game reads (build/resources/).

    bake.py --source resources --out build/resources [--jobs N] [--allow-missing-art]

The tables, texts and the island are read, checked and written first (a fraction of a second);
then pictures, sheets, sounds and copied files are baked in parallel, each only when one of its
inputs changed since the last bake (see jobs.py). Bad content fails the bake with file, row and
reason; pictures that the art has not drawn yet fail it too, unless --allow-missing-art makes them
warnings.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import anchors  # noqa: E402
import art  # noqa: E402
import atlas  # noqa: E402
import bakecontent  # noqa: E402
from jobs import BakeError, Job, Manifest, run_jobs  # noqa: E402
import required  # noqa: E402

FONT = "/usr/share/fonts/truetype/paratype/PTS75F.ttf"
COPIED = ("shaders", "particles", "configs")


def copy_jobs(src, out):
    jobs = []
    for folder in COPIED:
        root = os.path.join(src, folder)
        if not os.path.isdir(root):
            continue
        for name in sorted(os.listdir(root)):
            source, dest = os.path.join(root, name), os.path.join(out, folder, name)
            jobs.append(Job("copy:" + dest, [source], [dest], lambda s=source, d=dest: _copy(s, d)))
    font = os.path.join(out, "fonts", "Candara-Bold.ttf")
    jobs.append(Job("copy:font", [FONT], [font], lambda: _copy(FONT, font)))
    return jobs


def _copy(source, dest):
    if not os.path.exists(source):
        raise BakeError(f"{source}: missing")
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    shutil.copyfile(source, dest)
    return [dest]


def tilemap_jobs(src, out):
    """The tile map in each screen class: tile and picture sizes are in that class's pixels, so
    the map's size in points is the same at every scale."""
    source = os.path.join(src, "locationMap", "map.tmx")
    if not os.path.exists(source):
        return []
    outputs = [art.class_path(out, k, "locationMap/map.tmx") for k, _ in art.CLASSES]

    def run():
        with open(source, encoding="utf-8") as f:
            text = f.read()
        for (klass, scale), dest in zip(art.CLASSES, outputs):
            scaled = re.sub(r'\b(tilewidth|tileheight|width|height)="(\d+)"',
                            lambda m: _scale_attr(m, scale), text)
            os.makedirs(os.path.dirname(dest), exist_ok=True)
            with open(dest, "w", encoding="utf-8") as f:
                f.write(scaled)
        return outputs

    return [Job("tilemap", [source], outputs, run, "tilemap-1")]


def tilemap_pictures(src):
    """The tile map's pictures, one for each tile set, with their sizes in points (the base
    class's pixels): {runtime name: (width, height)}."""
    path = os.path.join(src, "locationMap", "map.tmx")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        text = f.read()
    found = {}
    for tag in re.findall(r"<image\b[^>]*>", text):
        attrs = dict(re.findall(r'(\w+)="([^"]*)"', tag))
        found["locationMap/" + attrs.get("source", "")] = (float(attrs.get("width", 0)),
                                                           float(attrs.get("height", 0)))
    return found


def _scale_attr(m, scale):
    # Only sizes in pixels scale; the map's and layer's width and height count tiles.
    whole = m.string[max(0, m.start() - 200): m.start()]
    in_image = whole.rfind("<image") > max(whole.rfind("<map"), whole.rfind("<layer"),
                                           whole.rfind("<tileset"))
    if m.group(1).startswith("tile") or in_image:
        return f'{m.group(1)}="{int(m.group(2)) * scale}"'
    return m.group(0)


def sound_jobs(src, out):
    root = os.path.join(src, "sounds")
    lib = os.path.join(root, "lib")
    if not os.path.isdir(root):
        return []
    libs = [os.path.join(lib, f) for f in sorted(os.listdir(lib))] if os.path.isdir(lib) else []
    jobs = []
    for name in sorted(os.listdir(root)):
        if not name.endswith(".sound.py"):
            continue
        sound = name[: -len(".sound.py")]
        recipe = os.path.join(root, name)
        mp3 = sound == "main_theme"
        dest = os.path.join(out, "sounds", sound + (".mp3" if mp3 else ".ogg"))

        def run(recipe=recipe, dest=dest, mp3=mp3):
            os.makedirs(os.path.dirname(dest), exist_ok=True)
            wav = dest + ".wav"
            env = dict(os.environ, PYTHONPATH=lib)
            r = subprocess.run([sys.executable, recipe, "--out", wav], capture_output=True,
                               text=True, env=env)
            if r.returncode != 0:
                raise BakeError(f"{recipe}: sound recipe failed: {r.stderr.strip()[-400:]}")
            if mp3:
                cmd = ["lame", "--quiet", "-b", "160", "--noreplaygain", wav, dest]
            else:
                cmd = ["oggenc", "--quiet", "-q", "4", "-s", "1", "-o", dest, wav]
            r = subprocess.run(cmd, capture_output=True, text=True)
            os.remove(wav)
            if r.returncode != 0:
                raise BakeError(f"{recipe}: encoding failed: {r.stderr.strip()[:300]}")
            return [dest]

        jobs.append(Job("sound:" + sound, [recipe] + libs, [dest], run, "sound-1"))
    return jobs


def log(message):
    print(f"bake: {message}", flush=True)


def scan_art(art_root, programs):
    """What the hand-drawn sources and the drawing programs' output produce; each program's
    folder mirrors the runtime paths from its own root."""
    pictures = art.ArtSet()
    pictures.scan(art_root)
    for job in programs:
        pictures.scan(job.outputs[0])
    return pictures


def report_missing_art(missing, allowed, needed_file):
    """Missing pictures fail the bake, or with allowed are summed up as warnings; the whole list
    goes to needed_file when one is given."""
    if needed_file:
        with open(needed_file, "w", encoding="utf-8") as f:
            f.write("# Pictures and sheets that the game or the content names and the art does\n"
                    "# not draw yet (runtime names), with where they are asked for. An\n"
                    "# \"object/NAME.png\" may also be drawn as the frame \"NAME.png\" of a sheet;\n"
                    "# a name without a folder is a frame of a sheet.\n")
            for name, where in missing:
                f.write(f"{name}\t{where}\n")
    lines = [f"{where}: the picture {name} is not drawn" for name, where in missing]
    if not allowed:
        return lines
    for line in lines[:10]:
        print(f"warning: {line}", file=sys.stderr)
    if len(lines) > 10:
        print(f"warning: ... and {len(lines) - 10} more (--art-needed FILE lists them all)",
              file=sys.stderr)
    if lines:
        log(f"{len(lines)} pictures missing (allowed)")
    return []


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--source", default="resources")
    p.add_argument("--out", default="build/resources")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    p.add_argument("--allow-missing-art", action="store_true",
                   help="report pictures that are not drawn yet as warnings")
    p.add_argument("--content-only", action="store_true",
                   help="read, check and write the tables and texts; bake no pictures or sounds")
    p.add_argument("--art-needed", metavar="FILE",
                   help="write the pictures the content needs and the art lacks to FILE")
    args = p.parse_args(argv)
    started = time.time()
    src, out = os.path.abspath(args.source), os.path.abspath(args.out)

    errors, model = bakecontent.bake(src, out)
    if errors:
        for e in errors:
            print(f"error: {e}", file=sys.stderr)
        print(f"bake: {len(errors)} content errors", file=sys.stderr)
        return 1

    manifest = Manifest(os.path.join(out, ".bake-manifest.json"))
    art_root, gen_root = os.path.join(src, "art"), os.path.join(out, ".generated")
    failures = []
    programs = art.program_jobs(art_root, gen_root)
    if not args.content_only:
        failures += run_jobs(programs, manifest, args.jobs, log)[1]
    pictures = scan_art(art_root, programs)
    failures += pictures.errors + pictures.validate(tilemap_pictures(src))
    object_anchors, anchor_errors = anchors.compute(model, pictures)
    failures += anchor_errors
    bakecontent.write_objects(model, out, object_anchors)
    bakecontent.write_content_stamp(out)
    missing = bakecontent.missing_art(model, pictures)
    missing += [(name, "locationMap/map.tmx") for name in sorted(tilemap_pictures(src))
                if not pictures.has_picture(name) and name not in dict(missing)]
    failures += report_missing_art(missing, args.allow_missing_art, args.art_needed)

    if not args.content_only:
        staging = os.path.join(out, ".staged")
        jobs = (art.picture_jobs(pictures, out)
                + art.sheet_jobs(pictures, out, max(1, args.jobs // 2),
                                 lambda base: atlas.family_of_sheet(base) is not None, staging)
                + sound_jobs(src, out) + copy_jobs(src, out) + tilemap_jobs(src, out))
        failures += run_jobs(jobs, manifest, args.jobs, log)[1]
        # The shared sheets read what the pictures and sheets above wrote, and may write where
        # an older bake wrote something else.
        sheets = atlas.atlas_jobs(pictures, out, art.CLASSES, art.class_path, staging,
                                  art.MAX_TEXTURE)
        manifest.prune([j.key for j in programs + jobs + sheets])
        if not failures:
            failures += run_jobs(sheets, manifest, args.jobs, log)[1]
        manifest.save()
        failures += [f"the game: {name} is not baked" for name in required.files()
                     if not os.path.exists(os.path.join(out, name))]
    for f in failures:
        print(f"error: {f}", file=sys.stderr)
    log(f"done in {time.time() - started:.1f} s" + (f", {len(failures)} errors" if failures else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
