/*
 * Shows a frame over a shade that fades in, and closes on a tap that misses the frame. A derived
 * class calls initWithFrame first, because it creates the frame and the shade that the other
 * methods work on. close detaches the layer, and onExit then empties it.
 */
#include "interface/windows/ShadedPopup.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"

bool CShadedPopup::initWithFrame(kWindowFrameType type, const engine::Size& innerSize)
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    frame_ = WindowFrame::create(type);
    if (!frame_) return false;
    frame_->setInnerSize(innerSize);
    frame_->setAnchorPoint({0.5f, 0.5f});
    const engine::Size screen = getContentSize();
    frame_->setPosition(screen.width / 2, screen.height / 2);
    addChild(frame_);
    // Starts fully clear, so the fade in onEnter has somewhere to rise from: from 0 to 128 over
    // 0.3 seconds, about 64 at the halfway point.
    shade_ = engine::LayerColor::create({0, 0, 0, 0});
    shade_->setContentSize(engine::Director::shared().getWinSize());
    addChild(shade_, -1);
    return true;
}

void CShadedPopup::close()
{
    // Holds the popup through its own removal, which may release the last other reference.
    engine::Ref<CShadedPopup> keep(this);
    removeFromParent(true);
}

void CShadedPopup::onEnter()
{
    Layer::onEnter();
    if (shade_) shade_->runAction(engine::FadeTo::create(kShadeSeconds, kShadeOpacity));
}

void CShadedPopup::onExit()
{
    if (shade_) {
        // Ends a fade-in still under way, so that two fades do not pull the opacity in opposite
        // directions.
        shade_->stopAllActions();
        shade_->runAction(engine::FadeTo::create(kShadeSeconds, 0));
    }
    removeAllChildren(true);
    Layer::onExit();
}

void CShadedPopup::registerWithTouchDispatcher()
{
    setTouchMode(engine::TouchMode::kOneByOne);
    setSwallowsTouches(true);
    setTouchPriority(kTouchPriority);
    Layer::registerWithTouchDispatcher();
}

bool CShadedPopup::onTouchBegan(engine::Touch*)
{
    return true;
}

// A touch that ends beyond the screen is ignored.
void CShadedPopup::onTouchEnded(engine::Touch* touch)
{
    if (!frame_) return;
    const engine::Size screen = engine::Director::shared().getWinSize();
    const engine::Vec2 inView = touch->getLocationInView();
    if (inView.x > screen.width || inView.y > screen.height) return;
    const engine::Size size = frame_->getContentSize();
    const engine::Rect rect(0, 0, size.width, size.height);
    // One point on the frame is enough to keep the popup, so a drag off the frame does not close
    // it.
    if (rect.containsPoint(frame_->convertToNodeSpace(touch->getStartLocation())) ||
        rect.containsPoint(frame_->convertToNodeSpace(touch->getLocation())))
        return;
    close();
}
