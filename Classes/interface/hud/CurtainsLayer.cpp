/*
 * Slides two black bars, each a tenth of the layer's height, in and out over half a second. The
 * bars are built on the first show and kept for later ones. shown_ changes when a slide starts,
 * not when it ends, so touches are claimed from the first moment of showing and let through from
 * the first moment of hiding.
 */
#include "interface/hud/CurtainsLayer.h"

#include "engine/actions/ActionInterval.h"
#include "interface/common/UIStyle.h"

namespace {
constexpr float kCurtainSeconds = 0.5f;
constexpr float kCurtainShare = 0.1f; // of the screen's height, each bar
} // namespace

CurtainsLayer* CurtainsLayer::create()
{
    return engine::createWith<CurtainsLayer>();
}

bool CurtainsLayer::init()
{
    if (!Layer::init()) return false;
    setTouchMode(engine::TouchMode::kOneByOne);
    setTouchPriority(kTouchPriorityFocus);
    setTouchEnabled(true);
    return true;
}

void CurtainsLayer::createBars()
{
    const engine::Size size = getContentSize();
    const float height = size.height * kCurtainShare;
    top_ = engine::LayerColor::create({0, 0, 0, 255}, size.width, height);
    bottom_ = engine::LayerColor::create({0, 0, 0, 255}, size.width, height);
    // Both bars start just outside the screen. With a height of 600 each is 60 high: the top one
    // slides from 600 to 540, the bottom one from -60 to 0.
    top_->setPosition({0, size.height});
    bottom_->setPosition({0, -height});
    addChild(top_, 100);
    addChild(bottom_, 100);
}

bool CurtainsLayer::showCurtains()
{
    if (shown_) return false;
    if (!top_) {
        createBars();
    } else {
        // A hide may still be running, and its move would pull against the new one.
        top_->stopAllActions();
        bottom_->stopAllActions();
    }
    const float height = getContentSize().height;
    top_->runAction(engine::MoveTo::create(kCurtainSeconds, {0, height - height * kCurtainShare}));
    bottom_->runAction(engine::MoveTo::create(kCurtainSeconds, {0, 0}));
    shown_ = true;
    return true;
}

bool CurtainsLayer::hideCurtains()
{
    if (!shown_) return false;
    bottom_->stopAllActions();
    top_->stopAllActions();
    bottom_->runAction(
        engine::MoveTo::create(kCurtainSeconds, {0, -bottom_->getContentSize().height}));
    top_->runAction(engine::MoveTo::create(kCurtainSeconds, {0, getContentSize().height}));
    shown_ = false;
    return true;
}

bool CurtainsLayer::onTouchBegan(engine::Touch*)
{
    return shown_;
}
