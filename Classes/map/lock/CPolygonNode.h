#pragma once

#include <array>
#include <vector>

#include "engine/render/DrawNode.h"

// The dark, translucent fill over a locked area. The area's outline may be any simple polygon, not
// only a convex one, so it is cut into triangles once (with the shortest diagonals, which keeps
// slivers out of the shading) and drawn as one batch; fading the node fades the whole fill.
class CPolygonNode : public engine::DrawNode
{
public:
    struct Triangle
    {
        std::array<engine::Vec2, 3> points; // clockwise
        engine::Color4B color;
    };

    static constexpr engine::Color4B kFillColor{0, 0, 0, 128};

    // Null for fewer than three distinct points or an outline that cannot be triangulated.
    static CPolygonNode* createWithVerticies(const std::vector<engine::Vec2>& points);
    bool initWithVerticies(const std::vector<engine::Vec2>& points);

    const std::vector<Triangle>& getTriangles() const { return triangles_; }

protected:
    CPolygonNode() = default;

private:
    std::vector<Triangle> triangles_;

    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* engine::createBy(Init, Args&&...);
};
