"""What every drawing program shares: the command line (`--out DIR`, where it writes its SVG
pictures) and reading the content files that it draws from.

A program that draws from content names those files in a module-level tuple `READS` (paths
under resources/), so that the bake redraws its pictures when one of them changes; `source`
gives the path of a declared file and refuses one that is not declared.
"""

import argparse
import os
import sys

RESOURCES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def out_dir():
    ap = argparse.ArgumentParser(description="Draws pictures as SVG under DIR.")
    ap.add_argument("--out", required=True, help="folder that mirrors the runtime paths")
    return ap.parse_args().out


def source(rel):
    """The path of resources/REL, which the calling program must list in its READS."""
    declared = sys._getframe(1).f_globals.get("READS", ())
    if rel not in declared:
        raise SystemExit(f"{rel} is read but not in READS: the bake would not redraw when it "
                         f"changes")
    return os.path.join(RESOURCES, rel)
