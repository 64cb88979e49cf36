/*
 * Takes one modal window from entering the screen to being closed. onEnter sets the state to
 * opening, measures the body and starts the animation; runAnimation ends in openAnimationEnded or
 * removeAnimationEnded, which move state_ on and tell the delegate. Taps outside, dismiss and
 * closeFromOutside all meet in removeWindow, which acts in the open state alone. init must run
 * before createBackground, because the body is centred by the screen size that init reads.
 */
#include "interface/windows/WindowView.h"

#include <algorithm>
#include <utility>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/widgets/ExtendableButton.h"
#include "interface/windows/WindowBody.h"
#include "interface/windows/WindowFrame.h"
#include "voyages/hints/CHintController.h"

using engine::Rect;

namespace {

// The share of the screen's height kept free at each edge around a window made to fit.
constexpr float kScreenMargin = 0.01f;

} // namespace

// Both are defined here because the header only forward-declares PromptFrame, and prompt_ needs
// the complete type to destroy it.
CWindowView::CWindowView() = default;
CWindowView::~CWindowView() = default;

PromptFrame* CWindowView::addPromptFrame(const std::string& title)
{
    // Built only to be measured: the frame is 60 points taller than a small button, so a button 40
    // high gives an inner height of 100.
    const CExtendableButton* sample =
        CExtendableButton::create(false, kButtonTypeSmall, kButtonColorGreen);
    if (!sample) return nullptr;
    FrameSpec look;
    look.innerSize = engine::Size(PromptFrame::kWidth, 60 + sample->getHeight());
    look.title = title;
    WindowFrame* frame = addWindowFrame(*this, look);
    if (!frame) return nullptr;
    // The window owns the prompt, so the returned pointer holds until the window is destroyed or a
    // second call replaces it.
    prompt_ = std::make_unique<PromptFrame>(*this, *frame);
    return prompt_.get();
}

bool CWindowView::init(IWindowViewDelegate* delegate)
{
    if (!Layer::init()) return false;
    setWindowViewDelegate(delegate);
    screenSize_ = engine::Director::shared().getWinSize();
    state_ = kWindowStateClosed;
    return true;
}

void CWindowView::createBackground(engine::Node* node)
{
    // Without a body the whole screen counts as the rectangles and background_ stays as it was;
    // with none set, onTouchEnded then closes on a tap anywhere.
    if (!node) {
        innerRect_ = outerRect_ = Rect(0, 0, screenSize_.width, screenSize_.height);
        return;
    }
    // The node's scale is read here, so it has to be set before this call; fitOnScreen may lower
    // it later.
    maxScale_ = node->getScale();
    if (auto* frame = dynamic_cast<WindowFrame*>(node)) {
        innerRect_ = frame->getInnerRect();
        outerRect_ = frame->getOuterRect();
    } else {
        const engine::Size size = node->getContentSize();
        innerRect_ = outerRect_ = Rect(0, 0, size.width, size.height);
    }
    // The rectangle is in the body's own coordinates, the same space isOutside converts touches
    // into, so it stays right at whatever scale the body is shown.
    setActiveRect(outerRect_);
    setBackground(node);
    node->setPosition(screenSize_.width / 2, screenSize_.height / 2);
    addChild(node, 1);
}

void CWindowView::onEnter()
{
    Layer::onEnter();
    setTouchPriority(kTouchPriorityWindow);
    setTouchMode(engine::TouchMode::kOneByOne);
    setTouchEnabled(true);
    openAnimationBegan();
    // Must come before runAnimation, which aims at maxScale_ and may set the body's scale to 0,
    // where nothing can be measured.
    fitOnScreen();
    playSound(kSoundWindowOpen);
    runAnimation(true);
}

// A window taller or wider than a small screen at the open scale opens smaller, so that its
// header, frame and buttons all stay in view; one that fits keeps the scale it was given.
void CWindowView::fitOnScreen()
{
    engine::Node* body = background_.get();
    if (!body || maxScale_ <= 0) return;
    // Starts from the body's content box and grows to take in visible children that stick out,
    // such as a header above the frame. All of it is in the body's unscaled coordinates.
    Rect extent(0, 0, body->getContentSize().width, body->getContentSize().height);
    // A layer (a menu, a shade) spans the whole screen whatever it shows: its children count.
    const auto add = [&extent, body](engine::Node* node) {
        const Rect box = node->getBoundingBox();
        const engine::Node* parent = node->getParent();
        const engine::Vec2 low =
            body->convertToNodeSpace(parent->convertToWorldSpace({box.getMinX(), box.getMinY()}));
        const engine::Vec2 high =
            body->convertToNodeSpace(parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()}));
        extent = extent.unionWith(Rect(low.x, low.y, high.x - low.x, high.y - low.y));
    };
    for (engine::Node* child : body->getChildren()) {
        if (!child->isVisible()) continue;
        if (!dynamic_cast<engine::Layer*>(child)) {
            add(child);
            continue;
        }
        for (engine::Node* inner : child->getChildren())
            if (inner->isVisible()) add(inner);
    }
    const engine::Vec2 anchor = body->getAnchorPointInPoints();
    // A sliding body always comes to rest in the middle, while its present position may still be a
    // screen height higher from an earlier close.
    const engine::Vec2 at = animationType_ == kCCWindowViewAnimationSlide
                                ? engine::Vec2(screenSize_.width / 2, screenSize_.height / 2)
                                : body->getPosition();
    const float margin = kScreenMargin * screenSize_.height;
    float fit = maxScale_;
    // Each side allows a scale of free room divided by reach from the anchor, and the smallest
    // wins. On a screen 320 high the margin is 3.2; a body 400 high, anchored in its middle at
    // 160, reaches 200 up with 156.8 free, so the scale drops to 0.784. A side with no reach sets
    // no limit, which also avoids dividing by zero.
    const auto limit = [&fit](float room, float reach) {
        if (reach > 0 && room > 0) fit = std::min(fit, room / reach);
    };
    limit(screenSize_.height - margin - at.y, extent.getMaxY() - anchor.y);
    limit(at.y - margin, anchor.y - extent.getMinY());
    limit(screenSize_.width - margin - at.x, extent.getMaxX() - anchor.x);
    limit(at.x - margin, anchor.x - extent.getMinX());
    if (fit >= maxScale_) return;
    maxScale_ = fit;
    // The scale animation reaches maxScale_ by itself; the other types never touch the scale, so
    // it is set at once.
    if (animationType_ != kCCWindowViewAnimationScale) body->setScale(fit);
}

void CWindowView::runAnimation(bool opening)
{
    engine::Node* body = background_.get();
    const auto finished = [this, opening] {
        if (opening)
            openAnimationEnded();
        else
            removeAnimationEnded();
    };
    const auto time = static_cast<float>(animationTime_);
    engine::FiniteTimeAction* motion = nullptr;
    if (body) {
        switch (animationType_) {
        case kCCWindowViewAnimationScale:
            if (opening) body->setScale(0);
            motion = engine::ScaleTo::create(time, opening ? maxScale_ : 0.0f);
            break;
        case kCCWindowViewAnimationSlide:
            if (opening) {
                // On a screen 320 high the body starts centred at 480 and comes down to 160;
                // closing moves it up by 320, back to 480.
                body->setPositionY(1.5f * screenSize_.height);
                motion =
                    engine::MoveTo::create(time, {screenSize_.width / 2, screenSize_.height / 2});
            } else {
                motion = engine::MoveBy::create(time, {0, screenSize_.height});
            }
            break;
        case kCCWindowViewAnimationFade:
            if (opening) body->setOpacity(0);
            motion = engine::FadeTo::create(time, opening ? 255 : 0);
            break;
        default:
            break;
        }
    }
    // With no body or no animation type the end step runs inside this very call, so a window can
    // be open before onEnter returns.
    if (!motion) {
        finished();
        return;
    }
    body->runAction(engine::Sequence::create({motion, engine::CallFunc::create(finished, this)}));
}

void CWindowView::removeWindow()
{
    // removeAnimationBegan changes the state before windowWillClose runs, so a further
    // removeWindow made from there stops at this check.
    if (state_ != kWindowStateOpen || !mayClose()) return;
    playSound(kSoundWindowClose);
    removeAnimationBegan();
    windowWillClose();
    CHintController::sharedController().resetHint();
    runAnimation(false);
}

void CWindowView::dismiss()
{
    if (state_ == kWindowStateOpen)
        removeWindow();
    else if (state_ == kWindowStateOpening)
        closeWhenOpen_ = true;
}

void CWindowView::holdAgainstStrayCloses(float seconds)
{
    strayHold_ = true;
    constexpr int kHoldTag = 0x57484f4c;
    // The tag lets a new hold replace the running one, whose timer would otherwise end it early: a
    // 3 second hold renewed after 2 seconds lasts until the fifth.
    stopActionByTag(kHoldTag);
    engine::Action* hold =
        engine::Sequence::create({engine::DelayTime::create(seconds),
                                  engine::CallFunc::create([this] { strayHold_ = false; }, this)});
    hold->setTag(kHoldTag);
    runAction(hold);
}

void CWindowView::closeFromOutside()
{
    if (!strayHold_) removeWindow();
}

void CWindowView::openAnimationBegan()
{
    state_ = kWindowStateOpening;
    if (delegate_) delegate_->openAnimationBegan(*this);
}

void CWindowView::openAnimationEnded()
{
    state_ = kWindowStateOpen;
    if (delegate_) delegate_->openAnimationEnded(*this);
    // The flag is cleared before closing, so it cannot close a later showing, even when mayClose
    // refuses this time.
    if (std::exchange(closeWhenOpen_, false)) removeWindow();
}

void CWindowView::removeAnimationBegan()
{
    state_ = kWindowStateClosing;
    if (delegate_) delegate_->removeAnimationBegan(*this);
}

void CWindowView::removeAnimationEnded()
{
    state_ = kWindowStateClosed;
    engine::Ref<CWindowView> keep(this); // the delegate lets the view go
    if (delegate_) delegate_->removeAnimationEnded(*this);
}

// Nothing under a window takes touches while it is on screen; a window on its way out already
// leaves them to what it uncovers.
bool CWindowView::onTouchBegan(engine::Touch* touch)
{
    (void)touch;
    return state_ != kWindowStateClosing;
}

bool CWindowView::isOutside(engine::Touch* touch) const
{
    const engine::Vec2 inView = touch->getLocationInView();
    if (inView.x > screenSize_.width || inView.y > screenSize_.height) return false;
    const engine::Vec2 end = background_->convertToNodeSpace(touch->getLocation());
    const engine::Vec2 start = background_->convertToNodeSpace(touch->getStartLocation());
    // Both ends of the touch must lie outside, so a drag that starts on the body and ends beside
    // it, or the reverse, does not close the window. The caller makes sure there is a body.
    return !activeRect_.containsPoint(end) && !activeRect_.containsPoint(start);
}

void CWindowView::onTouchEnded(engine::Touch* touch)
{
    if (state_ != kWindowStateOpen || !closeByTapOutside_ || viewLocked_ || covered_ || strayHold_)
        return;
    if (!background_ || isOutside(touch)) removeWindow();
}

engine::MenuCallback CWindowView::buttonAction(std::function<void()> action)
{
    // The callback holds a plain pointer to the window and must not be called after the window is
    // gone. The press sound comes before the checks, so it is heard even when the action is held
    // back.
    return [this, action = std::move(action)](engine::MenuItem*) {
        playSound(kSoundButtonPress);
        if (state_ == kWindowStateOpen && !covered_ && isTouchEnabled() && action) action();
    };
}

namespace {

void collectMenus(engine::Node* node, std::vector<engine::Ref<engine::Node>>& menus)
{
    for (engine::Node* child : node->getChildren()) {
        // Only enabled menus are noted, so one that the window had switched off itself stays off
        // when the window is uncovered. The references keep the noted menus alive even if they
        // leave the window meanwhile.
        if (auto* menu = dynamic_cast<engine::Menu*>(child); menu && menu->isEnabled()) {
            menus.emplace_back(menu);
        }
        collectMenus(child, menus);
    }
}

} // namespace

void CWindowView::setCovered(bool covered)
{
    if (covered == covered_) return;
    covered_ = covered;
    if (covered) {
        collectMenus(this, menusSwitchedOff_);
        for (auto& menu : menusSwitchedOff_)
            static_cast<engine::Menu*>(menu.get())->setEnabled(false);
    } else {
        for (auto& menu : menusSwitchedOff_)
            static_cast<engine::Menu*>(menu.get())->setEnabled(true);
        menusSwitchedOff_.clear();
    }
}
