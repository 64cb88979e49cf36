"""Content checks. The game starts on bad content without a word, so the bake refuses it instead,
with the file, the row and the reason.

Each check takes the model of the content (rows still by name) and returns messages; art that is
still being drawn is reported apart, so that the build can let it pass as a warning. The island's
checks are in checks_island.py, the quests' in checks_quests.py.
"""

import required


class Model:
    """What the checks look up: parameters, resources and seeded objects by name."""

    def __init__(self, content, island, animations=(), achievements=()):
        self.content = content
        self.island = island
        self.animations = list(animations)  # rows of the animation list
        self.achievements = list(achievements)  # admin keys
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
            # A finished deal's yield waits over its building under its main resource's icon,
            # and the collect badge carries that icon too: without one, the game has none to show.
            if purpose == "deal_revenue" and packs and not any(p[4] for p in packs) and \
                    obj.kind not in ("enemy_spot", "external_port", "external_event_port"):
                errors.append(f"{what}: a yield is shown by the icon of its main resource, so "
                              "one of its resources must be marked main (*)")
            if obj.kind == "object_settler" and purpose == "deal":
                for res in sorted(names):
                    if m.dynamic(res) and production.get(res) != "1":
                        errors.append(f"{what}: a settler may only ask for a resource whose "
                                      "production is on in u_resource")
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
            goods = obj.bundles.get(("port_export_resource", 1), [])
            if obj.kind == "external_port" and not goods:
                errors.append(f"{obj.where}: {obj.name} buys nothing (\"export 1: ...\")")
            # A port pays gold for the good it asks for: the amount of that good's pack, per
            # ship. Asking for gold would trade gold for gold, and wood is what it asks for
            # while the island makes nothing else.
            if obj.kind == "external_port" and goods:
                names = {p[0] for p in goods}
                for currency in sorted(names & {"gold", "crystal"}):
                    errors.append(f"{obj.where}: {obj.name} would buy {currency}; list the goods "
                                  "it buys, each with the gold a shipload brings")
                if "wood" not in names:
                    errors.append(f"{obj.where}: {obj.name} must buy wood, which it asks for "
                                  "while nothing else is made")
                for res, amount, _dest, _rate, _main in goods:
                    if res != "food" and int(amount) < 1:
                        errors.append(f"{obj.where}: a shipload of {res} to {obj.name} brings "
                                      "no gold")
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
