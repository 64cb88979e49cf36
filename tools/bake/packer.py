"""A small deterministic rectangle packer for sprite sheets.

Shelf packing, tallest first: good enough for frames of similar heights, and its result depends
only on the sizes and names given, never on timing or hashing, so a sheet bakes to the same bytes.
"""

PADDING = 2


def _try_width(items, width):
    """Places (name, w, h) items on shelves of the given width; returns positions and height, or
    None when an item is wider than the sheet."""
    x = y = shelf = 0
    placed = {}
    for name, w, h in items:
        if w + PADDING > width:
            return None
        if x + w + PADDING > width:
            y += shelf
            x = shelf = 0
        placed[name] = (x + PADDING // 2, y + PADDING // 2)
        x += w + PADDING
        shelf = max(shelf, h + PADDING)
    return placed, y + shelf


def _power_of_two(n):
    p = 1
    while p < n:
        p *= 2
    return p


def _multiple_of_four(n):
    return (n + 3) // 4 * 4


def _used_width(items, placed):
    return max(placed[name][0] + w for name, w, _ in items) + PADDING // 2


def pack(sizes, power_of_two=True, max_side=None):
    """sizes: {name: (w, h)}. Returns (sheet width, sheet height, {name: (x, y)}), choosing the
    smallest area (then the squarest), with no side above max_side where any layout allows it.
    Both sides are powers of two, or else only as large as the placed frames need, rounded up to
    a multiple of four."""
    items = sorted(((n, w, h) for n, (w, h) in sizes.items()), key=lambda i: (-i[2], -i[1], i[0]))
    if not items:
        return 1, 1, {}
    widest = max(w for _, w, _ in items) + PADDING
    area = sum((w + PADDING) * (h + PADDING) for _, w, h in items)
    best = None
    width = _power_of_two(widest)
    while width <= 16384:
        result = _try_width(items, width)
        if result:
            placed, height = result
            if power_of_two:
                sheet_width, height = width, _power_of_two(height)
            else:
                sheet_width = _multiple_of_four(_used_width(items, placed))
                height = _multiple_of_four(height)
            too_large = max_side is not None and max(sheet_width, height) > max_side
            key = (too_large, sheet_width * height, abs(sheet_width - height), sheet_width)
            if best is None or key < best[0]:
                best = (key, sheet_width, height, placed)
            if width * 1 >= 4 * max(area ** 0.5, widest):
                break
        width *= 2
    _, width, height, placed = best
    return width, height, placed
