/*
 * Shows one voyage as a tappable tile with the port's ship and a plate for the time left. init
 * builds the parts, initWithData ties the tile to a voyage, and the voyage's timer ticks then
 * refresh the label until onExpeditionEnded replaces it with the accept text. Sliding in and out
 * runs through the states hidden, moving, shown, moving and hidden again, and taps are accepted
 * only while shown. The delegate hears of taps and of the end of each slide.
 */
#include "voyages/expeditions/panel/CExpeditionInfoItemNode.h"

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/utils/NodeTree.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "interface/common/UIStyle.h"
#include "voyages/expeditions/panel/ExpeditionMenuItem.h"

namespace {

constexpr float kSlideSeconds = 0.3f;
constexpr uint8_t kPlateOpacity = 155;
const engine::Size kPlateSize{37.5f, 11.25f};

} // namespace

CExpeditionInfoItemNode* CExpeditionInfoItemNode::create()
{
    return engine::createWith<CExpeditionInfoItemNode>();
}

CExpeditionInfoItemNode::~CExpeditionInfoItemNode()
{
    // The voyage was given this node's raw pointer and may outlive it, so the node must be taken
    // off its delegates here.
    unwatch();
}

bool CExpeditionInfoItemNode::init()
{
    if (!Node::init()) return false;
    engine::Sprite* background = engine::Sprite::create("interface/bg_ship.png");
    // The tile's size and all positions below come from this picture, so init fails without it.
    // The ship, plate, clock and label are optional, and later code checks for them.
    if (!background) return false;
    const engine::Size size = background->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);

    if ((ship_ = engine::Sprite::create("ships/admiral.png"))) {
        ship_->setPosition(size.width / 2, 0.7f * size.height);
        addChild(ship_.get(), 1);
    }
    // The plate's picture is stretched to its size.
    if ((plate_ = engine::Sprite::create("interface/window/expedition/rounded_rect.png"))) {
        const engine::Size picture = plate_->getContentSize();
        if (picture.width > 0 && picture.height > 0) {
            plate_->setScaleX(kPlateSize.width / picture.width);
            plate_->setScaleY(kPlateSize.height / picture.height);
        }
        plate_->setPosition(size.width / 2, 0.15f * size.height);
        plate_->setOpacity(kPlateOpacity);
        addChild(plate_.get(), 1);
        const engine::Size inPlate = plate_->getContentSize();
        if ((clock_ = engine::Sprite::create("interface/clock_dark.png"))) {
            clock_->setPosition(0.15f * inPlate.width, inPlate.height / 2);
            // Children inherit the plate's stretch. The reciprocal scale cancels it: on a plate
            // scaled by 0.5 the clock gets 2 and appears at its own size.
            clock_->setScaleX(1 / plate_->getScaleX());
            clock_->setScaleY(1 / plate_->getScaleY());
            plate_->addChild(clock_.get());
        }
    }
    LabelStyle style;
    style.size = 7.5f;
    style.hAlignment = engine::TextHAlignment::kCenter;
    if ((timeLabel_ = createLabel("", style))) {
        timeLabel_->setAnchorPoint({0.5f, 0.5f});
        const float plateLeft = 0.5f * size.width - kPlateSize.width / 2;
        // The label hangs on the tile, not on the stretched plate, so its place is worked out in
        // tile coordinates. For a tile 100 wide the plate begins at 31.25 and the label is centred
        // at 51.125, just right of the middle to leave room for the clock.
        timeLabel_->setPosition(plateLeft + 0.53f * kPlateSize.width, 0.15f * size.height);
        addChild(timeLabel_.get(), 2);
    }
    tapItem_ = engine::MenuItem::create([this](engine::MenuItem*) { onTapped(); });
    tapItem_->setContentSize(size);
    // Stays off until the slide-in has finished.
    tapItem_->setEnabled(false);
    engine::Menu* menu = engine::Menu::create({tapItem_.get()});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    addChild(menu, 3);
    return true;
}

void CExpeditionInfoItemNode::onTapped()
{
    // The delegate may remove the tile in answer to the tap; the reference keeps it alive until
    // the call returns.
    engine::Ref<CExpeditionInfoItemNode> hold(this);
    if (IExpeditionInfoItemDelegate* delegate = delegate_) delegate->onClickItem(this);
}

int CExpeditionInfoItemNode::getPortID() const
{
    return expedition_ ? expedition_->getPortID() : 0;
}

void CExpeditionInfoItemNode::unwatch()
{
    if (expedition_) expedition_->removeDelegate(this);
}

void CExpeditionInfoItemNode::initWithData(CExpedition* expedition)
{
    // Must come before the voyage is replaced, or the former one would go on ticking into this
    // tile.
    unwatch();
    expedition_ = expedition;
    if (!expedition_) return;
    if (engine::Sprite* ship = createPortShipSprite(expedition_->getPortID())) {
        if (ship_) {
            ship->setPosition(ship_->getPosition());
            // The old ship is taken out only when a new one exists, so a port without a picture
            // keeps the ship shown so far.
            ship_->removeFromParent();
        }
        ship_ = ship;
        addChild(ship_.get(), 1);
    }
    expedition_->addDelegate(this);
    // Fills in the time at once instead of waiting for the next tick.
    onExpeditionTimerTick(expedition_.get());
}

void CExpeditionInfoItemNode::onExpeditionTimerTick(const CExpedition* expedition)
{
    // Once the accept text is shown, a late tick must not overwrite it with a time.
    if (!expedition || readyAccept_) return;
    const double left = expedition->timeLeft();
    // With the full duration still left the label is not touched; the first time appears when the
    // voyage has moved.
    if (left >= expedition->getExpeditionDuration() || !timeLabel_) return;
    timeLabel_->setString(secondsToString(static_cast<int>(left)));
    if (clock_) clock_->setVisible(true);
}

void CExpeditionInfoItemNode::onExpeditionEnded()
{
    if (timeLabel_)
        timeLabel_->setString(getLocalizedText("button_accept", "expedition", "Accept"));
    if (clock_) clock_->setVisible(false);
    // From here on onExpeditionTimerTick returns early.
    readyAccept_ = true;
}

void CExpeditionInfoItemNode::openToPosition(const engine::Vec2& position, float delay)
{
    // A call while the tile is moving or already shown is ignored, so two slides never overlap.
    if (state_ != kExpeditionItemHidden) return;
    state_ = kExpeditionItemMoving;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, position)),
         engine::CallFunc::create(
             [this] {
                 // State and tap item are set before the delegate is told, so it may call hide
                 // straight away.
                 state_ = kExpeditionItemShown;
                 tapItem_->setEnabled(true);
                 if (delegate_) delegate_->onEndShowAnimation(this);
             },
             this)}));
    // The fade covers the delay as well: with a delay of 0.2 the slide runs from 0.2 to 0.5
    // seconds and the fade from 0 to 0.5, so both end together.
    engine::Ref<engine::FadeTo> fade = engine::FadeTo::create(delay + kSlideSeconds, 255);
    utils::runActionRecursive(this, fade.get());
    if (plate_) {
        // The recursive fade would bring the plate to 255. It is stopped there and replaced by one
        // that ends at the plate's own opacity, so this has to follow the recursive call.
        plate_->stopAllActions();
        plate_->runAction(engine::FadeTo::create(delay + kSlideSeconds, kPlateOpacity));
    }
}

void CExpeditionInfoItemNode::hide()
{
    if (state_ != kExpeditionItemShown) return;
    state_ = kExpeditionItemMoving;
    // Switched off before the slide, so a tile on its way out cannot be tapped.
    tapItem_->setEnabled(false);
    engine::Ref<engine::FadeTo> fade = engine::FadeTo::create(kSlideSeconds, 0);
    utils::runActionRecursive(this, fade.get());
    runAction(engine::Sequence::create(
        {engine::EaseBackIn::create(engine::MoveTo::create(kSlideSeconds, hidePosition_)),
         engine::CallFunc::create(
             [this] {
                 // Set before the delegate is told, so that it can reopen the tile from its
                 // callback.
                 state_ = kExpeditionItemHidden;
                 if (delegate_) delegate_->onEndHideAnimation(this);
             },
             this)}));
}
