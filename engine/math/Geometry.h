/*
 * Small value types for 2D positions, sizes, rectangles, colours and GL blending, copied and
 * compared by value. Rect is built from a Vec2 origin and a Size and works out its edges on
 * demand, so no stored edge can go stale. Colours widen through implicit constructors, from bytes
 * 0..255 to floats 0..1. Construction checks and clamps nothing, so negative sizes and colour
 * floats outside 0..1 stay as given.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Points and vectors in points (not pixels) unless a name says otherwise.
struct Vec2
{
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares the floats exactly, with no tolerance: two points reached by different arithmetic
    // can differ in the last bit.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing: (3, 4) gives 25, to be held against a squared
    // limit.
    float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Above 0 when o lies counter-clockwise from this vector: (1, 0) with (0, 1) gives 1, the
    // other way round -1; parallel vectors give 0.
    float cross(Vec2 o) const { return x * o.y - y * o.x; }
    // A zero vector has no direction; it gives (1, 0) rather than NaN.
    Vec2 normalized() const
    {
        float l = length();
        // The test is also false for a NaN length, so that gives (1, 0) too.
        return l > 0 ? *this / l : Vec2{1, 0};
    }
    // Angle of the vector in radians, counter-clockwise from +x.
    float angle() const { return std::atan2(y, x); }
    // t is not clamped: from (0, 0) to (10, 0), 0.5 gives 5 across and 1.5 overshoots to 15.
    Vec2 lerp(Vec2 to, float t) const { return *this + (to - *this) * t; }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

// Defined outside the struct because a constexpr object needs the complete type; inline lets many
// sources include the header without duplicate definitions.
inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};

struct Size
{
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
    // One flat or negative side is enough: 10 by 0 is empty.
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr Vec2 toVec2() const { return {width, height}; }

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0, 0};

struct Rect
{
    // The corner with the smallest x and y, as long as the size is not negative; the tests below
    // rely on that.
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr Vec2 center() const { return {getMidX(), getMidY()}; }

    // Edges count as inside, so a point on the border shared by two neighbouring rectangles is in
    // both: (10, 5) lies in {0, 0, 10, 10} and in {10, 0, 10, 10}.
    constexpr bool containsPoint(Vec2 p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rules out a gap on either axis; rectangles that merely touch at an edge or corner therefore
    // intersect.
    constexpr bool intersectsRect(const Rect& r) const
    {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // Takes the outermost edges and turns them back into a size. An empty rectangle still counts:
    // ZERO joined with {50, 50, 10, 10} gives {0, 0, 60, 60}.
    Rect unionWith(const Rect& r) const
    {
        float x0 = std::min(getMinX(), r.getMinX());
        float y0 = std::min(getMinY(), r.getMinY());
        float x1 = std::max(getMaxX(), r.getMaxX());
        float y1 = std::max(getMaxY(), r.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

struct Color3B
{
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static const Color3B WHITE;
    static const Color3B BLACK;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

struct Color4B
{
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa)
    {}
    // Implicit, so a Color3B can be passed where a Color4B is wanted and comes out opaque.
    constexpr Color4B(Color3B c, uint8_t pa = 255) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F
{
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    constexpr Color4F(Color4B c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    // Alpha here is already a float on the 0..1 scale, unlike the byte Color4B takes beside a
    // Color3B.
    constexpr Color4F(Color3B c, float pa = 1)
        : r(c.r / 255.f),
          g(c.g / 255.f),
          b(c.b / 255.f),
          a(pa)
    {}
    constexpr bool operator==(const Color4F&) const = default;
};

// GL blend factors of a drawn thing; premultiplied alpha by default.
struct BlendFunc
{
    uint32_t src = 1;      // GL_ONE
    // With premultiplied colour the result is source + destination * (1 - alpha): 0.5 at alpha 0.5
    // over 0.4 gives 0.5 + 0.2 = 0.7.
    uint32_t dst = 0x0303; // GL_ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc&) const = default;

    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    // What is drawn takes the place of what was there: no blending at all.
    static const BlendFunc REPLACE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 0x0303};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{0x0302, 0x0303};
// A destination factor of 1 keeps what was there in full, so overlapping draws add up.
inline constexpr BlendFunc BlendFunc::ADDITIVE{0x0302, 1};
inline constexpr BlendFunc BlendFunc::REPLACE{1, 0};

} // namespace engine
