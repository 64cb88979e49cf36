/*
 * Tests single ports and enemy spots, created straight from seeded tables without the map
 * controller. The numbers a spot draws are scripted in advance, which makes its stock, demanded
 * goods and enemy predictable. Costs and revenues are then checked against the seeded rows.
 * Calling update saves a changed spot and tells its observers, and creating a second object with
 * the same id shows what was stored. The ship classes have to be initialised after the managers,
 * because a port measures its stock in ship holds.
 */
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "core/tables/voyages/ManagerExpedition.h"
#include "core/tables/voyages/WorldMapStates.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "support/common/TableFixture.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/worldmap/EnemySpot.h"
#include "voyages/worldmap/WorldMapPort.h"

namespace {

// The numbers are the idx values of the resource rows in SetUp and appear there, and in the bundle
// rows, as plain text.
enum : int { kWood = 1, kStone = 2, kFood = 3, kGold = 4, kXP = 5, kCannon = 6, kPearl = 7 };
// The ids must stay without gaps, because SetUp walks from the first to the last to write the
// object rows.
enum : int {
    kHarbour = 201,      // deals 150..420 in class-1 holds of 100
    kSmallHarbour = 202, // deals 30..60
    kSwapped = 203,      // deals written the wrong way round: 500..200
    kNoHold = 204,       // its ship class has no capacity
    kBarren = 205,       // exports only what the island does not make
    kFair = 206,         // an event port
    kCove = 207,         // an enemy spot
    kLost = 208,         // a port without voyage parameters
};

// Hands out the given numbers, then zeros.
void drawSequence(std::vector<uint32_t> values)
{
    // The queue sits behind a shared pointer so that copies of the function object draw from one
    // common position. A queue captured by value would start again in every copy.
    auto queue = std::make_shared<std::deque<uint32_t>>(values.begin(), values.end());
    engine::Random::setSource([queue] {
        // Running out is not an error: later draws get 0, which a test may lean on for numbers it
        // does not list.
        if (queue->empty()) return 0u;
        const uint32_t value = queue->front();
        queue->pop_front();
        return value;
    });
}

// Counts by kind of spot and not by id, so a log should watch a single spot of each kind.
struct PortLog : IWorldMapPortObserver, IEnemySpotObserver
{
    int ports = 0, spots = 0;
    void onWorldMapPortUpdated(const CWorldMapPort&) override { ++ports; }
    void onEnemySpotUpdated(const CEnemySpot&) override { ++spots; }
};

class WorldMapSpotsTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        seed("rec_type",
             dict("idx=1;name_admin=external_port") + dict("idx=2;name_admin=external_event_port") +
                 dict("idx=3;name_admin=enemy_spot") + dict("idx=4;name_admin=produced_resource") +
                 dict("idx=5;name_admin=static_resource") +
                 dict("idx=6;name_admin=military_resource") + dict("idx=7;name_admin=deal") +
                 dict("idx=8;name_admin=deal_revenue") +
                 dict("idx=9;name_admin=port_export_resource") +
                 dict("idx=10;name_admin=port_military_resource"));
        seed("resource", dict("idx=1;name_admin=wood;rec_type_idx=4") +
                             dict("idx=2;name_admin=stone;rec_type_idx=4") +
                             dict("idx=3;name_admin=food;rec_type_idx=4") +
                             dict("idx=4;name_admin=gold;rec_type_idx=5") +
                             dict("idx=5;name_admin=xp;rec_type_idx=5") +
                             dict("idx=6;name_admin=cannon;rec_type_idx=6") +
                             dict("idx=7;name_admin=pearl;rec_type_idx=4"));
        // Only wood, stone and food are marked as produced. Pearls have the same resource type but
        // no row here, which keeps them out of a port's demand.
        seed("u_resource", dict("resource_idx=1;am_resource=0;production_state=1") +
                               dict("resource_idx=2;am_resource=0;production_state=1") +
                               dict("resource_idx=3;am_resource=0;production_state=1"));
        std::string objects, ports;
        // Every id gets an object row, the lost port included. That one has no object_port row
        // further down, so it fails for want of voyage parameters and not for want of an object.
        for (int id = kHarbour; id <= kLost; ++id) {
            const int kind = id == kFair ? 2 : id == kCove ? 3 : 1;
            objects += dict("idx=" + std::to_string(id) + ";name_admin=spot" + std::to_string(id) +
                            ";rec_type_idx=" + std::to_string(kind) + ";user_level=0");
        }
        // Fills in what most ports share; rest adds or leaves out the deal sizes. The port without
        // a hold is written by hand because it needs ship class 2.
        auto port = [](int id, const std::string& rest) {
            return dict("object_idx=" + std::to_string(id) + ";ship_class_num=1;t_travel=10;" +
                        "reputation_num_start=2;" + rest);
        };
        ports = port(kHarbour, "min_deal_size=150;max_deal_size=420;rate_food=2.5;"
                               "finish_resource_xp=3") +
                port(kSmallHarbour, "min_deal_size=30;max_deal_size=60") +
                port(kSwapped, "min_deal_size=500;max_deal_size=200") +
                dict("object_idx=204;ship_class_num=2;min_deal_size=150;max_deal_size=250") +
                port(kBarren, "min_deal_size=100;max_deal_size=100") + port(kFair, "") +
                port(kCove, "t_reputation_down=60");
        seed("object", objects);
        seed("object_port", ports);
        // Act rows: export and military goods of the harbours, cost and rewards of the others.
        std::string acts, packs;
        // Act numbers run on over all objects, since they are the key that ties resource rows to
        // their act.
        int act = 0;
        // Writes one act row for an object, type and grade, plus its resource rows. Everything is
        // gathered by reference in acts and packs, so these may be seeded only after the last
        // call.
        auto bundle = [&](int object, int type, int grade, const std::vector<std::string>& rows) {
            ++act;
            acts +=
                dict("idx=" + std::to_string(act) + ";object_idx=" + std::to_string(object) +
                     ";act_num=" + std::to_string(grade) + ";rec_type_idx=" + std::to_string(type));
            for (const std::string& row : rows)
                packs += dict("objectact_idx=" + std::to_string(act) + ";" + row);
        };
        // In export rows drop_chance serves as the weight of the draw and am_resource as the gold
        // paid per ship. Food has a weight of 50 and a high price of 99, so it would show up at
        // once if it were ever demanded.
        for (int harbour : {kHarbour, kSmallHarbour, kSwapped, kNoHold})
            bundle(harbour, 9, 1,
                   {"resource_idx=1;am_resource=12;drop_chance=30",
                    "resource_idx=3;am_resource=99;drop_chance=50",
                    "resource_idx=2;am_resource=20;drop_chance=70",
                    "resource_idx=7;am_resource=50;drop_chance=0"});
        // The cannons belong to grade 2, the grade at which this harbour starts.
        bundle(kHarbour, 10, 2, {"resource_idx=6;am_resource=4"});
        bundle(kBarren, 9, 1,
               {"resource_idx=2;am_resource=5;drop_chance=0",
                "resource_idx=3;am_resource=5;drop_chance=50",
                "resource_idx=7;am_resource=5;drop_chance=0"});
        bundle(kFair, 7, 1, {"resource_idx=7;am_resource=40;flag_base=20"});
        // In reward rows drop_chance is a percentage: the gold at 100 is a sure yield, while the
        // cannon at 25 goes to the extra revenue.
        bundle(kFair, 8, 1,
               {"resource_idx=4;am_resource=300;drop_chance=100",
                "resource_idx=6;am_resource=1;drop_chance=25"});
        bundle(kCove, 7, 1, {"resource_idx=6;am_resource=10"});
        bundle(kCove, 8, 1,
               {"resource_idx=4;am_resource=500;drop_chance=100",
                "resource_idx=7;am_resource=2;drop_chance=30"});
        seed("objectact", acts);
        seed("objectact_resource", packs);
        // Class 2 gets a row but no capacity, which gives its ships a hold of 0.
        seed("mainparam",
             dict("namespace=ship_class1;var_name=capacity;var_type=I;value_text=100") +
                 dict("namespace=ship_class2;var_name=max_travel_time;var_type=I;value_text=60"));
        // Each manager is touched once so that the joint load and initialisation below reach it;
        // by now all rows are seeded.
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        ManagerObject::sharedManager();
        ManagerObjectResources::sharedManager();
        ManagerObjectResBundles::sharedManager();
        ManagerObjectPort::sharedManager();
        ManagerExpedition::sharedManager();
        ManagerObjectPortState::sharedManager();
        CDTWorldMapSpotState::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        // A harbour's hold comes from the ship classes.
        CShipsController::sharedController()->initialize();
    }

    // Takes the scripted numbers away so that no later test draws from them.
    void TearDown() override { engine::Random::setSource({}); }

    engine::ManualClock clock_;
};

} // namespace

TEST_F(WorldMapSpotsTest, StockIsDrawnInWholeShiploadsBetweenTheDealSizes)
{
    struct Case
    {
        int port, min, max;
        std::set<int> stocks;
    };
    // Deal sizes are cut down to whole holds and never fall below one hold: 150..420 becomes
    // 100..400, and 30..60 becomes 100..100. Limits written the wrong way round are swapped.
    const Case cases[] = {
        {kHarbour, 100, 400, {100, 200, 300, 400}},
        {kSmallHarbour, 100, 100, {100}},
        {kSwapped, 200, 500, {200, 300, 400, 500}},
        {kNoHold, 100, 200, {100, 200}}, // a hold of 0 counts as 100
    };
    for (const Case& c : cases) {
        std::set<int> drawn;
        // Eight successive draws are enough to reach each of at most four sizes. Comparing whole
        // sets also shows that no other size turns up.
        for (uint32_t draw = 0; draw < 8; ++draw) {
            engine::Ref<CWorldMapPort> port = CWorldMapPort::create(c.port);
            ASSERT_TRUE(port) << c.port;
            // The number is set after creation, so the stock compared below comes from this
            // refresh, whatever the port drew when it was made.
            drawSequence({draw});
            port->refreshPort();
            EXPECT_EQ(port->getCapacityMin(), c.min) << c.port;
            EXPECT_EQ(port->getCapacityMax(), c.max) << c.port;
            EXPECT_EQ(port->getResourceAmountLeft(), port->getResourceAmountTotal());
            drawn.insert(port->getResourceAmountTotal());
        }
        EXPECT_EQ(drawn, c.stocks) << c.port;
    }
    engine::Ref<CWorldMapPort> noHold = CWorldMapPort::create(kNoHold);
    // One ship loads 100, and the smallest possible stock is 100 as well, so the stock cannot cut
    // this cost whichever size was drawn.
    EXPECT_EQ(noHold->calculateCost(1).getResourceAmount(noHold->getResourceID()), 100);
    // Creation gives null both for an object without voyage parameters and for an id with no
    // object at all.
    EXPECT_EQ(CWorldMapPort::create(kLost), nullptr);
    EXPECT_EQ(CWorldMapPort::create(999), nullptr);
}

TEST_F(WorldMapSpotsTest, DemandIsDrawnByWeightAmongProducedGoodsButNeverFood)
{
    // Wood weighs 30 and stone 70; food and the unmade pearls are never demanded. The barren port
    // has nothing of weight to ask for, so it asks for wood.
    struct Case
    {
        int port;
        uint32_t roll;
        int demand;
    };
    // The weights in play add up to 100, so 0 to 29 means wood and 30 to 99 stone. A roll of 199
    // lies beyond the total and must give stone, as its remainder 99 does.
    const Case cases[] = {{kHarbour, 0, kWood},    {kHarbour, 29, kWood}, {kHarbour, 30, kStone},
                          {kHarbour, 199, kStone}, {kBarren, 0, kWood},   {kBarren, 77, kWood}};
    for (const Case& c : cases) {
        // The first number goes to the stock and the second to the demand. Both are used up during
        // creation, so they have to be set before it.
        drawSequence({0, c.roll});
        engine::Ref<CWorldMapPort> port = CWorldMapPort::create(c.port);
        EXPECT_EQ(port->getResourceID(), c.demand) << c.port << " roll " << c.roll;
    }
}

TEST_F(WorldMapSpotsTest, VoyagesArePricedPerShipFromStockFoodAndGrade)
{
    drawSequence({1, 50}); // a stock of 400 (the greatest deal), demanding stone
    engine::Ref<CWorldMapPort> port = CWorldMapPort::create(kHarbour);
    ASSERT_EQ(port->getResourceID(), kStone);
    EXPECT_EQ(port->getReputationGrade(), 2) << "a new port starts at its initial grade";
    port->subtractResource(200);
    // The new numbers must be in place before the call that restocks. The prices below rest on the
    // resulting stock of 100 and on stone, since 50 falls in stone's range.
    drawSequence({0, 50}); // the restock after a voyage draws 100 ...
    port->subtractResource(0);
    EXPECT_EQ(port->getResourceAmountLeft(), 100);

    // Three ships could load 300 stone but only 100 are in stock. Food is 3 x 2.5 = 7.5, cut to 7,
    // and the cannons stay at 4 however many ships sail.
    const ResBundle cost = port->calculateCost(3);
    EXPECT_EQ(cost.getMainResourceID(), kStone);
    EXPECT_EQ(cost.getResourceAmount(kStone), 100) << "no more than the stock";
    EXPECT_EQ(cost.getResourceAmount(kFood), 7) << "2.5 food a ship, truncated";
    EXPECT_EQ(cost.getResourceAmount(kCannon), 4) << "the grade's goods, not per ship";
    // With no ships the cannons keep their entry but with an amount of 0, so the kind of goods can
    // still be read from the bundle.
    const ResBundle none = port->calculateCost(0);
    EXPECT_TRUE(none.hasResource(kCannon));
    EXPECT_EQ(none.getResourceAmount(kCannon), 0);

    // Stone's export row pays 20 gold, so four ships earn 80, and 3 XP each make 12. The stock of
    // 100 would fill just one hold, yet it does not limit the revenue.
    const ResBundle revenue = port->calculateRevenue(4);
    EXPECT_EQ(revenue.getMainResourceID(), kGold);
    EXPECT_EQ(revenue.getResourceAmount(kGold), 80) << "gold per ship whatever the stock";
    EXPECT_EQ(revenue.getResourceAmount(kXP), 12);
}

TEST_F(WorldMapSpotsTest, EventPortSellsFixedGoodsUntilDeactivated)
{
    engine::Ref<CWorldMapPort> fair = CWorldMapPort::create(kFair);
    ASSERT_TRUE(fair);
    EXPECT_TRUE(fair->isEventPort());
    EXPECT_EQ(fair->getResourceAmountTotal(), 40) << "stock from the main resource of its cost";
    // An event port draws no demand, so its resource id stays 0 and its goods are found in the
    // cost bundle instead.
    EXPECT_EQ(fair->getResourceID(), 0);
    // Cost and sure revenue grow with the ships: 2 x 40 pearls and 2 x 300 gold.
    const ResBundle cost = fair->calculateCost(2);
    EXPECT_EQ(cost.getMainResourceID(), kPearl);
    EXPECT_EQ(cost.getResourceAmount(kPearl), 80);
    const ResBundle revenue = fair->calculateRevenue(2);
    EXPECT_EQ(revenue.getResourceAmount(kGold), 600);
    EXPECT_FALSE(revenue.hasResource(kCannon)) << "chance packs are not a sure yield";
    // The extra revenue takes no number of ships and gives the amount as it stands in the row.
    EXPECT_EQ(fair->getExtraRevenue().getResourceAmount(kCannon), 1);

    PortLog log;
    fair->addObserver(&log);
    // A newly created port counts as changed, so the first update reports it and the second has
    // nothing left to tell.
    fair->update();
    fair->update();
    EXPECT_EQ(log.ports, 1) << "saved and told once per change";
    // Two calls before one update lead to a single report, which brings the count from 1 to 2.
    fair->deactivatePort();
    fair->deactivatePort();
    fair->update();
    EXPECT_EQ(log.ports, 2);
    fair->setIsLocked(false); // unchanged
    fair->update();
    EXPECT_EQ(log.ports, 2);

    // Restored, the port keeps its stored state and draws nothing new.
    engine::Ref<CWorldMapPort> again = CWorldMapPort::create(kFair);
    EXPECT_EQ(again->getDeactivatedFlag(), 1);
    EXPECT_EQ(again->getResourceAmountTotal(), 40);
}

TEST_F(WorldMapSpotsTest, StoredPortStateSurvivesAndABusyPortIsKnown)
{
    drawSequence({1, 50});
    engine::Ref<CWorldMapPort> port = CWorldMapPort::create(kHarbour);
    // Grade 4 differs from the initial grade of 2, so finding it again shows that the stored state
    // wins over the table.
    port->setReputationGrade(4);
    port->setExploredFlag(1);
    port->subtractResource(150);
    // This is the step that saves. Without it the second object would be built as a new port, with
    // a new draw and the initial grade.
    port->update();
    const int total = port->getResourceAmountTotal();
    engine::Ref<CWorldMapPort> again = CWorldMapPort::create(kHarbour);
    EXPECT_EQ(again->getReputationGrade(), 4);
    EXPECT_EQ(again->getExploredFlag(), 1);
    EXPECT_EQ(again->getResourceAmountTotal(), total);
    EXPECT_EQ(again->getResourceID(), port->getResourceID());
    // No voyage has been stored for the harbour, and being busy is not part of what the port
    // saved.
    EXPECT_FALSE(again->isBusy());
}

TEST_F(WorldMapSpotsTest, EnemySpotCoolsDownAfterABattleAndIsRestoredAsStored)
{
    drawSequence({1}); // navy
    engine::Ref<CEnemySpot> spot = CEnemySpot::create(kCove);
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->getEnemyType(), kEnemyTypeNavyFleet) << "a fresh spot has its enemy at once";
    // The table holds 60 minutes and the spot reports seconds.
    EXPECT_EQ(spot->getCooldown(), 3600);
    // Gold has a chance of 100 and is sure; the pearls at 30 are listed apart as extra revenue.
    EXPECT_EQ(spot->getRevenue().getResourceAmount(kGold), 500);
    EXPECT_EQ(spot->getExtraRevenue().getResourceAmount(kPearl), 2);
    EXPECT_EQ(spot->getCost().getResourceAmount(kCannon), 10);
    PortLog log;
    spot->addObserver(&log);
    spot->update();
    EXPECT_EQ(log.spots, 1);
    ASSERT_NE(CDTWorldMapSpotState::sharedManager().getSpotState(kCove), nullptr);
    EXPECT_EQ(CDTWorldMapSpotState::sharedManager().getSpotState(kCove)->getType(), 2);

    // Restored with its navy fleet, it keeps it.
    EXPECT_EQ(engine::Ref<CEnemySpot>(CEnemySpot::create(kCove))->getEnemyType(),
              kEnemyTypeNavyFleet);

    // The battle empties the spot and notes the time; the update after it saves this, so that the
    // next object can be restored as empty.
    spot->completeBattle();
    spot->update();
    EXPECT_EQ(spot->getEnemyType(), kEnemyTypeNone);
    EXPECT_EQ(spot->getDeactivationTime(), static_cast<int>(engine::Clock::unixSeconds()));
    // The clock has not moved since the battle, so the whole cooldown is still to run and creation
    // must not bring an enemy.
    engine::Ref<CEnemySpot> restored = CEnemySpot::create(kCove);
    EXPECT_EQ(restored->getEnemyType(), kEnemyTypeNone) << "still cooling down";
    restored->setIsLocked(restored->getIsLocked());
    drawSequence({0});
    // A direct refresh does not wait for the cooldown: it draws an enemy at once and sets the
    // deactivation time back to 0, the value of a spot that is occupied.
    restored->refresh();
    EXPECT_EQ(restored->getEnemyType(), kEnemyTypePirates);
    EXPECT_EQ(restored->getDeactivationTime(), 0);
}
