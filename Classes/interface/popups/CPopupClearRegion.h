#pragma once

#include "interface/popups/CRisingPopup.h"

// The island object that asked to clear its region, told whether the player paid and how much.
class IPopupClearRegionDelegate : public IDialogBaseDelegate
{
public:
    void onDialogShown(int dialogId) override { (void)dialogId; }
    void onDialogHidden(int dialogId) override { (void)dialogId; }
    virtual void onDialogClearTerritoryClosed(bool paid, int crystals) = 0;
};

// Offers to clear a region of the island covered by obstacles for crystals. The object that asked
// hears exactly once: paid with the price, or not paid (closed, tapped away, or crystals short, in
// which case the bank opens). It waits while a window is open.
class CPopupClearRegion : public CRisingPopup
{
public:
    // Null when the game has no such dialog.
    static CPopupClearRegion* create(IPopupClearRegionDelegate* delegate);

    int getCrystalsAmount() const { return crystals_; }
    void setCrystalsAmount(int crystals);
    engine::MenuItem* getAcceptItem() const { return acceptItem_; }

    // Tells the object that nothing was paid, then hides.
    void close() override;

    bool init(IPopupClearRegionDelegate* delegate);

protected:
    using CRisingPopup::init;
    float textTop() const override { return 0.7f; }
    float minPanelHeight(float textHeight) const override;
    void panelResized() override;
    void onCloseItemPressed() override;
    void onDialogHidden() override;

private:
    void onAcceptItemPressed();
    void placeAcceptItem();
    // The owner, as long as it has not been answered.
    IPopupClearRegionDelegate* owner() const;

    int crystals_ = 0;
    engine::Ref<engine::MenuItem> acceptItem_;
    PriceCaption caption_;
};
