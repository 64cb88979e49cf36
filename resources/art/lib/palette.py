"""The one palette of Corvane's pictures.

Every colour a drawing uses comes from here, so the island, its buildings and its windows stay one
warm, sunny family. Colours are hex strings; `shade`, `darker`, `lighter` and `mix` derive tones
from them, so a drawing names the material and the light does the rest.
"""

# Sea and shore
DEEP_SEA = "#1f6f9a"
SEA = "#2a93b8"
SHALLOWS = "#43c2c4"
LAGOON = "#7fdccf"
FOAM = "#eafaf4"
WET_SAND = "#d9c08a"
SAND = "#f1dca6"
PALE_SAND = "#f8ecc6"

# Land
GRASS = "#7cbf4a"
LUSH_GRASS = "#5ea83b"
MEADOW = "#9ccf55"
DRY_GRASS = "#c2cf62"
FOREST = "#3f8a3a"
DARK_FOREST = "#2c6a33"
PINE = "#2f7448"
LEAF = "#69b043"
LEAF_LIGHT = "#a6d860"
EARTH = "#a7764a"
PATH = "#d6b27a"
MOUNTAIN = "#8c8aa0"
FAR_MOUNTAIN = "#a9b6cc"
SNOW = "#f4f6fb"
ROCK = "#9c9488"
STONE = "#b9b1a2"
MARBLE = "#e9e4dc"

# Sky
SKY = "#8fd3f0"
SKY_HIGH = "#5ab4e6"
SKY_GLOW = "#fff1c9"
CLOUD = "#ffffff"
CLOUD_SHADE = "#d3e5f4"
SUN = "#fff3b0"

# Building materials
TIMBER = "#8a5a32"
DARK_TIMBER = "#5e3a1f"
LIGHT_WOOD = "#c89058"
PLANK = "#b07a45"
PLASTER = "#f3e6c8"
WARM_PLASTER = "#efd3a6"
TERRACOTTA = "#c9603a"
ROOF_RED = "#b84a32"
SLATE = "#5d6f8a"
THATCH = "#d8b25e"
BRICK = "#b55a3c"
IRON = "#5a5f66"
STEEL = "#a9b3bd"
COAL = "#33302e"
ORE = "#9a6a52"
GLASS = "#7fb8d6"
WINDOW_DARK = "#3b2a22"
LAMP = "#ffd35a"

# Cloth, trim and interface
PARCHMENT = "#f3e2b6"
OLD_PAPER = "#e6cf98"
INK = "#4a2f1e"
GOLD = "#e0a92e"
GOLD_LIGHT = "#ffe07a"
GOLD_DARK = "#9a6a12"
CLOTH_RED = "#a3262a"
CLOTH_DARK_RED = "#6e1719"
CLOTH_BLUE = "#2a4f95"
CLOTH_DARK_BLUE = "#1a2f60"
CARVED_WOOD = "#7a4a26"
CREAM = "#fff6dc"
WHITE = "#ffffff"
BLACK = "#1c1410"

# What the game fills behind the dialog paper and the speech bubble; their edges are drawn in it.
PAPER_FILL = "#f8dd91"
BUBBLE_FILL = "#fdfae5"

# Button colours
BTN_GREEN = "#5aa832"
BTN_LIGHT_GREEN = "#8ccf3e"
BTN_RED = "#c23a2c"
BTN_YELLOW = "#eab42a"
BTN_BLUE = "#2f79c4"
BTN_GREY = "#9a958c"

# People
SKIN = "#f2c39a"
SKIN_SHADOW = "#d9966c"
SKIN_TAN = "#d9a070"
BLUSH = "#ee8f7e"
HAIR_GOLD = "#f0c453"
HAIR_BROWN = "#6b3f22"
HAIR_WHITE = "#ecebe6"
HAIR_BLACK = "#2e2320"
EYE = "#3d2a1e"
LIPS = "#c95a50"

# The shadow tone that shaded faces lean toward: a cool violet, never grey.
SHADOW = "#3a2a4a"
# The light tone that lit faces lean toward: warm sunlight.
SUNLIGHT = "#fff4d2"


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(v))):02x}" for v in rgb)


def mix(a, b, t):
    """The colour a fraction t of the way from a to b."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def darker(c, t=0.35):
    """A darker tone of c, leaning to the violet shadow so that outlines stay in the thing's colour."""
    return mix(mix(c, SHADOW, t * 0.6), "#000000", t * 0.45)


def lighter(c, t=0.35):
    return mix(c, SUNLIGHT, t)


def shade(c, k):
    """c under light of strength k: 1 is the colour itself, below 1 shaded, above 1 sunlit."""
    if k >= 1.0:
        return lighter(c, min(1.0, (k - 1.0) * 1.6))
    return darker(c, min(1.0, (1.0 - k) * 1.2))


def outline(c):
    """The outline of a thing: a deep tone of its own colour."""
    return darker(c, 0.62)
