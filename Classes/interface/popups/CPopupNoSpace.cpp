/*
 * Shows a "storage full" message with two buttons, build and upgrade, for either the warehouse or
 * the barracks. The type picks both the dialog text and the object id that the hint will point at.
 * Both buttons share one handler, which closes the popup and the current window before starting
 * the hint. The base class lays out the text and calls back here for the minimum height and for
 * placing the buttons again.
 */
#include "interface/popups/CPopupNoSpace.h"

#include <algorithm>

#include "core/tables/objects/ManagerObject.h"
#include "interface/common/UIStyle.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/windows/WindowsQueueController.h"
#include "voyages/hints/CHintController.h"

namespace {

// The gap around each button, as a share of its width.
constexpr float kButtonMargin = 1.1f;
// The buttons' middle, as a share of the panel's height.
constexpr float kButtonsAt = 0.3f;

} // namespace

CPopupNoSpace* CPopupNoSpace::create(kStorageType type)
{
    return engine::createWith<CPopupNoSpace>(type);
}

bool CPopupNoSpace::show(kStorageType type)
{
    CPopupNoSpace* popup = create(type);
    // A popup that could not be built never reaches the queue.
    if (!popup) return false;
    DialogsQueueController::sharedController().addDialogToQueue(popup);
    return true;
}

float CPopupNoSpace::textWrapWidth() const
{
    // A positive width makes the base class wrap the text, so a long message makes the panel
    // taller and not wider.
    return 0.8f * getPanel()->getContentSize().width;
}

bool CPopupNoSpace::init(kStorageType type)
{
    const bool warehouse = type == kStorageTypeWarehouse;
    // Any other value is refused here, as the choices below treat everything but the warehouse as
    // barracks.
    if (type != kStorageTypeWarehouse && type != kStorageTypeBarracks) return false;
    if (!initPopup(warehouse ? "info_storage_full" : "info_barracks_full")) return false;
    storageType_ = type;
    storageObjectId_ = ManagerObject::getObjectID(warehouse ? "storage" : "barracks");
    setShownOverWindows(true);

    LabelStyle style = buttonLabelStyle(9);
    engine::Label* build = createLabel(text("button_build", "default", "button_build"), style);
    engine::Label* upgrade =
        createLabel(text("button_upgrade", "default", "button_upgrade"), style);
    if (!build || !upgrade) return false;
    for (engine::Label* caption : {build, upgrade})
        caption->enableShadow({0, 0, 0, 128}, {0.5f, -0.75f});
    // Both buttons take the width of the longer caption, so they come out equally wide in any
    // language.
    const float inner = std::max(build->getContentSize().width, upgrade->getContentSize().width);
    buildItem_ =
        createFacesItem(inner, true, [this](engine::MenuItem*) { onStorageItemPressed(true); });
    upgradeItem_ =
        createFacesItem(inner, true, [this](engine::MenuItem*) { onStorageItemPressed(false); });
    if (!buildItem_ || !upgradeItem_) return false;
    const engine::Size buttonSize = buildItem_->getContentSize();
    for (auto [item, caption] :
         {std::pair{buildItem_.get(), build}, {upgradeItem_.get(), upgrade}}) {
        caption->setPosition(buttonSize.width / 2, buttonSize.height / 2);
        item->addChild(caption, 1);
        getMenu()->addChild(item, 1);
    }
    // Both items are placed at the panel's middle, and the anchors push them apart. With buttons
    // 100 wide, build spans 105 to 5 left of the middle and upgrade 5 to 105 right of it, a gap of
    // 10.
    buildItem_->setAnchorPoint({1.05f, 0.5f});
    upgradeItem_->setAnchorPoint({-0.05f, 0.5f});

    const engine::Size panel = getPanel()->getContentSize();
    // Buttons 100 wide ask for a panel of 220, which leaves 5 outside each one.
    resizePanel(
        {kButtonMargin * buttonSize.width + kButtonMargin * upgradeItem_->getContentSize().width,
         panel.height});
    placeButtons();
    return true;
}

// The buttons' tops, and a quarter of their height more, stay under the text.
float CPopupNoSpace::minPanelHeight(float textHeight) const
{
    const float button = buildItem_->getContentSize().height;
    // The quarter gap and the half button above the middle make 0.75. A button of 40 and a text of
    // 60 give (60 + 30) / 0.45 = 200: the button tops are at 80 and the text runs from 150 down to
    // 90.
    return (textHeight + 0.75f * button) / (textTop() - kButtonsAt);
}

void CPopupNoSpace::panelResized()
{
    placeButtons();
}

void CPopupNoSpace::placeButtons()
{
    const engine::Size panel = getPanel()->getContentSize();
    for (engine::MenuItem* item : {buildItem_.get(), upgradeItem_.get()})
        item->setPosition(panel.width / 2, kButtonsAt * panel.height);
}

void CPopupNoSpace::onStorageItemPressed(bool build)
{
    if (isClosing()) return;
    // Both buttons go dead at once, so only one choice can count.
    getMenu()->setEnabled(false);
    playSound(kSoundButtonPress);
    close();
    WindowsQueueController::sharedController().closeCurrentWindow();
    // Leads the player to the storage kind: a new one from the shop, or the next grade.
    CHintController::sharedController().activateHint(kQTaskTypeUpgrade, storageObjectId_,
                                                     build ? 1 : -1, 1);
}
