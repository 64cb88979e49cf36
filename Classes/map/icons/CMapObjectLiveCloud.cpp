/*
 * Runs a small state machine for a cloud that pops in and out. show and hide start scale
 * animations and set the passing state; onShow or onHide, called when the animation ends, sets the
 * resting one. Each frame, update counters the map zoom and applies an icon change noted by
 * setIconType. Touches are taken in the shown state alone.
 */
#include "map/icons/CMapObjectLiveCloud.h"

#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/Touch.h"
#include "map/controller/MapController.h"

using engine::Vec2;

namespace {

constexpr float kPopScale = 1.1f;
constexpr float kIconFade = 0.3f;
constexpr float kIconGrow = 0.25f;
// A cloud asked to go while it is already on its way out waits for that to end.
constexpr float kRemoveAfterDisappearing = 0.4f;

engine::CallFunc* call(std::function<void()> body)
{
    return engine::CallFunc::create(engine::CallFunc::Plain(std::move(body)));
}

} // namespace

CMapObjectLiveCloud* CMapObjectLiveCloud::create()
{
    return engine::createWith<CMapObjectLiveCloud>();
}

bool CMapObjectLiveCloud::init()
{
    if (!Node::init()) return false;
    cloudSprite_ = engine::Sprite::create(kCloudPicture);
    if (!cloudSprite_) return false;
    const engine::Size size = cloudSprite_->getContentSize();
    // Anchored at its bottom middle, so the zoom correction in update scales the picture from its
    // foot.
    cloudSprite_->setAnchorPoint(Vec2(0.5f, 0));
    cloudSprite_->setPosition(Vec2(size.width * 0.5f, 0));
    cloudSprite_->setCascadeOpacityEnabled(true);
    addChild(cloudSprite_.get());
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setScale(0);
    setVisible(false);
    return true;
}

void CMapObjectLiveCloud::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void CMapObjectLiveCloud::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void CMapObjectLiveCloud::setIconType(int type, int value)
{
    if (type == iconType_ && value == iconValue_) return;
    iconType_ = type;
    iconValue_ = value;
    iconDirty_ = true;
}

void CMapObjectLiveCloud::show()
{
    // Ignored while appearing, shown or being removed. From disappearing, stopping the actions
    // also drops the coming onHide, which would hide the cloud again, and growth resumes from the
    // current scale.
    if (state_ != kStateHidden && state_ != kStateDisappearing) return;
    stopAllActions();
    state_ = kStateAppearing;
    setVisible(true);
    runAction(engine::Sequence::create({engine::ScaleTo::create(0.3f, kPopScale),
                                        engine::ScaleTo::create(0.1f, 1.0f),
                                        call([this] { onShow(); })}));
}

void CMapObjectLiveCloud::hide(bool remove)
{
    switch (state_) {
    case kStateHidden:
        if (remove) removeFromParent();
        return;
    case kStateDisappearing:
        // The shrink takes 0.1 + 0.3 = 0.4 seconds in all, so this delay covers whatever is left
        // of it.
        if (remove)
            runAction(engine::Sequence::create({engine::DelayTime::create(kRemoveAfterDisappearing),
                                                engine::RemoveSelf::create()}));
        return;
    case kStateAppearing:
    case kStateShown: {
        // Drops a pending onShow, which would otherwise set the state back to shown during the
        // shrink.
        stopAllActions();
        state_ = remove ? kStateRemoving : kStateDisappearing;
        // On removal onHide is not called: the state stays kStateRemoving, in which show and hide
        // do nothing.
        engine::FiniteTimeAction* end =
            remove ? static_cast<engine::FiniteTimeAction*>(engine::RemoveSelf::create())
                   : call([this] { onHide(); });
        runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.1f, kPopScale), engine::ScaleTo::create(0.3f, 0), end}));
        return;
    }
    case kStateRemoving:
        return;
    }
}

void CMapObjectLiveCloud::onShow()
{
    state_ = kStateShown;
}

void CMapObjectLiveCloud::onHide()
{
    state_ = kStateHidden;
    setVisible(false);
}

void CMapObjectLiveCloud::update(float)
{
    const float zoom = MapController::getScaleFactor();
    // At zoom 2 the picture gets half its base scale, which keeps its size on screen; a zoom of 0
    // or less is not divided by.
    if (cloudSprite_) cloudSprite_->setScale(zoom > 0 ? baseScale_ / zoom : baseScale_);
    updateIconSprite();
}

void CMapObjectLiveCloud::updateIconSprite()
{
    if (!iconDirty_ || !cloudSprite_) return;
    // Cleared before the lookup, so an icon that cannot be made is not tried again each frame.
    iconDirty_ = false;
    engine::Sprite* icon = nullptr;
    if (iconType_ == kCloudIconResource) {
        const std::string& name =
            ManagerResources::sharedManager().getResourceAdminName(iconValue_);
        if (!name.empty()) icon = engine::Sprite::create("resources/icons/" + name + ".png");
    }
    const engine::Size size = cloudSprite_->getContentSize();
    const bool hidden = state_ == kStateHidden;
    if (iconSprite_) {
        // A hidden cloud needs no fade, so its old icon goes at once; otherwise the old one fades
        // while the new one grows.
        if (hidden) {
            iconSprite_->removeFromParent();
        } else {
            iconSprite_->stopAllActions();
            iconSprite_->runAction(engine::Sequence::create(
                {engine::FadeTo::create(kIconFade, 0), engine::RemoveSelf::create()}));
        }
    }
    // Must be read before iconSprite_ is overwritten.
    const bool replacing = iconSprite_ != nullptr;
    iconSprite_ = icon;
    if (!icon) return;
    icon->setPosition(Vec2(size.width * 0.5f, size.height * 0.65f));
    cloudSprite_->addChild(icon);
    if (replacing && !hidden) {
        icon->setScale(0);
        icon->runAction(engine::ScaleTo::create(kIconGrow, 1.0f));
    }
}

bool CMapObjectLiveCloud::touchTaken(engine::Touch* touch) const
{
    if (!touch || !isVisible() || state_ != kStateShown) return false;
    const engine::Rect content(Vec2(), getContentSize());
    return content.containsPoint(convertToNodeSpace(touch->getLocation()));
}

bool CMapObjectLiveCloud::onTouchBegan(engine::Touch* touch)
{
    return touchTaken(touch);
}

bool CMapObjectLiveCloud::onTouchMoved(engine::Touch*)
{
    return false;
}

bool CMapObjectLiveCloud::onTouchEnded(engine::Touch* touch)
{
    // The place is tested again, so lifting the finger beside the cloud gives false.
    return touchTaken(touch);
}
