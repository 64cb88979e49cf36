/*
 * Draws part of a sprite as triangles and animates how much of it shows. The setters only store
 * values, clamped where they have a range; the geometry is made in rebuild, which draw and both
 * geometry getters call, so no setter has to mark anything stale. The actions reach the timer
 * through a dynamic cast of their target and set its percentage, so on another kind of node they
 * run without effect.
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/ui/ProgressShape.h"

namespace engine {

namespace {

uint8_t multiply(uint8_t a, uint8_t b)
{
    // Adding 127 rounds to the nearest value instead of down: 100 times 130 gives 51, where plain
    // division would give 50. A factor of 255 leaves the other value unchanged.
    return static_cast<uint8_t>((a * b + 127) / 255);
}

// A point of the picture's unit square on the sprite's quad: position and texture coordinate by
// bilinear blending of the corners, which also carries flips and turned frames.
V3F_C4B_T2F onQuad(const Quad& quad, UnitPoint p, Color4B color)
{
    // The member pointer lets one formula serve position and texture alike. The four weights add
    // up to 1: p (0.5, 0) gives the value halfway between bl and br.
    auto blend = [&](float V3F_C4B_T2F::*field) {
        return quad.bl.*field * (1 - p.x) * (1 - p.y) + quad.br.*field * p.x * (1 - p.y) +
               quad.tl.*field * (1 - p.x) * p.y + quad.tr.*field * p.x * p.y;
    };
    V3F_C4B_T2F vertex;
    vertex.x = blend(&V3F_C4B_T2F::x);
    vertex.y = blend(&V3F_C4B_T2F::y);
    vertex.u = blend(&V3F_C4B_T2F::u);
    vertex.v = blend(&V3F_C4B_T2F::v);
    vertex.color = color;
    return vertex;
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    return createWith<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite)
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    // Setting the same sprite again does nothing, so a size it has changed since is not picked up
    // here.
    if (sprite == sprite_.get()) return;
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage)
{
    percentage_ = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    midpoint_ = {std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    barChangeRate_ = {std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f)};
}

Color4B ProgressTimer::vertexColor() const
{
    const Color3B& tint = getDisplayedColor();
    // Without a sprite, white and 255 are the neutral factors and leave the timer's own tint and
    // opacity.
    Color3B own = sprite_ ? sprite_->getColor() : Color3B::WHITE;
    uint8_t opacity = multiply(getDisplayedOpacity(), sprite_ ? sprite_->getOpacity() : 255);
    return premultiplied(
        {multiply(tint.r, own.r), multiply(tint.g, own.g), multiply(tint.b, own.b), opacity});
}

// Rebuilt for every draw: a handful of vertices, and always true to the sprite's current picture,
// colour and opacity, which may change behind the timer's back.
void ProgressTimer::rebuild()
{
    // Cleared before the early return, so a timer without a picture ends up with no indices. Draw
    // relies on that to stop before it uses sprite_.
    vertices_.clear();
    indices_.clear();
    if (!sprite_ || !sprite_->getTexture()) return;
    float fraction = percentage_ / 100;
    ProgressShape shape = type_ == Type::kBar
                              ? progressBarShape(fraction, midpoint_, barChangeRate_)
                              : progressRadialShape(fraction, midpoint_, reverse_);
    const Quad& quad = sprite_->getQuad();
    Color4B color = vertexColor();
    // One vertex per point and in the same order, because the indices count positions in
    // shape.points.
    for (UnitPoint p : shape.points) vertices_.push_back(onQuad(quad, p, color));
    indices_ = std::move(shape.indices);
}

const std::vector<V3F_C4B_T2F>& ProgressTimer::getVertices()
{
    // The result refers to a member that the next rebuild clears and refills, so pointers into it
    // do not outlast a call to getIndices or draw.
    rebuild();
    return vertices_;
}

const std::vector<uint16_t>& ProgressTimer::getIndices()
{
    rebuild();
    return indices_;
}

void ProgressTimer::draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags)
{
    (void)flags;
    rebuild();
    if (indices_.empty()) return;
    RenderState state;
    state.texture = sprite_->getTexture()->getName();
    // A program set on the timer wins over the sprite's.
    state.program = getGLProgram() ? getGLProgram() : sprite_->getGLProgram();
    state.blend = sprite_->getBlendFunc();
    renderer.drawTriangles(vertices_.data(), vertices_.size(), indices_.data(), indices_.size(),
                           transform, state);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to)
{
    return createWith<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to)
{
    if (!initWithDuration(duration)) return false;
    from_ = from;
    to_ = to;
    return true;
}

ProgressFromTo* ProgressFromTo::clone() const
{
    return create(duration_, from_, to_);
}

void ProgressFromTo::update(float t)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) {
        // From 20 to 80, t 0.25 gives 35. Results outside 0 to 100 are clamped by the setter.
        timer->setPercentage(from_ + (to_ - from_) * t);
    }
}

ProgressTo* ProgressTo::create(float duration, float to)
{
    return createWith<ProgressTo>(duration, 0.f, to); // the start is read when it runs
}

ProgressTo* ProgressTo::clone() const
{
    // Only the end value is copied, since the clone reads its own start when it is run.
    return create(duration_, to_);
}

void ProgressTo::startWithTarget(Node* target)
{
    ProgressFromTo::startWithTarget(target);
    // Read again at each start, so a second run sets out from wherever the timer stands by then.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

} // namespace engine
