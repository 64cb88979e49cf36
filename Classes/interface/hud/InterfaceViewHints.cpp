// The bouncing arrows the HUD shows: on the level counters, and on the buttons a tutorial step or
// a quest hint points at, with the focus hole over the button while the tutorial runs.
#include "interface/hud/InterfaceView.h"
#include "interface/widgets/ShadowLayer.h"
#include "map/state/MapStateController.h"

namespace {

// The point at the top centre of a node, in the node's parent's space.
engine::Vec2 topCentre(engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return {size.width / 2, size.height};
}

} // namespace

// The arrow sits on the button as its child, at its top centre.
void InterfaceView::putHint(engine::Ref<HintArrow>& slot, HintArrowDirection direction,
                            engine::Node* target, bool endless)
{
    if (!target) return;
    if (slot) {
        slot->setObserver(nullptr);
        slot->endAnimation();
        slot.reset();
    }
    HintArrow* arrow = HintArrow::createWithDirection(direction);
    if (!arrow) return;
    if (endless) arrow->setBouncesCount(0);
    arrow->setObserver(this);
    arrow->setPosition(topCentre(target));
    target->addChild(arrow, 10);
    arrow->startAnimation();
    slot = arrow;
}

void InterfaceView::showHintOnLevelGood()
{
    if (xpArrow_) xpArrow_->endAnimation();
    if (goodArrow_) {
        goodArrow_->restartAnimation();
        return;
    }
    if (!goodLevelLabel_) return;
    HintArrow* arrow = HintArrow::createWithDirection(kHintArrowPointsRight);
    if (!arrow) return;
    const engine::Size label = goodLevelLabel_->getContentSize();
    const engine::Vec2 at =
        convertToNodeSpace(goodLevelLabel_->convertToWorldSpace({label.width, label.height / 2}));
    arrow->setPosition(at + engine::Vec2{arrow->getContentSize().width * 0.1f, 0});
    showFocus(at, arrow->getContentSize().height);
    arrow->setObserver(this);
    arrow->startAnimation();
    addChild(arrow, 10000);
    goodArrow_ = arrow;
}

void InterfaceView::showHintOnLevelXP()
{
    if (goodArrow_) goodArrow_->endAnimation();
    if (xpArrow_) {
        xpArrow_->restartAnimation();
        return;
    }
    if (!xpLevelLabel_) return;
    HintArrow* arrow = HintArrow::createWithDirection(kHintArrowPointsUp);
    if (!arrow) return;
    const engine::Size label = xpLevelLabel_->getContentSize();
    const engine::Vec2 at =
        convertToNodeSpace(xpLevelLabel_->convertToWorldSpace({label.width / 2, 0}));
    arrow->setPosition(at - engine::Vec2{0, arrow->getContentSize().height * 0.25f});
    showFocus(at, arrow->getContentSize().height);
    arrow->setObserver(this);
    arrow->startAnimation();
    addChild(arrow, 10000);
    xpArrow_ = arrow;
}

void InterfaceView::onEndHintArrowAnimation(HintArrow* arrow)
{
    if (arrow == goodArrow_.get() || arrow == xpArrow_.get()) {
        if (arrow == goodArrow_.get())
            goodArrow_.reset();
        else
            xpArrow_.reset();
        hideFocus();
    }
    if (arrow == shopArrow_.get()) shopArrow_.reset();
    if (arrow == buttonArrow_.get()) buttonArrow_.reset();
}

void InterfaceView::showHintAtWorldMapButton(bool endless)
{
    if (worldMapShown_ || !worldMapButton_) return;
    showInterface(0.5f);
    putHint(buttonArrow_, kHintArrowPointsDown, worldMapButton_, endless);
    // TODO(TutorialController): while active(): focus mode 0 with its hole at (W - d/2, d/2),
    // d = half the larger side of the bottom-right panel, grown to d in 0.2 s; the button is
    // registered with CHintController::addTouchHandler, and the edit mode is reset
}

void InterfaceView::showHintAtShopButton(bool endless)
{
    if (worldMapShown_ || !shopButton_) return;
    if (shopArrow_) {
        shopArrow_->restartAnimation();
        return;
    }
    showInterface(0.5f);
    putHint(shopArrow_, kHintArrowPointsDown, shopButton_, endless);
    // TODO(TutorialController): while active(): focus mode 0 at (d/2, d/2), d = 0.8 x the larger
    // side of the bottom-left panel, grown in 0.2 s; the shop button becomes an allowed handler
}

void InterfaceView::showHintAtExpeditionListButton(bool endless)
{
    if (!worldMapShown_ || !expListButton_) return;
    putHint(buttonArrow_, kHintArrowPointsDown, expListButton_, endless);
    // TODO(TutorialController): while active(): focus mode 0 at (d/2, d/2), d = 0.8 x the larger
    // side of the world-map bottom-left panel
}

void InterfaceView::showHintAtCloseWorldMapButton(bool endless)
{
    if (!worldMapShown_ || !homeButton_) return;
    putHint(buttonArrow_, kHintArrowPointsDown, homeButton_, endless);
    // TODO(TutorialController): while active(): focus mode 0 at (W - d/2, d/2), d = half the
    // larger side of the world-map bottom-right panel; the home button becomes an allowed handler
}
