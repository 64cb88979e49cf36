#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Geometry.h"

namespace engine {

// A point of the shown part of a progress timer, in the picture's unit square (0..1, y up from
// its bottom-left corner). The timer maps it onto its sprite's quad for position and texture.
using UnitPoint = Vec2;

// The shown part as triangles over unit points.
struct ProgressShape
{
    std::vector<UnitPoint> points;
    std::vector<uint16_t> indices;
};

// A bar: the rectangle that grows out of the midpoint as the fraction (0..1) goes up, along the
// axes whose change rate is 1 (a rate of 0 keeps that axis whole; between, it grows partly). A bar
// that would reach past an edge is pushed back inside, so midpoint (0, 0) with rate (1, 0) fills
// from the left edge.
ProgressShape progressBarShape(float fraction, Vec2 midpoint, Vec2 changeRate);

// A radial wipe: the part swept clockwise (counter-clockwise when reversed) from twelve o'clock
// about the midpoint, as a fan.
ProgressShape progressRadialShape(float fraction, Vec2 midpoint, bool reversed);

} // namespace engine
