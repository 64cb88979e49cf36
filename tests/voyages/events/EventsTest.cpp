/*
 * Tests the event drops that are limited per cycle, and the separate Easter drop, against a manual
 * clock and scripted random rolls. The event controller works out the running cycle from the
 * stored start, then adds items to a revenue bundle until the limit of the cycle is reached, and
 * stores the count. Stored values, clock and rolls have to be set before the call that reads them.
 * Progress lives in CDTMainState, so a new controller over the same store acts as a restart.
 */
#include <deque>

#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "voyages/events/CEventController.h"
#include "voyages/events/HolidayVisitors.h"

#include "support/common/TableFixture.h"

namespace {

constexpr int kStart = 1700000000;
// Has to match the idx of the shell row that SetUp seeds.
constexpr int kShell = 5;

// A controller of its own for each case, as a fresh start of the game would make.
struct FreshEvents : CEventController
{};

// The Easter event with a 60-minute cycle, up to 10 shells per cycle and 5 tries per deal.
class EventsTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        seed("rec_type", dict("idx=21;name_admin=event_resource"));
        seed("resource", dict("idx=1;name_admin=gold;rec_type_idx=21") +
                             dict("idx=5;name_admin=shell;rec_type_idx=21"));
        // The namespace is event_ followed by the name_admin of the event row below. The recreate
        // time sits in a namespace of its own, event_easter, and is what the Easter controller
        // reports as 60.
        const std::string ns = "namespace=event_easter_event;";
        seed("mainparam",
             dict(ns + "var_name=max_items_per_cycle;var_type=I;value_text=10") +
                 dict(ns + "var_name=use_dynamic_drop_rate;var_type=I;value_text=1") +
                 dict(ns + "var_name=max_items_per_deal;var_type=I;value_text=5") +
                 dict(ns + "var_name=max_items_per_exp;var_type=I;value_text=2") +
                 dict(ns + "var_name=cycle_duration;var_type=I;value_text=60") +
                 dict(ns + "var_name=drop_item_name;var_type=S;value_text=shell") +
                 dict(ns + "var_name=deals_items_drop_rate;var_type=S;value_text=50") +
                 dict("namespace=event_easter;var_name=easter_recreate_time;var_type=I;"
                      "value_text=60"));
        // Without this row no event is active, although its parameters are there.
        if (withEvent_) seed("event", dict("idx=7;name_admin=easter_event"));
        CDTMainState::shared();
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        CDTEvent::shared();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
    }

    // The scripted source would outlive the case if it were not taken out here, and would feed its
    // rolls to the next one.
    void TearDown() override { engine::Random::setSource(nullptr); }

    // Rolls that come back as given, then 99 for ever.
    void rolls(std::deque<uint32_t> values)
    {
        // The lambda holds its own copy of the rolls and is mutable so that they are used up from
        // call to call. The closing 99 is above the chances used here, so an extra try adds no
        // item.
        engine::Random::setSource([values]() mutable {
            if (values.empty()) return uint32_t{99};
            const uint32_t value = values.front();
            values.pop_front();
            return value;
        });
    }

    bool withEvent_ = true;
    engine::ManualClock clock_{kStart};
};

class NoEventTest : public EventsTest
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which reads the flag while seeding.
        withEvent_ = false;
        EventsTest::SetUp();
    }
};

} // namespace

// A new cycle is found at start-up from the stored start: the count then starts again.
TEST_F(EventsTest, StartUpFindsTheRunningCycle)
{
    // The cycle is the whole number of 3600 s periods since the stored start: 4000 gives 1, 5000
    // gives 1, 7300 gives 2. The items go back to 0 when that number is above the stored one. The
    // start itself stays, since later cycles are counted from it, and a stored 0 means that the
    // event has not begun.
    const struct
    {
        int storedStart, storedCycles, storedItems, now;
        int cycles, items, start;
    } cases[] = {
        {0, 0, 0, kStart, 0, 0, kStart},                // first start of the event
        {kStart, 0, 4, kStart + 4000, 1, 0, kStart},    // the second cycle has begun
        {kStart, 1, 4, kStart + 5000, 1, 4, kStart},    // still in it
        {kStart, 1, 4, kStart + 7300, 2, 0, kStart},    // the third
        {kStart - 10, 0, 3, kStart, 0, 3, kStart - 10}, // nothing to reset
    };
    for (const auto& c : cases) {
        CDTMainState::setValueForKey("event_start_time", c.storedStart);
        CDTMainState::setValueForKey("event_cycles_count", c.storedCycles);
        CDTMainState::setValueForKey("event_items_generated", c.storedItems);
        clock_.setUnixTime(c.now);
        // Built anew in each round, so no count from the round before is left in memory.
        FreshEvents events;
        events.initialize();
        EXPECT_TRUE(events.isInitialized());
        EXPECT_EQ(events.getActiveEventID(), 7);
        EXPECT_EQ(events.getCyclesCount(), c.cycles) << c.now - kStart;
        EXPECT_EQ(events.getItemsGenerated(), c.items) << c.now - kStart;
        EXPECT_EQ(CDTMainState::getValueForKey("event_start_time"), c.start);
        EXPECT_EQ(CDTMainState::getValueForKey("event_cycles_count"), c.cycles);
    }
}

// An 18-minute deal of a 60-minute cycle has a chance of 30: rolls up to 30 succeed.
TEST_F(EventsTest, DealDropsFollowTheDynamicRateWithinTheCycleLimit)
{
    FreshEvents events;
    events.initialize();
    EXPECT_EQ(events.getDropItem(), kShell);
    ResBundle revenue;
    // Five rolls for the five tries. 1080 s of 3600 s gives 30, so 130, 0 and 230 succeed. The 31
    // would pass under the fixed rate of 50, so its failure shows that the dynamic rate is used.
    rolls({130, 31, 99, 0, 230}); // 30, 31, 99, 0, 30 modulo 100
    events.generateDealsDrop(18 * 60, revenue);
    EXPECT_EQ(revenue.getResourceAmount(kShell), 3);
    EXPECT_EQ(CDTMainState::getValueForKey("event_items_generated"), 3);

    // The first controller stored its start, so the second finds itself in the same cycle and
    // keeps the 8. All five rolls would succeed, but 10 - 8 leaves room for two items.
    CDTMainState::setValueForKey("event_items_generated", 8);
    FreshEvents later; // a restart in the same cycle with 8 given
    later.initialize();
    ResBundle more;
    rolls({0, 0, 0, 0, 0});
    later.generateDealsDrop(60, more);
    EXPECT_EQ(more.getResourceAmount(kShell), 2);
    EXPECT_EQ(later.getItemsGenerated(), 10);
    ResBundle none;
    // With 10 of 10 given, the bundle is left empty.
    later.generateDealsDrop(60, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(EventsTest, ExpeditionRateIsWholeNumberArithmetic)
{
    FreshEvents events;
    events.initialize();
    ResBundle revenue;
    rolls({2, 3}); // a 35-second voyage: 35 * 100 / 3600 = 0, raised to 1
    events.generateExpeditionsDrop(35, revenue);
    EXPECT_EQ(revenue.getResourceAmount(kShell), 0);
    // 101 modulo 100 is 1, and a roll equal to the rate still succeeds, so both tries of this
    // voyage give a shell.
    rolls({1, 101});
    events.generateExpeditionsDrop(35, revenue);
    EXPECT_EQ(revenue.getResourceAmount(kShell), 2);
}

TEST_F(NoEventTest, WithoutAnEventTheStoredProgressGoes)
{
    CDTMainState::setValueForKey("event_start_time", kStart);
    CDTMainState::setValueForKey("event_items_generated", 3);
    FreshEvents events;
    events.initialize();
    EXPECT_FALSE(events.isInitialized());
    EXPECT_EQ(events.getActiveEventID(), 0);
    EXPECT_EQ(CDTMainState::getValueForKey("event_start_time"), 0);
    EXPECT_EQ(CDTMainState::getValueForKey("event_items_generated"), 0);
    ResBundle revenue;
    // A full hour would mean a chance of 100, yet a controller that found no event adds nothing.
    events.generateDealsDrop(3600, revenue);
    EXPECT_TRUE(revenue.empty());

    CEasterEventController::shared().initialization();
    EXPECT_FALSE(CEasterEventController::shared().getIsActive());
}

// The drop comes every recreate time, counted from the stored last drop across restarts.
TEST_F(EventsTest, EasterDropWaitsForTheRecreateTime)
{
    // 30 of the 60 s are already over at start-up, so a timer begun afresh would make the drop
    // come too late.
    CDTMainState::setValueForKey("last_create_time_easter", kStart - 30);
    CEasterEventController& easter = CEasterEventController::shared();
    easter.initialization();
    EXPECT_TRUE(easter.getIsActive());
    EXPECT_EQ(easter.getEventResId(), 1); // no drop name given: gold
    EXPECT_EQ(easter.getDrop().getResourceAmount(), 100);
    EXPECT_EQ(easter.getRecreateTime(), 60);

    // The 1 passed in does not decide: the elapsed time comes from the clock, 30 s at the first
    // call and 60 s at the second. The new drop time is stored at once for the next start.
    easter.updateTime(1);
    EXPECT_EQ(easter.getLastDropTime(), kStart - 30);
    clock_.advance(30);
    easter.updateTime(1);
    EXPECT_EQ(easter.getLastDropTime(), kStart + 30);
    EXPECT_EQ(CDTMainState::getValueForKey("last_create_time_easter"), kStart + 30);
}
