"""Reads the table sources of resources/tables into rows that still name each other.

Two shapes share one file type (".txt"):

    table mainparam                       a flat table: a header row, then one row a line,
    namespace | var_name | var_type | value_text      cells split at "|"
    quest     | max_active_count_story | I | 1

    object sawmill                        a block: the first word names the kind of block, the
      kind ProductionBuilds               indented lines below it are its properties
      grade 1: gold 120, wood 20, member 2, time 60 -> xp 5

Lines starting with "#" are comments. Every row remembers its file and line for error messages.
"""

import os


class Row(dict):
    def __init__(self, where, cells=None):
        super().__init__(cells or {})
        self.where = where


class Block:
    def __init__(self, kind, args, where):
        self.kind = kind
        self.args = args
        self.where = where
        self.props = []  # (key, rest of the line, where)

    def first(self, key, default=None):
        for k, v, _ in self.props:
            if k == key:
                return v
        return default

    def all(self, key):
        return [(v, w) for k, v, w in self.props if k == key]


class SourceError(Exception):
    pass


def split_cells(line):
    return [c.strip() for c in line.split("|")]


def read_file(path, rel, tables, blocks):
    """Appends the flat rows to tables[name] and the blocks to blocks."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    table = header = block = None
    for n, raw in enumerate(lines, 1):
        where = f"{rel}:{n}"
        stripped = raw.strip()
        if not stripped or stripped.startswith("#"):
            continue
        indented = raw[:1] in (" ", "\t")
        if indented and block is not None:
            key, _, rest = stripped.partition(" ")
            block.props.append((key.rstrip(":"), rest.strip(), where))
            continue
        words = stripped.split()
        if words[0] == "table" and len(words) == 2 and "|" not in stripped:
            table, header, block = words[1], None, None
            tables.setdefault(table, [])
            continue
        if table is not None and "|" in stripped:
            cells = split_cells(stripped)
            if header is None:
                header = cells
                continue
            if len(cells) != len(header):
                raise SourceError(f"{where}: {len(cells)} cells for {len(header)} columns")
            tables[table].append(Row(where, {h: c for h, c in zip(header, cells) if c != ""}))
            continue
        if indented:
            raise SourceError(f"{where}: an indented line outside a block")
        table = header = None
        block = Block(words[0], words[1:], where)
        blocks.append(block)


def read_tree(root):
    tables, blocks = {}, []
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(".txt") and name != "ids.txt":
                path = os.path.join(folder, name)
                read_file(path, os.path.relpath(path, os.path.dirname(root)), tables, blocks)
    return tables, blocks


def parse_packs(text, where):
    """ "gold 120, board 6*, beer 1@30, wood 20/150" -> [(name, amount, dest, rate, main)]."""
    packs = []
    for item in [p.strip() for p in text.split(",") if p.strip()]:
        parts = item.split()
        if len(parts) != 2:
            raise SourceError(f"{where}: \"{item}\" is not a resource and an amount")
        name, figure = parts
        main = "*" in figure
        figure = figure.replace("*", "")
        rate = "100"
        if "@" in figure:
            figure, rate = figure.split("@", 1)
        dest = "0"
        if "/" in figure:
            figure, dest = figure.split("/", 1)
        for v in (figure, dest, rate):
            if not v.lstrip("-").isdigit():
                raise SourceError(f"{where}: \"{item}\" has a malformed number")
        packs.append((name, figure, dest, rate, main))
    return packs
