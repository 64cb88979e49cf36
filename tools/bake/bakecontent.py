"""The content half of the bake: tables, texts and the island become the configuration files.

Files are written only when their bytes change, so the rest of the build sees an unchanged
configuration as unchanged.
"""

import fcntl
import hashlib
import os
import plistlib

import checks
import checks_island
import checks_quests
import content as expander
from island import Island, IslandError, tiles
from ledger import Ledger
from schema import seed_path
import sources
import texts as textfiles

# Configuration lists that are not database tables: flat tables written as arrays of dictionaries.
CONFIG_LISTS = {"object_animations": "configs/object_animations.plist"}


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def plist_bytes(value):
    return plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=True)


def _worldmap(blocks, content, errors):
    layout = {"ports": [], "event_ports": [], "enemy_spots": []}
    found = [b for b in blocks if b.kind == "worldmap"]
    if len(found) != 1:
        errors.append("tables: exactly one \"worldmap\" block gives the chart's grid")
        return layout
    for key in ("grid_size", "main_grid_point"):
        value = found[0].first(key, "").split()
        if len(value) != 2:
            errors.append(f"{found[0].where}: worldmap needs {key} X Y")
        layout[key] = value
    lists = {"external_port": "ports", "external_event_port": "event_ports",
             "enemy_spot": "enemy_spots"}
    for name, obj in content.objects.items():
        if obj.kind not in lists:
            continue
        if not obj.chart:
            errors.append(f"{obj.where}: {name} has no place on the chart (\"chart X Y\")")
            continue
        entry = {"name_admin": name, "grid_pos": obj.chart}
        if obj.route:
            entry["path_points"] = obj.route
        elif obj.kind != "enemy_spot":
            errors.append(f"{obj.where}: {name} has no route (\"route X Y, X Y, ...\")")
        layout[lists[obj.kind]].append(entry)
    return layout


def bake(src, out):
    """Reads, checks and writes the content; returns the errors and what the art checks need.
    Two builds may bake at once: the ledger is read and extended under a lock."""
    with open(os.path.join(src, "tables", "ids.txt"), "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        return _bake(src, out)


def _bake(src, out):
    errors = []
    tables_root = os.path.join(src, "tables")
    try:
        tables, blocks = sources.read_tree(tables_root)
        configs = {name: tables.pop(name, []) for name in CONFIG_LISTS}
        worldmap = [b for b in blocks if b.kind == "worldmap"]
        blocks = [b for b in blocks if b.kind != "worldmap"]
        content = expander.expand(tables, blocks)
    except sources.SourceError as e:
        return [str(e)], None
    try:
        languages = textfiles.read_all(os.path.join(src, "texts"))
    except textfiles.TextError as e:
        return [str(e)], None
    island_path = os.path.join(src, "locationMap", "island.txt")
    try:
        with open(island_path, encoding="utf-8") as f:
            island = Island(f.readlines(), "locationMap/island.txt")
    except (IslandError, FileNotFoundError) as e:
        return [str(e)], None
    if "en" not in languages:
        return ["texts: there is no English text file (texts/en.txt)"], None

    # Rows that name a text need it in every language; so do the fixed keys of the game.
    used = {}
    for table, rows in content.rows.items():
        for row in rows:
            key = row.get("locale_key_idx")
            if key and key not in ("0", "-"):
                used.setdefault(key, row.where)
    for key in sorted(textfiles_required(src)):
        used.setdefault(key, "the game")
    all_keys = sorted(set(languages["en"][0]) | {k for l in languages.values() for k in l[0]})

    ledger = Ledger(os.path.join(tables_root, "ids.txt"))
    if ledger.errors:
        return ledger.errors, None
    resolved = expander.resolve(content, ledger, all_keys)
    errors += content.errors
    rows_texts(resolved, languages, ledger, all_keys)
    achievements = sorted(k.split("/")[0][len("achiev_"):] for k in textfiles_required(src)
                          if k.startswith("achiev_"))
    model = checks.Model(content, island, configs["object_animations"], achievements)

    errors += checks.check_texts(content, languages, used)
    errors += checks_island.check_seeded_objects(model)
    errors += checks_island.check_locked_areas(model, "locationMap/island.txt")
    errors += checks.check_costs_fit(model)
    errors += checks.check_obtainable(model)
    errors += checks_quests.check_tutorial(model)
    errors += checks_island.check_tutorial_ground(model)
    errors += checks_quests.check_quests(model)
    errors += checks.check_object_rules(model)
    errors += checks_island.check_fixed_cells(model)
    errors += checks.check_world(model)
    layout = _worldmap(worldmap, content, errors)
    if errors:
        return errors, model
    ledger.save()

    # The object table waits for the pictures, which give the anchors (see write_objects).
    model.object_rows = resolved.pop("object", [])
    for table, rows in resolved.items():
        if rows:
            write_if_changed(os.path.join(out, seed_path(table)), plist_bytes(rows))
    for name, path in CONFIG_LISTS.items():
        rows = [{k: v for k, v in r.items()} for r in configs[name]]
        write_if_changed(os.path.join(out, path), plist_bytes(rows))
    write_if_changed(os.path.join(out, "configs/waterConfig.plist"),
                     plist_bytes({"waterTiles": tiles(island.of("~"))}))
    write_if_changed(os.path.join(out, "configs/rocksConfig.plist"),
                     plist_bytes({"rocksTiles": tiles(island.of("^"))}))
    cells = [{"area_idx": str(a), "grid_x": str(c), "grid_y": str(r)}
             for a, area in sorted(island.areas().items()) for c, r in area]
    write_if_changed(os.path.join(out, "configs/map_lock_cells.plist"), plist_bytes(cells))
    write_if_changed(os.path.join(out, "configs/worldmap_layout.plist"), plist_bytes(layout))
    for lang, (found, _) in languages.items():
        push = {k.split("/", 1)[1]: v for k, v in found.items() if k.startswith("push/")}
        write_if_changed(os.path.join(out, f"configs/push_local_config_{lang}.plist"),
                         plist_bytes(push))
    return [], model


def write_objects(model, out, anchors):
    """Writes the object table with each object's anchor as its pictures place it."""
    rows = []
    for row in model.object_rows:
        anchor = anchors.get(row.get("name_admin"))
        if anchor:
            row = dict(row, anchor_x=anchor[0], anchor_y=anchor[1])
        rows.append(row)
    write_if_changed(os.path.join(out, seed_path("object")), plist_bytes(rows))


CONTENT_STAMP = "configs/content_stamp.plist"


def write_content_stamp(out):
    """Stamps the configuration lists as a whole: a save whose stamp differs was filled from other
    content, and the game fills its design tables again. The stamp is a positive 31-bit number,
    the width of the save's values."""
    digest = hashlib.sha256()
    root = os.path.join(out, "configs")
    stamp_name = os.path.basename(CONTENT_STAMP)
    for name in sorted(os.listdir(root)):
        if not name.endswith(".plist") or name == stamp_name:
            continue
        digest.update(name.encode("utf-8") + b"\0")
        with open(os.path.join(root, name), "rb") as f:
            digest.update(f.read())
    stamp = int(digest.hexdigest()[:8], 16) & 0x7FFFFFFF or 1
    write_if_changed(os.path.join(out, CONTENT_STAMP), plist_bytes({"stamp": stamp}))
    return stamp


def rows_texts(resolved, languages, ledger, keys):
    """The localisation tables: a language list, a key id per text key, the texts per language."""
    resolved["langdef"] = [{"key": lang, "priority_use": str(i), "status_work": "10"}
                           for i, lang in enumerate(sorted(languages, key=lambda l: l != "en"), 1)]
    resolved["app_entity"] = []
    resolved["locale_data"] = []
    for key in keys:
        ns, name = key.split("/", 1)
        number = str(ledger.id("text", key))
        resolved["app_entity"].append({"idx": number, "status_work": "10", "namespace": ns,
                                       "name_admin": name, "locale_key_idx": number})
        for lang in sorted(languages):
            text = languages[lang][0].get(key)
            if text is not None:
                resolved["locale_data"].append({"locale_key_idx": number, "langdef_key": lang,
                                                "value_text": text, "status_work": "10"})


def textfiles_required(src):
    """Text keys that the game asks for by name, listed in texts/required.txt."""
    path = os.path.join(src, "texts", "required.txt")
    if not os.path.exists(path):
        return []
    keys = []
    group = "default"
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                group = line.strip("[]")
                continue
            keys += [f"{group}/{k}" for k in line.split()]
    return keys


def missing_art(model, pictures):
    result = checks.check_art(model, pictures)
    for sheet, frame, where in __import__("required").animation_frames(model):
        if pictures.has_sheet(sheet) and pictures.frames.get(frame) != sheet:
            result.append((f"{sheet}.plist: {frame}", where))
    seen, unique = set(), []
    for name, where in result:
        if name not in seen:
            seen.add(name)
            unique.append((name, where))
    return unique
