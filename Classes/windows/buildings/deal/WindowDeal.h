#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/utils/Singleton.h"
#include "interface/popups/CostedAction.h"
#include "interface/windows/WindowTriple.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "windows/buildings/common/BuildingWindowParts.h"

namespace engine {
class Sprite;
}

// The window of a production or military building: its four deals (pay, wait, collect) over the
// upgrade to the next grade. The model copies what the view shows of the building when the view
// is built.
class WindowDealModel : public WindowModel
{
public:
    int getObjectID() const { return objectId_; }
    int getObjectGrade() const { return grade_; }
    int getMaxObjectGrade() const { return maxGrade_; }
    void setObject(int objectId, int grade, int maxGrade)
    {
        objectId_ = objectId;
        grade_ = grade;
        maxGrade_ = maxGrade;
    }

private:
    int objectId_ = 0;
    int grade_ = 0;
    int maxGrade_ = 0;
};

class WindowDealViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onEventExecuteDeal(int deal) = 0;
    virtual void onEventExecuteUpgrade() = 0;
    virtual void onEventClose() = 0;
};

class WindowDealView : public WindowViewOf<WindowDealViewDelegate, WindowDealModel>
{
public:
    static constexpr int kDealCount = 4;
    static constexpr float kPlateSpacing = 4;

    WindowDealView();
    ~WindowDealView() override;

    // Deal plates by index 0..3: deal 1 top left, 2 top right, 3 bottom left, 4 bottom right.
    engine::Sprite* getWindowDealPlate(int index) const;
    engine::Node* getUpgradePlate() const { return upgradePlate_.get(); }
    engine::MenuItem* getUpgradeButton() const { return upgradeButton_; }
    // The upgrade cost's amount label of a resource, null when the cost has none.
    engine::Label* getCostLabel(int resourceId) const { return costLabels_.label(resourceId); }

    // The buttons the tutorial lets the player press, known to the hint controller.
    const std::vector<engine::Ref<engine::MenuItem>>& getHintTargets() const
    {
        return hintTargets_;
    }

protected:
    bool build() override;
    void openAnimationEnded() override;
    void windowWillClose() override { costLabels_.stop(); }

private:
    engine::Sprite* createDealPlate(int deal);
    void pointAtUpgrade();
    void addLockedNote(engine::Sprite& plate, int deal);
    void addExecuteButtons(engine::Sprite& plate, int deal);

    std::array<std::string, kDealCount> dealNames_;
    std::array<engine::Ref<engine::Sprite>, kDealCount> plates_;
    engine::Ref<engine::Node> upgradePlate_;
    engine::MenuItem* upgradeButton_ = nullptr;
    LiveCostLabels costLabels_{kDealStripColours};
    // Every button registered with the hint controller, and the one the focus shows first.
    std::vector<engine::Ref<engine::MenuItem>> hintTargets_;
    engine::Ref<engine::MenuItem> focusButton_;
    bool tutorial_ = false;
};

// Starts what the player picked: a deal, or the upgrade, once the costed action has found (or
// sold the player) everything that it takes. The building takes the cost itself.
class WindowDealController
    : public WindowController<WindowDealViewDelegate, WindowDealModel, WindowDealView>
{
    using Base = WindowController<WindowDealViewDelegate, WindowDealModel, WindowDealView>;

public:
    static WindowDealController& sharedController() { return processWide<WindowDealController>(); }

    // The view of the tapped building: the one already built for it, else a new one (a view of
    // another building leaves first). Null without a building.
    WindowDealView* view(CMapObjectStatic* building);

    CMapObjectStatic* getTarget() const { return target_.get(); }
    kObjectActiveAction getPendingType() const { return pendingType_; }
    int getPendingNumber() const { return pendingNumber_; }
    // The missing-resources popup that the current action waits on, if any.
    CPopupNoResources* getPendingPopup() const { return action_.getPendingPopup(); }

    void onEventExecuteDeal(int deal) override;
    void onEventExecuteUpgrade() override;
    void removeAnimationBegan(CWindowView& view) override;
    void removeAnimationEnded(CWindowView& view) override;

private:
    WindowDealController();
    friend WindowDealController& processWide<WindowDealController>();

    void startAction();
    void act();
    void closeView();

    engine::Ref<CMapObjectStatic> target_;
    kObjectActiveAction pendingType_ = kObjectActiveActionNone;
    int pendingNumber_ = 0;
    CostedAction action_;
};
