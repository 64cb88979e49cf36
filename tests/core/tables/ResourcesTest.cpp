/*
 * Checks how resource amounts, limits, parked extra and conversion rates behave on a small set of
 * seeded tables. The fixture writes the rows, creates the managers and then loads and initialises
 * them, so each test starts from 100 wood and 20 gold with no limits set. Tests act through
 * ManagerResources and go to ManagerResourcesState just for what is stored. Running initManagers a
 * second time plays the part of a restart, because it reads the saved rows again.
 */
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"

#include <string>
#include <vector>

#include "engine/base/Counters.h"
#include "support/common/TableFixture.h"

namespace {

// These ids must equal the idx values seeded below. The tests also use two ids outside the enum:
// 99 has a row whose kind does not exist, and 42 has no row at all.
enum : int { kGold = 1, kCrystal = 2, kTime = 3, kWood = 4, kMember = 5, kSword = 6 };

// Writes both kinds of notification into one list, so a test can compare their order as well as
// their values.
struct Heard : IResourcesListener
{
    std::vector<std::string> lines;
    void onResourceAmountChanged(int id, int amount, int old) override
    {
        lines.push_back("amount " + std::to_string(id) + " " + std::to_string(amount) + " " +
                        std::to_string(old));
    }
    void onResourceLimitChanged(int id, int limit) override
    {
        lines.push_back("limit " + std::to_string(id) + " " + std::to_string(limit));
    }
};

class ResourcesTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        seed("rec_type", dict("idx=21;name_admin=produced_resource") +
                             dict("idx=22;name_admin=static_resource") +
                             dict("idx=23;name_admin=military_resource"));
        // The rate is passed as text, so it enters the row exactly as written here.
        auto resource = [](int id, const char* name, int type, const char* rate, int priority) {
            return dict("idx=" + std::to_string(id) + ";name_admin=" + name +
                        ";rec_type_idx=" + std::to_string(type) + ";rate_crystal=" + rate +
                        ";priority_use=" + std::to_string(priority));
        };
        // rate_crystal is the price of one unit in crystals: at 0.02 a crystal buys 1 / 0.02 = 50
        // gold, at 0.025 it buys 40 units of time.
        seed("resource",
             resource(kGold, "gold", 21, "0.02", 1) + resource(kCrystal, "crystal", 21, "1", 2) +
                 resource(kTime, "time", 22, "0.025", 9) + resource(kWood, "wood", 21, "0.5", 3) +
                 resource(kMember, "member", 22, "2", 4) + resource(kSword, "sword", 23, "1", 5) +
                 resource(99, "orphan", 77, "1", 1));
        // Crystal gets no row on purpose: a later test subtracts from a resource that has no
        // stored state.
        seed("u_resource", dict("resource_idx=4;am_resource=100;am_extra=0;production_state=1") +
                               dict("resource_idx=1;am_resource=20;am_extra=0;production_state=0"));
        // The numbered keys hold an integer entry at 02, nothing at 04 and a sword at 05, behind
        // the gap. Just wood and gold are expected from them, in key order.
        seed(
            "mainparam",
            dict("namespace=resources;var_name=local_production_01;var_type=S;value_text=wood") +
                dict("namespace=resources;var_name=local_production_02;var_type=I;value_text=1") +
                dict(
                    "namespace=resources;var_name=local_production_03;var_type=S;value_text=gold") +
                dict("namespace=resources;var_name=local_production_05;var_type=S;value_text="
                     "sword"));
        // The results are dropped; the calls are made to bring the managers into being before load
        // and init run. Parameters and constants come before the resources.
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
    }
    static ManagerResources& res() { return ManagerResources::sharedManager(); }
};

} // namespace

TEST_F(ResourcesTest, KindsLimitsAndLocalProductionComeFromTheTables)
{
    EXPECT_EQ(res().getResourceInfo(99), nullptr); // its kind is unknown
    // A produced resource starts with limit 0, which leaves no room for anything, while a static
    // one such as time has no limit from the start.
    EXPECT_EQ(res().getResourceInfo("wood")->getLimit(), 0);
    EXPECT_EQ(res().getResourceInfo("time")->getLimit(), kUnlimitedResource);
    EXPECT_TRUE(res().isCurrency(kCrystal));
    EXPECT_FALSE(res().isCurrency(kWood));
    EXPECT_TRUE(res().isDroppableResource(kSword));
    EXPECT_FALSE(res().isConsumableResource(kTime));
    EXPECT_TRUE(res().resourceAvailable(kWood));
    EXPECT_FALSE(res().resourceAvailable(kGold)); // production off
    // Time has no state row either, yet it counts as available: the production switch does not
    // hold back a static resource.
    EXPECT_TRUE(res().resourceAvailable(kTime));
    EXPECT_EQ(res().getLocallyProducedResourceIDs(), (std::vector<int>{kWood, kGold}));
    std::vector<int> sorted;
    // Priorities are gold 1 and wood 3; the unknown id 42 is kept and goes last.
    res().sortByPriority({kWood, 42, kGold}, sorted);
    EXPECT_EQ(sorted, (std::vector<int>{kGold, kWood, 42}));
}

TEST_F(ResourcesTest, AddingStopsAtTheLimitAndReturnsTheRest)
{
    res().setResourceLimit(kWood, 120);
    // 100 wood under a limit of 120 has room for 20, so 30 of the 50 come back.
    EXPECT_EQ(res().addResource(kWood, 50).getResourceAmount(), 30);
    EXPECT_EQ(res().getAmount(kWood), 120);
    res().setResourceLimit(kSword, 0);
    EXPECT_EQ(res().addResource(kSword, 50).getResourceAmount(), 50);
    res().setResourceUnlimited(kGold);
    EXPECT_EQ(res().addResource(kGold, 1000000).getResourceAmount(), 0);
    // Time reports that nothing was left over, yet its amount stays 0. A zero rest is therefore no
    // proof that the amount was stored.
    EXPECT_EQ(res().addResource(kTime, 5).getResourceAmount(), 0);
    EXPECT_EQ(res().getAmount(kTime), 0);

    // Subtracting takes what there is and returns what was lacking: 20 + 1000000 gold were held,
    // so 999980 are missing and the amount ends at 0, not below.
    EXPECT_EQ(res().subtractResource(kGold, 2000000).getResourceAmount(), 2000000 - 1000020);
    EXPECT_EQ(res().getAmount(kGold), 0);
    EXPECT_EQ(res().subtractResource(kCrystal, 7).getResourceAmount(), 7); // no state at all
    // For an unknown id nothing can be over, and the whole amount is short.
    EXPECT_EQ(res().getOverage(42, 10).getResourceAmount(), 0);
    EXPECT_EQ(res().getShortage(42, 10).getResourceAmount(), 10);

    ResBundle cost;
    cost.setMainResourceID(kWood);
    cost.addResource(ResPack(kWood, 200));
    cost.addResource(ResPack(kGold, 0));
    // Wood stands at 120, so 200 - 120 = 80 are missing. The gold pack of 0 lacks nothing and
    // leaves no entry, while the main resource id is carried over to the result.
    const ResBundle missing = res().subtractResources(cost);
    EXPECT_EQ(missing.getMainResourceID(), kWood);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0u], ResPack(kWood, 80));
}

TEST_F(ResourcesTest, LoweringTheLimitParksTheExcessAndTellsAmountFirst)
{
    Heard heard;
    res().addListener(&heard, kWood);
    // The second registration for the same resource must have no effect; otherwise the lines below
    // would appear twice.
    res().addListener(&heard, kWood);
    res().setResourceLimit(kWood, 200);
    res().addResource(kWood, 80);
    // The limit falls from 200 to 150 while 180 are held, so 180 - 150 = 30 move to the extra
    // amount. Listeners hear of the new amount before the new limit.
    res().decreaseResourceLimit(kWood, 50);
    EXPECT_EQ(res().getAmount(kWood), 150);
    EXPECT_EQ(res().getExtraAmount(kWood), 30);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"limit 4 200", "amount 4 180 100",
                                                     "amount 4 150 180", "limit 4 150"}));

    // The warehouse moves extra into room under the limit; the caller credits it.
    res().setResourceLimit(kWood, 100);
    // Another 150 - 100 = 50 are parked on top of the 30 already there.
    EXPECT_EQ(res().getExtraAmount(kWood), 80);
    res().subtractResource(kWood, 10);
    // With 90 held under a limit of 100 there is room for 10, and the return value is the extra
    // that remains, 80 - 10 = 70. The held amount is still 90 until the caller adds the 10.
    EXPECT_EQ(res().useExtraResource(kWood), 70);
    EXPECT_EQ(res().getAmount(kWood), 90);
    res().addResource(kWood, 10);
    // At 100 of 100 there is no room, so the call changes nothing and returns the same 70.
    EXPECT_EQ(res().useExtraResource(kWood), 70);
    // The listener lives on this test's stack and was registered by pointer with a shared manager,
    // so it has to be removed before the test returns.
    res().removeListener(&heard);
}

TEST_F(ResourcesTest, StateSurvivesARestartAndUnchangedValuesAreNotWritten)
{
    res().setResourceLimit(kWood, 120);
    res().addResource(kWood, 50);
    // Wood was filled to 120, so a limit of 120 - 30 = 90 leaves 90 held and 30 extra. These are
    // the numbers expected after the restart.
    res().decreaseResourceLimit(kWood, 30);
    ManagerResources::sharedManager().setProductionActive(kGold, true);
    const auto before = engine::CounterSnapshot::take();
    // The state is loaded and saved back unchanged. The load runs between the two snapshots as
    // well, so it too has to be answered without a database statement.
    ManagerResourcesState::sharedManager().saveResourceState([] {
        ResourceState same(kWood);
        ManagerResourcesState::sharedManager().loadResourceState(same);
        return same;
    }());
    EXPECT_EQ((engine::CounterSnapshot::take() - before).sqlStatements, 0u);

    CCBaseManager::initManagers(); // what the next start reads
    EXPECT_EQ(res().getAmount(kWood), 90);
    EXPECT_EQ(res().getExtraAmount(kWood), 30);
    // Gold is listed because its production was switched on above, and it comes first although the
    // row for wood was seeded first.
    EXPECT_EQ(res().getProducedResourceIDs(), (std::vector<int>{kGold, kWood}));
}

TEST_F(ResourcesTest, ConversionsUseTheCrystalRates)
{
    EXPECT_EQ(res().crystalsToTime(1), 40);
    EXPECT_EQ(res().crystalsToGold(3), 150);
    EXPECT_FLOAT_EQ(res().resourceToCrystals(kWood, 10), 5.f);
    // Conversion goes by way of crystals: 10 wood are 10 * 0.5 = 5 crystals, and 5 / 0.02 = 250
    // gold. The next check runs the same sum backwards.
    EXPECT_FLOAT_EQ(res().resourceToGold(kWood, 10), 250.f);
    EXPECT_FLOAT_EQ(res().goldToResource(kWood, 250), 10.f);
    // An id without a rate gives 0.
    EXPECT_EQ(res().goldToResource(42, 250), 0.f);

    ResBundle a, b;
    a.addResource(ResPack(kWood, 3));
    a.addResource(ResPack(kGold, 1));
    b.addResource(ResPack(kGold, 1));
    // The packs come in another order, and this one has two further values. Neither makes a
    // difference to equality, which goes by id and amount.
    b.addResource(ResPack(kWood, 3, 9, 50));
    EXPECT_TRUE(resourcesBundlesEqual(a, b));
    b.addResource(ResPack(kWood, 1));
    EXPECT_FALSE(resourcesBundlesEqual(a, b));
}
