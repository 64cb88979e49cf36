#pragma once

#include "core/utils/Singleton.h"
#include "interface/popups/CostedAction.h"
#include "windows/shop/storage/WindowStorageModel.h"

// The warehouse: what the player owns beyond the buildings in use. From it a stored building goes
// back on the map, an extra amount moves into the regular stock as far as there is room, a
// building on the map is picked to be stored, and a storage building opened from the island is
// raised to its next grade.
class WindowStorageController
{
public:
    static WindowStorageController& sharedController()
    {
        return processWide<WindowStorageController>();
    }

    WindowStorageModel* getModel() const { return model_.get(); }
    bool hasPendingPopup() const { return upgrade_.isBusy(); }

    // The entries are read anew and the target set for the view that is built next.
    void prepare(CMapObjectStatic* storage);
    // TODO(WindowStorageView): createView(storage) builds the view on the prepared model

    void onUpgradeButtonPressed();
    // An entry's plate was pressed: a stored building goes back on the map, an extra amount is
    // used, the storing plate starts the island's storing mode.
    void onWarehouseItemActivated(int type, int id);
    // The window starts closing: a pending popup is sent away.
    void removeAnimationBegan() { upgrade_.cancel(); }

private:
    WindowStorageController();
    friend WindowStorageController& processWide<WindowStorageController>();

    void restoreBuild(int objectId);
    void useExtraResource(int resourceId);
    void storeBuild();
    void upgradeStorage();
    void closeWindow();

    engine::Ref<WindowStorageModel> model_;
    CostedAction upgrade_;
};
