/*
 * Turns an outline into a filled shape. Repeated points are dropped first, then the corners are
 * put into one winding, cut into triangles, and each triangle is both kept in a list and drawn at
 * once. Any failure returns false before a triangle is stored.
 */
#include "map/lock/CPolygonNode.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/math/Triangulation.h"

using engine::Vec2;

CPolygonNode* CPolygonNode::createWithVerticies(const std::vector<Vec2>& points)
{
    return engine::createBy<CPolygonNode>(&CPolygonNode::initWithVerticies, points);
}

bool CPolygonNode::initWithVerticies(const std::vector<Vec2>& points)
{
    if (!DrawNode::init()) return false;

    // An outline along the map's rim repeats points where it meets the rim; a repeated point adds
    // nothing to the shape but would make the polygon degenerate.
    std::vector<engine::PointD> polygon;
    for (const Vec2& p : points) {
        const engine::PointD point{p.x, p.y};
        if (!polygon.empty() && polygon.back().x == point.x && polygon.back().y == point.y)
            continue;
        polygon.push_back(point);
    }
    // An outline that returns to its start, such as A B C D A, ends here as A B C D; stopping at
    // one point keeps back() and front() valid.
    while (polygon.size() > 1 && polygon.back().x == polygon.front().x &&
           polygon.back().y == polygon.front().y)
        polygon.pop_back();
    if (polygon.size() < 3) return false;

    // Shoelace sum, positive for counter-clockwise corners with y up: (0,0), (1,0), (1,1) gives 1.
    // A negative sum reverses the list.
    double twiceArea = 0;
    for (size_t k = 0; k < polygon.size(); ++k) {
        const engine::PointD& a = polygon[k];
        const engine::PointD& b = polygon[(k + 1) % polygon.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    if (twiceArea < 0) std::reverse(polygon.begin(), polygon.end());

    std::vector<std::array<int, 3>> indices;
    if (!engine::triangulateMinimumWeight(polygon, indices)) {
        engine::log("locked area: an outline of %zu corners cannot be triangulated",
                    polygon.size());
        return false;
    }
    auto at = [&polygon](int index) {
        return Vec2(static_cast<float>(polygon[index].x), static_cast<float>(polygon[index].y));
    };
    const engine::Color4F fill(kFillColor);
    for (const auto& t : indices) {
        triangles_.push_back({{at(t[2]), at(t[1]), at(t[0])}, kFillColor});
        const Triangle& added = triangles_.back();
        drawTriangle(added.points[0], added.points[1], added.points[2], fill);
    }
    // Black stays black when multiplied by its alpha, so kFillColor suits premultiplied blending
    // as it stands.
    setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    return true;
}
