#include "engine/math/Triangulation.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Orientation tests carry a tolerance scaled to the polygon, so that points meant to lie on one
// line (grid corners in world coordinates) count as collinear.
class Geometry
{
public:
    explicit Geometry(const std::vector<PointD>& points) : points_(points)
    {
        double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
        for (const PointD& p : points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const double extent = std::max(maxX - minX, maxY - minY);
        epsilon_ = extent * extent * 1e-12;
    }

    // Twice the signed area of (a, b, c): above 0 when c lies left of a->b.
    double cross(int a, int b, int c) const
    {
        const PointD &p = points_[static_cast<size_t>(a)], &q = points_[static_cast<size_t>(b)],
                     &r = points_[static_cast<size_t>(c)];
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    }
    int side(int a, int b, int c) const
    {
        const double value = cross(a, b, c);
        return value > epsilon_ ? 1 : (value < -epsilon_ ? -1 : 0);
    }
    bool left(int a, int b, int c) const { return side(a, b, c) > 0; }
    bool leftOn(int a, int b, int c) const { return side(a, b, c) >= 0; }

    // Whether c, collinear with a and b, lies on the closed segment a-b.
    bool between(int a, int b, int c) const
    {
        const PointD &p = points_[static_cast<size_t>(a)], &q = points_[static_cast<size_t>(b)],
                     &r = points_[static_cast<size_t>(c)];
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
               std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    }

    // Whether the closed segments a-b and c-d share any point.
    bool touch(int a, int b, int c, int d) const
    {
        const int abc = side(a, b, c), abd = side(a, b, d), cda = side(c, d, a),
                  cdb = side(c, d, b);
        if (abc * abd < 0 && cda * cdb < 0) return true;
        return (abc == 0 && between(a, b, c)) || (abd == 0 && between(a, b, d)) ||
               (cda == 0 && between(c, d, a)) || (cdb == 0 && between(c, d, b));
    }

    bool same(int a, int b) const { return distance(a, b) * distance(a, b) <= epsilon_; }

    double distance(int a, int b) const
    {
        const PointD &p = points_[static_cast<size_t>(a)], &q = points_[static_cast<size_t>(b)];
        return std::hypot(q.x - p.x, q.y - p.y);
    }

private:
    const std::vector<PointD>& points_;
    double epsilon_ = 0;
};

bool isSimple(const Geometry& geometry, int n)
{
    for (int i = 0; i < n; ++i)
        if (geometry.same(i, (i + 1) % n)) return false;
    for (int i = 0; i < n; ++i) {
        const int i1 = (i + 1) % n;
        for (int j = i + 1; j < n; ++j) {
            const int j1 = (j + 1) % n;
            if (j == i1 || i == j1) {
                // Neighbouring edges a-shared-b meet in one corner: going straight on is fine,
                // turning back along the same line is not.
                const int shared = j == i1 ? j : i;
                const int a = j == i1 ? i : j;
                const int b = j == i1 ? j1 : i1;
                if (geometry.side(a, shared, b) == 0 && !geometry.between(a, b, shared))
                    return false;
                continue;
            }
            if (geometry.touch(i, i1, j, j1)) return false;
        }
    }
    return true;
}

// Whether the segment i-j runs inside the polygon near i (the polygon is counter-clockwise).
bool inCone(const Geometry& geometry, int n, int i, int j)
{
    const int previous = (i + n - 1) % n, next = (i + 1) % n;
    if (geometry.leftOn(previous, i, next)) // convex (or straight) corner
        return geometry.left(i, j, previous) && geometry.left(j, i, next);
    return !(geometry.leftOn(i, j, next) && geometry.leftOn(j, i, previous));
}

bool isDiagonal(const Geometry& geometry, int n, int i, int j)
{
    if (!inCone(geometry, n, i, j) || !inCone(geometry, n, j, i)) return false;
    for (int k = 0; k < n; ++k) {
        const int k1 = (k + 1) % n;
        if (k == i || k == j || k1 == i || k1 == j) continue;
        if (geometry.touch(i, j, k, k1)) return false;
    }
    // A corner lying on the diagonal itself also blocks it.
    for (int k = 0; k < n; ++k)
        if (k != i && k != j && geometry.side(i, j, k) == 0 && geometry.between(i, j, k))
            return false;
    return true;
}

} // namespace

bool triangulateMinimumWeight(const std::vector<PointD>& input,
                              std::vector<std::array<int, 3>>& triangles)
{
    triangles.clear();
    const int n = static_cast<int>(input.size());
    if (n < 3) return false;
    for (const PointD& p : input)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;

    // Work on a counter-clockwise copy and map the indices back at the end; the triangles keep
    // their turn, since their points are the same.
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const PointD &p = input[static_cast<size_t>(i)],
                     &q = input[static_cast<size_t>((i + 1) % n)];
        area += p.x * q.y - q.x * p.y;
    }
    std::vector<int> original(static_cast<size_t>(n));
    std::vector<PointD> points(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        original[static_cast<size_t>(i)] = area >= 0 ? i : n - 1 - i;
        points[static_cast<size_t>(i)] =
            input[static_cast<size_t>(original[static_cast<size_t>(i)])];
    }
    const Geometry geometry(points);
    {
        // No area at all (every point on one line, or all at one spot).
        bool flat = true;
        for (int i = 2; i < n && flat; ++i) flat = geometry.side(0, 1, i) == 0;
        if (flat || std::fabs(area) == 0) return false;
    }
    if (!isSimple(geometry, n)) return false;

    // best[i][j]: the least total length of the diagonals inside the sub-polygon i, i+1, ..., j,
    // closed by the chord i-j, which must itself be an edge or a diagonal. The chord's own length
    // is counted by the triangle above it.
    const auto at = [n](int i, int j) {
        return static_cast<size_t>(i) * static_cast<size_t>(n) + static_cast<size_t>(j);
    };
    const double infinity = std::numeric_limits<double>::infinity();
    std::vector<char> usable(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        usable[at(i, (i + 1) % n)] = usable[at((i + 1) % n, i)] = 1;
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            usable[at(i, j)] = usable[at(j, i)] = isDiagonal(geometry, n, i, j);
        }
    }
    std::vector<double> best(static_cast<size_t>(n) * static_cast<size_t>(n), infinity);
    std::vector<int> split(static_cast<size_t>(n) * static_cast<size_t>(n), -1);
    for (int i = 0; i + 1 < n; ++i) best[at(i, i + 1)] = 0;
    for (int gap = 2; gap < n; ++gap) {
        for (int i = 0; i + gap < n; ++i) {
            const int j = i + gap;
            if (!usable[at(i, j)]) continue;
            for (int k = i + 1; k < j; ++k) {
                if (!usable[at(i, k)] || !usable[at(k, j)] || !geometry.left(i, k, j)) continue;
                const double cost = best[at(i, k)] + best[at(k, j)] +
                                    (k - i > 1 ? geometry.distance(i, k) : 0) +
                                    (j - k > 1 ? geometry.distance(k, j) : 0);
                if (cost < best[at(i, j)]) {
                    best[at(i, j)] = cost;
                    split[at(i, j)] = k;
                }
            }
        }
    }
    if (split[at(0, n - 1)] < 0) return false;

    std::vector<std::pair<int, int>> pending{{0, n - 1}};
    while (!pending.empty()) {
        auto [i, j] = pending.back();
        pending.pop_back();
        if (j - i < 2) continue;
        const int k = split[at(i, j)];
        triangles.push_back({original[static_cast<size_t>(i)], original[static_cast<size_t>(k)],
                             original[static_cast<size_t>(j)]});
        pending.emplace_back(i, k);
        pending.emplace_back(k, j);
    }
    return true;
}

} // namespace engine
