"""The island's grid: 46 columns by 77 staggered rows, drawn as text in resources/locationMap.

island.txt holds one line per row (row 0 at the top of the map), one symbol per column:

    .  land        ~  water        ^  rocks
    1-9, a, b     land of locked area 1 to 11

Odd rows sit half a cell to the right of even ones, as on the map. The bake writes the water,
rock and locked-area configurations from it, and the checks use it to find what stands where.
"""

COLUMNS, ROWS = 46, 77
AREA_SYMBOLS = "123456789ab"


class IslandError(Exception):
    pass


class Island:
    def __init__(self, lines, rel):
        rows = [l.rstrip("\n") for l in lines if l.strip() and not l.startswith("#")]
        if len(rows) != ROWS:
            raise IslandError(f"{rel}: {len(rows)} rows, the grid has {ROWS}")
        self.cells = {}
        for r, line in enumerate(rows):
            if len(line) != COLUMNS:
                raise IslandError(f"{rel}: row {r} has {len(line)} cells, the grid has {COLUMNS}")
            for c, s in enumerate(line):
                if s not in ".~^" + AREA_SYMBOLS:
                    raise IslandError(f"{rel}: row {r}, column {c}: unknown symbol \"{s}\"")
                self.cells[(c, r)] = s

    def terrain(self, c, r):
        s = self.cells.get((c, r))
        if s is None:
            return "outside"
        return {"~": "water", "^": "rocks"}.get(s, "land")

    def area(self, c, r):
        s = self.cells.get((c, r), ".")
        return AREA_SYMBOLS.index(s) + 1 if s in AREA_SYMBOLS else 0

    def of(self, symbol):
        return [(c, r) for r in range(ROWS) for c in range(COLUMNS) if self.cells[(c, r)] == symbol]

    def areas(self):
        result = {}
        for c in range(COLUMNS):
            for r in range(ROWS):
                a = self.area(c, r)
                if a:
                    result.setdefault(a, []).append((c, r))
        return result


def footprint(c, r, w, h):
    """The cells that a w x h footprint anchored at (c, r) covers: w runs down-right, h up-right."""
    return [(c + (a + r % 2) // 2 + (b + (r + a) % 2) // 2, r + a - b)
            for a in range(w) for b in range(h)]


def step(c, r, d):
    """The neighbour one step away: 0 down-left, 1 up-left, 2 up-right, 3 down-right."""
    e = 1 if r % 2 == 0 else 0
    return [(c - e, r + 1), (c - e, r - 1), (c + 1 - e, r - 1), (c + 1 - e, r + 1)][d]


def neighbours(c, r):
    return [step(c, r, d) for d in range(4)]


def tiles(cells):
    return [{"x": str(c), "y": str(r)} for c, r in cells]
