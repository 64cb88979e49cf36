"""Every good as a small icon (14 points, beside numbers), a picture (45 points, in windows and
flying drops) and, for soldiers, the barracks picture; one drawing in icons.py serves all sizes."""

import icons
import palette as P
import program
import svg


def draw(out, name, fn, size, folder, halo=False):
    doc = svg.Doc(size, size)
    s = size / 100.0
    if halo:
        doc.add(svg.circle(size / 2, size / 2, size / 2, doc.radial("halo", [(0, P.SUN, 0.6), (1, P.SUN, 0)])))
    doc.add(svg.group(fn(doc), transform=f"scale({svg.num(s)})"))
    doc.save(out, f"{folder}/{name}")


def main():
    out = program.out_dir()
    for name, fn in icons.SYMBOLS.items():
        draw(out, name, fn, 14, "resources/icons")
        draw(out, name, fn, 45, "resources/images", halo=True)
    for name, fn in icons.MILITARY.items():
        draw(out, name, fn, 14, "resources/icons")
        draw(out, name, fn, 45, "resources/images", halo=True)
        draw(out, name, fn, 45, "resources/military")


if __name__ == "__main__":
    main()
