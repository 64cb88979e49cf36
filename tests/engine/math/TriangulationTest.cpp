#include "engine/math/Triangulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using engine::PointD;
using Triangles = std::vector<std::array<int, 3>>;

namespace {

double signedArea(const std::vector<PointD>& p, const std::array<int, 3>& t)
{
    const PointD &a = p[static_cast<size_t>(t[0])], &b = p[static_cast<size_t>(t[1])],
                 &c = p[static_cast<size_t>(t[2])];
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

double polygonArea(const std::vector<PointD>& p)
{
    double area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const PointD &a = p[i], &b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return std::fabs(area) / 2;
}

// Total length of the diagonals: every triangle side that is not a polygon edge, counted once.
double diagonalLength(const std::vector<PointD>& p, const Triangles& triangles)
{
    const int n = static_cast<int>(p.size());
    double total = 0;
    for (const auto& t : triangles) {
        for (int e = 0; e < 3; ++e) {
            const int a = t[static_cast<size_t>(e)], b = t[static_cast<size_t>((e + 1) % 3)];
            if ((a + 1) % n == b || (b + 1) % n == a) continue;
            total += std::hypot(p[static_cast<size_t>(a)].x - p[static_cast<size_t>(b)].x,
                                p[static_cast<size_t>(a)].y - p[static_cast<size_t>(b)].y) /
                     2;
        }
    }
    return total;
}

// Checks what every triangulation must satisfy: n - 2 triangles, all turning counter-clockwise,
// covering the polygon's area exactly.
void expectValid(const std::vector<PointD>& p, const Triangles& triangles)
{
    ASSERT_EQ(triangles.size(), p.size() - 2);
    double area = 0;
    for (const auto& t : triangles) {
        EXPECT_GT(signedArea(p, t), 1e-9);
        area += signedArea(p, t);
    }
    EXPECT_NEAR(area, polygonArea(p), 1e-9);
}

// The least total diagonal length by trying every triangulation of a convex polygon: every
// triangle on edge 0-(n-1) with any apex, recursively.
double bruteForceConvex(const std::vector<PointD>& p, int i, int j)
{
    if (j - i < 2) return 0;
    double best = std::numeric_limits<double>::infinity();
    for (int k = i + 1; k < j; ++k) {
        const auto d = [&](int a, int b) {
            return (b - a > 1 && !(a == 0 && b == static_cast<int>(p.size()) - 1))
                       ? std::hypot(p[static_cast<size_t>(a)].x - p[static_cast<size_t>(b)].x,
                                    p[static_cast<size_t>(a)].y - p[static_cast<size_t>(b)].y)
                       : 0.0;
        };
        best = std::min(best,
                        bruteForceConvex(p, i, k) + bruteForceConvex(p, k, j) + d(i, k) + d(k, j));
    }
    return best;
}

} // namespace

TEST(Triangulation, SquareAndConcavePolygonsInEitherTurn)
{
    const std::vector<std::vector<PointD>> polygons = {
        {{0, 0}, {2, 0}, {2, 2}, {0, 2}},
        // An L shape: the reflex corner at (1, 1) rules out the diagonal (0,0)-(2,2) region.
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
        // A comb with two deep notches.
        {{0, 0},
         {5, 0},
         {5, 3},
         {4, 3},
         {4, 1},
         {3, 1},
         {3, 3},
         {2, 3},
         {2, 1},
         {1, 1},
         {1, 3},
         {0, 3}},
        // Points on a straight edge, as grid outlines give them.
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}},
    };
    for (const auto& polygon : polygons) {
        Triangles triangles;
        ASSERT_TRUE(engine::triangulateMinimumWeight(polygon, triangles)) << polygon.size();
        expectValid(polygon, triangles);
        const double weight = diagonalLength(polygon, triangles);

        std::vector<PointD> clockwise(polygon.rbegin(), polygon.rend());
        Triangles reversed;
        ASSERT_TRUE(engine::triangulateMinimumWeight(clockwise, reversed));
        expectValid(clockwise, reversed);
        EXPECT_NEAR(diagonalLength(clockwise, reversed), weight, 1e-9);
    }
    Triangles square;
    engine::triangulateMinimumWeight(polygons[0], square);
    EXPECT_NEAR(diagonalLength(polygons[0], square), std::sqrt(8.0), 1e-12);
}

TEST(Triangulation, EverySimplePolygonOfAFamilyIsCovered)
{
    // Star-shaped polygons with jagged radii: simple, mostly concave, and each must succeed.
    uint32_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / 16777216.0;
    };
    for (int n = 3; n <= 40; ++n) {
        std::vector<PointD> polygon;
        for (int i = 0; i < n; ++i) {
            const double angle = 2 * M_PI * (i + 0.5 * next()) / n;
            const double radius = 1 + 9 * next();
            polygon.push_back({radius * std::cos(angle), radius * std::sin(angle)});
        }
        Triangles triangles;
        ASSERT_TRUE(engine::triangulateMinimumWeight(polygon, triangles)) << n;
        expectValid(polygon, triangles);
    }
}

TEST(Triangulation, TotalDiagonalIsTheLeastOfAllTriangulations)
{
    // Irregular convex polygons, where the shortest choice is not the obvious fan.
    const std::vector<std::vector<PointD>> polygons = {
        {{0, 0}, {10, 0}, {11, 1}, {11, 2}, {10, 3}, {0, 3}},
        {{0, 0}, {4, -1}, {7, 0}, {8, 3}, {6, 6}, {2, 6.5}, {-1, 4}, {-1.5, 1.5}},
        {{0, 0}, {1, 0}, {5, 0.5}, {6, 2}, {5.5, 4}, {3, 5}, {0.5, 4}},
    };
    for (const auto& polygon : polygons) {
        Triangles triangles;
        ASSERT_TRUE(engine::triangulateMinimumWeight(polygon, triangles));
        expectValid(polygon, triangles);
        EXPECT_NEAR(diagonalLength(polygon, triangles),
                    bruteForceConvex(polygon, 0, static_cast<int>(polygon.size()) - 1), 1e-9);
    }

    // A concave case worked by hand: the reflex corner of this arrow leaves one diagonal, to the
    // tip, of length sqrt(9.25); the shorter chord (0,0)-(0,3) runs outside and must not be taken.
    const std::vector<PointD> arrow = {{0, 0}, {4, 1}, {0, 3}, {1, 1.5}};
    Triangles triangles;
    ASSERT_TRUE(engine::triangulateMinimumWeight(arrow, triangles));
    expectValid(arrow, triangles);
    EXPECT_NEAR(diagonalLength(arrow, triangles), std::sqrt(9.25), 1e-12);
}

TEST(Triangulation, DegenerateAndSelfIntersectingPolygonsFail)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<PointD>> polygons = {
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 1}, {2, 2}},                 // all on one line
        {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}}, // a repeated point
        {{0, 0}, {2, 2}, {2, 0}, {0, 2}},         // a bow tie
        {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, // a corner touching an edge
        {{0, 0}, {3, 0}, {1, 0}, {1, 1}},         // an edge folding back on itself
        {{0, 0}, {1, 0}, {nan, 1}},
    };
    for (const auto& polygon : polygons) {
        Triangles triangles{{0, 1, 2}};
        EXPECT_FALSE(engine::triangulateMinimumWeight(polygon, triangles)) << polygon.size();
        EXPECT_TRUE(triangles.empty());
    }
}
