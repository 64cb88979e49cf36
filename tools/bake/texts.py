"""Texts: one file a language in resources/texts ("en.txt", "ru.txt").

    [window_shop]
    label_header = Shop
    tab_dwellings = Houses

A key is its group and its name ("window_shop/label_header"); "\\n" in a text is a line break.
Every file named by a language code is a language; English is the one a player whose own language
is not among them reads, so it must exist. required.txt lists the keys the game asks for by name.
"""

import os
import re


class TextError(Exception):
    pass


def read_language(path, rel):
    texts, where = {}, {}
    group = "default"
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                group = line[1:-1].strip()
                continue
            key, sep, value = line.partition("=")
            if not sep:
                raise TextError(f"{rel}:{n}: expected \"name = text\"")
            key = f"{group}/{key.strip()}"
            if key in texts:
                raise TextError(f"{rel}:{n}: {key} is given twice (first at {where[key]})")
            texts[key] = value.strip().replace("\\n", "\n")
            where[key] = f"{rel}:{n}"
    return texts, where


def read_all(root):
    """{language: ({key: text}, {key: where})} for every language file present."""
    result = {}
    for name in sorted(os.listdir(root)) if os.path.isdir(root) else []:
        m = re.fullmatch(r"([a-z]{2})\.txt", name)
        if m:
            path = os.path.join(root, name)
            result[m.group(1)] = read_language(path, os.path.relpath(path, os.path.dirname(root)))
    return result
