// The bouncing arrows the HUD shows: on the level counters, and on the buttons a tutorial step or
// a quest hint points at, with the focus hole over the button while the tutorial runs.
#include <algorithm>

#include "core/common/GameFunctions.h"
#include "interface/hud/InterfaceView.h"
#include "interface/widgets/Shaders.h"
#include "interface/widgets/ShadowLayer.h"
#include "map/state/MapStateController.h"
#include "voyages/hints/CHintController.h"
#include "voyages/tutorial/TutorialController.h"

namespace {

// The point at the top centre of a node, in the node's parent's space.
engine::Vec2 topCentre(engine::Node* node)
{
    // The point is measured from the node's own lower left corner, which suits a child of the
    // node: a node of 80 by 40 gives (40, 40).
    const engine::Size size = node->getContentSize();
    return {size.width / 2, size.height};
}

// Measures the node as its own scale draws it, without its parents' scales: 200 by 120 at scale
// 1.5 gives 300. A missing panel gives 0, and so a focus of radius 0.
float largerSide(engine::Node* node)
{
    if (!node) return 0;
    const engine::Size size = node->getContentSize() * node->getScale();
    return std::max(size.width, size.height);
}

constexpr float kTutorialFocusSeconds = 0.2f;

} // namespace

// The arrow sits on the button as its child, at its top centre.
void InterfaceView::putHint(engine::Ref<HintArrow>& slot, HintArrowDirection direction,
                            engine::Node* target, bool endless)
{
    // A null target leaves the arrow already in the slot untouched.
    if (!target) return;
    if (slot) {
        // The observer goes first, so that ending the old arrow does not call back into the HUD
        // while its slot is being replaced.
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
    // Both level arrows share one focus, and the end of either hides it. The other arrow is
    // therefore ended before showFocus opens the focus for this one.
    if (xpArrow_) xpArrow_->endAnimation();
    if (goodArrow_) {
        goodArrow_->restartAnimation();
        return;
    }
    if (!goodLevelLabel_) return;
    HintArrow* arrow = HintArrow::createWithDirection(kHintArrowRight);
    if (!arrow) return;
    const engine::Size label = goodLevelLabel_->getContentSize();
    // The label sits deep inside a scaled panel while the arrow is the HUD's own child, so the
    // middle of the label's right edge goes through world space.
    const engine::Vec2 at =
        convertToNodeSpace(goodLevelLabel_->convertToWorldSpace({label.width, label.height / 2}));
    // The arrow stands a tenth of its width further right, 6 units for a width of 60, while the
    // focus stays on the label's edge.
    arrow->setPosition(at + engine::Vec2{arrow->getContentSize().width * 0.1f, 0});
    showFocus(at, arrow->getContentSize().height);
    arrow->setObserver(this);
    arrow->startAnimation();
    addChild(arrow, 10000);
    goodArrow_ = arrow;
}

// The mirror of showHintOnLevelGood: the arrow points up from under the label's bottom edge,
// lowered by a quarter of its height, 20 units for a height of 80.
void InterfaceView::showHintOnLevelXP()
{
    if (goodArrow_) goodArrow_->endAnimation();
    if (xpArrow_) {
        xpArrow_->restartAnimation();
        return;
    }
    if (!xpLevelLabel_) return;
    HintArrow* arrow = HintArrow::createWithDirection(kHintArrowUp);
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

// Arrows are recognised by pointer, and an ended one empties its member so that the next hint
// builds a new arrow. Shop and button arrows leave the focus alone.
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

// Moves the focus to the given centre and opens it from radius 0 to the full radius in 0.2 s. A
// null button gets the focus without a touch handler.
void InterfaceView::focusTutorialOn(engine::MenuItem* button, const engine::Vec2& centre,
                                    float radius)
{
    CFocusController& focus = CFocusController::sharedController();
    focus.showFocus(kFocusModeHud);
    focus.setFocusPos(centre);
    focus.setFocusRadius(0);
    focus.scaleFocus(radius, kTutorialFocusSeconds);
    if (button) CHintController::sharedController().addTouchHandler(button);
}

void InterfaceView::updateWorldMapLock()
{
    if (!worldMapButton_) return;
    const bool grey = worldMapLocked();
    // The shader is changed only when the lock state differs from the one last applied, which
    // makes repeated calls cheap.
    if (grey == worldMapButtonGrey_) return;
    // Unlocked, the pictures go back to the engine's own drawing.
    engine::GLProgram* program = grey ? shaders::getGrayscaleShader() : nullptr;
    // Leaves before the flag is stored, so the next call tries again when the grey shader could
    // not be had.
    if (grey && !program) return;
    worldMapButtonGrey_ = grey;
    for (engine::Node* image :
         {worldMapButton_->getNormalImage(), worldMapButton_->getSelectedImage()})
        if (image) image->setGLProgram(program);
}

// The chart is unlocked just before its hint comes, so the button takes its colours back here.
void InterfaceView::showHintAtWorldMapButton(bool endless)
{
    updateWorldMapLock();
    // The lock state above is refreshed even when the button is missing from view and no arrow is
    // due.
    if (worldMapShown_ || !worldMapButton_) return;
    showInterface(0.5f);
    // The world map, expedition list and home hints share buttonArrow_, so a new one of them
    // replaces the one before.
    putHint(buttonArrow_, kHintArrowDown, worldMapButton_, endless);
    if (!TutorialController::active()) return;
    // The hole is a circle near the screen's corner: a panel 360 wide as drawn gives a radius of
    // 180 and a centre 90 in from the right and 90 up.
    const float d = largerSide(bottomRight_) / 2;
    focusTutorialOn(worldMapButton_, {screen_.width - d / 2, d / 2}, d);
    MapStateController::resetActiveState();
}

void InterfaceView::showHintAtShopButton(bool endless)
{
    if (worldMapShown_ || !shopButton_) return;
    // An arrow still bouncing is only restarted; the interface and the tutorial focus are not set
    // up again.
    if (shopArrow_) {
        shopArrow_->restartAnimation();
        return;
    }
    showInterface(0.5f);
    putHint(shopArrow_, kHintArrowDown, shopButton_, endless);
    if (!TutorialController::active()) return;
    const float d = 0.8f * largerSide(bottomLeft_);
    focusTutorialOn(shopButton_, {d / 2, d / 2}, d);
}

void InterfaceView::showHintAtExpeditionListButton(bool endless)
{
    if (!worldMapShown_ || !expListButton_) return;
    putHint(buttonArrow_, kHintArrowDown, expListButton_, endless);
    if (!TutorialController::active()) return;
    // The centre is counted from the screen's corner, which fits once the panel has slid in from
    // its parking place outside. With a larger side of 300 the radius is 240 and the centre (120,
    // 120).
    const float d = 0.8f * largerSide(wmBottomLeft_);
    focusTutorialOn(nullptr, {d / 2, d / 2}, d);
}

// Like the expedition list hint, it does nothing unless the world map is shown, since its button
// sits on a panel that starts off screen.
void InterfaceView::showHintAtCloseWorldMapButton(bool endless)
{
    if (!worldMapShown_ || !homeButton_) return;
    putHint(buttonArrow_, kHintArrowDown, homeButton_, endless);
    if (!TutorialController::active()) return;
    const float d = largerSide(wmBottomRight_) / 2;
    focusTutorialOn(homeButton_, {screen_.width - d / 2, d / 2}, d);
}

// Only two step types have an arrow here; the others pass without effect. The arrow bounces
// without end during the tutorial and its usual count otherwise.
void InterfaceView::onHintChainAdvanced(const CHintChainStep& step)
{
    const bool endless = TutorialController::active();
    if (step.getHintType() == kHintTypeOpenWorldMap)
        showHintAtWorldMapButton(endless);
    else if (step.getHintType() == kHintTypeExpeditionList)
        showHintAtExpeditionListButton(endless);
}
