#pragma once

#include "engine/math/Geometry.h"

namespace engine {

// One vertex as the GPU reads it: position, premultiplied colour, texture coordinate. The layout
// is 24 bytes and fixed; custom drawing code may upload arrays of it directly.
struct V3F_C4B_T2F
{
    float x = 0, y = 0, z = 0;
    Color4B color;
    float u = 0, v = 0;
};
static_assert(sizeof(V3F_C4B_T2F) == 24);

// The four corners of a textured rectangle in the owner's local space.
struct Quad
{
    V3F_C4B_T2F bl;
    V3F_C4B_T2F br;
    V3F_C4B_T2F tl;
    V3F_C4B_T2F tr;
};
static_assert(sizeof(Quad) == 96);

// A colour ready for a vertex: its components scaled by its alpha.
constexpr Color4B premultiplied(Color4B c)
{
    return {static_cast<uint8_t>(c.r * c.a / 255), static_cast<uint8_t>(c.g * c.a / 255),
            static_cast<uint8_t>(c.b * c.a / 255), c.a};
}

} // namespace engine
