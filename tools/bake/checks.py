"""Content checks. The game starts on bad content without a word, so the bake refuses it instead,
with the file, the row and the reason.

Each check takes the expanded content (rows still by name) and returns messages; art that is
still being drawn is reported apart, so that the build can let it pass as a warning.
"""

from island import COLUMNS, ROWS, footprint, neighbours
import required

OPEN_KINDS_ON_LOCKED = {"Road", "StoneRoad", "Plant", "Garbage", "Tree", "BigTree", "Stump",
                        "BigStump", "BigStone", "Mango", "local_anomaly", "RopeFence"}
TUTORIAL_STEPS = {
    1: ("task_collect", {"Mango"}), 2: ("task_upgrade_start", {"DwellingBuilds"}),
    3: ("task_upgrade_speedup", {"DwellingBuilds"}), 4: ("task_deal", {"DwellingBuilds"}),
    5: ("task_upgrade_start", {"ProductionBuilds"}),
    6: ("task_upgrade_speedup", {"ProductionBuilds"}), 7: ("task_deal", {"ProductionBuilds"}),
    8: ("task_deal_speedup", {"ProductionBuilds"}), 9: ("task_collect", {"ProductionBuilds"}),
    10: ("task_collect", {"Plant", "Garbage", "Tree", "Mango"}),
    11: ("task_deal", None), 19: ("task_run_expedition", {"external_port"}),
}


class Model:
    """What the checks look up: parameters, resources and seeded objects by name."""

    def __init__(self, content, island):
        self.content = content
        self.island = island
        self.objects = content.objects
        self.params = {(r.get("namespace"), r.get("var_name")): r.get("value_text", "")
                       for r in content.rows["mainparam"]}
        self.resources = {r.get("name_admin"): r.get("rec_type_idx") for r in
                          content.rows["resource"]}
        self.seeded = []  # (object name, column, row, grade, where)
        for r in content.rows["u_object"]:
            self.seeded.append((r.get("object_idx"), int(r.get("tiled_x", 0)),
                                int(r.get("tiled_y", 0)), int(r.get("grade_num", 0)), r.where))

    def kind(self, name):
        obj = self.objects.get(name)
        return obj.kind if obj else None

    def param(self, ns, name, default=None):
        return self.params.get((ns, name), default)

    def dynamic(self, res):
        return self.resources.get(res) in ("dynamic_resource", "produced_resource")

    def military(self, res):
        return self.resources.get(res) == "military_resource"


def check_seeded_objects(m):
    errors, taken = [], {}
    for name, c, r, grade, where in m.seeded:
        obj = m.objects.get(name)
        if obj is None:
            continue  # reported as a reference to nothing
        w, h = (10, 10) if obj.kind == "StaticBuilds" else obj.size
        cells = footprint(c, r, w, h)
        for cell in cells:
            terrain = m.island.terrain(*cell)
            if terrain != "land":
                errors.append(f"{where}: {name} at ({c}, {r}) covers {terrain} at {cell}")
                break
            if cell in taken:
                errors.append(f"{where}: {name} at ({c}, {r}) overlaps {taken[cell][0]} "
                              f"(seeded at {taken[cell][1]}) at {cell}")
                break
        for cell in cells:
            taken.setdefault(cell, (name, where))
        if obj.kind not in OPEN_KINDS_ON_LOCKED and any(m.island.area(*x) for x in cells):
            errors.append(f"{where}: {name} at ({c}, {r}) stands in a locked area: it would be "
                          "put into the storage")
    return errors


def _edge_connected(cells):
    cells = set(cells)
    start = next(iter(cells))
    seen, todo = {start}, [start]
    while todo:
        for n in neighbours(*todo.pop()):
            if n in cells and n not in seen:
                seen.add(n)
                todo.append(n)
    return len(seen) == len(cells)


def _corner_neighbours(c, r):
    return [(c - 1, r), (c + 1, r), (c, r - 2), (c, r + 2)]


def check_locked_areas(m, where):
    errors = []
    areas = m.island.areas()
    if sorted(areas) != list(range(1, len(areas) + 1)):
        errors.append(f"{where}: locked areas must be numbered 1 to {len(areas)} without a gap")
    territories = {n for n, o in m.objects.items() if o.kind == "territory"}
    for index, cells in sorted(areas.items()):
        what = f"{where}: locked area {index}"
        if not _edge_connected(cells):
            errors.append(f"{what} is not one edge-connected piece")
        if any(c in (0, COLUMNS - 1) or r in (0, 1, ROWS - 2, ROWS - 1) for c, r in cells):
            errors.append(f"{what} touches the rim of the map")
        mine = set(cells)
        outside = {(c, r) for c in range(COLUMNS) for r in range(ROWS)} - mine
        reach = {p for p in outside if p[0] in (0, COLUMNS - 1) or p[1] in (0, ROWS - 1)}
        todo = list(reach)
        while todo:
            for n in neighbours(*todo.pop()):
                if n in outside and n not in reach:
                    reach.add(n)
                    todo.append(n)
        if reach != outside:
            errors.append(f"{what} has a hole at {sorted(outside - reach)[0]}")
        edge_areas, open_land = set(), False
        for c, r in cells:
            for n in neighbours(c, r):
                a = m.island.area(*n)
                if a and a != index:
                    edge_areas.add(a)
                elif not a and m.island.terrain(*n) == "land":
                    open_land = True
        for c, r in cells:
            for n in _corner_neighbours(c, r):
                a = m.island.area(*n)
                if a and a != index and a not in edge_areas:
                    errors.append(f"{what} meets area {a} only at a corner, at {(c, r)}")
        if not open_land and not edge_areas:
            errors.append(f"{what} borders neither open land nor another area")
        named = [n for (ns, n), v in m.params.items() if ns == "territory_indices" and
                 v == str(index)]
        if not named:
            errors.append(f"{what} has no \"territory_indices\" parameter")
        for n in named:
            if n not in territories:
                errors.append(f"{what}: territory_indices/{n} names no territory object")
                continue
            cost = {p[0]: int(p[1]) for p in m.objects[n].bundles.get(("grade", 1), [])}
            if cost.get("gold", 0) <= 0 or cost.get("crystal", 0) <= 0:
                errors.append(f"{m.objects[n].where}: territory {n} must cost gold and crystal "
                              "at grade 1")
    return errors


def _capacity(m, ns, grade, default):
    return int(m.param(ns, f"capacity_grade{grade}", str(default * grade if ns == "storage"
                                                        else default)))


def _reachable_limit(m, kind, ns, default, level):
    """The limit that one building of that kind can reach by a level: grade by grade, as long as
    each upgrade's own costs fit into the room of the grade below."""
    best = 0
    for obj in m.objects.values():
        if obj.kind != kind or obj.level > level:
            continue
        grade = 1
        while grade < obj.grades:
            cost = obj.bundles.get(("grade", grade + 1), [])
            room = _capacity(m, ns, grade, default)
            if any(int(p[1]) > room for p in cost if m.dynamic(p[0]) or m.military(p[0])):
                break
            if any(m.objects.get(o) and m.objects[o].level > level
                   for o, _, _ in obj.needs.get(grade + 1, [])):
                break
            grade += 1
        best = max(best, _capacity(m, ns, grade, default))
    return best


def check_costs_fit(m):
    errors = []
    for obj in m.objects.values():
        for (purpose, act), packs in sorted(obj.bundles.items()):
            if purpose not in ("grade", "deal", "repair"):
                continue
            for res, amount, _, _, _ in packs:
                if m.dynamic(res) and res not in ("gold", "crystal", "xp", "good"):
                    limit = _reachable_limit(m, "StorageBuilds", "storage", 250, obj.level)
                elif m.military(res):
                    limit = _reachable_limit(m, "MilitaryStorage", "barrack", 500, obj.level)
                else:
                    continue
                if int(amount) > limit:
                    errors.append(f"{obj.where}: {obj.name} {purpose} {act} costs {amount} {res},"
                                  f" above the {limit} that can be stored by level {obj.level}")
    return errors


def _obtainable(m):
    """resource -> the lowest level at which the player can come by it."""
    first = {}

    def note(res, level):
        if res not in first or level < first[res]:
            first[res] = level

    for r in m.content.rows["u_resource"]:
        if int(r.get("am_resource", "0") or 0) > 0 or r.get("production_state") == "1":
            note(r.get("resource_idx"), 1)
    for res, kind in m.resources.items():
        if kind == "static_resource" or res in ("gold", "crystal", "xp", "good"):
            note(res, 1)
    for obj in m.objects.values():
        for (purpose, _), packs in obj.bundles.items():
            if purpose in ("grade_revenue", "deal_revenue", "repair_revenue"):
                for p in packs:
                    note(p[0], obj.level)
            if purpose == "port_military_resource" or purpose == "action_trade":
                pass
    for q in m.content.quests:
        for p in q.reward:
            note(p[0], q.level)
    return first


def check_obtainable(m):
    errors, first = [], _obtainable(m)
    for obj in m.objects.values():
        if obj.kind in ("external_port", "external_event_port", "enemy_spot", "territory",
                        "resource", "object_settler", "object_trade_ship"):
            continue
        for (purpose, act), packs in sorted(obj.bundles.items()):
            if purpose not in ("grade", "deal", "repair"):
                continue
            # What the object needs to be built and first used must be had by its level; later
            # grades and deals only need to be obtainable at all.
            level = obj.level if act == 1 else 10 ** 5
            for res, amount, _, _, _ in packs:
                if res in m.resources and first.get(res, 10 ** 6) > level:
                    when = first.get(res)
                    errors.append(f"{obj.where}: {obj.name} {purpose} {act} needs {res}, which "
                                  + (f"cannot be had before level {when}" if when else
                                     "nothing yields") + f" (the object is open at {obj.level})")
        for grade, needs in sorted(obj.needs.items()):
            for other, _, _ in needs:
                o = m.objects.get(other)
                if o and grade == 1 and o.level > obj.level:
                    errors.append(f"{obj.where}: {obj.name} grade {grade} needs {other}, open only"
                                  f" at level {o.level}")
    for q in m.content.quests:
        for t in q.tasks:
            o = m.objects.get(t["object"])
            if o and o.kind not in ("resource", "territory") and o.level > q.level:
                errors.append(f"{t['where']}: quest {q.name} (level {q.level}) needs "
                              f"{t['object']}, open only at level {o.level}")
    return errors


def check_tutorial(m):
    errors = []
    numbers = {}
    for q in m.content.quests:
        if q.number in numbers:
            errors.append(f"{q.where}: quest number {q.number} is also quest "
                          f"{numbers[q.number].name}")
        numbers[q.number] = q
    if m.param("quest", "max_active_count_story") != "1":
        errors.append("tables: quest/max_active_count_story must be 1 for the tutorial")
    seeded_count = {}
    for name, *_ in m.seeded:
        seeded_count[name] = seeded_count.get(name, 0) + 1
    step_objects = {}
    for n, (task_kind, kinds) in sorted(TUTORIAL_STEPS.items()):
        q = numbers.get(n)
        if q is None:
            errors.append(f"tables: the tutorial has no quest number {n}")
            continue
        where = q.where
        if q.kind != "story_quest":
            errors.append(f"{where}: tutorial quest {n} must be a story_quest")
        required = [t for t in q.tasks if t["required"]]
        if len(q.tasks) != 1 or len(required) != 1:
            errors.append(f"{where}: tutorial quest {n} must have exactly one required task")
            continue
        t = required[0]
        if t["units"] != "1" or t["act"] != "1":
            errors.append(f"{t['where']}: tutorial quest {n} needs units 1 and act 1")
        if t["kind"] != task_kind:
            errors.append(f"{t['where']}: tutorial quest {n} must be {task_kind}")
        kind = m.kind(t["object"])
        if kinds and kind not in kinds:
            errors.append(f"{t['where']}: tutorial quest {n} names {t['object']} of kind {kind},"
                          f" expected {' or '.join(sorted(kinds))}")
        step_objects[n] = t["object"]
        if n <= 11 and q.level != 1:
            errors.append(f"{where}: tutorial quest {n} must be open at level 1")
        wanted = "curtains" if n == 19 else "popup"
        if 2 <= n and (q.dialog or "") != wanted:
            errors.append(f"{where}: tutorial quest {n} needs a {wanted} dialog")
        built = t["object"] in (step_objects.get(2), step_objects.get(5))
        if n not in (2, 3, 5) and not built and seeded_count.get(t["object"], 0) != 1 and kind != "external_port":
            errors.append(f"{t['where']}: tutorial quest {n} names {t['object']}, which must "
                          f"stand exactly once on the starting island (it stands "
                          f"{seeded_count.get(t['object'], 0)} times)")
    d, p = step_objects.get(2), step_objects.get(5)
    for n, expected in ((3, d), (4, d), (6, p), (7, p), (8, p), (9, p)):
        if n in step_objects and expected and step_objects[n] != expected:
            errors.append(f"{numbers[n].where}: tutorial quest {n} must name {expected}")
    for name in (d, p):
        obj = m.objects.get(name)
        if obj is None:
            continue
        if seeded_count.get(name) and name == p:
            errors.append(f"{obj.where}: {name} is built in the tutorial and must not stand on "
                          "the starting island")
        time = {q[0]: int(q[1]) for q in obj.bundles.get(("grade", 1), [])}.get("time", 0)
        if time < 60:
            errors.append(f"{obj.where}: {name} is built in the tutorial and needs a build "
                          "time of at least 60 s")
        if obj.level != 1 or obj.needs.get(1):
            errors.append(f"{obj.where}: {name} must be open at level 1 without dependencies")
    levels = [numbers[n].level for n in range(12, 20) if n in numbers]
    if levels != sorted(levels):
        errors.append("tables: the levels of quests 12 to 19 must never decrease")
    for q in m.content.quests:
        if q.kind != "story_quest" and (q.number <= 11 or q.number == 19):
            errors.append(f"{q.where}: number {q.number} is kept for the tutorial")
    return errors


def check_texts(content, languages, keys_used):
    errors = []
    langs = sorted(languages)
    for key, where in sorted(keys_used.items()):
        for lang in langs:
            if key not in languages[lang][0]:
                errors.append(f"{where}: the text {key} is missing in {lang}")
    for lang in langs:
        for key, w in sorted(languages[lang][1].items()):
            for other in langs:
                if key not in languages[other][0]:
                    errors.append(f"{w}: {key} has no {other} text")
            if not languages[lang][0][key]:
                errors.append(f"{w}: {key} is empty")
    return errors


def check_art(m, art):
    """Pictures and sheets that the content or the code names and that the art does not draw."""
    missing = []
    for names, where in required.pictures(m):
        if not any(art.has_picture(n) for n in names):
            missing.append((names[-1], where))
    for base, where in required.sheets(m):
        if not art.has_sheet(base):
            missing.append((base + ".plist", where))
    return missing


TASK_OBJECT_KINDS = {
    "task_repair": {"Ships", "Port"}, "task_run_expedition": {"external_port", "external_event_port"},
    "task_unlock_area": {"territory"}, "smash_pirates": {"enemy_spot"},
    "smash_navy_fleet": {"enemy_spot"}, "smash_any_enemy": {"enemy_spot"},
}
TASK_KINDS = {"task_upgrade", "task_upgrade_start", "task_repair", "task_deal",
              "task_upgrade_speedup", "task_deal_speedup", "task_collect", "task_find_artefact",
              "task_run_expedition", "task_unlock_area", "smash_pirates", "smash_navy_fleet",
              "smash_any_enemy"}


def check_quests(m):
    """What a task must name for its reports ever to reach it."""
    errors = []
    for q in m.content.quests:
        if q.kind not in ("story_quest", "minor_quest", "event_quest"):
            errors.append(f"{q.where}: quest {q.name} has no kind (story_quest, minor_quest or "
                          "event_quest)")
        for t in q.tasks:
            where, kind, obj = t["where"], t["kind"], m.objects.get(t["object"])
            if kind not in TASK_KINDS:
                errors.append(f"{where}: {kind} is not a task kind")
                continue
            if obj is None:
                continue
            wanted = TASK_OBJECT_KINDS.get(kind)
            if wanted and obj.kind not in wanted:
                errors.append(f"{where}: {kind} cannot name {t['object']} ({obj.kind})")
            if kind == "task_find_artefact" and not any(
                    m.resources.get(p[0]) == "artefact_resource" for p in q.reward):
                errors.append(f"{where}: quest {q.name} finds an artefact, so its reward must "
                              "hold one")
            if kind == "task_run_expedition" and q.number != 19 and int(t["units"]) % 2:
                errors.append(f"{where}: a voyage counts twice (out and home): units must be even")
            if kind == "task_collect" and obj.kind == "resource" and \
                    f"info_collect_{t['object']}" not in m.content.dialogs:
                errors.append(f"{where}: collecting {t['object']} needs the dialog "
                              f"info_collect_{t['object']}")
            if kind in ("task_upgrade", "task_deal", "task_deal_speedup") and \
                    obj.kind not in ("Ships",) and int(t["act"]) > max(obj.grades, 1) + (
                        4 if kind != "task_upgrade" else 0):
                errors.append(f"{where}: {t['object']} has no act {t['act']}")
    return errors


def check_tutorial_ground(m, anchors=((11, 38), (10, 40))):
    """The shop puts the tutorial's first house on fixed cells: they must be free, open land."""
    errors = []
    d = next((q.tasks[0]["object"] for q in m.content.quests if q.number == 2 and q.tasks), None)
    obj = m.objects.get(d)
    if obj is None:
        return errors
    taken = set()
    for name, c, r, _, _ in m.seeded:
        o = m.objects.get(name)
        if o:
            taken |= set(footprint(c, r, *((10, 10) if o.kind == "StaticBuilds" else o.size)))
    for c, r in anchors:
        for cell in footprint(c, r, *obj.size):
            if m.island.terrain(*cell) != "land" or m.island.area(*cell) or cell in taken:
                errors.append(f"{obj.where}: the tutorial builds {d} at ({c}, {r}), but {cell} "
                              "is not free open land")
                break
    return errors


CLEARABLE = {"Plant", "Garbage", "Tree", "Stump", "BigStump"}
SHOP_GRADE_REVENUE = {"Road", "DecorationBuilds", "new_year_decor", "Lantern", "Bench", "Fence",
                      "StoneFence", "new_year_tree"}
SHOP_DEAL_REVENUE = {"DwellingBuilds", "object_residential", "ProductionBuilds",
                     "object_production", "Mango", "MilitaryBuilds"}
FREE_BUILDS = {"Road", "StoneRoad", "DecorationBuilds", "Lantern", "Bench", "Fence", "StoneFence"}


def check_object_rules(m):
    """Rules that the game takes for granted of every object of a kind."""
    errors = []
    rates = {r.get("name_admin"): float(r.get("rate_crystal", "0") or 0)
             for r in m.content.rows["resource"]}
    production = {r.get("resource_idx"): r.get("production_state", "0")
                  for r in m.content.rows["u_resource"]}
    if not 0 < rates.get("time", 0) <= 2:
        errors.append("tables: the crystal rate of \"time\" must be above 0 and at most 2")
    for obj in m.objects.values():
        for (purpose, act), packs in sorted(obj.bundles.items()):
            names = {p[0] for p in packs}
            what = f"{obj.where}: {obj.name} {purpose} {act}"
            if purpose in ("grade", "deal", "repair"):
                for res in sorted(names):
                    if res in rates and rates[res] <= 0 and res not in ("xp", "good") and \
                            obj.kind not in ("enemy_spot", "external_event_port"):
                        errors.append(f"{what} costs {res}, which has no crystal rate: a "
                                      "shortage of it could not be bought")
            if purpose == "grade" and "time" in names and "member" not in names:
                errors.append(f"{what} takes time but no worker")
            if obj.kind in FREE_BUILDS and purpose == "grade" and names & {"time", "member"}:
                errors.append(f"{what}: decorations, roads and fences are built at once, "
                              "without workers")
            # The shop shows a grade-1 cost beside one revenue, and has room for four resources.
            if (purpose, act) == ("grade", 1) and (obj.kind in SHOP_GRADE_REVENUE or
                                                   obj.kind in SHOP_DEAL_REVENUE):
                if len(names - {"time"}) > 4:
                    errors.append(f"{what} costs more than four resources besides time: the shop "
                                  "has no room for them")
                shown = ("grade_revenue", 1) if obj.kind in SHOP_GRADE_REVENUE else \
                    ("deal_revenue", 1)
                if not any(p[4] for p in obj.bundles.get(shown, [])):
                    errors.append(f"{what}: the shop shows its {shown[0].replace('_', ' ')} 1, "
                                  "which needs a main resource")
            if obj.kind in CLEARABLE and (purpose, act) == ("deal", 1):
                members = [p for p in packs if p[0] == "member"]
                if len(members) != 1 or members[0][1] != "1" or "time" not in names or \
                        not names - {"time", "member"}:
                    errors.append(f"{what}: clearing needs exactly one worker, a time and a "
                                  "consumable cost")
                revenue = obj.bundles.get(("deal_revenue", 1), [])
                if not any(p[4] for p in revenue):
                    errors.append(f"{what}: clearing must yield a main resource")
            if obj.kind == "object_settler" and purpose == "deal":
                for res in sorted(names):
                    if m.dynamic(res) and production.get(res) != "1":
                        errors.append(f"{what}: a settler may only ask for a resource whose "
                                      "production is on in u_resource")
    return errors


# Cells that the game's scenes use by number: what must be there for them to look right.
FIXED_CELLS = [
    ((9, 42), "open", "every settler appears here"),
    ((15, 43), "port", "the intro's shots land on the harbour"),
    ((16, 46), "port", "the intro's shots land on the harbour"),
    ((16, 55), "water", "the pirate ship of the intro"),
    ((24, 56), "water", "the red-sailed ship sails in"), ((20, 48), "water", "the red-sailed ship"),
    ((18, 45), "water", "the red-sailed ship reaches the harbour"),
    ((24, 60), "water", "a returning ship comes in"), ((17, 47), "water", "a ship moors here"),
    ((17, 50), "water", "the camera looks at the harbour"),
    ((25, 72), "water", "the traders moor here"), ((28, 66), "land", "the guild's pier stands here"),
]


def check_fixed_cells(m):
    errors = []
    port = set()
    covered = set()
    for name, c, r, _, _ in m.seeded:
        o = m.objects.get(name)
        if o:
            cells = set(footprint(c, r, *((10, 10) if o.kind == "StaticBuilds" else o.size)))
            covered |= cells
            if o.kind == "Port":
                port |= cells
    for cell, wanted, why in FIXED_CELLS:
        terrain = m.island.terrain(*cell)
        ok = {"water": terrain == "water", "land": terrain == "land",
              "port": cell in port,
              "open": terrain == "land" and not m.island.area(*cell) and cell not in covered}[wanted]
        if not ok:
            errors.append(f"locationMap/island.txt: cell {cell} must be {wanted} ({why})")
    return errors


def check_world(m):
    """What a voyage needs of its port and of the ships that can sail there; what a felled tree
    leaves behind."""
    errors = []
    classes = {int(o.row.get("class_num", "0")) for o in m.objects.values() if o.kind == "Ships"}
    for obj in m.objects.values():
        if obj.kind in ("external_port", "external_event_port", "enemy_spot"):
            row = obj.port or {}
            if not row:
                errors.append(f"{obj.where}: {obj.name} has no voyage values (\"port ...\")")
                continue
            if float(row.get("t_travel", "0")) <= 0:
                errors.append(f"{obj.where}: a voyage to {obj.name} must take some time")
            if not 1 <= int(row.get("reputation_num_start", "0")) <= 5:
                errors.append(f"{obj.where}: {obj.name} must start at a reputation of 1 to 5")
            if int(row.get("ship_class_num", "0")) not in classes:
                errors.append(f"{obj.where}: no ship of class {row.get('ship_class_num')} can "
                              f"sail to {obj.name}")
            if obj.kind == "external_port" and not obj.bundles.get(("port_export_resource", 1)):
                errors.append(f"{obj.where}: {obj.name} buys nothing (\"export 1: ...\")")
            if obj.kind != "external_port" and not any(
                    p[4] and int(p[1]) > 0 for p in obj.bundles.get(("deal", 1), [])):
                errors.append(f"{obj.where}: {obj.name} needs a deal 1 with a main resource, or "
                              "no ship can be chosen for it")
        if obj.kind in ("Tree", "BigTree"):
            stump = m.objects.get(obj.row.get("add_param", ""))
            if stump is None or stump.kind not in ("Stump", "BigStump"):
                errors.append(f"{obj.where}: {obj.name} must name the stump it leaves (\"extra\")")
            elif stump.size[0] > obj.size[0] or stump.size[1] > obj.size[1]:
                errors.append(f"{obj.where}: the stump of {obj.name} is larger than the tree")
    return errors
