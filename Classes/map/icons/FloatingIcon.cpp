/*
 * Shows a bubble with a picture and, while a timer runs, a round plate with the same picture and a
 * countdown in its place. init builds the parts and fails if one is missing, so the other methods
 * use them without null checks. Each frame, update follows the offset and scale of the shared
 * FloatingIconsController and applies a picture change noted by setIconType. onEventTimerActivated
 * and onEventTimerDeactivated swap bubble and plate, and ticks count just between the two.
 */
#include "map/icons/FloatingIcon.h"

#include "core/common/GameFunctions.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/Touch.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "interface/common/UIStyle.h"
#include "map/icons/FloatingIconsController.h"

using engine::Vec2;

namespace {

constexpr float kIconChange = 0.3f;
constexpr float kDealIconScale = 0.75f;
constexpr float kDealIconGrownScale = 0.8f;
constexpr float kTimerFontSize = 6;
const engine::Color4B kTimerTextColor(55, 31, 0, 255);

// Puts a fresh picture in place of an old one: the old fades out, the new one grows in. The new one
// is opaque itself and takes the bubble's fading from its parents, so a bubble that is still coming
// in does not leave its picture pale for good.
void replacePicture(engine::Ref<engine::Sprite>& slot, engine::Sprite* picture,
                    engine::Node* parent, float scale, float grownScale)
{
    // Must be read before slot is overwritten below; the old sprite stays a child of parent until
    // RemoveSelf takes it out.
    const bool replacing = slot != nullptr;
    if (replacing) {
        slot->stopAllActions();
        slot->runAction(engine::Sequence::create(
            {engine::FadeTo::create(kIconChange, 0), engine::RemoveSelf::create()}));
    }
    slot = picture;
    if (!picture) return;
    const engine::Size size = parent->getContentSize();
    picture->setPosition(Vec2(size.width * 0.5f, size.height * 0.55f));
    parent->addChild(picture);
    if (replacing) {
        picture->setScale(0);
        picture->runAction(engine::ScaleTo::create(kIconChange, grownScale));
    } else {
        // A first picture appears at this scale at once; grownScale is for replacements, so the
        // plate's icon has 0.75 at first and 0.8 after a change.
        picture->setScale(scale);
    }
}

} // namespace

FloatingIcon* FloatingIcon::create()
{
    return engine::createWith<FloatingIcon>();
}

bool FloatingIcon::init()
{
    if (!Node::init()) return false;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    normalFrame_ = frames.getPictureFrame(kBackground);
    invalidFrame_ = frames.getPictureFrame(kBackgroundInvalid);
    if (!normalFrame_ || !invalidFrame_) return false;

    background_ = engine::Sprite::createWithSpriteFrame(normalFrame_.get());
    dealPlate_ = engine::Sprite::create(kDealPlate);
    timerPlate_ = engine::Sprite::create(kTimerPlate);
    engine::Sprite* fill = engine::Sprite::create(kTimerFill);
    if (!background_ || !dealPlate_ || !timerPlate_ || !fill) return false;

    // Set before the children are placed, because backgroundPosition() derives the centre from
    // this size.
    setContentSize(background_->getContentSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);

    background_->setPosition(backgroundPosition());
    background_->setCascadeOpacityEnabled(true);
    addChild(background_.get());

    dealPlate_->setPosition(backgroundPosition());
    // An x anchor of 1.4 lies beyond the right edge: a plate 100 wide ends 40 to the left of the
    // position set above.
    dealPlate_->setAnchorPoint(Vec2(1.4f, 0.5f));
    dealPlate_->setVisible(false);
    dealPlate_->setCascadeOpacityEnabled(true);
    addChild(dealPlate_.get());

    const engine::Size plate = timerPlate_->getContentSize();
    const engine::Size deal = dealPlate_->getContentSize();
    // Starts at scale 0 so that activation can grow it. The anchor in the middle of its left edge
    // makes it open to the right, and as a child of dealPlate_ it disappears along with that
    // plate.
    timerPlate_->setScale(0);
    timerPlate_->setVisible(false);
    timerPlate_->setAnchorPoint(Vec2(0, 0.5f));
    timerPlate_->setPosition(Vec2(deal.width * 0.8f, deal.height * 0.5f));
    timerPlate_->setCascadeOpacityEnabled(true);
    dealPlate_->addChild(timerPlate_.get());

    timerBar_ = engine::ProgressTimer::create(fill);
    if (!timerBar_) return false;
    timerBar_->setType(engine::ProgressTimer::Type::kBar);
    // Midpoint x 0 and a change rate along x alone make the bar fill from left to right at full
    // height.
    timerBar_->setMidpoint(Vec2(0, 0));
    timerBar_->setBarChangeRate(Vec2(1, 0));
    timerBar_->setPercentage(50);
    timerBar_->setPosition(Vec2(plate.width * 0.5f, plate.height * 0.5f));
    timerPlate_->addChild(timerBar_.get());

    LabelStyle style;
    style.size = kTimerFontSize;
    style.color = kTimerTextColor;
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.vAlignment = engine::TextVAlignment::kCenter;
    timerLabel_ = createLabel("", style);
    if (!timerLabel_) return false;
    timerLabel_->setPosition(Vec2(plate.width * 0.5f, plate.height * 0.5f));
    timerPlate_->addChild(timerLabel_.get(), 1);
    return true;
}

Vec2 FloatingIcon::backgroundPosition() const
{
    const engine::Size& size = getContentSize();
    return Vec2(size.width / 2, size.height / 2) +
           FloatingIconsController::sharedController().getFloatingOffset();
}

void FloatingIcon::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void FloatingIcon::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void FloatingIcon::update(float)
{
    // Read anew each frame, so a change in the controller reaches the bubble without any call to
    // it.
    background_->setPosition(backgroundPosition());
    background_->setScale(FloatingIconsController::sharedController().getScale() * windowScale());
    updateIconSprite();
}

void FloatingIcon::setIconType(int type, int value)
{
    // Without this test, setting the same icon again would make the picture fade out and grow in
    // again.
    if (type == iconType_ && value == iconValue_) return;
    iconType_ = type;
    iconValue_ = value;
    // The pictures are made in the next update, so several changes within one frame cost a single
    // swap.
    iconDirty_ = true;
}

void FloatingIcon::setInvalid(bool invalid)
{
    if (invalid == invalid_) return;
    invalid_ = invalid;
    background_->setSpriteFrame(invalid ? invalidFrame_.get() : normalFrame_.get());
}

std::string FloatingIcon::pictureFor(int type, int value)
{
    switch (type) {
    case kFloatingIconBuild:
        return "interface/icons/build_icon.png";
    case kFloatingIconShovel:
        return "interface/icons/icon_shovel.png";
    case kFloatingIconResource: {
        const std::string& name = ManagerResources::sharedManager().getResourceAdminName(value);
        // A resource without a name falls through to the gear picture, like an unlisted type.
        if (!name.empty()) return "resources/icons/" + name + ".png";
        break;
    }
    default:
        break;
    }
    return "interface/icons/gear_icon.png";
}

void FloatingIcon::updateIconSprite()
{
    if (!iconDirty_) return;
    iconDirty_ = false;
    const std::string picture = pictureFor(iconType_, iconValue_);
    // Bubble and plate each need a sprite of their own, since a node can have one parent at a
    // time.
    replacePicture(iconSprite_, engine::Sprite::create(picture), background_.get(), 1.0f, 1.0f);
    replacePicture(dealIconSprite_, engine::Sprite::create(picture), dealPlate_.get(),
                   kDealIconScale, kDealIconGrownScale);
}

void FloatingIcon::onEventTimerActivated()
{
    // Stops a shrink still running from a deactivation; its closing Hide would make the timer
    // plate vanish again.
    timerPlate_->stopAllActions();
    timerPlate_->setVisible(true);
    timerPlate_->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.15f, 1.1f), engine::ScaleTo::create(0.15f, 1.0f)}));
    timerActive_ = true;
    background_->setVisible(false);
    dealPlate_->setVisible(true);
}

void FloatingIcon::onEventTimerDeactivated()
{
    timerPlate_->stopAllActions();
    // Ends with the timer plate at scale 0 and hidden, as init left it, ready to grow at the next
    // activation.
    timerPlate_->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.2f, 0), engine::Hide::create()}));
    timerActive_ = false;
    background_->setVisible(true);
    dealPlate_->setVisible(false);
}

void FloatingIcon::onEventTimerTick(double progress, float duration)
{
    if (!timerActive_) return;
    // With progress 30 of 120 the label gets 90 seconds and the bar 25 percent. The cast cuts
    // fractions off, so 89.9 counts as 89; a duration of 0 or less shows a full bar instead of
    // dividing.
    const double remaining = static_cast<double>(duration) - progress;
    if (remaining == lastRemaining_) return;
    lastRemaining_ = remaining;
    timerLabel_->setString(secondsToString(static_cast<int>(remaining)));
    const double percent = duration > 0 ? progress / static_cast<double>(duration) * 100.0 : 100.0;
    timerBar_->setPercentage(static_cast<float>(percent));
}

// While the action runs, the bubble gives way to the round plate and its timer, which stand beside
// the bubble's place: a tap on either of them is as much a tap on the building as one on the
// bubble.
bool FloatingIcon::touchTaken(engine::Touch* touch) const
{
    if (!touch || !FloatingIconsController::sharedController().iconsActive()) return false;
    const Vec2 location = touch->getLocation();
    const auto covers = [&location](const engine::Node& node) {
        return engine::Rect(Vec2(), node.getContentSize())
            .containsPoint(node.convertToNodeSpace(location));
    };
    if (covers(*this)) return true;
    // Without the timerActive_ test the plates' rectangles would take taps while the plates are
    // invisible.
    return timerActive_ && (covers(*dealPlate_) || covers(*timerPlate_));
}

bool FloatingIcon::onTouchBegan(engine::Touch* touch)
{
    return touchTaken(touch);
}

bool FloatingIcon::onTouchMoved(engine::Touch*)
{
    return false;
}

bool FloatingIcon::onTouchEnded(engine::Touch* touch)
{
    // Tested again at the release, so a finger that slid off the icon gives false.
    return touchTaken(touch);
}
