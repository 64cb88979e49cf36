"""Draws every picture into a folder and renders contact sheets, for looking at the art.

    python3 resources/art/lib/preview.py --out /tmp/art [--only object] [--scale 2]

Runs each `*.art.py` with `--out`, gathers them with the plain `.svg` files, renders each to PNG
with rsvg-convert and puts one contact sheet per folder (montage) in OUT/sheets/. It also runs
every program twice and says so when the bytes differ, since the bake relies on that.
"""

import argparse
import filecmp
import os
import shutil
import subprocess
import sys

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run_programs(dest, only):
    env = dict(os.environ, PYTHONPATH=os.path.join(ART, "lib"))
    for root, _, files in sorted(os.walk(ART)):
        if os.path.join(ART, "lib") in root:
            continue
        for f in sorted(files):
            src = os.path.join(root, f)
            rel = os.path.relpath(src, ART)
            if only and only not in rel:
                continue
            if f.endswith(".art.py"):
                for d in (dest, dest + "-again"):
                    subprocess.run([sys.executable, src, "--out", d], check=True, env=env)
            elif f.endswith(".svg"):
                os.makedirs(os.path.dirname(os.path.join(dest, rel)), exist_ok=True)
                shutil.copy(src, os.path.join(dest, rel))


def differs(a, b):
    bad = []
    for root, _, files in os.walk(b):
        for f in files:
            q = os.path.join(root, f)
            p = os.path.join(a, os.path.relpath(q, b))
            if not os.path.exists(p) or not filecmp.cmp(p, q, shallow=False):
                bad.append(os.path.relpath(q, b))
    return bad


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--only", default="")
    ap.add_argument("--scale", type=float, default=2.0)
    a = ap.parse_args()
    svgdir = os.path.join(a.out, "svg")
    for d in (svgdir, svgdir + "-again"):
        shutil.rmtree(d, ignore_errors=True)
    run_programs(svgdir, a.only)
    for b in differs(svgdir, svgdir + "-again"):
        print("not deterministic:", b)
    groups = {}
    for root, _, files in os.walk(svgdir):
        for f in sorted(files):
            if not f.endswith(".svg"):
                continue
            src = os.path.join(root, f)
            rel = os.path.relpath(src, svgdir)
            png = os.path.join(a.out, "png", rel[:-4] + ".png")
            os.makedirs(os.path.dirname(png), exist_ok=True)
            subprocess.run(["rsvg-convert", "-z", str(a.scale), "-o", png, src], check=True)
            groups.setdefault(os.path.dirname(rel), []).append(png)
    sheets = os.path.join(a.out, "sheets")
    os.makedirs(sheets, exist_ok=True)
    for g, pngs in sorted(groups.items()):
        name = os.path.join(sheets, (g or "root").replace("/", "_") + ".png")
        for i in range(0, len(pngs), 30):
            part = name if i == 0 else name[:-4] + f"_{i // 30}.png"
            subprocess.run(["montage", "-font", "DejaVu-Sans", "-label", "%t", "-pointsize", "11", *sorted(pngs)[i:i + 30],
                            "-background", "#b8c8a0", "-geometry", "320x320>+4+4", "-tile", "6x", part],
                           check=True)
        print(name, len(pngs))


if __name__ == "__main__":
    main()
