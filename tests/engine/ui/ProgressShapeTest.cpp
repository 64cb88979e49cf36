#include "engine/ui/ProgressShape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec2;

struct Bounds
{
    float minX = 2, minY = 2, maxX = -1, maxY = -1;
};

Bounds boundsOf(const engine::ProgressShape& shape)
{
    Bounds b;
    for (Vec2 p : shape.points) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

// Area covered by the triangles, in the unit square.
float areaOf(const engine::ProgressShape& shape)
{
    float area = 0;
    for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        Vec2 a = shape.points[shape.indices[i]];
        Vec2 b = shape.points[shape.indices[i + 1]];
        Vec2 c = shape.points[shape.indices[i + 2]];
        area += std::abs((b - a).cross(c - a)) / 2;
    }
    return area;
}

TEST(ProgressShape, BarGrowsFromMidpointAlongItsRate)
{
    struct Case
    {
        float fraction;
        Vec2 midpoint;
        Vec2 rate;
        Bounds expected;
    };
    const Case cases[] = {
        {0.5f, {0, 0}, {1, 0}, {0, 0, 0.5f, 1}}, // fills from the left
        {1.0f, {0, 0}, {1, 0}, {0, 0, 1, 1}},
        {0.5f, {1, 0}, {1, 0}, {0.5f, 0, 1, 1}}, // from the right
        {0.5f, {0.5f, 0.5f}, {1, 0}, {0.25f, 0, 0.75f, 1}},
        {0.5f, {0, 0}, {0, 1}, {0, 0, 1, 0.5f}}, // from the bottom
        {0.5f, {0.5f, 0.5f}, {1, 1}, {0.25f, 0.25f, 0.75f, 0.75f}},
        {0.5f, {0, 0}, {0.5f, 0}, {0, 0, 0.75f, 1}}, // half the rate grows half as fast
        {0.0f, {0, 0}, {0, 0}, {0, 0, 1, 1}},        // no rate: always whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fraction << " mid " << c.midpoint.x << ","
                                        << c.midpoint.y << " rate " << c.rate.x << "," << c.rate.y);
        Bounds b = boundsOf(engine::progressBarShape(c.fraction, c.midpoint, c.rate));
        EXPECT_FLOAT_EQ(b.minX, c.expected.minX);
        EXPECT_FLOAT_EQ(b.minY, c.expected.minY);
        EXPECT_FLOAT_EQ(b.maxX, c.expected.maxX);
        EXPECT_FLOAT_EQ(b.maxY, c.expected.maxY);
    }
    EXPECT_TRUE(engine::progressBarShape(0, {0, 0}, {1, 0}).points.empty());
    EXPECT_TRUE(engine::progressBarShape(-3, {0, 0}, {1, 0}).indices.empty());
    EXPECT_FLOAT_EQ(areaOf(engine::progressBarShape(7, {0, 0}, {1, 0})), 1);
}

TEST(ProgressShape, RadialSweepsClockwiseFromTwelve)
{
    // Area of the wipe about the centre grows with the swept share of the square.
    for (float fraction : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(fraction);
        EXPECT_NEAR(areaOf(engine::progressRadialShape(fraction, {0.5f, 0.5f}, false)), fraction,
                    1e-5f);
    }
    // A quarter clockwise covers the upper right, reversed the upper left.
    Bounds clockwise = boundsOf(engine::progressRadialShape(0.25f, {0.5f, 0.5f}, false));
    EXPECT_FLOAT_EQ(clockwise.minX, 0.5f);
    EXPECT_FLOAT_EQ(clockwise.maxX, 1);
    EXPECT_FLOAT_EQ(clockwise.minY, 0.5f);
    Bounds reversed = boundsOf(engine::progressRadialShape(0.25f, {0.5f, 0.5f}, true));
    EXPECT_FLOAT_EQ(reversed.minX, 0);
    EXPECT_FLOAT_EQ(reversed.maxX, 0.5f);
    // About a corner midpoint the full sweep still covers the square once.
    EXPECT_NEAR(areaOf(engine::progressRadialShape(1, {0, 0}, false)), 1, 1e-5f);
    EXPECT_TRUE(engine::progressRadialShape(0, {0.5f, 0.5f}, false).points.empty());
}

} // namespace
