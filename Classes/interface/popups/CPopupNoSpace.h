#pragma once

#include "interface/popups/CRisingPopup.h"

enum kStorageType : int {
    kStorageTypeWarehouse = 0,
    kStorageTypeBarracks = 1,
};

// Tells the player that the warehouse or the barracks are full, and offers to build another one or
// to upgrade the one there is; either button closes the window on screen and points the way with a
// hint. It sits over an open window.
class CPopupNoSpace : public CRisingPopup
{
public:
    // Null when the game has no such dialog.
    static CPopupNoSpace* create(kStorageType type);
    // Creates the popup and queues it; false when it could not be made.
    static bool show(kStorageType type);

    kStorageType getStorageType() const { return storageType_; }
    int getStorageObjectID() const { return storageObjectId_; }
    engine::MenuItem* getBuildItem() const { return buildItem_; }
    engine::MenuItem* getUpgradeItem() const { return upgradeItem_; }

    bool init(kStorageType type);

protected:
    using CRisingPopup::init;
    float textTop() const override { return 0.75f; }
    float textWrapWidth() const override;
    float minPanelHeight(float textHeight) const override;
    void panelResized() override;

private:
    void onStorageItemPressed(bool build);
    void placeButtons();

    kStorageType storageType_ = kStorageTypeWarehouse;
    int storageObjectId_ = 0;
    engine::Ref<engine::MenuItem> buildItem_;
    engine::Ref<engine::MenuItem> upgradeItem_;
};
