"""The frame of an object's picture on the island.

An object of a x b cells gets a picture 24 (a + b) + 16 points wide: 8 points of margin on either
side of its footprint, 8 below the bottom corner, and `top` points above the footprint's top corner
for walls and roofs. The footprint's left corner, the picture's anchor on the map, is therefore at
(8, 8 + 12 a) points from the picture's lower left corner; `anchor` gives it as fractions.
"""

import iso as I
import svg

PAD = 8.0


class Footprint:
    def __init__(self, a, b, top):
        self.a, self.b = a, b
        self.w = (a + b) * I.CELL_W / 2 + 2 * PAD
        self.h = top + (a + b) * I.CELL_H / 2 + PAD
        self.doc = svg.Doc(self.w, self.h)
        self.iso = I.Iso(PAD, top + b * I.CELL_H / 2)

    def anchor(self):
        return (PAD / self.w, (PAD + self.a * I.CELL_H / 2) / self.h)
