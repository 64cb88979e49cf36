#pragma once

#include <array>

#include "core/utils/Singleton.h"
#include "interface/popups/CostedAction.h"
#include "interface/windows/WindowTriple.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "windows/buildings/common/BuildingWindowParts.h"

// The window of the barrack: the troops the sea battles spend, each against its limit, over the
// upgrade that raises those limits.
class WindowBarrackModel : public WindowModel
{
public:
    CMapObjectStatic* getTargetObject() const { return target_.get(); }
    void setTargetObject(CMapObjectStatic* barrack) { target_ = barrack; }

private:
    engine::Ref<CMapObjectStatic> target_;
};

class WindowBarrackViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onUpgradeButtonPressed() = 0;
    virtual void onEventClose() = 0;
};

class WindowBarrackView : public WindowViewOf<WindowBarrackViewDelegate, WindowBarrackModel>
{
public:
    static constexpr int kSlotCount = 5;
    static constexpr float kWidth = 340;
    static constexpr float kStripHeight = 50;

    // The stock text of slot 0..4, null for an empty slot.
    engine::Label* getStockLabel(int slot) const;
    engine::Label* getCostLabel(int resourceId) const { return costLabels_.label(resourceId); }
    engine::MenuItem* getUpgradeButton() const { return upgradeButton_; }

protected:
    bool build() override;
    void windowWillClose() override { costLabels_.stop(); }

private:
    engine::Node* createMilitaryPlate(const engine::Size& size);
    void addCloseButton(engine::Node& body);

    engine::Ref<engine::Texture2D> slotFrame_;
    engine::Ref<engine::Texture2D> slotBackground_;
    std::array<engine::Label*, kSlotCount> stock_{};
    engine::MenuItem* upgradeButton_ = nullptr;
    LiveCostLabels costLabels_{kUpgradeCostColours};
};

// Upgrades the barrack once the costed action has everything, checking again after a purchase.
class WindowBarrackController
    : public WindowController<WindowBarrackViewDelegate, WindowBarrackModel, WindowBarrackView>
{
    using Base = WindowController<WindowBarrackViewDelegate, WindowBarrackModel, WindowBarrackView>;

public:
    static WindowBarrackController& sharedController()
    {
        return processWide<WindowBarrackController>();
    }

    // The view already built, whatever building is passed; else a new one for this barrack.
    WindowBarrackView* view(CMapObjectStatic* barrack);
    CPopupNoResources* getPendingPopup() const { return action_.getPendingPopup(); }

    void onUpgradeButtonPressed() override;
    void removeAnimationBegan(CWindowView& view) override;
    void removeAnimationEnded(CWindowView& view) override;

private:
    WindowBarrackController();
    friend WindowBarrackController& processWide<WindowBarrackController>();

    void upgradeBarrack();

    CostedAction action_;
};
