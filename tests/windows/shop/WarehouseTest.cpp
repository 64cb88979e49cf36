#include <algorithm>
#include <climits>
#include <filesystem>

#include "interface/common/UIStyle.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/popups/CPopupNoSpace.h"
#include "map/state/MapStateController.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "voyages/events/CEventController.h"
#include "windows/shop/storage/WindowStorage.h"

namespace {

struct AmountChange
{
    int type;
    int id;
    int amount;
};

class Recorder : public WindowStorageModelDelegate
{
public:
    void onWarehouseItemAmountChanged(int type, int id, int amount) override
    {
        changes.push_back({type, id, amount});
    }
    std::vector<AmountChange> changes;
};

// Three fences and a hut in the warehouse, 500 wood over a full-but-200 storage.
class Warehouse : public windows_test::ShippedGameTest
{
protected:
    void SetUp() override
    {
        windows_test::ShippedGameTest::SetUp();
        for (const char* name : {"rope_fence", "hut", "rope_fence", "rope_fence"}) {
            engine::Ref<CMapObjectStatic> object = building(name, 1);
            object->putToStorage();
        }
        wood_ = resources().getResourceID(std::string("wood"));
        resources().setResourceLimit(wood_, 300);
        setLimited(wood_, 100);
        resources().addExtraResource(wood_, 500);
        storage().prepare(nullptr);
        storage().getModel()->setObserver(&recorder_);
    }
    void TearDown() override { storage().getModel()->setObserver(nullptr); }

    static WindowStorageController& storage()
    {
        return WindowStorageController::sharedController();
    }
    static void setLimited(int id, int amount)
    {
        const int held = resources().getAmount(id);
        if (held > amount) resources().subtractResource(id, held - amount);
        if (held < amount) resources().addResource(id, amount - held);
    }

    int wood_ = 0;
    Recorder recorder_;
};

} // namespace

// Extra amounts come first, then one entry per kind of stored building with its copies counted.
TEST_F(Warehouse, StoredCopiesMakeOneEntry)
{
    const WindowStorageModel& model = *storage().getModel();
    const auto& items = model.getWarehouseItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->getType(), kWarehouseItemExtraResource);
    EXPECT_EQ(items[0]->getID(), wood_);
    EXPECT_EQ(items[0]->getAmount(), 500);
    const int fence = ManagerObject::getObjectID(std::string("rope_fence"));
    EXPECT_EQ(model.getWarehouseItemAmount(kWarehouseItemBuilding, fence), 3);
    EXPECT_EQ(model.getWarehouseItemAmount(kWarehouseItemBuilding,
                                           ManagerObject::getObjectID(std::string("hut"))),
              1);
    EXPECT_EQ(items[1]->getID() < items[2]->getID(), true);
    const auto& copies = model.getStoredStates(fence);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_TRUE(std::is_sorted(copies.begin(), copies.end()));
    EXPECT_EQ(model.getWarehouseItemAmount(kWarehouseItemBuilding, 999999), 0);
}

// Using the extra wood moves what fits (200) into the stock and leaves 300; with no room left a
// second use changes nothing. An army resource without room stays too.
TEST_F(Warehouse, UsingAnExtraAmountMovesWhatFits)
{
    storage().onWarehouseItemActivated(kWarehouseItemExtraResource, wood_);
    EXPECT_EQ(resources().getAmount(wood_), 300);
    EXPECT_EQ(resources().getExtraAmount(wood_), 300);
    ASSERT_EQ(recorder_.changes.size(), 1u);
    EXPECT_EQ(recorder_.changes[0].amount, 300);

    auto& dialogs = DialogsQueueController::sharedController();
    EXPECT_TRUE(dialogs.queueEmpty() && !dialogs.activeDialogExists());
    storage().onWarehouseItemActivated(kWarehouseItemExtraResource, wood_);
    EXPECT_EQ(resources().getAmount(wood_), 300);
    EXPECT_EQ(resources().getExtraAmount(wood_), 300);
    EXPECT_EQ(recorder_.changes.size(), 1u);
    screen_.seconds(0.5f);
    EXPECT_NE(dynamic_cast<CPopupNoSpace*>(dialogs.getCurrentDialog()), nullptr);

    // What the next start reads: both figures were written.
    CCBaseManager::initManagers();
    EXPECT_EQ(resources().getAmount(wood_), 300);
    EXPECT_EQ(resources().getExtraAmount(wood_), 300);

    const int trooper = resources().getResourceID(std::string("trooper"));
    resources().setResourceLimit(trooper, 10);
    setLimited(trooper, 10);
    resources().addExtraResource(trooper, 5);
    storage().prepare(nullptr);
    storage().onWarehouseItemActivated(kWarehouseItemExtraResource, trooper);
    EXPECT_EQ(resources().getAmount(trooper), 10);
    EXPECT_EQ(storage().getModel()->getWarehouseItemAmount(kWarehouseItemExtraResource, trooper),
              5);
}

// The resources tab lists no currency or level counter, and an event resource only while its
// event runs.
TEST_F(Warehouse, TheListsLeaveOutCurrenciesAndOtherEvents)
{
    const std::vector<int>& ids = storage().getModel()->getResourceIDs();
    auto listed = [&](const char* name) {
        return std::count(ids.begin(), ids.end(), resources().getResourceID(std::string(name))) ==
               1;
    };
    for (const char* hidden : {"gold", "crystal", "xp", "good"})
        EXPECT_FALSE(listed(hidden)) << hidden;
    EXPECT_TRUE(listed("wood"));
    const int active = CEventController::shared().getActiveEventID();
    for (const char* name : {"egg", "clover", "gift"}) {
        const int event = resources().getResourceInfo(std::string(name))->getEventID();
        EXPECT_EQ(listed(name), event <= 0 || event == active) << name;
    }
    EXPECT_EQ(storage().getModel()->getMilitaryResourcesIDs().size(), 5u);

    WindowStorageModel& model = *storage().getModel();
    model.setResourceIDs({resources().getGoldResourceID(), resources().getResourceID("wood"),
                          resources().getCrystalResourceID()});
    EXPECT_EQ(model.getResourceIDs().size(), 1u);
}

namespace {

// The warehouse as the HUD or a storage building opens it, once its opening has ended.
class WarehouseView : public Warehouse
{
protected:
    void TearDown() override {}

    WindowStorageView* openView(CMapObjectStatic* storageBuilding)
    {
        WindowStorageView* view = storage().createView(storageBuilding);
        open(view);
        return view;
    }
    void closeView()
    {
        WindowsQueueController::sharedController().closeCurrentWindow();
        screen_.seconds(0.6f);
    }
    // The plates of the warehouse tab, in the order the list shows them.
    static std::vector<CWarehouseItemPlate*> plates(WindowStorageView& view)
    {
        std::vector<CWarehouseItemPlate*> found;
        windows_test::walk(view.getList(WindowStorageView::kTabWarehouse), [&](engine::Node* node) {
            if (auto* plate = dynamic_cast<CWarehouseItemPlate*>(node)) found.push_back(plate);
        });
        return found;
    }
};

} // namespace

// From the HUD three tabs and no strip; from a storage building two tabs (no army) and the strip
// with its next grade, or only the top-grade note at the highest grade.
TEST_F(WarehouseView, TabsAndStripFollowTheOpener)
{
    WindowStorageView* hud = openView(nullptr);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->getTabCount(), 3u);
    EXPECT_TRUE(hud->getList(WindowStorageView::kTabArmy));
    EXPECT_FALSE(hud->getUpgradePlate());
    closeView();

    engine::Ref<CMapObjectStatic> store = building("storage", 1);
    WindowStorageView* view = openView(store);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getTabCount(), 2u);
    EXPECT_FALSE(view->getList(WindowStorageView::kTabArmy));
    ASSERT_TRUE(view->getUpgradePlate());
    EXPECT_TRUE(view->getUpgradeItem());
    EXPECT_GT(view->getCostLabels().size(), 0u);
    closeView();

    store->setObjectGrade(store->getMaxGrade());
    view = openView(store);
    ASSERT_TRUE(view && view->getUpgradePlate());
    EXPECT_FALSE(view->getUpgradeItem());
    EXPECT_FALSE(windows_test::labelsShowing(view->getUpgradePlate(),
                                             text("label_max_level", "window_storage"))
                     .empty());
}

// Rows hold five resources (three warehouse plates); a count that fills its rows exactly still
// ends in an empty row, and an empty list has one.
TEST_F(WarehouseView, ListsEndInAnEmptyRow)
{
    WindowStorageView* view = openView(nullptr);
    ASSERT_TRUE(view);
    std::vector<int> produced;
    std::vector<const ResourceInfo*> infos;
    resources().selectResourcesByType(kResourceTypeProduced, infos, INT_MIN, INT_MAX);
    for (const ResourceInfo* info : infos)
        if (info->getID() != resources().getGoldResourceID() &&
            info->getID() != resources().getCrystalResourceID())
            produced.push_back(info->getID());
    ASSERT_GE(produced.size(), 10u);
    const struct
    {
        size_t resources;
        unsigned rows;
    } cases[] = {{0, 1}, {4, 1}, {5, 2}, {6, 2}, {10, 3}};
    CScrollListView* list = view->getList(WindowStorageView::kTabResources);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resources);
        storage().getModel()->setResourceIDs(
            std::vector<int>(produced.begin(), produced.begin() + c.resources));
        list->reload();
        EXPECT_EQ(list->getRowCount(), c.rows);
    }
    storage().getModel()->setMilitaryResourcesIDs({});
    view->selectTab(WindowStorageView::kTabArmy);
    EXPECT_EQ(view->getList(WindowStorageView::kTabArmy)->getRowCount(), 1u);
    view->selectTab(WindowStorageView::kTabWarehouse); // three entries and the storing plate
    EXPECT_EQ(view->getList(WindowStorageView::kTabWarehouse)->getRowCount(), 2u);
}

// An extra amount's plate moves what fits into the stock and counts down; emptied, its button
// turns grey and can still be pressed. The plates go when the tab is left.
TEST_F(WarehouseView, AnExtraAmountsPlateMovesWhatFits)
{
    WindowStorageView* view = openView(nullptr);
    ASSERT_TRUE(view);
    view->selectTab(WindowStorageView::kTabWarehouse);
    CWarehouseItemPlate* wood = view->getPlate(kWarehouseItemExtraResource, wood_);
    ASSERT_TRUE(wood);
    EXPECT_EQ(wood->getAmountLabel()->getString(), "x500");
    screen_.seconds(0.1f);
    std::filesystem::create_directories(CORVANE_BUILD_DIR "/screenshots");
    EXPECT_TRUE(
        screen_.screen().savePng(CORVANE_BUILD_DIR "/screenshots/window-warehouse-stored.png"));
    wood->getButton()->activate();
    EXPECT_EQ(resources().getAmount(wood_), 300);
    EXPECT_EQ(wood->getAmount(), 300);
    EXPECT_EQ(wood->getAmountLabel()->getString(), "x300");
    EXPECT_FALSE(wood->isGrey());

    resources().setResourceLimit(wood_, 10000);
    wood->getButton()->activate();
    EXPECT_EQ(resources().getAmount(wood_), 600);
    EXPECT_EQ(wood->getAmountLabel()->getString(), "x0");
    EXPECT_TRUE(wood->isGrey());
    EXPECT_TRUE(wood->getButton()->isEnabled());

    const int fence = ManagerObject::getObjectID(std::string("rope_fence"));
    CWarehouseItemPlate* fences = view->getPlate(kWarehouseItemBuilding, fence);
    ASSERT_TRUE(fences);
    EXPECT_EQ(fences->getAmountLabel()->getString(), "x3");
    EXPECT_TRUE(fences->getPicture());
    view->selectTab(WindowStorageView::kTabResources);
    EXPECT_EQ(view->getPlateCount(), 0u);
}

// A plate's button does nothing once the window has begun to close.
TEST_F(WarehouseView, PlatesIgnoreThePressWhileClosing)
{
    WindowStorageView* view = openView(nullptr);
    ASSERT_TRUE(view);
    view->selectTab(WindowStorageView::kTabWarehouse);
    engine::Ref<CWarehouseItemPlate> wood = view->getPlate(kWarehouseItemExtraResource, wood_);
    ASSERT_TRUE(wood);
    view->removeWindow();
    wood->getButton()->activate();
    screen_.seconds(0.6f);
    EXPECT_EQ(resources().getAmount(wood_), 100);
    EXPECT_EQ(resources().getExtraAmount(wood_), 500);
}

// The last plate stores a building: its yellow button starts the island's storing mode and the
// window closes.
TEST_F(WarehouseView, TheLastPlateStartsStoring)
{
    engine::Ref<WindowStorageView> view = openView(nullptr);
    ASSERT_TRUE(view);
    view->selectTab(WindowStorageView::kTabWarehouse);
    view->getList(WindowStorageView::kTabWarehouse)->scrollCellsToRow(1, false);
    screen_.seconds(0.1f);
    const std::vector<CWarehouseItemPlate*> shown = plates(*view);
    ASSERT_FALSE(shown.empty());
    CWarehouseItemPlate* adder = shown.back();
    EXPECT_EQ(adder->getType(), kWarehouseItemAdd);
    EXPECT_FALSE(windows_test::labelsShowing(adder, text("button_add", "window_storage")).empty());
    adder->getButton()->activate();
    screen_.seconds(0.6f);
    EXPECT_EQ(MapStateController::getActiveState(), kMapStateToStorage);
    EXPECT_FALSE(view->getParent());
}
