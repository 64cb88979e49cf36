#pragma once

#include <array>
#include <vector>

namespace engine {

struct PointD
{
    double x = 0;
    double y = 0;
};

// Splits a simple polygon into triangles so that the diagonals drawn are as short as possible in
// total: the fill of a locked area then has no long slivers across it. The polygon is given
// counter-clockwise (a clockwise one is accepted and handled the same), without repeating its
// first point. Each triangle is three indices into the polygon, counter-clockwise; n points give
// n - 2 triangles. Points on a straight edge are kept, never made into flat triangles.
//
// False, with no triangles, for fewer than three points, a polygon of no area, repeated points,
// or edges that cross or touch. Runs in O(n^3) time and O(n^2) memory.
bool triangulateMinimumWeight(const std::vector<PointD>& polygon,
                              std::vector<std::array<int, 3>>& triangles);

} // namespace engine
