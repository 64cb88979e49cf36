#pragma once

#include "core/utils/Singleton.h"
#include "interface/popups/CostedAction.h"
#include "windows/shop/storage/WindowStorageModel.h"
#include "windows/shop/storage/WindowStorageView.h"

// The warehouse: what the player owns beyond the buildings in use. From it a stored building goes
// back on the map, an extra amount moves into the regular stock as far as there is room, a
// building on the map is picked to be stored, and a storage building opened from the island is
// raised to its next grade.
class WindowStorageController
    : public WindowController<WindowStorageViewDelegate, WindowStorageModel, WindowStorageView>
{
    using Base = WindowController<WindowStorageViewDelegate, WindowStorageModel, WindowStorageView>;

public:
    static WindowStorageController& sharedController()
    {
        return processWide<WindowStorageController>();
    }

    WindowStorageModel* getModel() const { return &model(); }
    bool hasPendingPopup() const { return upgrade_.isBusy(); }

    // The entries are read anew and the target set for the view that is built next.
    void prepare(CMapObjectStatic* storage);
    // The warehouse for the storage building, or from the HUD for none; a view already built
    // (waiting or open) is returned as it is.
    WindowStorageView* createView(CMapObjectStatic* storage);

    void onUpgradeButtonPressed() override;
    // An entry's plate was pressed: a stored building goes back on the map, an extra amount is
    // used, the storing plate starts the island's storing mode.
    void onWarehouseItemActivated(int type, int id) override;
    // The window starts closing: a pending popup is sent away.
    void removeAnimationBegan(CWindowView& view) override;
    void removeAnimationEnded(CWindowView& view) override;

private:
    WindowStorageController();
    friend WindowStorageController& processWide<WindowStorageController>();

    void restoreBuild(int objectId);
    void useExtraResource(int resourceId);
    void storeBuild();
    void upgradeStorage();
    void closeWindow();

    CostedAction upgrade_;
};
