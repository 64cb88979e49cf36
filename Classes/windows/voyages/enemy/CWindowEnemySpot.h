#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/utils/Singleton.h"
#include "interface/dialogs/CDialogBase.h"
#include "interface/list/CScrollListView.h"
#include "interface/popups/CostedAction.h"
#include "interface/windows/WindowTriple.h"
#include "voyages/worldmap/EnemySpot.h"

namespace engine {
class Label;
}

// The enemies on the chart that a battle can be fought against, and the one the window is turned
// to: the one the next attack goes against.
class CWindowEnemySpotModel : public WindowModel
{
public:
    int getTargetID() const { return targetId_; }
    void setTargetID(int id) { targetId_ = id; }
    const std::vector<const CEnemySpot*>& getSpots() const { return spots_; }
    void setSpots(std::vector<const CEnemySpot*> spots) { spots_ = std::move(spots); }
    const CEnemySpot* findSpot(int id) const;
    // The row of the spot, -1 when it is not listed.
    int rowOf(int id) const;

private:
    int targetId_ = 0;
    std::vector<const CEnemySpot*> spots_; // the world map's
};

class IWindowEnemySpotViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onEventAttackEnemy() = 0;
    virtual void onEventClose() = 0;
};

// The enemies as a strip of plates the player slides through, opened at the tapped one; sliding
// highlights the enemy on the chart, and the attack goes against the one in view.
class CWindowEnemySpotView
    : public WindowViewOf<IWindowEnemySpotViewDelegate, CWindowEnemySpotModel>,
      public CScrollListViewDelegate
{
public:
    static constexpr float kWidth = 340;

    int getSelectedID() const { return selectedId_; }
    engine::MenuItem* getAttackButton() const { return attackButton_; }
    engine::Label* getHeaderLabel() const { return header_.get(); }
    CScrollListView* getListView() const { return list_.get(); }
    // The arrow items: the left one moves to the spot after the selected one, the right one back.
    engine::MenuItem* getNextItem() const { return nextItem_; }
    engine::MenuItem* getPreviousItem() const { return previousItem_; }

    void listNumberOfRows(CScrollListView* list, ScrollListData& data) override;
    void listCellForRow(CScrollListView* list, ScrollListData& data) override;
    void listDidClickCellAtRow(CScrollListView* list, ScrollListData& data) override;
    void listDidScrollToRow(CScrollListView* list, ScrollListData& data) override;

protected:
    bool build() override;
    void openAnimationEnded() override;

private:
    void addButtons(engine::Node& body);
    void addScrollArrows(engine::Node& body, engine::Menu& menu);
    void select(int spotId);
    void step(int rows);

    int selectedId_ = 0;
    kEnemyType headerType_ = kEnemyTypeNone;
    std::map<int, std::string> enemyNames_;
    engine::Ref<engine::Label> header_;
    engine::Ref<CScrollListView> list_;
    engine::MenuItem* attackButton_ = nullptr;
    engine::MenuItem* nextItem_ = nullptr;
    engine::MenuItem* previousItem_ = nullptr;
};

// Sends the ships against the enemy in view once a ship of its class is free and the consumables
// are there (what is lacking can be bought first); takes the cost and starts the battle.
class CWindowEnemySpotController
    : public WindowController<IWindowEnemySpotViewDelegate, CWindowEnemySpotModel,
                              CWindowEnemySpotView>,
      private IDialogBaseDelegate
{
    using Base =
        WindowController<IWindowEnemySpotViewDelegate, CWindowEnemySpotModel, CWindowEnemySpotView>;

public:
    static CWindowEnemySpotController& sharedController()
    {
        return processWide<CWindowEnemySpotController>();
    }

    // The window over every unlocked enemy on the chart, turned to the tapped one.
    CWindowEnemySpotView* view(int spotId);
    const CWindowEnemySpotModel& getModel() const { return model(); }
    bool hasPendingDialog() const { return action_.isBusy() || shipDialog_; }
    CDialogBase* getShipDialog() const { return shipDialog_.get(); }

    void onEventAttackEnemy() override;
    void removeAnimationBegan(CWindowView& view) override;

private:
    CWindowEnemySpotController();
    friend CWindowEnemySpotController& processWide<CWindowEnemySpotController>();

    void attackEnemy();
    void onDialogShown(int) override {}
    void onDialogHidden(int) override { shipDialog_.reset(); }

    engine::Ref<CDialogBase> shipDialog_;
    CostedAction action_;
};
