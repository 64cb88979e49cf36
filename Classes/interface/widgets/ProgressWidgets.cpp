/*
 * Shows timed progress and resource amounts with nodes that drive themselves once set up.
 * CollectProgressBar and ResPackNode work in update() every frame, where they also correct their
 * scale for the map's zoom; ProgressBar steps once a second through a scheduled callback. Both
 * bars tell an optional delegate how they fare and remove themselves from their parent when full,
 * so an owner without a reference of its own must not use them afterwards.
 */
#include "interface/widgets/ProgressWidgets.h"
#include "map/controller/MapController.h"

#include <algorithm>
#include <cstdio>

#include "core/clock/Timer.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInterval.h"
#include "interface/common/UIStyle.h"

namespace {

// Marks the pop animation so that update() can tell whether it is still running.
constexpr int kPopTag = 7;

} // namespace

float mapZoom()
{
    return MapController::getScaleFactor();
}

CollectProgressBar* CollectProgressBar::create(const char* icon,
                                               CollectProgressBarDelegate* delegate)
{
    return engine::createWith<CollectProgressBar>(icon, delegate);
}

bool CollectProgressBar::init(const char* icon, CollectProgressBarDelegate* delegate)
{
    if (!Node::init()) return false;
    delegate_ = delegate;
    background_ = engine::Sprite::createWithSpriteFrameName("interface/icons/floating_icon_bg.png");
    pop_ = engine::Sprite::createWithSpriteFrameName("interface/icons/floating_icon_bg.png");
    engine::Sprite* fillPicture =
        engine::Sprite::createWithSpriteFrameName("interface/icons/bg_res_fill.png");
    if (!background_ || !pop_ || !fillPicture) return false;
    const engine::Size size = background_->getContentSize();
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    // A default of one second, which stands unless the owner sets another time.
    setProgressTime(1);
    background_->setScale(windowScale());

    fill_ = engine::ProgressTimer::create(fillPicture);
    fill_->setType(engine::ProgressTimer::Type::kBar);
    // The midpoint at the bottom and a change rate along y alone make the picture fill upwards.
    fill_->setMidpoint({0, 0});
    fill_->setBarChangeRate({0, 1});
    fill_->setPercentage(0);
    fill_->setPosition(size.width * 0.5f, size.height * 0.53f);

    pop_->setPosition(size.width / 2, size.height / 2);
    // Scaled to nothing, pop_ stays unseen until startProgress() grows it.
    pop_->setScale(0);
    background_->addChild(pop_, -2);
    background_->addChild(fill_, 0);
    background_->setPosition(size.width / 2, size.height / 2);
    addChild(background_);

    // Updates are scheduled only for a non-empty icon name, so without one the bar neither fills
    // nor finishes by itself. A name whose picture cannot be made still gets updates.
    if (icon && *icon) {
        if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(icon)) {
            picture->setPosition(size.width * 0.5f, size.height * 0.55f);
            background_->addChild(picture, 1);
        }
        scheduleUpdate();
    }
    return true;
}

void CollectProgressBar::setProgressTime(int seconds)
{
    progressTime_ = seconds;
    // Seconds per percent: 20 seconds give 0.2, so an elapsed 0.1 adds 0.5 percent in update().
    // Zero or less makes the bar full at its first counted update.
    divisor_ = seconds / 100.0;
}

void CollectProgressBar::startProgress()
{
    auto* pop = engine::Sequence::create(
        {engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f)});
    pop->setTag(kPopTag);
    pop_->runAction(pop);
    notStarted_ = false;
}

void CollectProgressBar::update(float dt)
{
    (void)dt;
    // Cancels the zoom of a scaled map: at zoom 2 the node is drawn at 0.5 and keeps its size on
    // screen.
    setScale(1.0f / mapZoom());
    // Filling waits for startProgress() and then for the half second of the pop animation, so that
    // time does not count.
    if (notStarted_ || pop_->getActionByTag(kPopTag)) return;
    const double elapsed = Timer::getElapsedTime();
    const double percentage = divisor_ > 0 ? fill_->getPercentage() + elapsed / divisor_ : 100.0;
    fill_->setPercentage(static_cast<float>(percentage));
    if (percentage < 100) return;
    // The delegate or the removal may drop the last other reference; this one keeps the object
    // alive to the end of the method. Updates stop before the delegate is told, so the finish is
    // reported once.
    engine::Ref<CollectProgressBar> keep(this);
    unscheduleUpdate();
    if (delegate_) delegate_->collectProgressIsFinished();
    removeFromParent(true);
}

ResPackNode* ResPackNode::create(const ResPack& pack)
{
    return engine::createWith<ResPackNode>(pack);
}

bool ResPackNode::init(const ResPack& pack)
{
    if (!Node::init()) return false;
    const std::string& name =
        ManagerResources::sharedManager().getResourceAdminName(pack.getResourceID());
    icon_ = engine::Sprite::createWithSpriteFrameName("resources/images/" + name + ".png");
    if (!icon_) return false;
    // The node takes the icon's scaled size, so a picture 100 wide makes a node 70 wide and the
    // amount sits at the visible icon's right edge.
    const engine::Size size = icon_->getContentSize() * 0.7f;
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    icon_->setScale(0.7f);
    icon_->setPosition(size.width / 2, size.height / 2);
    addChild(icon_);

    LabelStyle style;
    style.size = 12;
    label_ = createLabel("", style);
    if (!label_) return false;
    label_->enableOutline({67, 24, 18, 255}, 20);
    label_->setPosition(size.width, size.height / 2);
    addChild(label_, 1);

    amount_ = pack.getResourceAmount();
    resourceId_ = pack.getResourceID();
    scheduleUpdate();
    // Applies the scale at once instead of waiting for the next frame; the amount is stored first
    // because this call may already print it.
    update(0);
    return true;
}

void ResPackNode::setResourceAmount(int amount)
{
    if (amount == amount_) return;
    amount_ = amount;
    // Only flags the change; update() rewrites the label once, however many changes came before
    // it.
    relabel_ = true;
}

void ResPackNode::setType(ResPackNodeType type)
{
    baseScale_ = type == kResPackNodeSpent ? 0.6f : 1.0f;
    if (type == type_) return;
    type_ = type;
    relabel_ = true;
}

void ResPackNode::fadeOutAmount(float delay, float seconds)
{
    // An earlier fade is dropped so that two never run on the label together. The icon is not
    // faded.
    label_->stopAllActions();
    label_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::FadeTo::create(seconds, 0)}));
}

void ResPackNode::update(float dt)
{
    (void)dt;
    // A spent pack is held at 0.6 of its size on screen, so zoom 2 gives 0.3; the other types grow
    // and shrink with the map.
    setScale(type_ == kResPackNodeSpent ? baseScale_ / mapZoom() : baseScale_);
    if (!relabel_) return;
    relabel_ = false;
    static constexpr const char* kFormats[] = {"%d", "-%d", "+%d"};
    char text[24];
    // The type picks the sign: for an amount of 5, type 1 prints "-5" and type 2 "+5". A type out
    // of range prints the bare number.
    std::snprintf(text, sizeof text, kFormats[type_ >= 0 && type_ <= 2 ? type_ : 0], amount_);
    label_->setString(text);
}

void ProgressBar::createProgressBar(bool start)
{
    if (!fill_ || !frame_ || !icon_) return;
    timer_ = engine::ProgressTimer::create(fill_);
    if (!timer_) return;
    timer_->setType(engine::ProgressTimer::Type::kBar);
    timer_->setMidpoint({0, 0});
    timer_->setBarChangeRate({1, 0});
    timer_->setPercentage(15);
    const engine::Size frame = frame_->getContentSize();
    const engine::Size icon = icon_->getContentSize();
    timer_->setPosition(frame.width / 2, frame.height / 2);
    frame_->addChild(timer_);
    // The frame starts at the icon's middle, so the icon covers its left end. With a frame 100
    // wide and an icon 40 wide, the frame spans 20 to 120, and the node is 120 wide.
    frame_->setPosition(frame.width / 2 + icon.width / 2, icon.height / 2);
    icon_->setPosition(icon.width / 2, icon.height / 2);
    addChild(frame_);
    addChild(icon_);
    setContentSize(engine::Size(frame.width + icon.width / 2, icon.height));
    if (start) startProgress();
}

void ProgressBar::startProgress()
{
    // Clears an earlier schedule, so starting again does not make the bar step twice a second.
    unscheduleAllCallbacks();
    if (!timer_) return;
    schedule([this](float) { step(); }, "progress", 1.0f);
}

void ProgressBar::step()
{
    const float percentage = timer_->getPercentage();
    if (delegate_) delegate_->progressBarChanged(percentage);
    // The value tested was set by the previous step, so the full bar stays up for one more second
    // before it goes.
    if (percentage >= 100) {
        engine::Ref<ProgressBar> keep(this);
        unscheduleAllCallbacks();
        removeFromParent(true);
        return;
    }
    // The bar starts at 15, leaving 85 to spread over the time. For 10 seconds each step adds 8.5,
    // so the tenth reaches 100 and the eleventh removes the bar. The least time of 1 prevents a
    // division by zero.
    timer_->setPercentage(percentage + 85.0f / static_cast<float>(std::max(progressTime_, 1)));
}
