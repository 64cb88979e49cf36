#pragma once

#include <map>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/utils/Singleton.h"
#include "interface/list/CScrollListView.h"
#include "interface/popups/CostedAction.h"
#include "interface/windows/WindowTriple.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/ships/plate/CShipFrame.h"
#include "windows/buildings/common/BuildingWindowParts.h"
#include "windows/voyages/ship/CWindowShip.h"

// What the shipyard shows: the port, one row per ship kind with the player's ships of that kind,
// and the row the list starts at.
class WindowShipStorageModel : public WindowModel
{
public:
    CMapObjectStatic* getTargetObject() const { return target_.get(); }
    void setTargetObject(CMapObjectStatic* port) { target_ = port; }
    int getActiveRowIndex() const { return activeRow_; }
    void setActiveRowIndex(int row) { activeRow_ = row; }
    size_t getShipsCount() const { return shipIds_.size(); }
    // Every ship kind, in the design tables' order.
    const std::vector<int>& getShipIDs() const { return shipIds_; }
    // The player's ships of a kind, in ascending unique id.
    const std::vector<int>& getUniqueShipIDs(int kind) const;
    // Starts the list at the kind's row; false for a kind that has none.
    bool switchToShip(int kind);
    void loadShipIDs();

private:
    engine::Ref<CMapObjectStatic> target_;
    int activeRow_ = 0;
    std::vector<int> shipIds_;
    std::map<int, std::vector<int>> uniqueIds_;
};

class WindowShipStorageViewDelegate : public IWindowViewDelegate, public IShipFrameEventHandler
{
public:
    virtual void onUpgradeButtonPressed() = 0;
    virtual void onEventListScrolledToRow(int row) = 0;
    virtual void onEventClose() = 0;
};

// The shipyard: a list with a row of four berths per ship kind, each berth a ship plate, and the
// strip that raises the port to its next grade under it. The plates follow the fleet and the
// voyages while the window is on screen.
class WindowShipStorageView
    : public WindowViewOf<WindowShipStorageViewDelegate, WindowShipStorageModel>,
      public CScrollListViewDelegate,
      public IShipControllerDelegate,
      public ExpeditionControllerDelegate
{
public:
    static constexpr unsigned kBerthsPerRow = 4;

    // One berth: its plate and the ship in it (0 for an empty berth).
    struct ShipItem
    {
        engine::Ref<CShipFrame> frame;
        int uniqueId = 0;
    };

    unsigned getSectionsPerRow() const { return sectionsPerRow_; }
    // Berths a row; rows already built keep theirs.
    void setSectionsPerRow(unsigned count) { sectionsPerRow_ = count ? count : 1; }
    const std::vector<ShipItem>* getBerths(int kind) const;
    engine::Label* getRowHeader(int kind) const;
    CScrollListView* getList() const { return list_.get(); }
    engine::MenuItem* getUpgradeItem() const { return upgradeItem_; }
    engine::Node* getUpgradePlate() const { return upgradePlate_.get(); }
    const LiveCostLabels& getCostLabels() const { return costLabels_; }
    engine::Label* getDependencyLabel() const { return dependencyLabel_; }

    void listNumberOfRows(CScrollListView* list, ScrollListData& data) override;
    void listCellForRow(CScrollListView* list, ScrollListData& data) override;
    void listDidScrollToRow(CScrollListView* list, ScrollListData& data) override;

    void onEventShipBuildStarted(int shipID, int uniqueID) override;
    void onEventShipRepairStarted(int shipID, int uniqueID) override { refresh(shipID, uniqueID); }
    void onEventShipBuildEnded(int shipID, int uniqueID) override { refresh(shipID, uniqueID); }
    void onEventShipRepairEnded(int shipID, int uniqueID) override { refresh(shipID, uniqueID); }
    void onEventShipActionAccelerated(int shipID, int uniqueID) override
    {
        refresh(shipID, uniqueID);
    }
    void onExpeditionStarted(const CExpedition*) override {}
    void onExpeditionEnded(int portID) override { refreshVoyage(portID); }
    void onExpeditionCompleted(int) override {}
    void onExpeditionAccelerated(int portID) override { refreshVoyage(portID); }
    void onExpeditionsReordered(const std::vector<CExpedition*>&) override {}

    void onEnter() override;
    void onExit() override;

protected:
    ~WindowShipStorageView() override;
    bool build() override;
    void openAnimationEnded() override;
    void windowWillClose() override { costLabels_.stop(); }

private:
    engine::Node* createUpgradePlate(float width);
    std::vector<ShipItem>& berths(int kind);
    void recount(int kind);
    void refresh(int kind, int uniqueId);
    void refreshVoyage(int portId);
    void showRepairOrBuildHint(kShipFrameEvent event);

    unsigned sectionsPerRow_ = kBerthsPerRow;
    LiveCostLabels costLabels_{kUpgradeCostColours};
    engine::Ref<CScrollListView> list_;
    engine::Ref<engine::Node> upgradePlate_;
    engine::MenuItem* upgradeItem_ = nullptr;
    engine::Label* dependencyLabel_ = nullptr;
    std::map<int, std::vector<ShipItem>> berths_;
    std::map<int, engine::Ref<engine::Label>> headers_;
};

// Opens the shipyard of a port and acts on its plates: builds and repairs through the ship popup,
// speeds up builds, repairs and voyages for crystals, sends a ready ship to the world map, takes a
// returned ship into port, and raises the port. While a popup of its own is up the plates and the
// upgrade do nothing.
class WindowShipStorageController
    : public WindowController<WindowShipStorageViewDelegate, WindowShipStorageModel,
                              WindowShipStorageView>,
      private IWindowShipDelegate
{
    using Base = WindowController<WindowShipStorageViewDelegate, WindowShipStorageModel,
                                  WindowShipStorageView>;

public:
    static WindowShipStorageController& sharedController()
    {
        return processWide<WindowShipStorageController>();
    }

    // The shipyard of the port, or the one already built; none without a port.
    WindowShipStorageView* view(CMapObjectStatic* port);
    const WindowShipStorageModel& getModel() const { return model(); }
    CWindowShip* getShipPopup() const { return shipPopup_.get(); }
    bool isBusy() const { return shipPopup_ || upgrade_.isBusy(); }

    void onUpgradeButtonPressed() override;
    void onEventListScrolledToRow(int row) override { model().setActiveRowIndex(row); }
    void onEventRepairShip(int shipID, int uniqueID) override;
    void onEventBuildShip(int shipID) override;
    void onEventSelectShip(int uniqueID) override;
    void onEventUnselectShip(int) override {}
    void onEventAcceptShip(int expeditionID) override;
    void onEventSpeedupExpedition(int expeditionID, int price) override;
    void onEventSpeedupShipAction(int uniqueID, int price) override;
    void removeAnimationBegan(CWindowView& view) override;
    void removeAnimationEnded(CWindowView& view) override;

private:
    WindowShipStorageController();
    friend WindowShipStorageController& processWide<WindowShipStorageController>();

    void onWindowShipClosed() override { shipPopup_.reset(); }
    void openShipPopup(int shipID, int uniqueID);
    void closeWindow();

    engine::Ref<CWindowShip> shipPopup_;
    CostedAction upgrade_;
};
