/*
 * Builds a popup with one accept button carrying a crystal price, and turns every way out into an
 * answer for the delegate. The delegate pointer doubles as the "not answered yet" flag: each path
 * clears it before calling, so a later close or hide finds no owner and stays silent. Pressing
 * accept tries the payment first, and only a successful one answers with the price.
 */
#include "interface/popups/CPopupClearRegion.h"

#include "interface/common/UIStyle.h"
#include "interface/popups/CrystalPayment.h"
#include "interface/widgets/ExtendableButton.h"
#include "voyages/tutorial/TutorialController.h"

CPopupClearRegion* CPopupClearRegion::create(IPopupClearRegionDelegate* delegate)
{
    return engine::createWith<CPopupClearRegion>(delegate);
}

bool CPopupClearRegion::init(IPopupClearRegionDelegate* delegate)
{
    if (!initPopup("info_clear_territory")) return false;
    setDelegate(delegate);
    acceptItem_ = createFacesItem(0, true, [this](engine::MenuItem*) { onAcceptItemPressed(); });
    if (!acceptItem_ || !caption_.attach(*acceptItem_, text("button_yes", ""), crystals_))
        return false;
    // Room for the word twice over and the crystal, so that a long price still fits.
    const float inner = caption_.iconWidth() + 2 * caption_.wordWidth();
    for (engine::Node* face :
         {static_cast<engine::MenuItemSprite*>(acceptItem_.get())->getNormalImage(),
          static_cast<engine::MenuItemSprite*>(acceptItem_.get())->getSelectedImage()})
        static_cast<CExtendableButton*>(face)->setInnerWidth(inner);
    // The caption is centred by the item's size, so the item has to take the size of its widened
    // face first.
    acceptItem_->setContentSize(static_cast<engine::MenuItemSprite*>(acceptItem_.get())
                                    ->getNormalImage()
                                    ->getContentSize());
    // The price is unchanged; setting it again lays the caption out afresh in the wider button.
    caption_.setPrice(crystals_);
    getMenu()->addChild(acceptItem_, 1);
    const engine::Size panel = getPanel()->getContentSize();
    resizePanel({2 * acceptItem_->getContentSize().width, panel.height});
    // resizePanel does not call panelResized, so the button is placed here by hand.
    placeAcceptItem();
    return true;
}

IPopupClearRegionDelegate* CPopupClearRegion::owner() const
{
    return dynamic_cast<IPopupClearRegionDelegate*>(getDelegate());
}

void CPopupClearRegion::placeAcceptItem()
{
    const engine::Size panel = getPanel()->getContentSize();
    // The item is anchored at its middle, so the button spans 0.6 to 1.6 of its own height above
    // the panel's bottom.
    acceptItem_->setPosition(panel.width / 2, 1.1f * acceptItem_->getContentSize().height);
}

// The button's top, and a quarter of its height more, stay under the text.
float CPopupClearRegion::minPanelHeight(float textHeight) const
{
    // The button's middle at 1.1, half a button and the quarter gap make 1.85. With a button of
    // 40, a text of 66 and textTop 0.7, the panel is (74 + 66) / 0.7 = 200 high: the text runs
    // from 140 down to 74.
    const float button = acceptItem_->getContentSize().height;
    return (1.85f * button + textHeight) / textTop();
}

void CPopupClearRegion::panelResized()
{
    placeAcceptItem();
}

void CPopupClearRegion::setCrystalsAmount(int crystals)
{
    // The stored amount is what a press charges, so it changes together with the price on the
    // button.
    crystals_ = crystals;
    caption_.setPrice(crystals);
}

void CPopupClearRegion::close()
{
    if (isClosing()) return;
    if (IPopupClearRegionDelegate* delegate = owner()) {
        setDelegate(nullptr);
        delegate->onDialogClearTerritoryClosed(false, 0);
    }
    CRisingPopup::close();
}

void CPopupClearRegion::onAcceptItemPressed()
{
    if (isClosing()) return;
    acceptItem_->setEnabled(false);
    playSound(kSoundButtonPress);
    // Without enough crystals, close() gives the unpaid answer before the bank is opened.
    if (!payCrystals(crystals_)) {
        close();
        closeWindowAndOpenBank();
        return;
    }
    if (IPopupClearRegionDelegate* delegate = owner()) {
        setDelegate(nullptr);
        delegate->onDialogClearTerritoryClosed(true, crystals_);
    }
    CRisingPopup::close();
}

void CPopupClearRegion::onCloseItemPressed()
{
    if (TutorialController::active()) return; // the tutorial wants the region cleared
    CRisingPopup::onCloseItemPressed();
}

void CPopupClearRegion::onDialogHidden()
{
    // A popup dropped before it was answered still leaves its owner with an answer.
    if (IPopupClearRegionDelegate* delegate = owner()) {
        setDelegate(nullptr);
        delegate->onDialogClearTerritoryClosed(false, 0);
    }
    CRisingPopup::onDialogHidden();
}
