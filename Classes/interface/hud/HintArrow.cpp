/*
 * Fades an arrow in, swings it to and fro along the way it points, and fades it out again.
 * startAnimation schedules update, which moves t_ back and forth between 0 and the bounce duration
 * and turns it into an offset from basePosition_. When the bounces run out, update calls
 * endAnimation, which removes the arrow from its parent. The arrow is registered with the hint
 * controller between onEnter and onExit.
 */
#include "interface/hud/HintArrow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "interface/common/UIStyle.h"
#include "voyages/hints/CHintController.h"

HintArrow* HintArrow::createWithDirection(HintArrowDirection direction)
{
    return engine::createWith<HintArrow>(direction);
}

// The sprite is drawn pointing up; each direction turns it and moves the node's anchor to its tip.
bool HintArrow::init(HintArrowDirection direction)
{
    // The enum is a plain int underneath, so a cast value can lie outside 0 to 3, and the switch
    // below has no default for it.
    if (direction < kHintArrowPointsRight || direction > kHintArrowPointsLeft) return false;
    if (!Node::init()) return false;
    sprite_ = engine::Sprite::create("quest/arrow.png");
    if (!sprite_) return false;
    direction_ = direction;
    const engine::Size size = sprite_->getContentSize();
    const float w = size.width, h = size.height;
    switch (direction) {
    case kHintArrowPointsRight:
        sprite_->setRotation(-90);
        // A quarter turn swaps the sides: a 40 by 60 sprite takes up 60 by 40.
        setContentSize({h, w});
        setAnchorPoint({0, 0.5f});
        // The swing is a quarter of the arrow's length and leads away from the anchored edge, as
        // in the other three cases.
        amplitude_ = {0.25f * h, 0};
        break;
    case kHintArrowPointsDown:
        sprite_->setRotation(180);
        setContentSize({w, h});
        setAnchorPoint({0.5f, 0});
        amplitude_ = {0, 0.25f * h};
        break;
    case kHintArrowPointsUp:
        setContentSize({w, h});
        setAnchorPoint({0.5f, 1});
        amplitude_ = {0, -0.25f * h};
        break;
    case kHintArrowPointsLeft:
        sprite_->setRotation(90);
        setContentSize({h, w});
        setAnchorPoint({1, 0.5f});
        amplitude_ = {-0.25f * h, 0};
        break;
    }
    basePosition_ = {getContentSize().width / 2, getContentSize().height / 2};
    sprite_->setPosition(basePosition_);
    addChild(sprite_);
    // The sprite is a child, so without the cascade it would ignore the node's opacity and the
    // fades.
    setCascadeOpacityEnabled(true);
    setOpacity(0);
    return true;
}

void HintArrow::setBouncesCount(int count)
{
    bounceCount_ = count;
    bouncesLeft_ = count;
    endless_ = count < 1;
}

void HintArrow::setBounceDuration(float duration)
{
    bounceDuration_ = duration;
    bouncesLeft_ = bounceCount_;
}

void HintArrow::startAnimation()
{
    if (animating_) return;
    scheduleUpdate();
    // This also cancels the fade-out and removal queued by endAnimation, so an arrow started again
    // within those 0.3 seconds stays in its parent.
    stopAllActions();
    runAction(engine::FadeTo::create(0.3f, 255));
    bouncesLeft_ = bounceCount_;
    animating_ = true;
}

// The observer hears first, so that it can let go; the arrow then fades and leaves its parent.
void HintArrow::endAnimation()
{
    // The observer may drop the last reference to this arrow while the method is still running.
    engine::Ref<HintArrow> hold(this);
    if (observer_) observer_->onEndHintArrowAnimation(this);
    if (!animating_) return;
    stopAllActions();
    unscheduleUpdate();
    runAction(
        engine::Sequence::create({engine::FadeTo::create(0.3f, 0), engine::RemoveSelf::create()}));
    animating_ = false;
}

void HintArrow::update(float dt)
{
    if (!animating_) return;
    const float duration = bounceDuration_;
    if (t_ >= duration && sign_ == 1) {
        sign_ = -1;
        t_ = duration;
        if (!endless_) {
            // Counted at the far end of t_. With a count of 4, the first four arrivals bring the
            // counter to 0 and the fifth ends the animation.
            if (bouncesLeft_ <= 0) {
                endAnimation();
                return;
            }
            --bouncesLeft_;
        }
    }
    if (t_ <= 0 && sign_ == -1) {
        t_ = 0;
        sign_ = 1;
    }
    t_ = std::clamp(t_ + dt * static_cast<float>(sign_), 0.0f, duration);
    // With a duration of 0.4, k runs from 0.8 at t_ 0 to about 0.11 at t_ 0.4. For an amplitude of
    // 10 the sprite is thus 8 to 1.1 points off its base.
    const double k = std::cos(std::numbers::pi * t_) - 0.5 * duration;
    sprite_->setPosition(basePosition_ + amplitude_ * static_cast<float>(k));
}

void HintArrow::setLabelText(const std::string& text)
{
    if (!label_) {
        LabelStyle style;
        style.size = 6;
        style.color = {246, 254, 158, 255};
        style.hAlignment = engine::TextHAlignment::kCenter;
        label_ = createLabel(text, style);
        if (!label_) return;
        label_->enableOutline({21, 112, 15, 255}, 35);
        label_->setAnchorPoint({0.5f, 0.5f});
        label_->setPosition(
            {sprite_->getContentSize().width / 2, sprite_->getContentSize().height / 2});
        // Undoes the sprite's turn, so that the text stays upright: -90 on the sprite gives 90
        // here.
        label_->setRotation(-sprite_->getRotation());
        sprite_->addChild(label_);
        sprite_->setCascadeOpacityEnabled(true);
        labelText_ = text;
        return;
    }
    if (text == labelText_) return;
    labelText_ = text;
    label_->setString(text);
}

void HintArrow::onEnter()
{
    HintObject::onEnter();
    CHintController::sharedController().addHintObject(this);
}

void HintArrow::onExit()
{
    // Leaving the controller may release the last reference, and the base class still has to run
    // its own onExit.
    engine::Ref<HintArrow> hold(this);
    CHintController::sharedController().removeHintObject(this);
    HintObject::onExit();
}
