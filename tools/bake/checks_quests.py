"""Checks of the quests: the tutorial's fixed steps and what every task must name for its reports
ever to reach it."""


TUTORIAL_STEPS = {
    1: ("task_collect", {"Mango"}), 2: ("task_upgrade_start", {"DwellingBuilds"}),
    3: ("task_upgrade_speedup", {"DwellingBuilds"}), 4: ("task_deal", {"DwellingBuilds"}),
    5: ("task_upgrade_start", {"ProductionBuilds"}),
    6: ("task_upgrade_speedup", {"ProductionBuilds"}), 7: ("task_deal", {"ProductionBuilds"}),
    8: ("task_deal_speedup", {"ProductionBuilds"}), 9: ("task_collect", {"ProductionBuilds"}),
    10: ("task_collect", {"Plant", "Garbage", "Tree", "Mango"}),
    11: ("task_deal", None), 19: ("task_run_expedition", {"external_port"}),
}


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
    # The tutorial's own hurry-ups take real crystals: the purse and the rewards before them must
    # cover all three (building D, building P, P's first deal).
    rate = next((float(r.get("rate_crystal", "0")) for r in m.content.rows["resource"]
                 if r.get("name_admin") == "time"), 0.0)
    purse = sum(int(r.get("am_resource", "0")) for r in m.content.rows["u_resource"]
                if r.get("resource_idx") == "crystal")
    if rate > 0 and d in m.objects and p in m.objects:
        spent = 0
        for n, purpose, obj in ((3, "grade", d), (6, "grade", p), (8, "deal", p)):
            time = sum(int(x[1]) for x in m.objects[obj].bundles.get((purpose, 1), [])
                       if x[0] == "time")
            spent += int(-(-time * rate // 1))
            earned = sum(int(x[1]) for k in range(1, n) if k in numbers
                         for x in numbers[k].reward if x[0] == "crystal")
            if purse + earned < spent:
                errors.append(f"{numbers[n].where}: tutorial quest {n} hurries for crystals the "
                              f"player does not have ({spent} needed by then, "
                              f"{purse + earned} owned)")
                break
    # The first voyage's hurry-up bubble cannot be closed: quest 18 must pay for it.
    if 18 in numbers and 19 in numbers and numbers[19].tasks:
        port = m.objects.get(numbers[19].tasks[0]["object"])
        rate = next((float(r.get("rate_crystal", "0")) for r in m.content.rows["resource"]
                     if r.get("name_admin") == "time"), 0.0)
        if port and port.port and rate > 0:
            seconds = float(port.port.get("t_travel", "0")) * 60
            needed = int(-(-seconds * rate // 1))
            paid = sum(int(p[1]) for p in numbers[18].reward if p[0] == "crystal")
            if paid < needed:
                errors.append(f"{numbers[18].where}: quest 18 pays {paid} crystals, but hurrying "
                              f"the first voyage costs up to {needed}")
    # Errands open during the tutorial's last steps would take the place of its story quests.
    last = numbers[18].level if 18 in numbers else 0
    for q in m.content.quests:
        if q.kind == "minor_quest" and q.level <= last:
            errors.append(f"{q.where}: errand {q.name} opens at level {q.level}; errands must "
                          f"open above level {last}, after the tutorial's quest 18")
    for q in m.content.quests:
        if q.kind != "story_quest" and (q.number <= 11 or q.number == 19):
            errors.append(f"{q.where}: number {q.number} is kept for the tutorial")
    return errors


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
            if kind == "task_upgrade_start" and obj.kind == "Ships":
                errors.append(f"{where}: a ship counts once it is built: task_upgrade "
                              f"{t['object']}, not task_upgrade_start")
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
