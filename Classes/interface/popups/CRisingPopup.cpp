/*
 * Gives popups a paper panel that rises from the bottom edge, with an optional portrait beside it,
 * a close button and a text. initPopup() must succeed before anything else, since the other
 * methods use the panel, the menu and the close button unchecked. Entering the scene starts
 * showDialog(), which lays out the text and slides the panel up; the buttons work only from
 * onDialogShown() on. Closing runs through hideDialog(), which slides everything back. The button
 * and price caption helpers for derived popups live here too.
 */
#include "interface/popups/CRisingPopup.h"

#include <algorithm>

#include "core/tables/constants/ManagerDialog.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/Touch.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/CDialogPopup.h"
#include "interface/factory/WindowParts.h"
#include "interface/hud/InterfaceView.h"
#include "interface/widgets/ExtendableButton.h"

namespace {

// The portrait and the panel are children of the popup, so the portrait is drawn behind the panel.
// The text's order counts among the panel's children, where it lies above the menu at 1.
constexpr int kPersonageZ = -1;
constexpr int kPanelZ = 0;
constexpr int kTextZ = 2;
// The close button's touch area, in points at window scale 1.
constexpr float kMinCloseSide = 16;
constexpr float kTextSize = 8;
// The text may take this share of the panel's width before the panel grows.
constexpr float kTextShare = 0.8f;

bool inside(const engine::Node& node, const engine::Vec2& world)
{
    // Working in the node's own space takes its position and scale into account. Points on the
    // edge count as inside.
    const engine::Vec2 at = node.convertToNodeSpace(world);
    const engine::Size size = node.getContentSize();
    return at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height;
}

} // namespace

bool CRisingPopup::initPopup(const std::string& dialogName)
{
    const DialogInfo* info = ManagerDialog::getDialogInfo(dialogName);
    if (!info || !initWithDialogID(info->getID())) return false;
    panel_ = CMessageFrame::create(kCMessageFrameTypePaper);
    if (!panel_) return false;
    panel_->setAnchorPoint({0, 0});
    // Parked just below the bottom edge until showDialog() brings it up.
    panel_->setPosition(0, -panel_->getContentSize().height);
    addChild(panel_, kPanelZ);

    MenuItemImageConfig close;
    close.normal = "interface/dialog/btn_close_normal.png";
    close.selected = "interface/dialog/btn_close_normal_active.png";
    close.callback = [this](engine::MenuItem*) { onCloseItemPressed(); };
    closeItem_ = createMenuItemImage(close);
    if (!closeItem_) return false;
    const float side = kMinCloseSide * windowScale();
    const engine::Size art = closeItem_->getContentSize();
    // Small art gets a larger touch area: at scale 1, art of 12 by 20 becomes 16 by 20.
    closeItem_->setContentSize({std::max(art.width, side), std::max(art.height, side)});
    getMenu()->addChild(closeItem_, 1);
    // The menu moves from the dialog to the panel so that the buttons slide with it. It is
    // detached without cleanup, as it is attached again at once.
    getMenu()->removeFromParent(false);
    panel_->addChild(getMenu(), 1);
    placeCloseItem();
    return true;
}

void CRisingPopup::placeCloseItem()
{
    const engine::Size panel = panel_->getContentSize();
    const engine::Size item = closeItem_->getContentSize();
    closeItem_->setAnchorPoint({0.5f, 0.5f});
    // With an item 20 wide, the middle lies 14 from the panel's right edge, which leaves a gap of
    // 4.
    closeItem_->setPosition(panel.width - 0.7f * item.width, panel.height - 0.7f * item.height);
}

void CRisingPopup::resizePanel(const engine::Size& size)
{
    // Only the close button follows the new size here. A caller with buttons of its own must place
    // them again, as updateDialog() does through panelResized().
    panel_->setContentSize(size);
    placeCloseItem();
}

engine::Label* CRisingPopup::createButtonLabel(const std::string& caption)
{
    return createLabel(caption, buttonLabelStyle(9));
}

bool CRisingPopup::isPanelMoving() const
{
    return panel_ && panel_->getNumberOfRunningActions() > 0;
}

void CRisingPopup::onEnter()
{
    CDialogBase::onEnter();
    // The popup shows itself on entering the scene, but not a second time once it has finished.
    if (getDialogState() == kDialogStateHidden && !isFinished()) showDialog();
}

void CRisingPopup::onExit()
{
    tuckStrips(false); // also when the popup is dropped at once
    CDialogBase::onExit();
}

void CRisingPopup::tuckStrips(bool tucked)
{
    if (tucked == stripsTucked_ || !InterfaceController::exists()) return;
    InterfaceView* hud = InterfaceController::sharedController()->getView();
    // If something else has tucked the strips already, this popup does not mark them as its own,
    // and so will not bring them back when it goes.
    if (!hud || (tucked && hud->getStripsTucked())) return;
    stripsTucked_ = tucked;
    hud->setStripsTucked(tucked);
}

void CRisingPopup::showDialog()
{
    if (getDialogState() != kDialogStateHidden || isFinished()) return;
    CDialogBase::showDialog();
    tuckStrips(true);
    // Keeps the buttons dead during the rise; onDialogShown() turns them on.
    getMenu()->setEnabled(false);
    if (personage_) personage_->removeFromParent(true);
    // The first message names the portrait, so the list must not be empty here.
    personage_ = createPopupPortrait(getMessages().front().getPersonageID());
    float x = 0;
    if (personage_) {
        personage_->setAnchorPoint({0, 0});
        personage_->setPosition(0, 0);
        personage_->setScale(0);
        addChild(personage_, kPersonageZ);
        personage_->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f)}));
        // The panel starts where the portrait ends. The content size ignores the scale, so it is
        // right even while the portrait is scaled to 0.
        x = personage_->getContentSize().width;
    }
    // The text comes before the height is read, because it can enlarge the panel and the slide has
    // to start fully out of sight.
    updateDialog();
    const float height = panel_->getContentSize().height;
    panel_->setPosition(x, -height);
    // Overshoots, then settles: a panel 200 high goes from -200 to 40 and back to 0, in half a
    // second.
    panel_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.3f, {x, 0.2f * height}), engine::MoveTo::create(0.2f, {x, 0})}));
}

void CRisingPopup::updateDialog()
{
    const CMessage* message = currentMessage();
    if (!message) return;
    if (text_) text_->removeFromParent(true);
    LabelStyle style;
    style.size = kTextSize;
    style.color = {0, 0, 0, 255};
    style.hAlignment = engine::TextHAlignment::kCenter;
    // A box height of 0 fixes the width and leaves the height to the wrapped text.
    if (textWrapWidth() > 0) style.box = engine::Size(textWrapWidth(), 0);
    text_ = createLabel(message->getText(), style);
    if (!text_) return;
    text_->setAnchorPoint({0.5f, 1});
    panel_->addChild(text_, kTextZ);
    engine::Size panel = panel_->getContentSize();
    const engine::Size textSize = text_->getContentSize();
    // Unwrapped text widens the panel: a text of 180 on a panel of 200 passes the limit of 160, so
    // the panel becomes 180 / 0.8 = 225.
    if (textWrapWidth() <= 0 && textSize.width >= kTextShare * panel.width)
        panel.width = textSize.width / kTextShare;
    // The text keeps clear of the buttons below it and of the close button when it reaches under.
    float height = std::max(panel.height, minPanelHeight(textSize.height));
    const engine::Size close = closeItem_->getContentSize();
    // The centred text's right edge is compared with the strip kept for the close button. With a
    // panel of 200, a text of 170 and a button of 20 square, 185 exceeds 176, so at textTop 0.75
    // the height is at least 24 / 0.25 = 96, and the text starts 24 below the top.
    if ((panel.width + textSize.width) / 2 > panel.width - 1.2f * close.width)
        height = std::max(height, 1.2f * close.height / (1 - textTop()));
    panel.height = height;
    // Derived popups are asked to move their buttons only when the size has really changed.
    if (panel.width != panel_->getContentSize().width ||
        panel.height != panel_->getContentSize().height) {
        resizePanel(panel);
        panelResized();
    }
    const engine::Size now = panel_->getContentSize();
    text_->setPosition(now.width / 2, textTop() * now.height);
}

void CRisingPopup::close()
{
    if (closing_) return;
    closing_ = true;
    getMenu()->setEnabled(false);
    hideDialog();
}

void CRisingPopup::hideDialog()
{
    const kDialogState before = getDialogState();
    CDialogBase::hideDialog();
    // Goes on only if this very call began the hiding. A call the base class did not act on, or a
    // repeated one, must not restart the slide.
    if (getDialogState() != kDialogStateHiding || before == kDialogStateHiding) return;
    // Set here as well, because the dialog can be hidden without going through close().
    closing_ = true;
    getMenu()->setEnabled(false);
    tuckStrips(false);
    const float height = panel_->getContentSize().height;
    const float x = panel_->getPositionX();
    // A rise that is still running would pull against the slide down, so it is stopped first. The
    // panel leaves from wherever it is.
    panel_->stopAllActions();
    panel_->runAction(engine::Sequence::create({engine::MoveTo::create(0.2f, {x, 0.2f * height}),
                                                engine::MoveTo::create(0.3f, {x, -height})}));
    if (personage_) {
        personage_->stopAllActions();
        personage_->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.3f, 0)}));
    }
}

void CRisingPopup::onCloseItemPressed()
{
    if (closing_) return;
    closeItem_->setEnabled(false);
    playSound(kSoundButtonPress);
    close();
}

bool CRisingPopup::onTouchBegan(engine::Touch* touch)
{
    (void)touch;
    return true; // nothing under the popup takes touches while it is up
}

void CRisingPopup::onTouchEnded(engine::Touch* touch)
{
    // Taps during the slide are ignored, so an early touch cannot dismiss a popup that has yet to
    // settle.
    if (closing_ || isPanelMoving() || getDialogState() != kDialogStateShown) return;
    // Both ends of the touch must lie outside. A drag that starts or ends on the panel does not
    // count as a tap outside.
    if (!inside(*panel_, touch->getStartLocation()) && !inside(*panel_, touch->getLocation()))
        onTapOutside();
}

void CRisingPopup::onDialogShown()
{
    CDialogBase::onDialogShown();
    // A popup closed while still rising keeps its buttons off.
    if (!closing_) getMenu()->setEnabled(true);
}

engine::MenuItemSprite* CRisingPopup::createFacesItem(float width, bool innerWidth,
                                                      engine::MenuCallback callback)
{
    CExtendableButton* plain =
        CExtendableButton::create(false, kButtonTypeSmall, kButtonColorGreen);
    CExtendableButton* pressed =
        CExtendableButton::create(true, kButtonTypeSmall, kButtonColorGreen);
    if (!plain || !pressed) return nullptr;
    // Both faces get the same width and a corner anchor, so the button does not shift when
    // pressed.
    for (CExtendableButton* face : {plain, pressed}) {
        if (innerWidth)
            face->setInnerWidth(width);
        else
            face->setWidth(width);
        face->setAnchorPoint({0, 0});
    }
    engine::MenuItemSprite* item =
        createMenuItemSprite({plain, pressed, nullptr, std::move(callback)});
    if (item) item->setAnchorPoint({0.5f, 0.5f});
    return item;
}

bool PriceCaption::attach(engine::Node& item, const std::string& word, int price)
{
    item_ = &item;
    word_ = CRisingPopup::createButtonLabel(word);
    icon_ = engine::Sprite::create("resources/icons/crystal.png");
    price_ = CRisingPopup::createButtonLabel("x0");
    // The parts join the button only when all three exist, so a failed attach adds nothing to it.
    if (!word_ || !icon_ || !price_) return false;
    for (engine::Node* part :
         {static_cast<engine::Node*>(word_.get()), static_cast<engine::Node*>(icon_.get()),
          static_cast<engine::Node*>(price_.get())}) {
        // Anchoring at the left middle lets layout() place the parts one after another by their
        // left edges.
        part->setAnchorPoint({0, 0.5f});
        item.addChild(part, 1);
    }
    setPrice(price);
    return true;
}

void PriceCaption::setPrice(int price)
{
    // Before attach() there is no label to set and no button to lay out in.
    if (!price_) return;
    price_->setString("x" + std::to_string(price));
    // The price's width changes with its digits, so the whole row is centred again.
    layout();
}

float PriceCaption::wordWidth() const
{
    return word_ ? word_->getContentSize().width : 0;
}

float PriceCaption::iconWidth() const
{
    return icon_ ? icon_->getContentSize().width : 0;
}

void PriceCaption::layout()
{
    const engine::Size button = item_->getContentSize();
    const float total = word_->getContentSize().width + icon_->getContentSize().width +
                        price_->getContentSize().width;
    // In a button of 100, parts of 40, 10 and 20 total 70 and start at 15, 55 and 65. A row wider
    // than the button gets a negative start and sticks out equally on both sides.
    float x = (button.width - total) / 2;
    const float y = button.height / 2;
    for (engine::Node* part :
         {static_cast<engine::Node*>(word_.get()), static_cast<engine::Node*>(icon_.get()),
          static_cast<engine::Node*>(price_.get())}) {
        part->setPosition(x, y);
        x += part->getContentSize().width;
    }
}
