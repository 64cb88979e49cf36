#include <algorithm>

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

    storage().onWarehouseItemActivated(kWarehouseItemExtraResource, wood_);
    EXPECT_EQ(resources().getAmount(wood_), 300);
    EXPECT_EQ(resources().getExtraAmount(wood_), 300);
    EXPECT_EQ(recorder_.changes.size(), 1u);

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
