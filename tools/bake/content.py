"""Turns the table sources into the rows of every seed, with ids in place of names.

Blocks expand into the link tables that a person should not have to write by hand: an object
block gives its "object" row and its bundles ("objectact", "objectact_resource"), dependencies
("object_ref"), voyage values ("object_port") and shop gating ("quest_object"); a quest block its
tasks, rewards, texts and dialog; a dialog block its messages. A bundle's id is derived from its
object's id (object id x 1000 + purpose x 100 + act), so it is as stable as the object's.
"""

from schema import COLUMNS, KEYS, NAMED_BY, REFERENCES
from sources import Row, SourceError, parse_packs

BUNDLES = {"grade": ("grade", "grade_revenue"), "deal": ("deal", "deal_revenue"),
           "repair": ("repair", "repair_revenue"), "export": ("port_export_resource", None),
           "military": ("port_military_resource", None), "trade": ("action_trade", None)}
PURPOSE = {"grade": 1, "grade_revenue": 2, "deal": 3, "deal_revenue": 4, "repair": 5,
           "repair_revenue": 6, "port_export_resource": 7, "port_military_resource": 8,
           "action_trade": 9}
DIALOG_KINDS = {"popup": "dialog_popup", "curtains": "dialog_curtains"}


class Content:
    """The expanded rows (still naming each other) and what the checks need to know."""

    def __init__(self):
        self.rows = {t: [] for t in COLUMNS}
        self.objects = {}  # admin name -> ObjectDef
        self.quests = []  # QuestDef, in source order
        self.dialogs = {}  # name -> (kind, [(personage, text key)], where)
        self.errors = []


class ObjectDef:
    def __init__(self, name, where):
        self.name = name
        self.where = where
        self.kind = None
        self.size = (1, 1)
        self.grades = 1
        self.level = 1
        self.bundles = {}  # (purpose, act) -> [(resource, amount, dest, rate, main)]
        self.needs = {}  # grade -> [(object, grade, count)]
        self.row = None
        self.port = None
        self.chart = None  # [x, y] on the world map's grid
        self.route = []  # [[x, y], ...]
        self.anchor = None  # [x, y] as the table gives it; the pictures' anchor wins


class QuestDef:
    def __init__(self, name, where):
        self.name = name
        self.where = where
        self.number = 0
        self.kind = None
        self.level = 1
        self.tasks = []  # dicts: kind, object, units, target, act, required, where
        self.reward = []
        self.dialog = None
        self.event = None


def _words(text, n, where, what):
    w = text.split()
    if len(w) != n:
        raise SourceError(f"{where}: {what} needs {n} values")
    return w


def expand_object(block, content):
    if len(block.args) != 1:
        raise SourceError(f"{block.where}: \"object\" takes one admin name")
    name = block.args[0]
    if name in content.objects:
        raise SourceError(f"{block.where}: object {name} is defined twice "
                          f"(first at {content.objects[name].where})")
    obj = ObjectDef(name, block.where)
    row = Row(block.where, {"name_admin": name, "status_work": "10", "ind_move": "10",
                            "ind_remove": "10", "max_count": "0", "user_level": "1",
                            "user_level_resource": "1", "max_grade": "1",
                            "locale_key_idx": f"object/{name}", "priority_use": "0",
                            "anchor_x": "0.5", "anchor_y": "0", "tile_x": "1", "tile_y": "1"})
    for key, value, where in block.props:
        if key == "kind":
            row["rec_type_idx"] = obj.kind = value
        elif key == "size":
            w, h = _words(value, 2, where, "size")
            row["tile_x"], row["tile_y"] = w, h
            obj.size = (int(w), int(h))
        elif key == "anchor":
            obj.anchor = _words(value, 2, where, "anchor")
            row["anchor_x"], row["anchor_y"] = obj.anchor
        elif key == "anim_anchor":
            row["animation_anchor_x"], row["animation_anchor_y"] = _words(value, 2, where,
                                                                           "anim_anchor")
        elif key == "frames":
            row["animation_fragment_am"] = value
        elif key == "extra":
            row["add_param"] = value
        elif key == "grades":
            row["max_grade"] = value
            obj.grades = int(value)
        elif key == "group":
            row["object_idx"] = value
        elif key == "text":
            row["locale_key_idx"] = value
        elif key == "level":
            row["user_level"] = value
            obj.level = int(value)
        elif key == "good_level":
            row["user_level_resource"] = value
        elif key == "class":
            row["class_num"] = value
        elif key == "max_count":
            row["max_count"] = value
        elif key == "priority":
            row["priority_use"] = value
        elif key == "event":
            row["event_idx"] = value
        elif key == "fixed":
            row["ind_move"] = row["ind_remove"] = "20"
        elif key == "quest":
            content.rows["quest_object"].append(
                Row(where, {"quest_idx": value, "object_idx": name, "grade_num": "1",
                            "status_work": "10"}))
        elif key == "chart":
            obj.chart = _words(value, 2, where, "chart")
        elif key == "route":
            obj.route = [_words(p, 2, where, "each route point") for p in value.split(",")]
        elif key == "port":
            cells = Row(where, {"object_idx": name})
            for item in value.split(","):
                col, num = _words(item, 2, where, "each port value")
                if col not in COLUMNS["object_port"]:
                    raise SourceError(f"{where}: object_port has no column {col}")
                cells[col] = num
            content.rows["object_port"].append(cells)
            obj.port = cells
        elif key in BUNDLES:
            act, _, rest = value.partition(":")
            if not act.strip().isdigit() or not _:
                raise SourceError(f"{where}: expected \"{key} N: costs [-> revenue]\"")
            cost, _, revenue = rest.partition("->")
            purposes = BUNDLES[key]
            for purpose, text in ((purposes[0], cost), (purposes[1], revenue)):
                if purpose is None:
                    if text.strip():
                        raise SourceError(f"{where}: {key} has no revenue")
                    continue
                packs = parse_packs(text, where)
                if packs or purpose == purposes[0]:
                    obj.bundles[(purpose, int(act))] = packs
                    _add_bundle(content, name, purpose, int(act), packs, where)
        elif key == "needs":
            grade, _, rest = value.partition(":")
            for item in [i.strip() for i in rest.split(",") if i.strip()]:
                target, count = _words(item, 2, where, "each need (object@grade xcount)")
                other, _, other_grade = target.partition("@")
                count = count.lstrip("x")
                obj.needs.setdefault(int(grade), []).append((other, int(other_grade or 1),
                                                             int(count)))
                content.rows["object_ref"].append(
                    Row(where, {"object_idx": name, "grade_num": grade.strip(),
                                "object_ref_idx": other, "param1i": other_grade or "1",
                                "param2i": count, "rec_type_idx": "depend_upgrade",
                                "status_work": "10"}))
        else:
            raise SourceError(f"{where}: an object has no property \"{key}\"")
    if obj.kind is None:
        raise SourceError(f"{block.where}: object {name} has no kind")
    obj.row = row
    content.objects[name] = obj
    content.rows["object"].append(row)


def _add_bundle(content, obj, purpose, act, packs, where):
    bundle = f"{obj}:{PURPOSE[purpose]}:{act}"
    content.rows["objectact"].append(Row(where, {"@bundle": bundle, "object_idx": obj,
                                                 "act_num": str(act), "rec_type_idx": purpose}))
    for res, amount, dest, rate, main in packs:
        content.rows["objectact_resource"].append(
            Row(where, {"objectact_idx": bundle, "resource_idx": res, "status_work": "10",
                        "am_resource": amount, "flag_base": "20" if main else "0",
                        "drop_chance": rate, "am_resource_dest": dest}))


def expand_dialog(name, kind, messages, where, content):
    if name in content.dialogs:
        raise SourceError(f"{where}: dialog {name} is defined twice")
    if kind not in DIALOG_KINDS:
        raise SourceError(f"{where}: a dialog is \"popup\" or \"curtains\", not \"{kind}\"")
    content.dialogs[name] = (kind, messages, where)
    content.rows["dialog"].append(Row(where, {"name_admin": name, "status_work": "10",
                                              "rec_type_idx": DIALOG_KINDS[kind]}))
    for i, (personage, key, w) in enumerate(messages, 1):
        content.rows["dialog_data"].append(
            Row(w, {"dialog_idx": name, "personage_idx": personage, "locale_key_idx": key,
                    "priority_use": str(i), "status_work": "10"}))


def _messages(block, prefix):
    return [(personage.strip(), f"dialog/{prefix}_{i}", where)
            for i, (personage, where) in enumerate(block.all("say"), 1)]


def expand_quest(block, content):
    if len(block.args) != 1:
        raise SourceError(f"{block.where}: \"quest\" takes one name")
    q = QuestDef(block.args[0], block.where)
    name = q.name
    row = Row(block.where, {"@name": name, "status_work": "10", "locale_key_idx": f"quest/{name}"})
    for key, value, where in block.props:
        if key == "number":
            row["rec_num"] = value
            q.number = int(value)
        elif key == "kind":
            row["rec_type_idx"] = q.kind = value
        elif key == "level":
            row["user_level"] = value
            q.level = int(value)
        elif key == "personage":
            row["personage_idx"] = value
        elif key == "event":
            row["event_idx"] = q.event = value
        elif key == "dialog":
            q.dialog = value
        elif key == "say":
            pass
        elif key == "task":
            words = value.split()
            if len(words) < 2 or len(words) % 2:
                raise SourceError(f"{where}: expected \"task KIND OBJECT [units N] [target N] "
                                  "[act N] [optional yes]\"")
            opts = dict(zip(words[2::2], words[3::2]))
            task = {"kind": words[0], "object": words[1], "units": opts.get("units", "1"),
                    "target": opts.get("target", "0"), "act": opts.get("act", "1"),
                    "required": opts.get("optional") != "yes", "where": where}
            q.tasks.append(task)
            tname = f"{name}:{len(q.tasks)}"
            content.rows["qtask"].append(Row(where, {
                "@name": tname, "status_work": "10", "quest_idx": name,
                "rec_type_idx": task["kind"], "am_units": task["units"],
                "am_units_target": task["target"],
                "ind_required": "10" if task["required"] else "20"}))
            content.rows["qtask_object"].append(Row(where, {
                "qtask_idx": tname, "object_idx": task["object"], "status_work": "10",
                "act_num": task["act"]}))
        elif key == "reward":
            q.reward = parse_packs(value, where)
            for res, amount, _, _, _ in q.reward:
                content.rows["quest_resource"].append(Row(where, {
                    "quest_idx": name, "status_work": "10", "rec_type_idx": "quest_revenue",
                    "resource_idx": res, "am_resource": amount}))
        else:
            raise SourceError(f"{where}: a quest has no property \"{key}\"")
    if q.dialog:
        dialog = f"quest_{name}"
        expand_dialog(dialog, q.dialog, _messages(block, dialog), block.where, content)
        row["dialog_idx"] = dialog
    for field in ("info_text", "result_text"):
        content.rows["quest_locale_key"].append(Row(block.where, {
            "quest_idx": name, "status_work": "10", "locale_field": field,
            "locale_key_idx": f"quest/{name}_{field.split('_')[0]}"}))
    content.quests.append(q)
    content.rows["quest"].append(row)


def expand(tables, blocks):
    content = Content()
    for table, rows in tables.items():
        if table not in COLUMNS:
            raise SourceError(f"{rows[0].where if rows else table}: no table named {table}")
        content.rows[table].extend(rows)
    for block in blocks:
        if block.kind == "object":
            expand_object(block, content)
        elif block.kind == "quest":
            expand_quest(block, content)
        elif block.kind == "dialog":
            if len(block.args) != 2:
                raise SourceError(f"{block.where}: expected \"dialog NAME popup|curtains\"")
            expand_dialog(block.args[0], block.args[1], _messages(block, block.args[0]),
                          block.where, content)
        else:
            raise SourceError(f"{block.where}: unknown block \"{block.kind}\"")
    return content


def resolve(content, ledger, text_keys):
    """Gives named rows their ids and replaces every name in a reference column by the id of the
    row it names. Returns {table: [cells]} ready to be written; names that lead nowhere are
    recorded in content.errors."""
    names = {}  # table -> {name: id}
    for table, column in NAMED_BY.items():
        names[table] = {}
        for row in content.rows[table]:
            name = row.get(column)
            if not name:
                content.errors.append(f"{row.where}: a {table} row without a name")
                continue
            if name in names[table]:
                content.errors.append(f"{row.where}: {table} {name} is defined twice")
            names[table][name] = ledger.id(table, name)
    names["text"] = {key: ledger.id("text", key) for key in text_keys}
    names["objectact"] = {}
    for row in content.rows["objectact"]:
        obj, purpose, act = row["@bundle"].split(":")
        if obj in names["object"]:
            names["objectact"][row["@bundle"]] = (names["object"][obj] * 1000 + int(purpose) * 100
                                                  + int(act))
    out = {}
    for table, rows in content.rows.items():
        cols = COLUMNS[table]
        key = KEYS.get(table)
        result = []
        for row in rows:
            cells = {}
            for col in cols:
                value = row.get(col, "0")
                target = REFERENCES.get(col)
                if table == "u_resource" and col == "resource_idx":
                    target = "resource"
                if target and value not in ("0", "-"):
                    if value.lstrip("-").isdigit() and target != "text":
                        pass  # a literal id where a column may also hold a number
                    elif value in names.get(target, {}):
                        value = str(names[target][value])
                    elif target == "text":
                        value = str(ledger.id("text", value))  # reported by the text check
                    else:
                        what = "text" if target == "text" else f"{target} row"
                        content.errors.append(f"{row.where}: {table}.{col} names {value}, "
                                              f"but there is no such {what}")
                        value = "0"
                elif value == "-":
                    value = "0"
                cells[col] = value
            if table == "object" and not row.get("add_param", "0").lstrip("-").isdigit():
                extra = row["add_param"]
                if extra in names["object"]:
                    cells["add_param"] = str(names["object"][extra])
                else:
                    content.errors.append(f"{row.where}: object.add_param names {extra}, but "
                                          "there is no such object row")
            if key and key in cols:
                named = NAMED_BY.get(table)
                if table == "objectact":
                    cells[key] = str(names["objectact"].get(row["@bundle"], 0))
                elif named and row.get(named) in names[table]:
                    cells[key] = str(names[table][row[named]])
                elif key in row:
                    pass  # given in the row; a name there was resolved with the other columns
                elif key != "resource_idx" and key != "object_idx":
                    del cells[key]
            if table == "event" and row.get("on", "yes") != "yes":
                continue  # keeps its id, so that switching it on is one cell away
            result.append(cells)
        out[table] = result
    return out
