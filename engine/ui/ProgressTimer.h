#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

namespace engine {

// Shows part of a sprite by a percentage, 0 to 100: as a bar that grows from the midpoint along
// the axes of its change rate, or as a radial wipe clockwise from twelve o'clock about the
// midpoint. The sprite is not a child; the timer draws its picture itself, tinted by the timer's
// displayed colour and opacity (so opacity cascades onto it) and the sprite's own colour.
class ProgressTimer : public Node
{
public:
    enum class Type { kRadial, kBar };

    static ProgressTimer* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // In the picture's unit square, clamped to it.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Per axis, 0 keeps the bar whole that way and 1 grows it fully with the percentage.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // Radial timers wipe counter-clockwise when reversed.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    // The triangles drawn, in the timer's space, as they stand now.
    const std::vector<V3F_C4B_T2F>& getVertices();
    const std::vector<uint16_t>& getIndices();

    void draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags) override;

protected:
    ProgressTimer() = default;
    ~ProgressTimer() override = default;

private:
    void rebuild();
    Color4B vertexColor() const;

    Ref<Sprite> sprite_;
    Type type_ = Type::kRadial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<uint16_t> indices_;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
};

// Moves a progress timer's percentage from one value to another over a duration.
class ProgressFromTo : public ActionInterval
{
public:
    static ProgressFromTo* create(float duration, float from, float to);
    bool init(float duration, float from, float to);
    ProgressFromTo* clone() const override;
    void update(float t) override;

protected:
    float from_ = 0;
    float to_ = 100;
};

// Moves a progress timer's percentage from where it stands to a value.
class ProgressTo : public ProgressFromTo
{
public:
    static ProgressTo* create(float duration, float to);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
};

} // namespace engine
