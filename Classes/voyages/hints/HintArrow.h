#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"

// Anything the hint controller keeps on screen and takes away when the hint ends.
class HintObject : public engine::Node
{
public:
    virtual void startAnimation() = 0;
    virtual void endAnimation() = 0;
};

class HintArrow;

// Hears that an arrow has finished bouncing (or was ended), so that it can let it go.
class HintArrowObserver
{
public:
    virtual ~HintArrowObserver() = default;
    virtual void onEndHintArrowAnimation(HintArrow* arrow) = 0;
};

// Where the arrow stands, pointing back at its anchor: to the right of it (0), above it (1), below
// it (2) or to the left of it (3). Right and Left name the side it stands on, Down and Up the way
// it points.
enum HintArrowDirection : int {
    kHintArrowRight = 0,
    kHintArrowDown = 1,
    kHintArrowUp = 2,
    kHintArrowLeft = 3,
};

// The bouncing arrow of the hints, with an optional caption that stays upright. It bounces a set
// number of times (or for ever) and then fades out and leaves its parent. While it is in the scene
// the hint controller knows of it, so a finished hint can take every arrow away at once.
class HintArrow : public HintObject
{
public:
    static HintArrow* createWithDirection(HintArrowDirection direction);
    using Node::init;
    bool init(HintArrowDirection direction);

    void startAnimation() override;
    void endAnimation() override;
    virtual int getBouncesCount() const { return bounces_; }
    virtual float getBounceDuration() const { return bounceDuration_; }
    virtual HintArrowDirection getDirection() const { return direction_; }
    virtual HintArrowObserver* getObserver() const { return observer_; }
    virtual void setObserver(HintArrowObserver* observer) { observer_ = observer; }
    virtual void restartAnimation() { bouncesLeft_ = bounces_; }

    // Below 1: endless.
    void setBouncesCount(int count);
    void setBounceDuration(float seconds);
    void setLabelText(const std::string& text);

    bool isAnimating() const { return animating_; }
    bool isEndless() const { return endless_; }
    int getBouncesLeft() const { return bouncesLeft_; }
    engine::Sprite* getArrowSprite() const { return sprite_.get(); }
    engine::Label* getLabel() const { return label_.get(); }
    const engine::Vec2& getOffset() const { return offset_; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    int bounces_ = 4;
    int bouncesLeft_ = 4;
    bool endless_ = false;
    float bounceDuration_ = 0.4f;
    float time_ = 0.2f;
    int sign_ = -1;
    HintArrowDirection direction_ = kHintArrowRight;
    engine::Vec2 amplitude_;
    engine::Vec2 offset_;
    engine::Vec2 basePosition_;
    engine::Ref<engine::Sprite> sprite_;
    engine::Ref<engine::Label> label_;
    std::string labelText_;
    HintArrowObserver* observer_ = nullptr;
    bool animating_ = false;
};
