/*
 * Checks the object catalogue, the cost and revenue bundles, the port settings and the saved state
 * of placed objects. The fixture seeds the design rows first, then creates the managers, loads
 * them and initialises them, so each test starts from finished lookups. Placed plays the map's
 * side: the state manager reads it through the getters when saving and fills it through the
 * setters when loading. The managers are shared objects that read their rows at init, so a test
 * that inserts a row by hand calls init again, and a repeated init also stands in for a restart.
 */
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"

#include "core/tables/base/Cells.h"
#include "engine/base/Counters.h"
#include "support/common/TableFixture.h"

namespace {

// These numbers repeat the idx cells of the resource rows seeded below, so both must change
// together.
enum : int { kTime = 1, kWood = 2, kGold = 3 };
// The same holds for the object rows; 106 and 107 get no constant because the catalogue must
// refuse them.
enum : int {
    kCastle = 100,
    kSawmill = 101,
    kDecor = 102,
    kGroup = 103,
    kShipA = 104,
    kShipB = 105
};

// A live object as the map would have it.
struct Placed : MapObjectStateProtocol
{
    // A uid of 0 marks an object that has not been saved yet; the first save hands out a number
    // through setObjectUniqueID. A start other than 0 means an action is running, which lowers the
    // grade a castle counts as.
    int id = 0, uid = 0, x = 0, y = 0, grade = 1, deal = 0, start = 0, storage = 0, good = 0;
    ResBundle revenue;
    int getObjectID() const override { return id; }
    int getObjectUniqueID() const override { return uid; }
    int getObjectGridX() const override { return x; }
    int getObjectGridY() const override { return y; }
    int getObjectGrade() const override { return grade; }
    int getObjectActiveDeal() const override { return deal; }
    int getObjectActionStartTime() const override { return start; }
    int getObjectInStorageFlag() const override { return storage; }
    int getGoodGenerated() const override { return good; }
    const ResBundle& getDealRevenue() const override { return revenue; }
    void setObjectUniqueID(int v) override { uid = v; }
    void setObjectGridX(int v) override { x = v; }
    void setObjectGridY(int v) override { y = v; }
    void setObjectGrade(int v) override { grade = v; }
    void setObjectActiveDeal(int v) override { deal = v; }
    void setObjectActionStartTime(int v) override { start = v; }
    void setObjectInStorageFlag(int v) override { storage = v; }
    void setGoodGenerated(int v) override { good = v; }
    void setDealRevenue(const ResBundle& v) override { revenue = v; }
};

struct Tracker : MapObjectsTracker
{
    int calls = 0;
    void onObjectStatesChanged() override { ++calls; }
};

class ObjectsTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // Other rows point to their kind by these idx numbers, while the managers recognise a kind
        // by its name_admin. Row 12 has a name that binds to no object kind, so the rows pointing
        // to it show how an unknown kind is treated.
        seed("rec_type",
             dict("idx=1;name_admin=StaticBuilds") + dict("idx=2;name_admin=ProductionBuilds") +
                 dict("idx=3;name_admin=new_year_decor") + dict("idx=4;name_admin=object_group") +
                 dict("idx=5;name_admin=Ships") + dict("idx=6;name_admin=grade") +
                 dict("idx=7;name_admin=deal") + dict("idx=8;name_admin=deal_revenue") +
                 dict("idx=9;name_admin=depend_upgrade") +
                 dict("idx=10;name_admin=static_resource") +
                 dict("idx=11;name_admin=produced_resource") + dict("idx=12;name_admin=mystery"));
        seed("resource", dict("idx=1;name_admin=time;rec_type_idx=10;rate_crystal=0.025") +
                             dict("idx=2;name_admin=wood;rec_type_idx=11") +
                             dict("idx=3;name_admin=gold;rec_type_idx=11"));
        // The parent cell object_idx makes a member only when it points to a group: the sawmill
        // joins 103, but the decoration pointing to the castle adds nothing to the castle's list.
        // Both ships share class_num 1 to force a tie.
        seed("object",
             dict("idx=100;name_admin=castle;rec_type_idx=1;tile_x=8;tile_y=6;ind_move=20") +
                 dict("idx=101;name_admin=sawmill;rec_type_idx=2;tile_x=3;tile_y=2;max_count=0;"
                      "ind_remove=10;anchor_x=0.5;object_idx=103") +
                 dict("idx=102;name_admin=tree_lights;rec_type_idx=3;max_count=3;object_idx=100") +
                 dict("idx=103;name_admin=workshops;rec_type_idx=4") +
                 dict("idx=104;name_admin=sloop;rec_type_idx=5;class_num=1") +
                 dict("idx=105;name_admin=brig;rec_type_idx=5;class_num=1") +
                 dict("idx=106;name_admin=odd;rec_type_idx=12") +
                 dict("idx=107;name_admin=;rec_type_idx=2"));
        // Action 5 is a grade row without resource rows, so grade 2 of the sawmill has an action
        // number but no cost.
        seed("objectact", dict("idx=1;object_idx=101;act_num=1;rec_type_idx=6") +
                              dict("idx=2;object_idx=101;act_num=1;rec_type_idx=7") +
                              dict("idx=3;object_idx=101;act_num=1;rec_type_idx=8") +
                              dict("idx=4;object_idx=101;act_num=2;rec_type_idx=12") +
                              dict("idx=5;object_idx=101;act_num=2;rec_type_idx=6"));
        // Resource rows hang on the action's idx, not on the object. Both rows of action 3 have
        // flag_base=20, so two resources compete to be the main one.
        seed("objectact_resource",
             dict("objectact_idx=1;resource_idx=3;am_resource=50;drop_chance=100") +
                 dict("objectact_idx=1;resource_idx=1;am_resource=120") +
                 dict("objectact_idx=2;resource_idx=1;am_resource=300") +
                 dict("objectact_idx=3;resource_idx=2;am_resource=5;flag_base=20;drop_chance=40") +
                 dict("objectact_idx=3;resource_idx=3;am_resource=7;flag_base=20"));
        // To reach grade 2 the sawmill needs one castle (param2i) of grade 2 (param1i). The second
        // row names an unknown kind and asks only for grade 1; it must not replace the stricter
        // one.
        seed("object_ref",
             dict("object_idx=101;grade_num=2;object_ref_idx=100;param1i=2;param2i=1;"
                  "rec_type_idx=9") +
                 dict("object_idx=101;grade_num=2;object_ref_idx=100;param1i=1;param2i=1;"
                      "rec_type_idx=12"));
        seed("object_port", dict("object_idx=200;t_travel=1;t_reputation_down=30;"
                                 "reputation_up_chance=25;min_deal_size=2;rate_food=1.5"));
        // The tables have to exist before the load below, or their seeded rows would not be taken
        // in.
        createObjectTables();
        ManagerObjectPort::sharedManager();
        // Loading brings the rows into the tables and init builds the records from them, so the
        // order cannot be swapped.
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
    }
};

} // namespace

TEST_F(ObjectsTest, CatalogueBindsKindsAndReadsTheTrickyCells)
{
    const ObjectInfo* castle = ManagerObject::getObjectInfo("castle");
    ASSERT_NE(castle, nullptr);
    // The castle's row says 8 by 6, so its size does not come from the tile cells, while the
    // sawmill's 3 by 2 does.
    EXPECT_EQ(castle->size, engine::Size(10, 10));
    // A cell of 20 in ind_move means no, and the missing ind_remove leaves the castle removable.
    EXPECT_FALSE(castle->movable);
    EXPECT_TRUE(castle->removable);
    const ObjectInfo* sawmill = ManagerObject::getObjectInfo(kSawmill);
    ASSERT_NE(sawmill, nullptr);
    // A max_count of 0 comes back as -1 rather than as a limit of zero, while the decoration's 3
    // is kept.
    EXPECT_EQ(sawmill->getMaxCount(), -1);
    EXPECT_EQ(sawmill->size, engine::Size(3, 2));
    EXPECT_FLOAT_EQ(sawmill->anchorPoint.x, 0.5f);
    EXPECT_EQ(ManagerObject::getObjectInfo(kDecor)->getMaxCount(), 3);
    EXPECT_EQ(ManagerObject::getObjectType(kDecor), kObjectTypeDecoration);
    // The type name belongs to the bound type, not to the row's own kind name, which is
    // new_year_decor.
    EXPECT_STREQ(ManagerObject::getObjectTypeName(kDecor), "DecorationBuilds");
    // One row has an unknown kind and the next an empty name; either is enough to keep an object
    // out of the catalogue.
    EXPECT_EQ(ManagerObject::getObjectInfo(106), nullptr);
    EXPECT_EQ(ManagerObject::getObjectInfo(107), nullptr);

    EXPECT_TRUE(ManagerObject::isGroup(kGroup));
    // A group has a record that can be looked up, but no object type, so code that switches on the
    // type will not meet it.
    EXPECT_EQ(ManagerObject::getObjectType(kGroup), kObjectTypeNone);
    const ObjectInfo* group = ManagerObject::getObjectInfo(kGroup);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->memberIds, (std::vector<int>{kSawmill}));
    EXPECT_TRUE(castle->memberIds.empty()); // not a group
    // With the same type and class number, the later row wins the lookup, yet both ships stay in
    // the list by type.
    EXPECT_EQ(ManagerObject::getObjectID(kObjectTypeShip, 1), kShipB);
    std::vector<int> ships;
    ManagerObject::getObjectIDsByType(kObjectTypeShip, ships);
    EXPECT_EQ(ships, (std::vector<int>{kShipA, kShipB}));
}

TEST_F(ObjectsTest, CostsRevenuesAndTimesComeFromTheBundles)
{
    const ResBundle& cost = ManagerObject::getGradeCost(kSawmill, 1);
    ASSERT_EQ(cost.size(), 2u);
    EXPECT_EQ(cost.getResourceAmount(kGold), 50);
    // Time is an ordinary resource inside the bundle, which is why the cost has two entries; the
    // time getter picks out its amount, 120.
    EXPECT_EQ(ManagerObject::getGradeTimeCost(kSawmill, 1), 120);
    EXPECT_EQ(ManagerObject::getActionTimeCost(kSawmill, kObjectActionDeal, 1), 300);
    // An action without a row costs no time and gives an empty bundle, so callers need no null
    // check.
    EXPECT_EQ(ManagerObject::getActionTimeCost(kSawmill, kObjectActionRepair, 1), 0);
    EXPECT_TRUE(ManagerObject::getActionCost(kSawmill, kObjectActionRepair, 1).empty());
    EXPECT_TRUE(ManagerObject::getGradeCost(kCastle, 1).empty());
    EXPECT_TRUE(ManagerObject::getGradeCost(kSawmill, 2).empty()); // an empty bundle is no bundle

    const ResBundle& revenue = ManagerObject::getDealRevenue(kSawmill, 1);
    EXPECT_EQ(revenue.getMainResourceID(), kGold); // the later main row wins
    // The rate comes from the row's drop_chance, here the 40 of the wood row.
    EXPECT_EQ(revenue[0u].getRate(), 40);
    // The made-up entry shows what the fetch does with its output: an object without bundles
    // leaves the map alone, and one with bundles replaces the content. The result maps act_num to
    // the action's idx, so grade 2 appears with action 5 although it has no cost.
    std::map<int, int> acts{{9, 9}};
    ManagerObjectResBundles::fetchObjectResBundlesIDs(kCastle, kObjectResBundleGrade, acts);
    EXPECT_EQ(acts.size(), 1u);
    ManagerObjectResBundles::fetchObjectResBundlesIDs(kSawmill, kObjectResBundleGrade, acts);
    EXPECT_EQ(acts, (std::map<int, int>{{1, 1}, {2, 5}}));

    // A server package may carry fractional minutes (a seed list's integer cells cannot).
    Json::Value row;
    row["object_idx"] = 201;
    row["t_travel"] = 1.5;
    ManagerObjectPort::sharedManager().insertData(row);
    // The inserted row becomes visible only after init reads the table again. Travel time is given
    // in minutes and returned in seconds, so 1.5 becomes 90.
    ManagerObjectPort::sharedManager().init();
    EXPECT_EQ(ManagerObjectPort::getPortInfo(201)->getExpeditionDuration(), 90);
    EXPECT_EQ(ManagerObjectPort::getPortObjectIDs(), (std::vector<int>{200, 201}));

    const ObjectPortConfig* port = ManagerObjectPort::getPortInfo(200);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->getExpeditionDuration(), 60);
    // The lifetime is converted from minutes as well, 30 to 1800, and the chance of 25 percent
    // becomes the fraction 0.25.
    EXPECT_EQ(port->getRepGradeLifetime(), 1800);
    EXPECT_FLOAT_EQ(port->getRepGradeUpChance(), 0.25f);
}

TEST_F(ObjectsTest, PlacedObjectsSaveOnlyChangesAndCountForDependencies)
{
    auto& states = ManagerMapObjectState::sharedManager();
    Tracker tracker;
    states.addTracker(&tracker);

    Placed castle;
    castle.id = kCastle;
    castle.grade = 2;
    states.saveMapObjectState(&castle);
    ASSERT_GT(castle.uid, 0);
    // Trackers are told on update, not on save, and one change is reported once, so the second
    // update stays silent.
    states.update(0);
    states.update(0);
    EXPECT_EQ(tracker.calls, 1);

    // Saving an unchanged object must cost no SQL and wake no tracker.
    const auto before = engine::CounterSnapshot::take();
    states.saveMapObjectState(&castle);
    EXPECT_EQ((engine::CounterSnapshot::take() - before).sqlStatements, 0u);
    states.update(0);
    EXPECT_EQ(tracker.calls, 1);

    EXPECT_TRUE(ManagerObject::checkGradeDependencies(kSawmill, 2));
    castle.grade = 3;
    castle.start = 1000; // upgrading to 3 counts as 2
    states.saveMapObjectState(&castle);
    EXPECT_EQ(states.getObjectsCount(kCastle, 2, kUnlimitedResource), 1);
    EXPECT_EQ(states.getObjectsCount(kCastle, 3, kUnlimitedResource), 0);
    // The start time is still set, so the castle counts as grade 1 and no longer meets the
    // sawmill's need for grade 2.
    castle.grade = 2; // upgrading to 2 counts as 1
    states.saveMapObjectState(&castle);
    EXPECT_FALSE(ManagerObject::checkGradeDependencies(kSawmill, 2));

    castle.storage = 1;
    states.saveMapObjectState(&castle);
    EXPECT_EQ(states.getStoragedObjectStates().count(castle.uid), 1u);
    castle.storage = 0;
    states.saveMapObjectState(&castle);
    EXPECT_TRUE(states.getStoragedObjectStates().empty());
    // The tracker is a local variable and the manager outlives the test, so it has to be taken off
    // before it goes out of scope.
    states.removeTracker(&tracker);
}

TEST_F(ObjectsTest, DropsAreKeptApartAndComeBackAtTheNextStart)
{
    auto& states = ManagerMapObjectState::sharedManager();
    Placed mill;
    mill.id = kSawmill;
    // Resource 5 is named as the main one but has no pack. The kept bundle gains a pack of amount
    // 0 for it, which makes three.
    mill.revenue.setMainResourceID(5);
    mill.revenue.addResource(ResPack(kWood, 7));
    mill.revenue.addResource(ResPack(kGold, 8));
    states.saveMapObjectState(&mill);
    const MapObjectState* state = states.getMapObjectState(mill.uid);
    ASSERT_NE(state, nullptr);
    const ResBundle& kept = state->dealRevenue;
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[2u], ResPack(5, 0));

    Json::Value rows;
    ASSERT_TRUE(ManagerObjectDrop::sharedManager().selectData(Json::Value(), rows));
    // Two rows stand for the three packs and neither is flagged as main, because the main resource
    // has no amount to store.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(cell::getInt(rows[0], "flag_main") + cell::getInt(rows[1], "flag_main"), 0);

    mill.revenue.clear();
    mill.revenue.setMainResourceID(kWood);
    mill.revenue.addResource(ResPack(kWood, 4));
    states.saveMapObjectState(&mill);
    CCBaseManager::initManagers(); // the next start
    Placed again;
    // The uid alone is enough for loading; the revenue is filled in from the stored rows.
    again.uid = mill.uid;
    ASSERT_TRUE(states.loadMapObjectState(&again));
    EXPECT_EQ(again.revenue.getMainResourceID(), kWood);
    EXPECT_EQ(again.revenue.getResourceAmount(kWood), 4);

    // Removing the state must take its drop rows along, or they would be left without an owner.
    states.removeMapObjectState(mill.uid);
    ASSERT_TRUE(ManagerObjectDrop::sharedManager().selectData(Json::Value(), rows));
    EXPECT_EQ(rows.size(), 0u);
    EXPECT_EQ(states.getMapObjectState(mill.uid), nullptr);
}
