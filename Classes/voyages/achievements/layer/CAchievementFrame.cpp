/*
 * Builds and animates the banner for a passed achievement stage and reports each step to an
 * observer. init() assembles the sprites and labels with the background invisible, and show()
 * starts the entrance: a shine, then a glare sweeping across, then a timed wait in update(). The
 * wait or a tap leads to hide(), which fades the background and finally removes the frame from its
 * parent. state_ guards these steps, so late callbacks and repeated calls to hide() do no harm to
 * the order.
 */
#include "voyages/achievements/layer/CAchievementFrame.h"

#include <string>

#include "core/helpers/GlobalHelpers.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/Touch.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "interface/common/UIStyle.h"
#include "voyages/achievements/AchievementTable.h"
#include "voyages/achievements/CAchievement.h"

namespace {

constexpr int kFrameTouchPriority = -161;
const engine::Color4B kTitleColour{141, 81, 26, 255};
const engine::Color4B kNameColour{81, 42, 13, 255};
const engine::Color4B kDescriptionColour{176, 110, 38, 255};
const engine::Color4B kMedalOutline{67, 24, 18, 255};

// Looks in the cache first, so a missing frame gives null. Callers treat each sprite as optional
// except the background.
engine::Sprite* frameSprite(const std::string& name)
{
    return engine::SpriteFrameCache::shared().getSpriteFrameByName(name)
               ? engine::Sprite::createWithSpriteFrameName(name)
               : nullptr;
}

engine::Label* bannerLabel(const std::string& text, float size, const engine::Color4B& colour,
                           float width = 0)
{
    LabelStyle style;
    style.size = size;
    style.color = colour;
    style.box = {width, 0};
    engine::Label* label = createLabel(text, style);
    // Anchored at the left edge and at mid-height, so labels given the same x line up on the left
    // whatever their length.
    if (label) label->setAnchorPoint({0, 0.5f});
    return label;
}

} // namespace

CAchievementFrame* CAchievementFrame::create(const CAchievement* achievement)
{
    return engine::createWith<CAchievementFrame>(achievement);
}

// The banner shows the achievement's last passed stage.
bool CAchievementFrame::init(const CAchievement* achievement)
{
    if (!achievement || !Layer::init()) return false;
    // With no stage passed the index is -1, which getStageInfo() clamps to the first stage.
    const CAchievementStageInfo* stage =
        achievement->getStageInfo(achievement->getStagesPassed() - 1);
    background_ = frameSprite("achiev-bg.png");
    if (!stage || !background_) return false;
    achievementId_ = achievement->getID();

    const engine::Size size = background_->getContentSize();
    const float w = size.width;
    const float h = size.height;
    setContentSize(size);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    background_->setPosition(w / 2, h / 2);
    // Cascading lets one fade on the background carry its children along. The medal and the icon
    // switch it on too, so that the count and the picture inside them fade as well.
    background_->setCascadeOpacityEnabled(true);
    background_->setOpacity(0);
    addChild(background_.get(), 0);

    if ((backShine_ = frameSprite("achiev-shine.png"))) {
        backShine_->setPosition(w / 2, h / 2);
        background_->addChild(backShine_.get(), -1);
    }
    engine::Label* title = bannerLabel(
        getLocalizedText("label_main", "window_achievement", "Achievement"), 8, kTitleColour);
    engine::Label* description =
        bannerLabel(stage->getDescription(), 8, kDescriptionColour, 0.45f * w);
    engine::Label* name = bannerLabel(stage->getName(), 11, kNameColour);
    // The name is placed from the measured edges of the other two labels, so the three are laid
    // out together or left out together.
    if (title && description && name) {
        title->setPosition(0.28f * w, 0.66f * h);
        description->setPosition(0.28f * w, 0.34f * h);
        const float titleBottom = title->getPositionY() - title->getContentSize().height / 2;
        const float descriptionTop =
            description->getPositionY() + description->getContentSize().height / 2;
        // Centres the name in the gap. On a banner 100 high, a title 10 high ends at 61 and a
        // description 20 high starts at 44, which puts the name at 52.5; a taller description
        // pushes it up.
        name->setPosition(0.28f * w, (titleBottom + descriptionTop) / 2);
        background_->addChild(title, 1);
        background_->addChild(name, 1);
        background_->addChild(description, 1);
    }

    if ((medal_ = frameSprite("achiev-medal.png"))) {
        medal_->setPosition(w / 2, h / 2);
        medal_->setCascadeOpacityEnabled(true);
        LabelStyle style;
        style.size = 10;
        engine::Label* count = createLabel(std::to_string(achievement->getStagesPassed()), style);
        if (count) {
            count->enableOutline(kMedalOutline, 1);
            count->setPosition(0.825f * medal_->getContentSize().width,
                               0.43f * medal_->getContentSize().height);
            medal_->addChild(count);
        }
        background_->addChild(medal_.get(), 1);
    }

    icon_ = frameSprite("achiev-icon-bg.png");
    const char* key = getAchievementAdminName(achievementId_);
    engine::Sprite* picture =
        key ? engine::Sprite::create(std::string("achiev_icons/") + key + ".png") : nullptr;
    // An empty node stands in for a missing icon background, so the picture still has a parent and
    // the calls below need no null check.
    if (!icon_) icon_ = engine::Node::create();
    icon_->setCascadeOpacityEnabled(true);
    icon_->setPosition(0.18f * w, 0.5f * h);
    if (picture) {
        picture->setScale(0.8f);
        picture->setPosition(icon_->getContentSize().width / 2, icon_->getContentSize().height / 2);
        icon_->addChild(picture);
    }
    background_->addChild(icon_.get(), 1);

    // A child of the frame and not of the background, so it can be seen while the background's
    // opacity is still 0.
    if ((frontShine_ = frameSprite("achiev-shine.png"))) {
        frontShine_->setScale(1.05f);
        frontShine_->setPosition(w / 2, h / 2);
        frontShine_->setOpacity(0);
        addChild(frontShine_.get(), 2);
    }

    // Serves both as the touch area and as the window the glare is clipped to. It starts 8% in
    // from the left and ends just past the right edge, at 1.01 of the width.
    tapRect_ = engine::Rect(0.08f * w, 0, 0.93f * w, h);
    if ((glare_ = frameSprite("achiev-blik.png"))) {
        glareClip_ = engine::ScissorNode::create(tapRect_.size);
        glareClip_->setPosition(tapRect_.origin);
        addChild(glareClip_.get(), 2);
        glare_->setOpacity(128);
        glare_->setVisible(false);
        // Positions inside the clip are relative to its origin, hence the subtraction. With a
        // banner 200 wide and a glare 40 wide the clip starts at 16, so the glare waits at -36,
        // which is -20 in the frame, just outside its left edge.
        glare_->setPosition(-glare_->getContentSize().width / 2 - tapRect_.origin.x, 0.47f * h);
        glareClip_->addChild(glare_.get());
    }

    setTouchMode(engine::TouchMode::kOneByOne);
    setTouchPriority(kFrameTouchPriority);
    setTouchEnabled(true);
    return true;
}

// An observer may drop the last reference to the frame from inside its callback, so the frame
// holds itself until the call returns.
template <class Call>
void CAchievementFrame::tell(Call&& call)
{
    engine::Ref<CAchievementFrame> hold(this);
    if (observer_) call(observer_);
}

// With all sprites present the entrance lasts 1.4 seconds: 0.3 for the shine to rise, 0.4 for it
// to fade and 0.7 for the glare.
void CAchievementFrame::show()
{
    state_ = kAchievementFrameAppearing;
    const auto shineShown = [this] {
        // The background appears at once, at the moment the front shine is at full opacity, and is
        // uncovered as the shine fades.
        background_->setOpacity(255);
        if (frontShine_)
            frontShine_->runAction(
                engine::Sequence::create({engine::FadeTo::create(0.4f, 0),
                                          engine::CallFunc::create([this] { onShineFaded(); })}));
        else
            onShineFaded();
        if (backShine_)
            backShine_->runAction(engine::Sequence::create(
                {engine::FadeTo::create(0.2f, 0), engine::Hide::create()}));
    };
    if (frontShine_)
        frontShine_->runAction(engine::Sequence::create(
            {engine::FadeTo::create(0.3f, 255), engine::CallFunc::create(shineShown, this)}));
    tell([this](IAchievementFrameObserver* o) { o->onAchievementFrameShowBegan(this); });
    // Without a shine this may run straight through to onEntranceEnded(), so it comes after the
    // notice above; otherwise the observer could hear that the show ended before it began.
    if (!frontShine_) shineShown();
}

// Without a glare there is no sweep to wait for, and the entrance ends here.
void CAchievementFrame::onShineFaded()
{
    if (!glare_) {
        onEntranceEnded();
        return;
    }
    glare_->setVisible(true);
    // The mirror of the starting place: for the same 200 and 40 the glare stops at 204 in the
    // clip, or 220 in the frame, just past the right edge.
    const float endX =
        getContentSize().width + glare_->getContentSize().width / 2 - tapRect_.origin.x;
    glare_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.7f, {endX, glare_->getPositionY()}), engine::Hide::create(),
         engine::CallFunc::create([this] { onEntranceEnded(); }, this)}));
}

void CAchievementFrame::onEntranceEnded()
{
    // A tap can hide the banner while the glare still sweeps. The state is then no longer
    // appearing, and this late call must not mark the frame as shown or start its timer.
    if (state_ != kAchievementFrameAppearing) return;
    state_ = kAchievementFrameShown;
    tell([this](IAchievementFrameObserver* o) { o->onAchievementFrameShowEnded(this); });
    scheduleUpdate();
}

void CAchievementFrame::update(float dt)
{
    remaining_ = std::max(0.0f, remaining_ - dt);
    if (remaining_ <= 0) hide();
}

void CAchievementFrame::hide()
{
    // The timer, a tap and an observer can each ask for this, but only the first request starts
    // the fade.
    if (state_ == kAchievementFrameHiding || state_ == kAchievementFrameHidden) return;
    unscheduleUpdate();
    background_->stopAllActions();
    background_->runAction(engine::Sequence::create(
        {engine::FadeTo::create(0.5f, 0), engine::Hide::create(),
         engine::CallFunc::create([this] { onBackgroundFaded(); }, this)}));
    if (glare_)
        glare_->runAction(
            engine::Sequence::create({engine::FadeTo::create(0.4f, 0), engine::Hide::create()}));
    // Set before the observer is told, so a call to hide() from its callback returns at once.
    state_ = kAchievementFrameHiding;
    tell([this](IAchievementFrameObserver* o) { o->onAchievementFrameHidingBegan(this); });
}

void CAchievementFrame::onBackgroundFaded()
{
    // Holds the frame past the notice, because members are still used after it and
    // removeFromParent() may give up the last outside reference.
    engine::Ref<CAchievementFrame> hold(this);
    state_ = kAchievementFrameHidden;
    tell([this](IAchievementFrameObserver* o) { o->onAchievementFrameHidingEnded(this); });
    removeFromParent();
}

bool CAchievementFrame::inTapRect(const engine::Vec2& worldPoint) const
{
    return tapRect_.containsPoint(convertToNodeSpace(worldPoint));
}

// Touches count during the entrance and the fade-out too; only a hidden frame refuses them.
bool CAchievementFrame::onTouchBegan(engine::Touch* touch)
{
    return state_ != kAchievementFrameHidden && inTapRect(touch->getLocation());
}

void CAchievementFrame::onTouchEnded(engine::Touch* touch)
{
    const engine::Vec2 moved = touch->getLocation() - touch->getStartLocation();
    // A finger that travelled further than kTapSlop or was lifted outside the rectangle made a
    // drag, not a tap, and leaves the banner up.
    if (moved.length() > kTapSlop || !inTapRect(touch->getLocation())) return;
    // The state is read after the observer's callback, which may have removed the frame, so a
    // reference is kept until the end.
    engine::Ref<CAchievementFrame> hold(this);
    tell([this](IAchievementFrameObserver* o) { o->onAchievementFrameTapped(this); });
    if (state_ != kAchievementFrameHiding) hide();
}
