/*
 * Draws a hint arrow that fades in, swings its picture beside the anchor and fades out of its
 * parent. The init method turns one upward picture to the wanted direction and fixes its size,
 * anchor and swing. Once startAnimation has scheduled it, update moves only the sprite, so the
 * node's own position stays as its owner set it. When the bounces run out, update calls
 * endAnimation, the same path an outside caller takes. Entering and leaving the scene adds the
 * arrow to the shared hint controller and takes it off again.
 */
#include "voyages/hints/HintArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "interface/common/UIStyle.h"
#include "voyages/hints/CHintController.h"

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kLabelSize = 6;
// The middle of the picture's shaft, as a share of its height from the tail.
constexpr float kLabelHeight = 0.35f;
const engine::Color4B kLabelFill{246, 254, 158, 255};
const engine::Color4B kLabelOutline{21, 112, 15, 255};
// The outline the arrows' captions ask for; the label keeps it within what its size allows.
constexpr float kLabelOutlineSize = 35;

// How an arrow of each direction turns its upward picture, and where its bounce goes.
struct DirectionSetup
{
    float rotation;
    bool swapSides;
    engine::Vec2 anchor;
    engine::Vec2 amplitudeOfHeight;
};

// Indexed by HintArrowDirection, so the rows must keep the enum's order. Each anchor is the edge
// the tip touches, and each swing leads away from it.
constexpr DirectionSetup kSetups[] = {
    {-90, true, {0, 0.5f}, {0.25f, 0}},
    {180, false, {0.5f, 0}, {0, 0.25f}},
    {0, false, {0.5f, 1}, {0, -0.25f}},
    {90, true, {1, 0.5f}, {-0.25f, 0}},
};

} // namespace

HintArrow* HintArrow::createWithDirection(HintArrowDirection direction)
{
    return engine::createWith<HintArrow>(direction);
}

bool HintArrow::init(HintArrowDirection direction)
{
    // The range is checked before the direction is used as an index into kSetups.
    if (direction < kHintArrowRight || direction > kHintArrowLeft || !Node::init()) return false;
    sprite_ = engine::Sprite::create("quest/arrow.png");
    if (!sprite_) return false;
    direction_ = direction;
    const DirectionSetup& setup = kSetups[direction];
    const engine::Size size = sprite_->getContentSize();
    sprite_->setRotation(setup.rotation);
    // The sprite reports its unturned size, so a sideways arrow swaps the sides: a 40 by 100
    // picture gives a 100 by 40 node, swinging along x with an amplitude of 25.
    setContentSize(setup.swapSides ? engine::Size{size.height, size.width} : size);
    setAnchorPoint(setup.anchor);
    amplitude_ = {setup.amplitudeOfHeight.x * size.height, setup.amplitudeOfHeight.y * size.height};
    basePosition_ = {getContentSize().width / 2, getContentSize().height / 2};
    sprite_->setPosition(basePosition_);
    addChild(sprite_.get());
    setCascadeOpacityEnabled(true);
    setOpacity(0);
    return true;
}

void HintArrow::setBouncesCount(int count)
{
    bounces_ = count;
    bouncesLeft_ = count;
    endless_ = count < 1;
}

void HintArrow::setBounceDuration(float seconds)
{
    bounceDuration_ = seconds;
    bouncesLeft_ = bounces_;
}

void HintArrow::setLabelText(const std::string& text)
{
    if (!label_) {
        label_ = engine::Label::create(text, kGameFont, kLabelSize);
        if (!label_) return;
        label_->setTextColor(kLabelFill);
        label_->enableOutline(
            kLabelOutline, std::min(kLabelOutlineSize, engine::Label::maxOutlineSize(kLabelSize)));
        const engine::Size size = sprite_->getContentSize();
        // On the middle of the shaft, clear of the head.
        label_->setPosition(size.width / 2, kLabelHeight * size.height);
        // The label is a child of the turned sprite, so the opposite rotation brings the text
        // upright.
        label_->setRotation(-sprite_->getRotation());
        sprite_->addChild(label_.get());
        // Lets the node's fade pass through the sprite to the caption.
        sprite_->setCascadeOpacityEnabled(true);
        labelText_ = text;
        return;
    }
    if (text == labelText_) return;
    labelText_ = text;
    label_->setString(text);
}

void HintArrow::startAnimation()
{
    if (animating_) return;
    scheduleUpdate();
    // Drops a fade-out still running from endAnimation, whose last action would take the restarted
    // arrow out of its parent.
    stopAllActions();
    runAction(engine::FadeTo::create(kFadeSeconds, 255));
    bouncesLeft_ = bounces_;
    animating_ = true;
}

// The observer hears first, so that an owner can let go of the arrow; the arrow itself stays in
// its parent until it has faded.
void HintArrow::endAnimation()
{
    // The observer may drop the last reference to the arrow, and the lines after the call still
    // use its members.
    engine::Ref<HintArrow> hold(this);
    if (observer_) observer_->onEndHintArrowAnimation(this);
    if (!animating_) return;
    unscheduleUpdate();
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::FadeTo::create(kFadeSeconds, 0), engine::RemoveSelf::create()}));
    animating_ = false;
}

void HintArrow::update(float dt)
{
    if (!animating_) return;
    const float duration = bounceDuration_;
    if (time_ >= duration && sign_ > 0) {
        sign_ = -1;
        time_ = duration;
        if (!endless_) {
            // The count is checked at the far end before it is lowered, so with 4 bounces the
            // fifth arrival there ends the animation.
            if (bouncesLeft_ <= 0) {
                endAnimation();
                return;
            }
            --bouncesLeft_;
        }
    }
    if (time_ <= 0 && sign_ < 0) {
        time_ = 0;
        sign_ = 1;
    }
    time_ = std::clamp(time_ + dt * static_cast<float>(sign_), 0.0f, duration);
    // With a duration of 0.4, k runs from 0.8 at time 0 to about 0.11 at time 0.4, so an amplitude
    // of 25 swings between 20 and about 2.7.
    const float k = static_cast<float>(std::cos(M_PI * time_) - 0.5 * duration);
    offset_ = {amplitude_.x * k, amplitude_.y * k};
    sprite_->setPosition(basePosition_ + offset_);
}

void HintArrow::onEnter()
{
    HintObject::onEnter();
    CHintController::sharedController().addHintObject(this);
}

void HintArrow::onExit()
{
    // The controller's list holds a reference too; giving it up must not destroy the arrow before
    // the base onExit has run.
    engine::Ref<HintArrow> hold(this);
    CHintController::sharedController().removeHintObject(this);
    HintObject::onExit();
}
