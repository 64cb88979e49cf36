"""The bake's checks on the game's own content and on copies of it broken one way at a time,
plus the parts of the bake that must be deterministic: ids, packing and sheets."""

import contextlib
import io
import os
import plistlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import bake  # noqa: E402
import packer  # noqa: E402
from island import footprint  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
RESOURCES = os.path.join(ROOT, "resources")


def run_bake(src, out, *flags):
    err = io.StringIO()
    with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
        code = bake.main(["--source", src, "--out", out, "--jobs", "2", *flags])
    return code, err.getvalue()


def edit(path, old, new, count=1):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if old not in text:
        raise AssertionError(f"{old!r} is not in {path}")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace(old, new, count))


def set_cell(path, c, r, symbol):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    rows = [i for i, l in enumerate(lines) if l and not l.startswith("#")]
    line = list(lines[rows[r]])
    line[c] = symbol
    lines[rows[r]] = "".join(line)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


class ContentCase(unittest.TestCase):
    """Each test works on a fresh copy of the content (the bake appends to the id ledger)."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.src = os.path.join(self.tmp, "resources")
        shutil.copytree(RESOURCES, self.src, ignore=shutil.ignore_patterns("art", "sounds"))
        self.out = os.path.join(self.tmp, "out")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def bake(self, *flags):
        return run_bake(self.src, self.out, "--content-only", "--allow-missing-art", *flags)

    def path(self, rel):
        return os.path.join(self.src, rel)

    def seed(self, table):
        with open(os.path.join(self.out, "configs", table + ".plist"), "rb") as f:
            return plistlib.load(f)

    def stamp(self):
        with open(os.path.join(self.out, "configs", "content_stamp.plist"), "rb") as f:
            return plistlib.load(f)["stamp"]


class RealContent(ContentCase):
    def test_the_game_content_passes_every_check(self):
        code, err = self.bake()
        self.assertEqual(code, 0, err)
        objects = {r["name_admin"]: r for r in self.seed("object")}
        constants = {r["name_admin"]: r["idx"] for r in self.seed("rec_type")}
        self.assertEqual(len(constants), 86)
        self.assertEqual(objects["castle"]["rec_type_idx"], constants["StaticBuilds"])
        # Every value is a string: the game reads anything else as "0".
        for row in self.seed("objectact_resource") + self.seed("u_object"):
            self.assertTrue(all(isinstance(v, str) for v in row.values()), row)
        areas = {r["area_idx"] for r in self.seed("map_lock_cells")}
        self.assertEqual(len(areas), 11)

    def test_ids_stay_when_rows_are_added_and_the_bake_is_repeatable(self):
        self.assertEqual(self.bake()[0], 0)
        first = {r["name_admin"]: r["idx"] for r in self.seed("object")}
        with open(os.path.join(self.out, "configs", "object.plist"), "rb") as f:
            first_bytes = f.read()
        stamp = self.stamp()
        self.assertEqual(self.bake()[0], 0)
        with open(os.path.join(self.out, "configs", "object.plist"), "rb") as f:
            self.assertEqual(f.read(), first_bytes)
        self.assertEqual(self.stamp(), stamp)
        # A new object placed first in reading order still gets a new id, after all others.
        with open(self.path("tables/objects/aaa.txt"), "w") as f:
            f.write("object anchor_buoy\n  kind DecorationBuilds\n  grade 1: gold 10 -> good 1*\n")
        with open(self.path("texts/en.txt"), "a") as f:
            f.write("\n[object]\nanchor_buoy = Buoy\n")
        with open(self.path("texts/ru.txt"), "a") as f:
            f.write("\n[object]\nanchor_buoy = Буй\n")
        self.assertEqual(self.bake()[0], 0)
        second = {r["name_admin"]: r["idx"] for r in self.seed("object")}
        self.assertEqual({k: second[k] for k in first}, first)
        self.assertEqual(int(second["anchor_buoy"]), max(int(v) for v in first.values()) + 1)
        # New content gets a new stamp, by which a kept save takes it up.
        self.assertNotEqual(self.stamp(), stamp)
        self.assertTrue(0 < self.stamp() < 2 ** 31)


# (what is broken, how, the reason the bake must give)
BROKEN = [
    ("reference to nothing", lambda t: edit(t.path("tables/u_object.txt"), "castle |", "castel |"),
     r"u_object\.txt:\d+: u_object\.object_idx names castel, but there is no such object row"),
    ("text missing in Russian", lambda t: edit(t.path("texts/ru.txt"), "sawmill = Лесопилка\n", ""),
     r"the text object/sawmill is missing in ru"),
    ("object on water", lambda t: edit(t.path("tables/u_object.txt"), "storage | 5 | 45",
                                       "storage | 20 | 47"),
     r"u_object\.txt:\d+: storage at \(20, 47\) covers water"),
    ("object on another", lambda t: edit(t.path("tables/u_object.txt"), "mango | 7 | 48",
                                         "mango | 12 | 45"),
     r"mango at \(12, 45\) overlaps port"),
    ("building in a locked area", lambda t: edit(t.path("tables/u_object.txt"), "storage | 5 | 45",
                                                 "storage | 6 | 12"),
     r"storage at \(6, 12\) stands in a locked area"),
    ("area with a hole", lambda t: set_cell(t.path("locationMap/island.txt"), 25, 24, "."),
     r"locked area 9 has a hole at \(25, 24\)"),
    ("area in two pieces", lambda t: set_cell(t.path("locationMap/island.txt"), 40, 40, "8"),
     r"locked area 8 is not one edge-connected piece"),
    ("area on the rim", lambda t: set_cell(t.path("locationMap/island.txt"), 0, 24, "a"),
     r"locked area 10 touches the rim"),
    ("area meeting another at a corner", lambda t: set_cell(t.path("locationMap/island.txt"), 38,
                                                            36, "6"),
     r"locked area 5 meets area 6 only at a corner"),
    ("tutorial step of the wrong kind", lambda t: edit(t.path("tables/quests/tutorial.txt"),
                                                      "task task_upgrade_speedup hut",
                                                      "task task_deal hut"),
     r"tutorial quest 3 must be task_upgrade_speedup"),
    ("tutorial step of two units", lambda t: edit(t.path("tables/quests/tutorial.txt"),
                                                  "task task_collect bush",
                                                  "task task_collect bush units 2"),
     r"tutorial quest 10 needs units 1 and act 1"),
    ("tutorial object seeded twice", lambda t: edit(t.path("tables/u_object.txt"), "bush | 9 | 46",
                                                    "bush | 9 | 46 | 1 | 0 | 0 | 0\nbush | 2 | 40"),
     r"tutorial quest 10 names bush, which must stand exactly once"),
    ("cost above every storage", lambda t: edit(t.path("tables/objects/dwellings.txt"),
                                                "gold 140, wood 15,", "gold 140, wood 500,"),
     r"hut grade 1 costs 500 wood, above the 150 that can be stored by level 1"),
    ("cost not yet obtainable", lambda t: edit(t.path("tables/objects/dwellings.txt"),
                                               "gold 140, wood 15,", "gold 140, marble 5,"),
     r"hut grade 1 needs marble, which cannot be had before level 16"),
    ("quest before its object", lambda t: edit(t.path("tables/quests/tutorial.txt"),
                                               "task task_upgrade_start cottage",
                                               "task task_upgrade_start villa"),
     r"quest story_cottage \(level 3\) needs villa, open only at level 15"),
    ("artefact quest without an artefact",
     lambda t: edit(t.path("tables/quests/story.txt"), "xp 123, idol 1", "xp 123"),
     r"finds an artefact, so its reward must hold one"),
    ("voyage counted once", lambda t: edit(t.path("tables/quests/story.txt"),
                                          "task task_run_expedition amber_bay units 2",
                                          "task task_run_expedition amber_bay units 3"),
     r"a voyage counts twice \(out and home\): units must be even"),
    ("battle task on a port", lambda t: edit(t.path("tables/quests/story.txt"),
                                            "task smash_pirates pirate_cove",
                                            "task smash_pirates amber_bay"),
     r"smash_pirates cannot name amber_bay \(external_port\)"),
    ("ship counted at its start", lambda t: edit(t.path("tables/quests/story.txt"),
                                                 "task task_upgrade caravel",
                                                 "task task_upgrade_start caravel"),
     r"a ship counts once it is built: task_upgrade caravel, not task_upgrade_start"),
    ("tutorial house cells taken", lambda t: edit(t.path("tables/u_object.txt"), "fern | 16 | 36",
                                                  "fern | 11 | 38"),
     r"the tutorial builds hut at \(11, 38\), but \(11, 38\) is not free open land"),
    ("settler asking for what nobody makes",
     lambda t: edit(t.path("tables/objects/island.txt"), "deal 1: food 10 -> gold 40*",
                    "deal 1: marble 10 -> gold 40*"),
     r"settler deal 1: a settler may only ask for a resource whose production is on"),
    ("clearing without a worker", lambda t: edit(t.path("tables/objects/island.txt"),
                                                "deal 1: gold 5, member 1, time 5 -> food 3*",
                                                "deal 1: gold 5, time 5 -> food 3*"),
     r"bush deal 1: clearing needs exactly one worker"),
    ("harbour cell filled in", lambda t: set_cell(t.path("locationMap/island.txt"), 17, 47, "."),
     r"cell \(17, 47\) must be water \(a ship moors here\)"),
    ("shop revenue without a main resource",
     lambda t: edit(t.path("tables/objects/decorations.txt"), "gold 50 -> good 1*", "gold 50 -> good 1"),
     r"flowerbed01 grade 1: the shop shows its grade revenue 1, which needs a main resource"),
    ("yield without a main resource",
     lambda t: edit(t.path("tables/objects/production.txt"),
                    "time 30 -> wood 6*, xp 4, gold 6", "time 30 -> wood 6, xp 4, gold 6"),
     r"lumberjack deal_revenue 1: a yield is shown by the icon of its main resource"),
    ("two branches gave one id twice",
     lambda t: open(t.path("tables/ids.txt"), "a").write("object\tsea_chest\t1\n"),
     r"tables/ids\.txt:\d+: object id 1 is also area_01; give one of them a new id"),
    ("port for a ship class nobody builds",
     lambda t: edit(t.path("tables/objects/world.txt"), "ship_class_num 1, t_reputation_down 120, "
                    "t_travel 5", "ship_class_num 9, t_reputation_down 120, t_travel 5"),
     r"no ship of class 9 can sail to fishers_cove"),
    ("port that buys gold for gold", lambda t: edit(t.path("tables/objects/world.txt"),
                                                   "export 1: wood 12@100",
                                                   "export 1: gold 12@100, wood 1@100"),
     r"fishers_cove would buy gold; list the goods it buys"),
    ("big stump under a small tree", lambda t: edit(t.path("tables/objects/island.txt"),
                                                   "object pine\n  kind Tree\n  size 1 1\n  extra stump",
                                                   "object pine\n  kind Tree\n  size 1 1\n  extra big_stump"),
     r"the stump of pine is larger than the tree"),
    ("errand during the tutorial", lambda t: edit(t.path("tables/quests/story.txt"),
                                                 "number 101\n  kind minor_quest\n  level 4",
                                                 "number 101\n  kind minor_quest\n  level 2"),
     r"errand errand_01_wood opens at level 2; errands must open above level 3"),
    ("first voyage too dear to hurry", lambda t: edit(t.path("tables/quests/tutorial.txt"),
                                                     "reward crystal 15, gold 100, xp 20",
                                                     "reward crystal 5, gold 100, xp 20"),
     r"quest 18 pays 5 crystals, but hurrying the first voyage costs up to 8"),
    ("tutorial hurry-ups dearer than the purse",
     lambda t: edit(t.path("tables/resources.txt"), "crystal      | 40 ", "crystal      | 2  "),
     r"tutorial quest 3 hurries for crystals the player does not have \(3 needed by then, 2 owned\)"),
    ("malformed bundle", lambda t: edit(t.path("tables/objects/island.txt"), "deal 1: gold 5, member",
                                        "deal 1: gold five, member"),
     r"island\.txt:\d+: \"gold five\" has a malformed number"),
]


class BrokenContent(ContentCase):
    def test_each_fault_fails_the_bake_with_file_row_and_reason(self):
        for what, breaks, reason in BROKEN:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                breaks(self)
                code, err = self.bake()
                self.assertEqual(code, 1, f"{what}: the bake passed")
                self.assertRegex(err, reason)

    def test_missing_art_fails_unless_allowed(self):
        code, err = run_bake(self.src, self.out, "--content-only")
        self.assertEqual(code, 1)
        self.assertRegex(err, r"error: tables/objects/island\.txt:\d+: the picture "
                              r"object/castle_1\.png is not drawn")
        code, err = run_bake(self.src, self.out, "--content-only", "--allow-missing-art")
        self.assertEqual(code, 0, err)
        self.assertIn("warning:", err)


class Anchors(ContentCase):
    """The bake reads each object's anchor off its pictures: the footprint's left corner sits 8
    points from the left edge and 8 + 12 a above the bottom of a picture 24 (a + b) + 16 wide."""

    def draw(self, rel, w, h):
        path = os.path.join(self.src, "art", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}"/>')

    def test_anchors_come_from_the_pictures_and_a_picture_that_disagrees_fails(self):
        cases = [  # (what, hut pictures' (width, height) by stage, table edit, reason or None)
            ("all agree", {}, None, None),
            ("a stage of another height", {1: (112, 80)}, None,
             r"hut_1\.svg: 80 points high, but \S+hut_0\.svg is 71; the pictures of hut share"),
            ("drawn for another footprint", {2: (100, 71)}, None,
             r"hut_2\.svg: hut stands on 2 x 2 cells, so its pictures are 112 points wide, not 100"),
            ("a table anchor that the picture contradicts", {},
             ("object hut\n", "object hut\n  anchor 0.5 0.1\n"),
             r"dwellings\.txt:\d+: hut has the anchor 0.5 0.1, but its picture \S+ puts the "
             r"footprint at 0.0714286 0.450704"),
        ]
        for what, sizes, table, reason in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                for stage in range(3):
                    w, h = sizes.get(stage, (112, 71))
                    # the finished house as a sheet's frame, the stages before it as files
                    self.draw("object/object_0.sheet/hut_2.svg" if stage == 2 else
                              f"object/hut_{stage}.svg", w, h)
                self.draw("object/object_0.sheet/mast_2.svg", 88, 50)  # 2 x 1 cells
                if table:
                    edit(self.path("tables/objects/dwellings.txt"), *table)
                code, err = self.bake()
                if reason:
                    self.assertEqual(code, 1, f"{what}: the bake passed")
                    self.assertRegex(err, reason)
                    continue
                self.assertEqual(code, 0, err)
                objects = {r["name_admin"]: r for r in self.seed("object")}
                self.assertEqual((objects["hut"]["anchor_x"], objects["hut"]["anchor_y"]),
                                 ("0.0714286", "0.450704"))
                # a x b is down-right by up-right: the left corner rises with a, not b
                self.assertEqual((objects["mast"]["anchor_x"], objects["mast"]["anchor_y"]),
                                 ("0.0909091", "0.64"))
                # An object without pictures keeps what its table says.
                self.assertEqual(objects["castle"]["anchor_y"], "0")


class Geometry(unittest.TestCase):
    def test_footprint_runs_down_right_and_up_right(self):
        # The suggested port covers both cells where the intro's shots land.
        port = footprint(11, 44, 8, 7)
        self.assertEqual(len(set(port)), 56)
        self.assertIn((15, 43), port)
        self.assertIn((16, 46), port)
        self.assertEqual(footprint(5, 4, 2, 1), [(5, 4), (5, 5)])
        self.assertEqual(footprint(5, 5, 1, 2), [(5, 5), (6, 4)])

    def test_packer_places_without_overlap_and_always_alike(self):
        sizes = {f"f{i}.png": (10 + (i * 37) % 90, 8 + (i * 53) % 70) for i in range(60)}
        for options in ({}, {"power_of_two": False}, {"power_of_two": False, "max_side": 512}):
            w, h, placed = packer.pack(sizes, **options)
            self.assertEqual(packer.pack(dict(reversed(list(sizes.items()))), **options),
                             (w, h, placed))
            if options:
                # Only the room the frames take, and within the largest side allowed.
                self.assertEqual((w % 4, h % 4), (0, 0))
                self.assertLess(w * h, packer.pack(sizes)[0] * packer.pack(sizes)[1])
                self.assertLessEqual(max(w, h), options.get("max_side", w))
            else:
                self.assertEqual((w & (w - 1), h & (h - 1)), (0, 0))
            boxes = [(x, y, x + sizes[n][0], y + sizes[n][1]) for n, (x, y) in placed.items()]
            for i, a in enumerate(boxes):
                self.assertTrue(a[2] <= w and a[3] <= h, options)
                for b in boxes[i + 1:]:
                    self.assertFalse(a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3])


class Sounds(unittest.TestCase):
    LOOPS = ("claps", "ambient_forest", "ambient_port", "settler_hack", "settler_rake",
             "settler_sap", "settler_build")

    def render(self, name, tmp):
        import wave
        path = os.path.join(tmp, name + ".wav")
        env = dict(os.environ, PYTHONPATH=os.path.join(RESOURCES, "sounds", "lib"))
        subprocess.run([sys.executable, os.path.join(RESOURCES, "sounds", name + ".sound.py"),
                        "--out", path], check=True, env=env)
        with wave.open(path) as w:
            frames = w.readframes(w.getnframes())
            return [int.from_bytes(frames[i:i + 2], "little", signed=True)
                    for i in range(0, len(frames), 2)], w.getframerate()

    def test_every_sound_has_a_recipe_and_loops_join_without_a_click(self):
        import required
        recipes = {f[: -len(".sound.py")] for f in os.listdir(os.path.join(RESOURCES, "sounds"))
                   if f.endswith(".sound.py")}
        self.assertEqual(set(required.SOUNDS) | {"main_theme"}, recipes)
        with tempfile.TemporaryDirectory() as tmp:
            for name in self.LOOPS:
                with self.subTest(name):
                    samples, _ = self.render(name, tmp)
                    steps = sorted(abs(b - a) for a, b in zip(samples, samples[1:]))
                    typical = steps[int(len(steps) * 0.99)]
                    # The jump from the last sample back to the first is no louder than the
                    # sound's own steps.
                    self.assertLessEqual(abs(samples[0] - samples[-1]), max(typical, 64))

    def test_the_theme_is_a_minute_or_more(self):
        with tempfile.TemporaryDirectory() as tmp:
            samples, rate = self.render("main_theme", tmp)
        self.assertGreaterEqual(len(samples) / rate, 60)


class ArtRules(unittest.TestCase):
    GROUND = {"locationMap/tileSet.png": (768.0, 924.0)}

    def test_sizes_the_game_relies_on_are_checked(self):
        import art
        cases = [  # (runtime path of the source, width, height, expected reason or None)
            ("interface/patterns/pattern_red.svg", "32", "32", None),
            ("interface/patterns/pattern_blue.svg", "30", "32", r"power-of-two size, not 30 x 32"),
            ("locationMap/tileSet.svg", "768", "924", None),
            ("locationMap/tileSet.svg", "760", "924", r"the ground is 760 x 924 points, the tile "
                                                     r"map's picture 768 x 924"),
            ("locationMap/movedParallaxLayer1.svg", "1025", "300",
             r"1025 x 300 points is 4100 x 1200 pixels at scale 4, above the 4096"),
            ("object/castle_1.svg", "480pt", "330", r"width and height must be plain numbers"),
        ]
        for rel, w, h, reason in cases:
            with self.subTest(rel=rel, w=w), tempfile.TemporaryDirectory() as tmp:
                path = os.path.join(tmp, rel)
                os.makedirs(os.path.dirname(path))
                with open(path, "w") as f:
                    f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}"/>')
                found = art.ArtSet()
                found.scan(tmp)
                ground = self.GROUND if "tileSet" in rel else {}
                errors = found.validate(ground)
                if reason is None:
                    self.assertEqual(errors, [])
                else:
                    self.assertEqual(len(errors), 1)
                    self.assertRegex(errors[0], reason)

    def test_the_tile_map_names_its_pictures_and_none_is_too_large(self):
        import art
        pictures = bake.tilemap_pictures(RESOURCES)
        self.assertGreater(len(pictures), 1)
        self.assertIn("locationMap/tileSet.png", pictures)
        # The pieces make up the whole map, and each fits a texture in the largest class.
        self.assertEqual(sum(w for w, _ in pictures.values()), 46 * 48)
        for w, h in pictures.values():
            self.assertLessEqual(max(w, h) * art.MAX_SCALE, art.MAX_TEXTURE)


@unittest.skipUnless(shutil.which("rsvg-convert") and shutil.which("convert"), "no SVG tools")
class Pictures(unittest.TestCase):
    def test_sheets_and_pictures_bake_for_three_classes_and_only_when_changed(self):
        with tempfile.TemporaryDirectory() as tmp:
            src, out = os.path.join(tmp, "resources"), os.path.join(tmp, "out")
            sheet = os.path.join(src, "art", "object", "object_0.sheet")
            os.makedirs(sheet)
            # A 20 x 10 frame whose only opaque part is a 4 x 2 box at (12, 6).
            with open(os.path.join(sheet, "box_2.svg"), "w") as f:
                f.write('<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">'
                        '<rect x="12" y="6" width="4" height="2" fill="#c00"/></svg>')
            with open(os.path.join(src, "art", "object", "castle_1.svg"), "w") as f:
                f.write('<svg xmlns="http://www.w3.org/2000/svg" width="30" height="16">'
                        '<rect width="30" height="16" fill="#0a0"/></svg>')
            import art
            found = art.ArtSet()
            found.scan(os.path.join(src, "art"))
            from jobs import Manifest, run_jobs
            manifest = Manifest(os.path.join(out, "m.json"))
            jobs = art.picture_jobs(found, out) + art.sheet_jobs(found, out)
            ran, errors = run_jobs(jobs, manifest, 2, lambda m: None)
            self.assertEqual((ran, errors), (4, []))  # the picture, the sheet in three classes
            for klass, scale in art.CLASSES:
                with open(art.class_path(out, klass, "object/object_0.plist"), "rb") as f:
                    frame = plistlib.load(f)["frames"]["box_2.png"]
                self.assertEqual(frame["sourceSize"], f"{{{20 * scale},{10 * scale}}}")
                self.assertRegex(frame["frame"], rf"\{{\{{\d+,\d+\}},\{{{4 * scale},{2 * scale}\}}\}}")
                # Centre of the box minus centre of the frame, y up.
                self.assertEqual(frame["offset"], f"{{{4 * scale},{-2 * scale}}}")
                size = subprocess.run(["identify", "-format", "%w %h", art.class_path(
                    out, klass, "object/castle_1.png")], capture_output=True, text=True).stdout
                self.assertEqual(size, f"{30 * scale} {16 * scale}")
            with open(art.class_path(out, "ipadhd", "object/object_0.png"), "rb") as f:
                first = f.read()
            self.assertEqual(run_jobs(jobs, manifest, 2, lambda m: None), (0, []))
            os.remove(art.class_path(out, "ipadhd", "object/object_0.png"))
            self.assertEqual(run_jobs(jobs, manifest, 2, lambda m: None), (1, []))
            with open(art.class_path(out, "ipadhd", "object/object_0.png"), "rb") as f:
                self.assertEqual(f.read(), first)
            # A picture whose source is gone leaves the build too, with its empty folders.
            manifest.prune([j.key for j in jobs if "castle_1" not in j.key])
            self.assertFalse(os.path.exists(art.class_path(out, "ipad", "object/castle_1.png")))
            self.assertTrue(os.path.exists(art.class_path(out, "ipad", "object/object_0.png")))

    def test_shared_sheets_pack_pictures_and_sheets_trimmed_extruded_and_indexed(self):
        with tempfile.TemporaryDirectory() as tmp:
            src, out = os.path.join(tmp, "resources"), os.path.join(tmp, "out")
            staging = os.path.join(out, ".staged")
            art_root = os.path.join(src, "art")
            os.makedirs(os.path.join(art_root, "object", "object_0.sheet"))
            os.makedirs(os.path.join(art_root, "interface", "hud"))
            svg = '<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}">{}</svg>'
            pieces = {
                # An island picture whose only opaque part is a 4 x 2 box at (12, 6).
                "object/pine_2.svg": svg.format(20, 10, '<rect x="12" y="6" width="4" '
                                                'height="2" fill="#c00"/>'),
                "object/object_0.sheet/1x1.svg": svg.format(8, 8, '<rect width="8" height="8" '
                                                           'fill="#00c"/>'),
                # A HUD panel, opaque to its edges: left half green, right half blue.
                "interface/hud/panel.svg": svg.format(6, 4, '<rect width="3" height="4" '
                                                     'fill="#0c0"/><rect x="3" width="3" '
                                                     'height="4" fill="#00c"/>'),
                "interface/patterns/cloth.svg": svg.format(4, 4, '<rect width="4" height="4" '
                                                          'fill="#c00"/>'),
            }
            # A bubble over a building and the resource it shows draw among the island's objects;
            # another icon of the same folder draws on the HUD.
            square = svg.format(4, 4, '<rect width="4" height="4" fill="#cc0"/>')
            for name in ("interface/icons/floating_icon_bg", "resources/icons/wood",
                         "interface/icons/quest_mark"):
                pieces[name + ".svg"] = square
            for name, text in pieces.items():
                os.makedirs(os.path.dirname(os.path.join(art_root, name)), exist_ok=True)
                with open(os.path.join(art_root, name), "w") as f:
                    f.write(text)
            import art
            import atlas
            from jobs import Manifest, run_jobs
            found = art.ArtSet()
            found.scan(art_root)
            manifest = Manifest(os.path.join(out, "m.json"))
            jobs = art.picture_jobs(found, out) + art.sheet_jobs(
                found, out, 2, lambda b: atlas.family_of_sheet(b) is not None, staging)
            self.assertEqual(run_jobs(jobs, manifest, 2, lambda m: None)[1], [])
            sheets = atlas.atlas_jobs(found, out, art.CLASSES, art.class_path, staging,
                                      art.MAX_TEXTURE)
            self.assertEqual(run_jobs(sheets, manifest, 2, lambda m: None), (3, []))

            def pixel(path, x, y):
                return subprocess.run(["convert", path, "-format", f"%[pixel:p{{{x},{y}}}]",
                                       "info:"], capture_output=True, text=True).stdout

            for klass, scale in art.CLASSES:
                root = art.class_path(out, klass, "")
                with open(os.path.join(root, "sheets", "index.plist"), "rb") as f:
                    index = plistlib.load(f)["pictures"]
                # Patterns repeat as textures of their own; the folded sheet is not indexed.
                self.assertEqual(index, {"object/pine_2.png": "sheets/island_0.plist",
                                         "interface/icons/floating_icon_bg.png":
                                             "sheets/island_0.plist",
                                         "resources/icons/wood.png": "sheets/island_0.plist",
                                         "interface/icons/quest_mark.png": "sheets/hud_0.plist",
                                         "interface/hud/panel.png": "sheets/hud_0.plist"})
                with open(os.path.join(root, "sheets", "island_0.plist"), "rb") as f:
                    pine = plistlib.load(f)["frames"]["object/pine_2.png"]
                # Trimmed to the box and one clear pixel around it, placed as it was.
                self.assertEqual(pine["sourceSize"], f"{{{20 * scale},{10 * scale}}}")
                self.assertEqual(pine["sourceColorRect"],
                                 f"{{{{{12 * scale - 1},{6 * scale - 1}}},"
                                 f"{{{4 * scale + 2},{2 * scale + 2}}}}}")
                self.assertEqual(pine["offset"], f"{{{4 * scale},{-2 * scale}}}")
                # The folded sheet keeps its list, which now points into the shared picture.
                with open(os.path.join(root, "object", "object_0.plist"), "rb") as f:
                    folded = plistlib.load(f)
                self.assertEqual(folded["metadata"]["textureFileName"], "sheets/island_0.png")
                self.assertIn("1x1.png", folded["frames"])
                self.assertFalse(os.path.exists(os.path.join(root, "object", "object_0.png")))
                self.assertTrue(os.path.exists(os.path.join(root, "object", "pine_2.png")))
                # The panel keeps its size, and the pixel beyond each edge repeats the edge.
                with open(os.path.join(root, "sheets", "hud_0.plist"), "rb") as f:
                    panel = plistlib.load(f)["frames"]["interface/hud/panel.png"]
                x, y, w, h = (int(v) for v in re.findall(r"\d+", panel["frame"]))
                self.assertEqual((w, h), (6 * scale, 4 * scale))
                hud = os.path.join(root, "sheets", "hud_0.png")
                self.assertEqual(pixel(hud, x - 1, y + 1), pixel(hud, x, y + 1))
                self.assertEqual(pixel(hud, x + w, y + 1), pixel(hud, x + w - 1, y + 1))
                self.assertNotEqual(pixel(hud, x, y + 1), pixel(hud, x + w - 1, y + 1))
                self.assertEqual(pixel(hud, x + 1, y - 1), pixel(hud, x + 1, y))
            # Nothing changed: nothing is packed again.
            self.assertEqual(run_jobs(sheets, manifest, 2, lambda m: None), (0, []))

    def test_drawing_programs_write_runtime_paths_from_their_own_root(self):
        import art
        from jobs import Manifest, run_jobs
        with tempfile.TemporaryDirectory() as tmp:
            root, out = os.path.join(tmp, "art"), os.path.join(tmp, "out")
            os.makedirs(os.path.join(root, "worldMap"))
            with open(os.path.join(root, "worldMap", "chart.art.py"), "w") as f:
                f.write("import os, sys\n"
                        "out = sys.argv[sys.argv.index('--out') + 1]\n"
                        "os.makedirs(os.path.join(out, 'worldMap/ports/images'))\n"
                        "open(os.path.join(out, 'worldMap/ports/images/cove.jpg.svg'), 'w').write(\n"
                        "    '<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"8\">'\n"
                        "    '<rect width=\"12\" height=\"8\" fill=\"#36c\"/></svg>')\n")
            manifest = Manifest(os.path.join(out, "m.json"))
            programs = art.program_jobs(root, os.path.join(out, ".generated"))
            self.assertEqual(run_jobs(programs, manifest, 2, lambda m: None), (1, []))
            found = bake.scan_art(root, programs)
            self.assertEqual(list(found.pictures), ["worldMap/ports/images/cove.jpg"])
            self.assertEqual(run_jobs(art.picture_jobs(found, out), manifest, 2, lambda m: None),
                             (1, []))
            for klass, scale in art.CLASSES:
                size = subprocess.run(["identify", "-format", "%m %w %h", art.class_path(
                    out, klass, "worldMap/ports/images/cove.jpg")], capture_output=True,
                    text=True).stdout
                self.assertEqual(size, f"JPEG {12 * scale} {8 * scale}")


class DrawingPrograms(unittest.TestCase):
    def test_a_program_redraws_when_a_content_file_it_declares_changes(self):
        import art
        from jobs import Manifest, run_jobs
        with tempfile.TemporaryDirectory() as tmp:
            root, out = os.path.join(tmp, "resources", "art"), os.path.join(tmp, "out")
            os.makedirs(os.path.join(root, "lib"))
            shutil.copy(os.path.join(RESOURCES, "art", "lib", "program.py"),
                        os.path.join(root, "lib"))
            os.makedirs(os.path.join(tmp, "resources", "locationMap"))
            layout = os.path.join(tmp, "resources", "locationMap", "island.txt")
            with open(layout, "w") as f:
                f.write("...\n")
            body = ("import os, program\n"
                    "READS = {reads}\n"
                    "text = open(program.source('locationMap/island.txt')).read()\n"
                    "out = os.path.join(program.out_dir(), 'locationMap')\n"
                    "os.makedirs(out)\n"
                    "open(os.path.join(out, 'ground.svg'), 'w').write(\n"
                    "    f'<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{{len(text)}}\" "
                    "height=\"1\"/>')\n")
            os.makedirs(os.path.join(root, "locationMap"))
            with open(os.path.join(root, "locationMap", "ground.art.py"), "w") as f:
                f.write(body.format(reads='("locationMap/island.txt",)'))
            manifest = Manifest(os.path.join(out, "m.json"))

            def bake_programs():
                return run_jobs(art.program_jobs(root, os.path.join(out, ".generated")), manifest,
                                2, lambda m: None)

            self.assertEqual(bake_programs(), (1, []))
            self.assertEqual(bake_programs(), (0, []))
            with open(layout, "a") as f:
                f.write("~~~\n")
            self.assertEqual(bake_programs(), (1, []))
            # Reading a file that the program does not declare fails its step.
            with open(os.path.join(root, "locationMap", "ground.art.py"), "w") as f:
                f.write(body.format(reads="()"))
            ran, errors = bake_programs()
            self.assertEqual(ran, 1)
            self.assertRegex(errors[0], r"locationMap/island\.txt is read but not in READS")


if __name__ == "__main__":
    unittest.main()
