#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"

// Anything the hint controller keeps on screen while a hint runs: it can be started and ended.
class HintObject : public engine::Node
{
public:
    virtual void startAnimation() = 0;
    virtual void endAnimation() = 0;
};

class HintArrow;

// Hears that an arrow has finished bouncing (or was told to end) so that its owner can let go.
class HintArrowObserver
{
public:
    virtual ~HintArrowObserver() = default;
    virtual void onEndHintArrowAnimation(HintArrow* arrow) = 0;
};

// Which way an arrow points: at a thing to its right, below it, above it or to its left.
enum HintArrowDirection : int {
    kHintArrowPointsRight = 0,
    kHintArrowPointsDown = 1,
    kHintArrowPointsUp = 2,
    kHintArrowPointsLeft = 3,
};

// The bouncing arrow that shows the player where to tap. It bounces a set number of times and then
// ends by itself, or bounces until told to end when its count is below 1. It places itself by the
// tip: its anchor is the point it shows.
class HintArrow : public HintObject
{
public:
    static HintArrow* createWithDirection(HintArrowDirection direction);
    using Node::init;
    bool init(HintArrowDirection direction);

    void startAnimation() override;
    void endAnimation() override;
    void restartAnimation() { bouncesLeft_ = bounceCount_; }

    int getBouncesCount() const { return bounceCount_; }
    void setBouncesCount(int count);
    float getBounceDuration() const { return bounceDuration_; }
    void setBounceDuration(float duration);
    HintArrowDirection getDirection() const { return direction_; }
    bool isEndless() const { return endless_; }
    bool isAnimating() const { return animating_; }
    HintArrowObserver* getObserver() const { return observer_; }
    void setObserver(HintArrowObserver* observer) { observer_ = observer; }
    void setLabelText(const std::string& text);
    engine::Sprite* getArrowSprite() const { return sprite_.get(); }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    int bounceCount_ = 4;
    int bouncesLeft_ = 4;
    bool endless_ = false;
    float bounceDuration_ = 0.4f;
    float t_ = 0.2f;
    int sign_ = -1;
    HintArrowDirection direction_ = kHintArrowPointsRight;
    engine::Vec2 amplitude_;
    engine::Vec2 basePosition_;
    engine::Ref<engine::Sprite> sprite_;
    engine::Ref<engine::Label> label_;
    std::string labelText_;
    HintArrowObserver* observer_ = nullptr;
    bool animating_ = false;
};
