"""Checks on the drawing programs that the bake relies on: each writes the same bytes on every
run, every picture states its size in plain points, frame names are unique across sheets (the
game looks frames up by name alone), and the island picture paints water where the grid has
water and land where it has land; a workshop's deal smoke rises from its chimney, and a soldiers'
yard's banner waves over its painted standard."""

import concurrent.futures
import filecmp
import importlib.util
import os
import re
import subprocess
import sys
import tempfile
import unittest

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "art")
LIB = os.path.join(ART, "lib")
sys.path.insert(0, LIB)

import footprint  # noqa: E402
import terrain  # noqa: E402

SIZE = re.compile(r'<svg\b[^>]*\bwidth="([0-9.]+)"[^>]*\bheight="([0-9.]+)"')


def programs():
    for folder, dirs, files in os.walk(ART):
        dirs[:] = sorted(d for d in dirs if os.path.join(folder, d) != LIB)
        for f in sorted(files):
            if f.endswith(".art.py"):
                yield os.path.join(folder, f)


def run(program, out):
    env = dict(os.environ, PYTHONPATH=LIB)
    subprocess.run([sys.executable, program, "--out", out], check=True, env=env, capture_output=True)


class DrawingPrograms(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.first, cls.second = os.path.join(cls.tmp.name, "a"), os.path.join(cls.tmp.name, "b")
        jobs = [(p, d) for p in programs() for d in (cls.first, cls.second)]
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            list(pool.map(lambda job: run(*job), jobs))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def pictures(self):
        for folder, _, files in os.walk(self.first):
            for f in files:
                yield os.path.relpath(os.path.join(folder, f), self.first)

    def test_programs_write_the_same_bytes_every_run(self):
        names = sorted(self.pictures())
        self.assertGreater(len(names), 500)
        again = sorted(os.path.relpath(os.path.join(d, f), self.second) for d, _, fs in os.walk(self.second) for f in fs)
        self.assertEqual(names, again)
        differ = [n for n in names if not filecmp.cmp(os.path.join(self.first, n), os.path.join(self.second, n), shallow=False)]
        self.assertEqual(differ, [])

    def test_every_picture_is_svg_with_its_size_in_points(self):
        for name in self.pictures():
            self.assertTrue(name.endswith(".svg"), name)
            with open(os.path.join(self.first, name), encoding="utf-8") as f:
                m = SIZE.search(f.read(2048))
            self.assertIsNotNone(m, name)
            self.assertTrue(float(m.group(1)) > 0 and float(m.group(2)) > 0, name)

    def test_frame_names_are_unique_across_sheets(self):
        seen = {}
        for name in self.pictures():
            parts = name.split(os.sep)
            sheet = next((p for p in parts[:-1] if p.endswith(".sheet")), None)
            if sheet:
                frame = parts[-1]
                self.assertNotIn(frame, seen, f"{name} and {seen.get(frame)}")
                seen[frame] = name


class Outlines(unittest.TestCase):
    def area(self, polys):
        total = 0.0
        for p in polys:
            total += abs(sum(p[i][0] * p[(i + 1) % len(p)][1] - p[(i + 1) % len(p)][0] * p[i][1] for i in range(len(p)))) / 2
        return total

    def test_region_covers_exactly_where_the_field_exceeds_the_threshold(self):
        class Ramp:
            w, h = 100.0, 60.0

            def __call__(self, x, y):
                return x / 100.0

        class Disc:
            w, h = 100.0, 100.0

            def __call__(self, x, y):
                return 1.0 - ((x - 50) ** 2 + (y - 50) ** 2) ** 0.5 / 50.0

        cases = [(Ramp(), 0.25, 0.75 * 6000), (Ramp(), 0.0, 6000), (Ramp(), 1.0, 0),
                 (Disc(), 0.5, 3.14159 * 25 ** 2)]
        for field, t, want in cases:
            got = self.area(terrain.region(field, t, 40, 30))
            self.assertAlmostEqual(got, want, delta=max(20.0, want * 0.01), msg=f"{type(field).__name__} above {t}")


class Island(unittest.TestCase):
    def test_water_cells_are_painted_as_sea_and_land_cells_as_land(self):
        module_spec = importlib.util.spec_from_file_location("ground", os.path.join(ART, "locationMap", "ground.art.py"))
        ground = importlib.util.module_from_spec(module_spec)
        module_spec.loader.exec_module(ground)
        cells = ground.layout()
        water = ground.water_share(cells)
        for (c, r), sym in cells.items():
            x, y = ground.cell_centre(c, r)
            share = water(x, y)
            if sym == "~":
                self.assertGreater(share, 0.5, f"water cell {(c, r)} painted as land")
            else:
                self.assertLess(share, 0.5, f"land cell {(c, r)} painted as water")


class Frame(unittest.TestCase):
    def test_footprint_left_corner_is_the_stated_anchor(self):
        for a, b, top in ((1, 1, 20), (3, 3, 90), (4, 3, 80), (10, 10, 280)):
            fp = footprint.Footprint(a, b, top)
            x, y = fp.iso.p(0, 0)
            ax, ay = fp.anchor()
            self.assertAlmostEqual(x, ax * fp.w)
            self.assertAlmostEqual(fp.h - y, ay * fp.h)
            self.assertAlmostEqual(fp.w, 24 * (a + b) + 2 * footprint.PAD)


def load(program):
    source = importlib.util.spec_from_file_location(os.path.basename(program).split(".")[0],
                                                    os.path.join(ART, program))
    module = importlib.util.module_from_spec(source)
    source.loader.exec_module(module)
    return module


def anim_anchors():
    """{object: (x, y)} of the anim_anchor lines of the object tables."""
    tables = os.path.join(ART, "..", "tables", "objects")
    found, name = {}, None
    for f in sorted(os.listdir(tables)):
        with open(os.path.join(tables, f), encoding="utf-8") as text:
            for line in text:
                words = line.split()
                if words[:1] == ["object"]:
                    name = words[1]
                elif words[:1] == ["anim_anchor"]:
                    found[name] = (float(words[1]), float(words[2]))
    return found


class DealAnimations(unittest.TestCase):
    """A deal's animation frame is centred on the object's animation anchor; the point of the
    frame that must meet the picture (where smoke leaves, where a staff stands) has to land on
    the spot the building's art puts there."""

    @classmethod
    def setUpClass(cls):
        cls.buildings = load("object/buildings.art.py")
        cls.effects = load("animations/effects.art.py")
        cls.anchors = anim_anchors()

    def assertLandsOn(self, name, frame_point, spot, what):
        x, y, w, h = spot
        ax, ay = self.anchors[name]
        half = self.effects.FRAME / 2
        fx = ax * w - half + frame_point[0]
        fy = (1 - ay) * h - half + frame_point[1]
        self.assertLess(abs(fx - x), 1.0, f"{name}: {fx - x:+.1f} points beside {what}")
        self.assertLess(abs(fy - y), 1.0, f"{name}: {fy - y:+.1f} points below {what}")

    def test_a_workshops_smoke_rises_from_its_chimney(self):
        for name in self.effects.SMOKY:
            if name not in self.buildings.TRADES:
                continue  # ruins smoke where they lie
            self.assertLandsOn(name, self.effects.SMOKE_SOURCE, self.buildings.chimney_top(name),
                               "its chimney")

    def test_a_training_yards_banner_stands_on_its_painted_standard(self):
        self.assertEqual(self.effects.BANNER_STAFF, self.buildings.STANDARD_H)
        self.assertEqual(set(self.effects.BANNERS), set(self.buildings.MILITARY))
        for name in self.buildings.MILITARY:
            self.assertLandsOn(name, self.effects.BANNER_FOOT, self.buildings.standard_foot(name),
                               "its standard")


if __name__ == "__main__":
    unittest.main()
