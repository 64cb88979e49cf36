"""The id ledger: the ids that names of rows have been given, kept in resources/tables/ids.txt.

Saves hold ids, so a name keeps its id for ever: the bake only appends (the next free number of
that table), never renumbers and never reuses the id of a name that has left the content.
"""

import os


class Ledger:
    def __init__(self, path):
        self.path = path
        self.ids = {}  # (table, name) -> id
        self.top = {}  # table -> highest id
        self.added = []
        # Two branches that both add rows give their new names the same next ids; the merged
        # ledger then holds a clash, which must be settled by hand before anything ships.
        self.errors = []
        owners = {}
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                for n, line in enumerate(f, 1):
                    line = line.strip()
                    if not line or line.startswith("#"):
                        continue
                    cells = line.split("\t")
                    if len(cells) != 3 or not cells[2].isdigit():
                        self.errors.append(f"tables/ids.txt:{n}: expected table, name and id")
                        continue
                    table, name, number = cells[0], cells[1], int(cells[2])
                    if (table, name) in self.ids and self.ids[(table, name)] != number:
                        self.errors.append(f"tables/ids.txt:{n}: {table} {name} already has id "
                                           f"{self.ids[(table, name)]}")
                        continue
                    if (table, number) in owners and owners[(table, number)] != name:
                        self.errors.append(f"tables/ids.txt:{n}: {table} id {number} is also "
                                           f"{owners[(table, number)]}; give one of them a new id")
                        continue
                    owners[(table, number)] = name
                    self.ids[(table, name)] = number
                    self.top[table] = max(self.top.get(table, 0), number)

    def id(self, table, name):
        key = (table, name)
        if key not in self.ids:
            number = self.top.get(table, 0) + 1
            self.ids[key] = number
            self.top[table] = number
            self.added.append(key)
        return self.ids[key]

    def known(self, table, name):
        return (table, name) in self.ids

    def save(self):
        if not self.added:
            return
        fresh = not os.path.exists(self.path) or os.path.getsize(self.path) == 0
        with open(self.path, "a", encoding="utf-8") as f:
            if fresh:
                f.write("# Ids given to named rows; saves hold them. Appended by the bake: never\n"
                        "# edit or reorder. Columns: table, name, id (tab-separated).\n")
            for table, name in self.added:
                f.write(f"{table}\t{name}\t{self.ids[(table, name)]}\n")
        self.added = []
