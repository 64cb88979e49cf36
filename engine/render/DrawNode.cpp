/*
 * Turns shapes into one indexed triangle list that stays until clear() and goes to the renderer in
 * a single call. The draw functions first ask hasRoom() for their full vertex count, then append
 * through addVertex() and addTriangle(), so a shape that does not fit leaves no partial geometry
 * behind. Colours are stored premultiplied at full opacity; draw() keeps a faded copy and rebuilds
 * it only when shadedDirty_ says it is stale.
 */
#include "engine/render/DrawNode.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr int kDotSegments = 24;
constexpr int kCapSegments = 8;

// Clamps each channel to 0..1 and rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives
// 255.5, cut to 255.
Color4B toColor4B(const Color4F& c)
{
    auto channel = [](float v) {
        return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

} // namespace

DrawNode* DrawNode::create()
{
    return createWith<DrawNode>();
}

bool DrawNode::init()
{
    return Node::init();
}

// Indices are 16 bits wide: a drawing holds at most 65536 vertices, and shapes beyond are dropped.
bool DrawNode::hasRoom(size_t vertexCount)
{
    // The last of 65536 vertices has index 65535, the largest a uint16_t holds. With 65530 stored,
    // a line's 4 still fit but a dot's 25 do not.
    if (vertices_.size() + vertexCount <= 65536) return true;
    if (!overflowLogged_) log("drawing of %zu vertices is full; shapes dropped", vertices_.size());
    // Logs once per filling; clear() arms the message again.
    overflowLogged_ = true;
    return false;
}

// The caller must have checked hasRoom(), or the returned index could wrap.
uint16_t DrawNode::addVertex(const Vec2& position, const Color4F& color)
{
    V3F_C4B_T2F vertex;
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.color = premultiplied(toColor4B(color));
    vertices_.push_back(vertex);
    shadedDirty_ = true;
    return static_cast<uint16_t>(vertices_.size() - 1);
}

void DrawNode::addTriangle(uint16_t a, uint16_t b, uint16_t c)
{
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

// A rectangle of the given half width around the line from one point to the other.
void DrawNode::addQuadStrip(const Vec2& from, const Vec2& to, float halfWidth, const Color4F& color)
{
    Vec2 along = (to - from).normalized();
    // Coinciding points have no direction, so any unit vector will do; the rectangle then has no
    // area.
    if (along == Vec2::ZERO) along = {1, 0};
    // Perpendicular to the line. From (0, 0) to (10, 0) with half width 2, side is (0, 2) and the
    // corners are (0, -2), (0, 2), (10, -2) and (10, 2).
    const Vec2 side = Vec2{-along.y, along.x} * halfWidth;
    const uint16_t a = addVertex(from - side, color);
    const uint16_t b = addVertex(from + side, color);
    const uint16_t c = addVertex(to - side, color);
    const uint16_t d = addVertex(to + side, color);
    addTriangle(a, b, c);
    addTriangle(b, d, c);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color)
{
    if (!hasRoom(1 + kDotSegments)) return;
    const uint16_t centre = addVertex(position, color);
    uint16_t first = 0;
    uint16_t previous = 0;
    for (int i = 0; i < kDotSegments; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kDotSegments;
        const uint16_t rim =
            addVertex(position + Vec2{std::cos(angle), std::sin(angle)} * radius, color);
        if (i == 0)
            first = rim;
        else
            addTriangle(centre, previous, rim);
        previous = rim;
    }
    // Closes the fan from the last rim point to the first, giving 24 triangles from 24 rim points.
    addTriangle(centre, previous, first);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    // 4 for the body, and for each end a centre plus 9 rim points: 4 + 2 * 10 = 24.
    if (!hasRoom(4 + 2 * (2 + kCapSegments))) return;
    addQuadStrip(from, to, radius, color);
    // Round ends: half discs facing away from the segment.
    Vec2 along = (to - from).normalized();
    // With equal end points the two half discs still face opposite ways and together make a full
    // dot.
    if (along == Vec2::ZERO) along = {1, 0};
    const float base = along.angle();
    for (int end = 0; end < 2; ++end) {
        const Vec2 centre = end == 0 ? from : to;
        // The first cap sweeps from +90 to +270 degrees relative to the segment, the second from
        // -90 to +90, so both bulge outwards.
        const float start = base + (end == 0 ? 0.5f : -0.5f) * std::numbers::pi_v<float>;
        const uint16_t middle = addVertex(centre, color);
        uint16_t previous = 0;
        // Inclusive, as 8 slices of an open arc need 9 rim points.
        for (int i = 0; i <= kCapSegments; ++i) {
            const float angle =
                start + std::numbers::pi_v<float> * static_cast<float>(i) / kCapSegments;
            const uint16_t rim =
                addVertex(centre + Vec2{std::cos(angle), std::sin(angle)} * radius, color);
            if (i > 0) addTriangle(middle, previous, rim);
            previous = rim;
        }
    }
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color)
{
    if (!hasRoom(4)) return;
    addQuadStrip(from, to, 0.5f, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    const Vec2 corners[4] = {
        origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    // Each side checks for room on its own, so a nearly full drawing may take only some of them.
    for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4], color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    const Vec2 corners[4] = {
        origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(corners, 4, color, 0, color);
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color)
{
    if (!hasRoom(3)) return;
    // The compiler may evaluate the arguments in any order, so the vertices may be stored in any
    // order, but each index still names its own corner.
    addTriangle(addVertex(a, color), addVertex(b, color), addVertex(c, color));
}

void DrawNode::drawPolygon(const Vec2* points, size_t count, const Color4F& fill, float borderWidth,
                           const Color4F& border)
{
    // One fill vertex per point and four per border edge, reserved even when one of the two is not
    // drawn: a 4-point polygon asks for 20.
    if (!points || count < 3 || !hasRoom(count * 5)) return;
    if (fill.a > 0) {
        const uint16_t first = addVertex(points[0], fill);
        uint16_t previous = addVertex(points[1], fill);
        // A fan around the first point, which covers the shape correctly only if it is convex.
        for (size_t i = 2; i < count; ++i) {
            const uint16_t next = addVertex(points[i], fill);
            addTriangle(first, previous, next);
            previous = next;
        }
    }
    // The border follows the fill in the index list and so is drawn over it, half its width to
    // either side of the edge.
    if (borderWidth > 0 && border.a > 0)
        for (size_t i = 0; i < count; ++i)
            addQuadStrip(points[i], points[(i + 1) % count], borderWidth / 2, border);
}

void DrawNode::clear()
{
    vertices_.clear();
    shaded_.clear();
    indices_.clear();
    shadedDirty_ = true;
    overflowLogged_ = false;
}

void DrawNode::draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags)
{
    (void)flags;
    if (indices_.empty()) return;
    const uint8_t opacity = getDisplayedOpacity();
    const V3F_C4B_T2F* vertices = vertices_.data();
    if (opacity != 255) {
        if (shadedDirty_) {
            // Copied afresh from the full colours, so repeated fades do not add up.
            shaded_ = vertices_;
            for (V3F_C4B_T2F& v : shaded_) {
                // Premultiplied colour has to fade in all four channels alike: at opacity 128 a
                // value of 200 becomes 25600 / 255 = 100.
                v.color.r = static_cast<uint8_t>(v.color.r * opacity / 255);
                v.color.g = static_cast<uint8_t>(v.color.g * opacity / 255);
                v.color.b = static_cast<uint8_t>(v.color.b * opacity / 255);
                v.color.a = static_cast<uint8_t>(v.color.a * opacity / 255);
            }
            shadedDirty_ = false;
        }
        vertices = shaded_.data();
    }
    renderer.drawTriangles(vertices, vertices_.size(), indices_.data(), indices_.size(), transform,
                           RenderState{0, getGLProgram(), blend_});
}

} // namespace engine
