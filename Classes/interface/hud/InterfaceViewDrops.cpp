// Collected resources fly to their counters, and the sale badge drops onto the bank button. A
// counter grows when its drop lands, not when the resource is credited.
#include <cmath>

#include "core/helpers/GlobalHelpers.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "interface/controller/InterfaceViewDelegate.h"
#include "interface/factory/WindowParts.h"
#include "interface/hud/InterfaceView.h"
#include "interface/widgets/ProgressWidgets.h"

namespace {

// The flight time is also the unit of the amount's fade: with 1.5 s, the fade starts 0.675 s into
// the flight, takes 0.525 s and is over at 1.2 s, 0.3 s before landing.
constexpr float kFlightSeconds = 1.5f;
constexpr float kOffsetSeconds = 0.6f;
// Longer than kOffsetSeconds, so the 0.6 s side step is over before the curved flight starts and
// the two never move the node together.
constexpr float kDelayAfterOffset = 0.7f;
constexpr float kShineTurnDegrees = 6.2831855f;
// A drop's amount fades over this part of its flight (shares of the flight's time): it is gone
// well before the drop reaches the counters, which show the figure themselves.
constexpr float kAmountFadeFrom = 0.45f;
constexpr float kAmountFadeTo = 0.8f;

} // namespace

// Resources without a slot of their own fall back to the bag button's slot. The result is null
// when that one was not made either, so callers have to check it.
InterfaceView::CDropSlot* InterfaceView::dropSlotFor(int resourceId) const
{
    auto it = dropSlots_.find(resourceId);
    return it != dropSlots_.end() ? it->second.get() : defaultSlot_.get();
}

// A curved flight that bends through the middle of the screen, speeding up as it goes.
void InterfaceView::flyTo(engine::Node* node, const engine::Vec2& target, float duration,
                          engine::FiniteTimeAction* then)
{
    // The second control point shares the target's x, so the node arrives along a vertical line.
    // On a 1000 by 600 screen with a target at (900, 580), the control points are (500, 300) and
    // (900, 300).
    const engine::BezierConfig curve{
        {screen_.width / 2, screen_.height / 2}, {target.x, screen_.height / 2}, target};
    // The ease squares the time: half way through the duration only a quarter of the curve's
    // parameter is used up. The follow-up action belongs to the same sequence, so stopping the
    // node's actions cancels it too.
    node->runAction(engine::Sequence::create(
        {engine::EaseIn::create(engine::BezierTo::create(duration, curve), 2), then}));
}

// Puts a drop on the screen and starts its way to a counter. False comes back just for a null
// node; otherwise the node is attached here and onResourceDropCollected takes it off again after
// landing.
bool InterfaceView::collectResourceDrop(ResPackNode* node, const engine::Vec2& from, float delay,
                                        const engine::Vec2& offset, bool aboveWindows)
{
    if (!node) return false;
    engine::Ref<ResPackNode> flying(node);
    node->setOpacity(0);
    node->setPosition(convertToNodeSpace(from));
    engine::Node* parent = aboveWindows && windowsOverlay_ ? windowsOverlay_.get() : this;
    parent->addChild(node, 100);
    node->runAction(engine::FadeTo::create(0.5f, 255));
    // Artefacts take their own route by way of the middle of the screen; the delay and the offset
    // are not used for them.
    if (getResourceType(node->getResourceID()) == kResourceTypeArtefact) {
        runArtefactDropAnimation(node);
        return true;
    }
    if (offset.x != 0 || offset.y != 0) {
        node->runAction(engine::EaseOut::create(engine::MoveBy::create(kOffsetSeconds, offset), 2));
        // With a side step the wait is at least 0.7 s: a delay of 0.2 becomes 0.7, while a delay
        // of 1 stays 1.
        delay = std::max(delay, kDelayAfterOffset);
    }
    // The wait runs on the HUD, not on the drop, and the callback holds a reference, so the node
    // is still there when the flight begins.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::CallFunc::create([this, flying] { runResourceDropAnimation(flying); })}));
    return true;
}

void InterfaceView::runResourceDropAnimation(ResPackNode* node)
{
    CDropSlot* slot = dropSlotFor(node->getResourceID());
    if (!slot) return;
    engine::Ref<ResPackNode> flying(node);
    // The drop may hang on the windows overlay instead of the HUD, so the slot's centre is
    // converted into the space of whichever parent it has.
    engine::Node* space = node->getParent() ? node->getParent() : this;
    node->fadeOutAmount(kAmountFadeFrom * kFlightSeconds,
                        (kAmountFadeTo - kAmountFadeFrom) * kFlightSeconds);
    flyTo(node, space->convertToNodeSpace(slot->getSlotCenter()), kFlightSeconds,
          engine::Sequence::create(
              {engine::FadeTo::create(0.1f, 0),
               engine::CallFunc::create([this, flying] { onResourceDropCollected(flying); })}));
}

// An artefact first shows itself in the middle of the screen under a turning shine.
void InterfaceView::runArtefactDropAnimation(ResPackNode* node)
{
    engine::Ref<ResPackNode> flying(node);
    const engine::Vec2 centre{screen_.width / 2, screen_.height / 2};
    engine::Vec2 start = node->getPosition();
    // Just the control points use the clamped start; the node itself sets off from where it is. A
    // drop from beyond the edge therefore bends back along the edge of the screen.
    start.x = std::clamp(start.x, 0.0f, screen_.width);
    start.y = std::clamp(start.y, 0.0f, screen_.height);
    const engine::BezierConfig curve{start, {centre.x, start.y}, centre};
    // The shine waits out the 1.5 s flight and lights up as the artefact reaches the centre. Its z
    // of 99 keeps it just under a drop added to the HUD at 100.
    addShine(99, kFlightSeconds);
    node->runAction(engine::Sequence::create(
        {engine::EaseIn::create(engine::BezierTo::create(kFlightSeconds, curve), 2),
         engine::DelayTime::create(kFlightSeconds),
         engine::CallFunc::create([this, flying] { runResourceDropAnimation(flying); })}));
}

// The shine needs no owner, as it removes itself at the end. The fade and the turn run together,
// so that step lasts the longer 2 s; with a wait of 1.5 s the sprite is gone after 3.8 s.
void InterfaceView::addShine(int z, float wait)
{
    engine::Sprite* shine = createSprite("interface/shine_numb.png");
    if (!shine) return;
    shine->setPosition({screen_.width / 2, screen_.height / 2});
    shine->setScale(2);
    shine->setOpacity(0);
    shine->setBlendFunc(engine::BlendFunc::ADDITIVE);
    addChild(shine, z);
    shine->runAction(engine::Sequence::create(
        {engine::DelayTime::create(wait),
         engine::Spawn::create({engine::FadeTo::create(0.3f, 128),
                                engine::RotateBy::create(2.0f, kShineTurnDegrees)}),
         engine::FadeTo::create(0.3f, 0), engine::RemoveSelf::create()}));
}

// The end of every resource flight, artefacts included. The pack is copied from the node before
// the node leaves its parent, then the slot is triggered, and the delegate hears of it last.
void InterfaceView::onResourceDropCollected(ResPackNode* node)
{
    engine::Ref<ResPackNode> hold(node);
    const ResPack pack(node->getResourceID(), node->getResourceAmount(), 0, 100);
    node->removeFromParent();
    if (CDropSlot* slot = dropSlotFor(pack.getResourceID())) slot->trigger();
    if (delegate_) delegate_->onEventResourceDropCollected(pack);
}

// --- the sale badge

engine::Sprite* InterfaceView::createSaleItem(int rate)
{
    // While a badge is held it is returned whatever the rate; a new picture is made only after
    // hideSaleItem or a landing without a slot has let the old one go.
    if (!saleItem_) {
        char name[32];
        std::snprintf(name, sizeof name, "sale_x%d.png", rate);
        saleItem_ = createUISprite(name);
    }
    return saleItem_.get();
}

// Shows the badge in the middle of the screen for 1.8 s, growing included, then sends it to the
// sale slot. The delegate is told about 3.3 s after the call. False means nothing was started.
bool InterfaceView::dropSaleItem(int rate)
{
    if (!saleSlot_) return false;
    engine::Sprite* badge = createSaleItem(rate);
    if (!badge) return false;
    // Stops an earlier drop's sequence, which would otherwise still call runSaleItemDropAnimation
    // in the middle of this one.
    badge->stopAllActions();
    badge->setScale(0);
    badge->setPosition({screen_.width / 2, screen_.height / 2});
    engine::Ref<engine::Sprite> hold(badge);
    if (badge->getParent()) badge->removeFromParent(false);
    addChild(badge, 100);
    badge->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.3f, 1), engine::DelayTime::create(1.5f),
         engine::CallFunc::create([this] { runSaleItemDropAnimation(); })}));
    addShine(99, 0);
    return true;
}

void InterfaceView::runSaleItemDropAnimation()
{
    // The badge or the slot may have gone during the wait. The flight is then skipped, but the
    // delegate is still told that the drop is over.
    if (!saleItem_ || !saleSlot_) {
        onSaleItemDropped();
        return;
    }
    const engine::Size size = saleSlot_->getContentSize();
    const engine::Vec2 target =
        convertToNodeSpace(saleSlot_->convertToWorldSpace({size.width / 2, size.height / 2}));
    flyTo(saleItem_, target, kFlightSeconds,
          engine::CallFunc::create([this] { onSaleItemDropped(); }));
}

void InterfaceView::onSaleItemDropped()
{
    // With no slot to sit in, the badge shrinks away. Resetting the member drops just the HUD's
    // reference; the parent keeps the sprite until RemoveSelf runs.
    if (saleItem_ && !saleSlot_) {
        saleItem_->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.3f, 0), engine::RemoveSelf::create()}));
        saleItem_.reset();
    }
    if (delegate_) delegate_->onEventSaleItemDropped();
}

// Seats the badge in the slot at once, without a flight. It also moves a badge that has just flown
// in from the HUD to the slot, so that it follows the bank panel.
void InterfaceView::showSaleItem(int rate)
{
    if (!saleSlot_) return;
    // Has to be read before createSaleItem, which fills saleItem_. Only a badge that existed
    // already earns the bump at the end.
    const bool landed = saleItem_ != nullptr;
    engine::Sprite* badge = createSaleItem(rate);
    if (!badge) return;
    engine::Ref<engine::Sprite> hold(badge);
    badge->stopAllActions();
    if (badge->getParent()) badge->removeFromParent(false);
    // A badge stopped in the middle of its pop-in would keep a partial scale, so size and opacity
    // are set back in full.
    badge->setScale(1);
    badge->setOpacity(255);
    const engine::Size size = saleSlot_->getContentSize();
    badge->setPosition({size.width / 2, size.height / 2});
    saleSlot_->addChild(badge);
    saleSlot_->setVisible(true);
    // hideSaleItem leaves the slot at scale 0, so a later sale has to bring the size back.
    saleSlot_->setScale(1);
    if (landed) {
        saleSlot_->stopAllActions();
        saleSlot_->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.15f, 1.15f), engine::ScaleTo::create(0.2f, 1)}));
    }
}

void InterfaceView::animateSaleItem()
{
    if (!saleSlot_) return;
    // Clearing a running pulse first keeps two scale sequences from pulling at the slot together.
    // The new one is two bumps to 1.15 and back, 0.75 s in all.
    saleSlot_->stopAllActions();
    saleSlot_->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.15f, 1.15f), engine::ScaleTo::create(0.15f, 1),
         engine::ScaleTo::create(0.15f, 1.15f), engine::ScaleTo::create(0.3f, 1)}));
}

// The slot is kept for a later sale; only the badge goes.
void InterfaceView::hideSaleItem()
{
    if (saleSlot_) {
        saleSlot_->stopAllActions();
        saleSlot_->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.15f, 1.15f), engine::ScaleTo::create(0.3f, 0)}));
    }
    if (saleItem_) {
        saleItem_->stopAllActions();
        saleItem_->runAction(engine::Sequence::create(
            {engine::FadeTo::create(0.3f, 0), engine::RemoveSelf::create()}));
        saleItem_.reset();
    }
}
