#pragma once

#include <vector>

#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

// Shapes drawn in one colour each, kept in the node's space until clear(): filled convex polygons
// (with alpha), segments with a radius, one-point lines, dots and rectangles. Everything becomes
// triangles of the colour program, so a drawing of many shapes is one batch. The node's displayed
// opacity fades the whole drawing.
class DrawNode : public Node
{
public:
    static DrawNode* create();
    bool init() override;

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // A thick line with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A line one point wide.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // Outline of an axis-aligned rectangle given by two corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A convex polygon filled and outlined (borderWidth 0: no outline).
    void drawPolygon(const Vec2* points, size_t count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawSolidPoly(const Vec2* points, size_t count, const Color4F& color)
    {
        drawPolygon(points, count, color, 0, color);
    }
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);

    void clear();
    bool empty() const { return indices_.empty(); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags) override;

protected:
    DrawNode() = default;
    void updateColor() override { shadedDirty_ = true; }

private:
    bool hasRoom(size_t vertexCount);
    uint16_t addVertex(const Vec2& position, const Color4F& color);
    void addTriangle(uint16_t a, uint16_t b, uint16_t c);
    void addQuadStrip(const Vec2& from, const Vec2& to, float halfWidth, const Color4F& color);

    // In the node's space with full colours; shaded_ is the same scaled by the displayed opacity.
    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<V3F_C4B_T2F> shaded_;
    std::vector<uint16_t> indices_;
    bool shadedDirty_ = true;
    bool overflowLogged_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* createBy(Init, Args&&...);
};

} // namespace engine
