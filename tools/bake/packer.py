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


def pack(sizes):
    """sizes: {name: (w, h)}. Returns (sheet width, sheet height, {name: (x, y)}), both sides
    powers of two, choosing the smallest area (then the squarest)."""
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
            height = _power_of_two(height)
            key = (width * height, abs(width - height), width)
            if best is None or key < best[0]:
                best = (key, width, height, placed)
            if width * 1 >= 4 * max(area ** 0.5, widest):
                break
        width *= 2
    _, width, height, placed = best
    return width, height, placed
