#pragma once

#include "core/utils/Singleton.h"
#include "interface/popups/CostedAction.h"
#include "interface/windows/WindowTriple.h"
#include "map/objects/static/CMapObjectStatic.h"

namespace engine {
class Label;
class ProgressTimer;
} // namespace engine

// The window of a dwelling: the deal it runs without end (its rent, a live bar with the time
// left) over the upgrade to the next grade with what that grade will yield. The model keeps the
// dwelling until another replaces it.
class WindowDwellingModel : public WindowModel
{
public:
    CMapObjectStatic* getTargetObject() const { return target_.get(); }
    void setTargetObject(CMapObjectStatic* dwelling)
    {
        if (dwelling != target_.get()) target_ = dwelling;
    }

private:
    engine::Ref<CMapObjectStatic> target_;
};

class WindowDwellingViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onUpgradeButtonPressed() = 0;
    virtual void onCloseButtonPressed() = 0;
    virtual void onEventClose() = 0;
};

class WindowDwellingView : public WindowViewOf<WindowDwellingViewDelegate, WindowDwellingModel>
{
public:
    static constexpr float kPlateWidth = 182.5f;
    static constexpr float kDealPlateHeight = 55;

    engine::ProgressTimer* getProgressTimer() const { return progress_.get(); }
    engine::Label* getTimerLabel() const { return timer_.get(); }
    engine::MenuItem* getUpgradeButton() const { return upgradeButton_; }

    // The bar and the time left follow the running deal.
    void update(float dt) override;

protected:
    bool build() override;

private:
    engine::Node* createDealPlate();
    void fillDealInfo();
    engine::Node* createUpgradePlate();

    engine::Ref<engine::Node> dealInfo_;
    engine::Ref<engine::ProgressTimer> progress_;
    engine::Ref<engine::Label> timer_;
    engine::MenuItem* upgradeButton_ = nullptr;
};

// Upgrades the dwelling once the costed action has everything; after a purchase it upgrades at
// once, on the cost it checked.
class WindowDwellingController
    : public WindowController<WindowDwellingViewDelegate, WindowDwellingModel, WindowDwellingView>
{
public:
    static WindowDwellingController& sharedController()
    {
        return processWide<WindowDwellingController>();
    }

    // The view of the tapped dwelling: the one already built for it, else a new one (the view of
    // another dwelling leaves first). Null without a dwelling.
    WindowDwellingView* view(CMapObjectStatic* dwelling);
    CPopupNoResources* getPendingPopup() const { return action_.getPendingPopup(); }

    void onUpgradeButtonPressed() override;
    void onCloseButtonPressed() override { onEventClose(); }
    void removeAnimationBegan(CWindowView& view) override;

private:
    WindowDwellingController();
    friend WindowDwellingController& processWide<WindowDwellingController>();

    void upgradeObject();

    CostedAction action_;
};
