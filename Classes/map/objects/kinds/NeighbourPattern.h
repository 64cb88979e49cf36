#pragma once

#include <array>

#include "core/tables/objects/ObjectTypes.h"
#include "engine/math/Geometry.h"

// Which of the four cells around a grid position hold an object of one build type, in the order
// down left, up left, up right, down right. Roads and fences pick their look from this pattern.
struct NeighbourPattern
{
    std::array<int, 4> flags{};

    // Each direction is looked up on its own, so a cell beyond the grid's rim reads as empty
    // instead of shifting the others.
    static NeighbourPattern read(const engine::Vec2& gridPosition, kObjectType buildType);

    // The pattern as a four-digit decimal number: 1000 x down left ... 1 x down right.
    int weight() const { return 1000 * flags[0] + 100 * flags[1] + 10 * flags[2] + flags[3]; }
};
