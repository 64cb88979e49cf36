#include "engine/ui/ProgressShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Keeps the part of a polygon on the inner side of one edge of the unit square (Sutherland and
// Hodgman); inside(p) is the signed distance into the square.
template <class Inside>
std::vector<UnitPoint> clipEdge(const std::vector<UnitPoint>& polygon, Inside inside)
{
    std::vector<UnitPoint> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        UnitPoint a = polygon[i];
        UnitPoint b = polygon[(i + 1) % polygon.size()];
        float da = inside(a), db = inside(b);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(a.lerp(b, da / (da - db)));
    }
    return out;
}

} // namespace

ProgressShape progressBarShape(float fraction, Vec2 midpoint, Vec2 changeRate)
{
    fraction = std::clamp(fraction, 0.f, 1.f);
    ProgressShape shape;
    if (fraction <= 0 && (changeRate.x > 0 || changeRate.y > 0)) return shape;

    // Half the extent along each axis: whole where the rate is 0, the fraction where it is 1.
    Vec2 half{((1 - changeRate.x) + fraction * changeRate.x) / 2,
              ((1 - changeRate.y) + fraction * changeRate.y) / 2};
    Vec2 low = midpoint - half;
    Vec2 high = midpoint + half;
    auto pushInside = [](float& lo, float& hi) {
        if (lo < 0) {
            hi -= lo;
            lo = 0;
        }
        if (hi > 1) {
            lo -= hi - 1;
            hi = 1;
        }
        lo = std::max(lo, 0.f);
    };
    pushInside(low.x, high.x);
    pushInside(low.y, high.y);
    if (high.x <= low.x || high.y <= low.y) return shape;

    shape.points = {{low.x, low.y}, {high.x, low.y}, {low.x, high.y}, {high.x, high.y}};
    shape.indices = {0, 1, 2, 2, 1, 3};
    return shape;
}

ProgressShape progressRadialShape(float fraction, Vec2 midpoint, bool reversed)
{
    fraction = std::clamp(fraction, 0.f, 1.f);
    ProgressShape shape;
    if (fraction <= 0) return shape;

    // The swept sector, drawn far beyond the square (its chords at most 45 degrees apart stay
    // outside it), cut down to the square. What remains is seen whole from the midpoint, so a
    // fan about the midpoint covers it, also for a midpoint on an edge or a corner.
    Vec2 mid{std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
    float direction = reversed ? -1.f : 1.f;
    auto rim = [&](float angle) {
        return mid + Vec2{direction * std::sin(angle), std::cos(angle)} * 4.f;
    };
    float sweep = fraction * kTau;
    std::vector<UnitPoint> polygon{mid};
    for (float angle = 0; angle < sweep; angle += kTau / 8) polygon.push_back(rim(angle));
    polygon.push_back(rim(sweep));
    polygon = clipEdge(polygon, [](UnitPoint p) { return p.x; });
    polygon = clipEdge(polygon, [](UnitPoint p) { return 1 - p.x; });
    polygon = clipEdge(polygon, [](UnitPoint p) { return p.y; });
    polygon = clipEdge(polygon, [](UnitPoint p) { return 1 - p.y; });
    if (polygon.size() < 3) return shape;

    shape.points.push_back(mid);
    shape.points.insert(shape.points.end(), polygon.begin(), polygon.end());
    const size_t rimCount = polygon.size();
    for (size_t i = 0; i < rimCount; ++i) {
        shape.indices.insert(shape.indices.end(), {0, static_cast<uint16_t>(1 + i),
                                                   static_cast<uint16_t>(1 + (i + 1) % rimCount)});
    }
    return shape;
}

} // namespace engine
