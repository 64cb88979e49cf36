/*
 * Turns touches on a bar and its knob into a value from 0 to 1. The press decides between a drag
 * and a tap: a drag sets the value as the finger moves, a tap only on release. Both go through
 * setProgress, which clamps the value, tells the callback and then places the knob.
 */
#include "interface/widgets/Slider.h"

#include <algorithm>
#include <utility>

#include "engine/input/Touch.h"

CSlider* CSlider::create(engine::Node* bar, engine::Node* knob, kSliderMode mode)
{
    if (!bar || !knob) return nullptr;
    return engine::createWith<CSlider>(bar, knob, mode);
}

bool CSlider::init(engine::Node* bar, engine::Node* knob, kSliderMode mode)
{
    if (!Node::init()) return false;
    mode_ = mode;
    // The members take their references before the nodes leave their old parents, which may hold
    // the only others.
    bar_ = bar;
    knob_ = knob;
    if (bar->getParent()) bar->removeFromParent(false);
    if (knob->getParent()) knob->removeFromParent(false);
    addChild(bar, 0);
    addChild(knob, 1);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    // Comes after bar_ and knob_ are set, since the override centres the one and places the other.
    setContentSize(bar->getContentSize());
    return true;
}

void CSlider::setContentSize(const engine::Size& size)
{
    Node::setContentSize(size);
    if (!bar_) return;
    bar_->setAnchorPoint({0.5f, 0.5f});
    bar_->setPosition(size.width / 2, size.height / 2);
    updateKnobPosition();
}

void CSlider::updateKnobPosition()
{
    if (!knob_) return;
    const engine::Size size = getContentSize();
    if (mode_ == kSliderModeHorizontal)
        knob_->setPosition(size.width * progress_, size.height * 0.5f);
    else
        knob_->setPosition(size.width * 0.5f, size.height * (1 - progress_));
}

void CSlider::setProgress(float progress)
{
    const float clamped = std::clamp(progress, 0.0f, 1.0f);
    if (clamped == progress_) return;
    progress_ = clamped;
    if (callback_) callback_(progress_);
    updateKnobPosition();
}

bool CSlider::hits(const engine::Node& node, const engine::Vec2& worldPoint)
{
    const engine::Vec2 local = node.convertToNodeSpace(worldPoint);
    const engine::Size size = node.getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool CSlider::onTouchBegan(engine::Touch* touch)
{
    if (!isVisible()) return false;
    const engine::Vec2 at = touch->getLocation();
    // The knob lies over the bar, so it is tested first; otherwise a press on it there would count
    // as a tap.
    if (hits(*knob_, at)) {
        dragging_ = true;
        return true;
    }
    if (hits(*bar_, at)) {
        tapping_ = true;
        return true;
    }
    return false;
}

bool CSlider::onTouchMoved(engine::Touch* touch)
{
    // A move before the release cancels a pending tap.
    tapping_ = false;
    // Only a drag of this slider's knob is taken, so a window can offer the move to the next one.
    if (!isVisible() || !dragging_) return false;
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    const engine::Size size = getContentSize();
    if (mode_ == kSliderModeHorizontal) {
        // At width 200, a touch at x = 50 gives 0.25 and one at 230 gives 1.15, which setProgress
        // clamps to 1. An empty width is skipped to avoid dividing by zero.
        if (size.width > 0) setProgress(local.x / size.width);
    } else if (size.height > 0) {
        setProgress(1 - local.y / size.height);
    }
    return true;
}

bool CSlider::onTouchEnded(engine::Touch* touch)
{
    if (!isVisible()) return false;
    if (dragging_) {
        dragging_ = false;
        return true;
    }
    // The exchange ends the tap whatever follows; it counts only if the finger also lifts over the
    // bar.
    if (!std::exchange(tapping_, false) || !hits(*bar_, touch->getLocation())) return false;
    const engine::Vec2 local = bar_->convertToNodeSpace(touch->getLocation());
    const engine::Size size = bar_->getContentSize();
    if (mode_ == kSliderModeHorizontal) {
        if (size.width > 0) setProgress(local.x / size.width);
    } else if (size.height > 0) {
        setProgress(1 - local.y / size.height);
    }
    return true;
}
