#pragma once

#include <array>

#include "engine/math/Geometry.h"

namespace engine {

// One of the nine pieces of a stretched picture: where it is cut from the picture (points, from
// the picture's top-left corner, as texture rectangles are given) and where it goes in the
// stretched box (points, from the box's bottom-left corner, y up). An empty source means the piece
// has nothing to show (a zero inset).
struct NineSlicePiece
{
    Rect source;
    Rect target;
};

// Pieces in reading order: top-left, top, top-right, left, centre, right, bottom-left, bottom,
// bottom-right.
using NineSlicePieces = std::array<NineSlicePiece, 9>;

// The centre rectangle a picture gets when its insets are not given: a third of it each way.
Rect defaultCenterInsets(const Size& original);

// Cuts a picture of the given size along the edges of its centre rectangle (points, top-left
// origin) and lays the pieces out over a box of the target size: corners keep their size, edges
// stretch one way and the centre both. A box smaller than the two corners together shrinks the
// corners in proportion and leaves no room for the middle. A centre rectangle reaching outside the
// picture is clipped to it.
NineSlicePieces layoutNineSlice(const Size& original, const Rect& center, const Size& target);

} // namespace engine
