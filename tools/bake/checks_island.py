"""Checks of the island: what stands where on the starting island, the locked areas and the cells
that the island's scenes use."""

from island import COLUMNS, ROWS, footprint, neighbours


OPEN_KINDS_ON_LOCKED = {"Road", "StoneRoad", "Plant", "Garbage", "Tree", "BigTree", "Stump",
                        "BigStump", "BigStone", "Mango", "local_anomaly", "RopeFence"}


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
