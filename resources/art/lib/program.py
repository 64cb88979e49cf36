"""The command line every drawing program shares: `--out DIR`, where it writes its SVG pictures."""

import argparse


def out_dir():
    ap = argparse.ArgumentParser(description="Draws pictures as SVG under DIR.")
    ap.add_argument("--out", required=True, help="folder that mirrors the runtime paths")
    return ap.parse_args().out
