#pragma once

#include <array>
#include <map>

#include "engine/render/Texture2D.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "interface/list/CScrollListView.h"
#include "interface/windows/WindowTriple.h"
#include "windows/buildings/common/BuildingWindowParts.h"
#include "windows/shop/storage/WindowStorageModel.h"

class WindowStorageView;

class WindowStorageViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onUpgradeButtonPressed() = 0;
    virtual void onWarehouseItemActivated(int type, int id) = 0;
    virtual void onEventClose() = 0;
};

// One warehouse entry on paper: its picture, its name, how many there are and the button that
// uses it; or, without an entry, the plate whose button stores a building from the map.
class CWarehouseItemPlate : public engine::Node
{
public:
    // Null when the paper is missing.
    static CWarehouseItemPlate* create(WindowStorageView* view, const CWarehouseItem* item);
    using Node::init;
    virtual bool init(WindowStorageView* view, const CWarehouseItem* item);

    virtual kWarehouseItemType getType() const { return type_; }
    virtual int getItemID() const { return itemId_; }
    virtual int getAmount() const { return amount_; }
    engine::MenuItem* getButton() const { return button_.get(); }
    engine::Label* getAmountLabel() const { return amountLabel_.get(); }
    engine::Node* getPicture() const { return picture_.get(); }
    bool isGrey() const { return grey_; }

    // A fall of an extra amount flies the difference to its counter; at 0 the button greys but
    // can still be pressed.
    void updateAmount(int amount);

private:
    void animateResourceDrop(int amount);
    void onButtonPressed();

    WindowStorageView* view_ = nullptr;
    kWarehouseItemType type_ = kWarehouseItemAdd;
    int itemId_ = 0;
    int amount_ = 0;
    bool grey_ = false;
    engine::Ref<engine::Sprite> paper_;
    engine::Ref<engine::Label> amountLabel_;
    engine::Ref<engine::Node> picture_;
    engine::Ref<engine::MenuItem> button_;
};

// The warehouse: tabs of the resources, the warehouse proper and the army, each a list; opened for
// a storage building, a strip under the lists raises it to its next grade and the army tab is
// left out.
class WindowStorageView : public WindowViewOf<WindowStorageViewDelegate, WindowStorageModel>,
                          public WindowStorageModelDelegate,
                          public CScrollListViewDelegate
{
public:
    enum kTab : int {
        kTabResources = 0,
        kTabWarehouse = 1,
        kTabArmy = 2,
    };

    // How many cells a row holds: warehouse plates, resources, army.
    unsigned getStorageSectionsPerRow() const { return storageSectionsPerRow_; }
    void setStorageSectionsPerRow(unsigned count) { storageSectionsPerRow_ = count ? count : 1; }
    unsigned getSectionsPerRow() const { return sectionsPerRow_; }
    void setSectionsPerRow(unsigned count) { sectionsPerRow_ = count ? count : 1; }
    unsigned getArmySectionsPerRow() const { return armySectionsPerRow_; }
    void setArmySectionsPerRow(unsigned count) { armySectionsPerRow_ = count ? count : 1; }
    int getActiveTab() const { return activeTab_; }
    size_t getTabCount() const { return tabCount_; }
    CScrollListView* getList(int tab) const;
    engine::MenuItem* getTabItem(int tab) const;
    engine::Node* getUpgradePlate() const { return upgradePlate_.get(); }
    engine::MenuItem* getUpgradeItem() const { return upgradeItem_; }
    const LiveCostLabels& getCostLabels() const { return costLabels_; }
    CWarehouseItemPlate* getPlate(int type, int id) const;
    size_t getPlateCount() const;

    void selectTab(int index);
    void onWarehouseItemPlateTouched(CWarehouseItemPlate* plate);

    void listNumberOfRows(CScrollListView* list, ScrollListData& data) override;
    void listCellForRow(CScrollListView* list, ScrollListData& data) override;
    void listDidClickCellAtRow(CScrollListView* list, ScrollListData& data) override;
    void onWarehouseItemAmountChanged(int type, int id, int amount) override;

protected:
    ~WindowStorageView() override;
    bool build() override;
    void windowWillClose() override { costLabels_.stop(); }

private:
    struct Tab
    {
        engine::Ref<engine::MenuItem> item;
        engine::Ref<engine::Node> button;
        engine::Ref<engine::Node> selectedLook;
        engine::Ref<CScrollListView> list;
    };

    engine::Node* createUpgradePlate(const engine::Size& size);
    engine::Label* addHeader(engine::Node& background);
    void addCloseButton(engine::Node& background);
    void addTabs(engine::Node& background);
    void onTabItemSelected(engine::MenuItem* sender);
    void activateTab(int index, bool active);
    int tabOf(const CScrollListView* list) const;
    void closeButtonClick();
    void fillResourceCell(CScrollListCell& cell, unsigned row) { fillCell(cell, row, false); }
    void fillArmyCell(CScrollListCell& cell, unsigned row) { fillCell(cell, row, true); }
    void fillCell(CScrollListCell& cell, unsigned row, bool army);
    void fillStorageCell(CScrollListCell& cell, unsigned row);

    unsigned storageSectionsPerRow_ = 3;
    unsigned sectionsPerRow_ = 5;
    unsigned armySectionsPerRow_ = 5;
    std::array<Tab, 3> tabs_;
    size_t tabCount_ = 0;
    int activeTab_ = -1;
    engine::Ref<engine::Texture2D> cellFrame_;
    engine::Ref<engine::Texture2D> cellBackground_;
    engine::Ref<engine::Texture2D> paper_;
    engine::Ref<engine::Node> upgradePlate_;
    engine::MenuItem* upgradeItem_ = nullptr;
    LiveCostLabels costLabels_{kUpgradeCostColours};
    std::map<int, std::map<int, engine::Ref<CWarehouseItemPlate>>> plates_;
    engine::Rect listRect_;
};
