#include <deque>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/clock/Timer.h"
#include "core/common/GameFunctions.h"
#include "core/db/DataBaseManager.h"
#include "core/tables/base/BaseManager.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "support/common/DataFolder.h"
#include "voyages/traders/TradersModel.h"

namespace {

constexpr double kStart = 1.7e9;

// Hears the traders and remembers what it heard.
struct Recorder : ITradersObserver, ITradersTutorialController
{
    void onEventTradersArrived() override { events.push_back("arrived"); }
    void onEventTradersDeparted() override
    {
        events.push_back("departed");
        rewardAtDeparture = CTradersModel::shared()->getReward();
    }
    void onEventTradePackLoaded(unsigned index) override
    {
        events.push_back("loaded " + std::to_string(index));
    }
    void onEventTradersTutorialStarted() override { events.push_back("tutorial started"); }
    void onEventTradersTutorialCompleted() override { events.push_back("tutorial completed"); }
    std::vector<std::string> events;
    ResBundle rewardAtDeparture;
};

// The shipped design (the trade ship's offers, the traders' durations of 120 s away and 600 s in
// port) on a fresh save, with the wall clock and the random source in the test's hands.
class TradersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        engine::FileUtils::shared().setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
        ASSERT_TRUE(CDataBaseManager::shared()->openDataBase("corvane_config.db"));
        prepareDataTables();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        // As the HUD makes them when the game starts.
        for (const char* currency : {"gold", "good", "xp", "crystal"})
            resources().setResourceUnlimited(id(currency));
        Timer::run();
    }

    void TearDown() override { engine::Random::setSource(nullptr); }

    // The draws come back as given, then 0 for ever.
    static void draws(std::deque<uint32_t> values)
    {
        engine::Random::setSource([values]() mutable {
            if (values.empty()) return uint32_t{0};
            const uint32_t value = values.front();
            values.pop_front();
            return value;
        });
    }

    // One frame that covers the seconds on the game clock.
    void frame(double seconds)
    {
        clock_.advance(seconds);
        engine::Director::shared().getScheduler().update(static_cast<float>(seconds));
    }

    static CTradersModel& traders() { return *CTradersModel::shared(); }
    static ManagerResources& resources() { return ManagerResources::sharedManager(); }
    static int id(const char* name) { return resources().getResourceID(std::string(name)); }
    static int stored(const std::string& key) { return CDTMainState::getValueForKey(key.c_str()); }
    static void store(const std::string& key, int value)
    {
        CDTMainState::setValueForKey(key.c_str(), value);
    }
    static std::vector<CTradePack> packs()
    {
        std::vector<CTradePack> out;
        traders().fetchTradePacks(out);
        return out;
    }
    // Past the guild's tutorial, so that the cycle runs on its own.
    static void tutorialDone()
    {
        store("traders_tutorial_started", 1);
        store("traders_tutorial_completed", 1);
    }

    ScopedDataFolder folder_;
    engine::ManualClock clock_{kStart};
};

} // namespace

TEST(TradersDraw, WeightedPickTakesTheFirstWhoseRunningSumReachesTheDraw)
{
    const struct
    {
        std::vector<int> weights;
        uint32_t r;
        int chosen;
    } cases[] = {
        {{10, 30}, 0, 0}, {{10, 30}, 9, 0}, {{10, 30}, 10, 1}, {{10, 30}, 39, 1},
        {{0, 5}, 0, 1},   {{0, 0}, 0, -1},  {{}, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTradersModel::pickWeighted(c.weights, c.r), c.chosen) << c.r;
}

// Of a full load's bonus only what fits is rolled for; a rate of 40 wins on 0..40.
TEST(TradersDraw, BonusPacksPayOnTheirRollAndOnlyWhatFits)
{
    ResBundle reward;
    reward.addResource(ResPack(1, 50, 0, 40));
    reward.addResource(ResPack(2, 30, 0, 100));
    ResBundle overage;
    overage.addResource(ResPack(2, 10));
    const struct
    {
        uint32_t roll1, roll2;
        int first, second;
    } cases[] = {{40, 99, 50, 20}, {41, 0, 0, 20}, {140, 99, 50, 20}, {99, 99, 0, 20}};
    for (const auto& c : cases) {
        std::deque<uint32_t> rolls{c.roll1, c.roll2};
        engine::Random::setSource([rolls]() mutable {
            const uint32_t value = rolls.front();
            rolls.pop_front();
            return value;
        });
        const ResBundle paid = CTradersModel::rollReward(reward, overage);
        EXPECT_EQ(paid.getResourceAmount(1), c.first) << c.roll1;
        EXPECT_EQ(paid.getResourceAmount(2), c.second) << c.roll2;
    }
    engine::Random::setSource(nullptr);
}

// The first visit is the guild's tutorial: one crate whose goods the game hands over, and the
// traders wait in port, whatever the clock says, until the tutorial is done.
TEST_F(TradersTest, FirstVisitIsTheTutorialAndWaitsInPort)
{
    Recorder heard;
    traders().setTutorialController(&heard);
    traders().addObserver(&heard);
    resources().setResourceUnlimited(id("food"));
    const int foodBefore = resources().getAmount(id("food"));
    draws({0, 0}); // the first candidate (food, the lowest id) and its first option
    traders().startTraders();

    EXPECT_EQ(traders().getState(), kTradersStateInPort);
    EXPECT_TRUE(traders().tutorialRunning());
    // Leaving the game now would take the player back to before the traders came.
    EXPECT_TRUE(db::dataBaseExists("snapshot_corvane_config.db"));
    const auto request = packs();
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0].resourceId, id("food"));
    EXPECT_EQ(request[0].priceResourceId, resources().getGoldResourceID());
    EXPECT_EQ(resources().getAmount(id("food")), foodBefore + request[0].amount);
    EXPECT_EQ(stored("trade_resource1_id"), 0);
    EXPECT_EQ(stored("trade_resource2_id"), 0);
    EXPECT_EQ(stored("traders_state"), kTradersStateInPort);
    EXPECT_EQ(stored("traders_tutorial_started"), 1);

    frame(1);
    frame(5000);
    EXPECT_EQ(traders().getState(), kTradersStateInPort);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"arrived", "tutorial started"}));

    traders().completeTutorial();
    EXPECT_EQ(stored("traders_tutorial_completed"), 1);
    EXPECT_FALSE(db::dataBaseExists("snapshot_corvane_config.db"));
    EXPECT_EQ(heard.events.back(), "tutorial completed");
    traders().startTraders(); // the guild tells it again on every load: nothing new
    EXPECT_EQ(packs().size(), 1u);
    traders().removeObserver(&heard);
}

// A normal request holds three crates for each different produced resource found; loading every
// crate and sending the ship pays the bonus and draws a new request for the next visit.
TEST_F(TradersTest, FullLoadPaysTheBonusAndANewRequestFollows)
{
    tutorialDone();
    resources().setProductionActive(id("board"), true);
    Recorder heard;
    traders().addObserver(&heard);
    traders().startTraders();

    const auto request = packs();
    ASSERT_EQ(request.size(), 9u);
    std::set<int> kinds;
    for (const CTradePack& pack : request) kinds.insert(pack.resourceId);
    EXPECT_EQ(kinds, (std::set<int>{id("food"), id("wood"), id("board")}));
    for (size_t i = 0; i < request.size(); ++i) {
        EXPECT_EQ(request[i].resourceId, request[i / 3 * 3].resourceId) << i;
        EXPECT_GT(request[i].price, 0) << i;
    }

    traders().setResPackLoaded(99); // no such crate: nothing
    for (unsigned i = 0; i < 9; ++i) traders().setResPackLoaded(i);
    EXPECT_TRUE(traders().isAllLoaded());
    EXPECT_EQ(stored("trade_pack8_loaded"), 1);

    const int gold = resources().getGoldResourceID();
    const int goldBefore = resources().getAmount(gold);
    draws({});              // every roll wins
    traders().accelerate(); // in port: nothing
    EXPECT_EQ(traders().getState(), kTradersStateInPort);
    traders().completeTradeRequest();
    EXPECT_EQ(traders().getState(), kTradersStateOnTheWay);
    const ResBundle& base = traders().getBaseReward();
    EXPECT_EQ(heard.rewardAtDeparture.getResourceAmount(gold), base.getResourceAmount(gold));
    EXPECT_EQ(resources().getAmount(gold), goldBefore + base.getResourceAmount(gold));
    EXPECT_EQ(heard.events.back(), "departed");

    // The next request is drawn at once, unloaded; sending again on the way does nothing.
    EXPECT_FALSE(traders().isAllLoaded());
    for (const CTradePack& pack : packs()) EXPECT_FALSE(pack.loaded);
    EXPECT_EQ(stored("trade_pack0_loaded"), 0);
    traders().completeTradeRequest();
    EXPECT_EQ(traders().getState(), kTradersStateOnTheWay);
    traders().removeObserver(&heard);
}

// Leaving with a crate unloaded, sent off or out of time, pays nothing more; the cycle then runs
// by the clock: 120 s away, 600 s in port.
TEST_F(TradersTest, PartialLoadPaysNoBonusAndTheCycleRunsByTheClock)
{
    tutorialDone();
    Recorder heard;
    traders().addObserver(&heard);
    traders().startTraders();
    ASSERT_EQ(packs().size(), 6u);
    traders().setResPackLoaded(0);
    const int gold = resources().getGoldResourceID();
    const int goldBefore = resources().getAmount(gold);
    traders().completeTradeRequest();
    EXPECT_TRUE(heard.rewardAtDeparture.empty());
    EXPECT_EQ(resources().getAmount(gold), goldBefore);

    frame(1);
    frame(118);
    EXPECT_EQ(traders().getState(), kTradersStateOnTheWay);
    frame(2);
    frame(1.0 / 60);
    EXPECT_EQ(traders().getState(), kTradersStateInPort);
    frame(601);
    frame(1.0 / 60);
    EXPECT_EQ(traders().getState(), kTradersStateOnTheWay);
    EXPECT_EQ(heard.events,
              (std::vector<std::string>{"arrived", "loaded 0", "departed", "arrived", "departed"}));
    EXPECT_TRUE(heard.rewardAtDeparture.empty());
    traders().removeObserver(&heard);
}

// What the traders read back after a restart: the time left by the clock, the loaded crates, only
// the first crate during the tutorial, and an empty request as a full one. Each case is a process
// of its own, as a restart is.
struct StoredVisit
{
    const char* name;
    bool tutorialDone;
    int state, since, resource;
    size_t packs;
    double timer;
    bool allLoaded;
    int stateAfterAFrame;
};

void PrintTo(const StoredVisit& visit, std::ostream* out)
{
    *out << visit.name;
}

class RestoredTradersTest : public TradersTest, public testing::WithParamInterface<StoredVisit>
{};

TEST_P(RestoredTradersTest, ReadsTheStoredVisitBack)
{
    const StoredVisit& c = GetParam();
    const int now = static_cast<int>(kStart);
    store("traders_tutorial_started", 1);
    store("traders_tutorial_completed", c.tutorialDone ? 1 : 0);
    store("traders_state", c.state);
    store("traders_time", now - c.since);
    store("trade_resource0_id", c.resource);
    store("trade_resource0_am", 30);
    store("trade_resource0_price", 120);
    store("trade_pack0_loaded", 1);
    store("trade_pack1_loaded", 0);
    traders().initialize();
    ASSERT_EQ(packs().size(), c.packs);
    if (c.packs > 0) {
        EXPECT_TRUE(packs()[0].loaded);
        EXPECT_EQ(packs()[0].amount, 30);
        EXPECT_EQ(packs()[0].price, 120);
    }
    EXPECT_EQ(traders().getState(), c.state);
    EXPECT_DOUBLE_EQ(traders().getTimer(), c.timer);
    EXPECT_EQ(traders().isAllLoaded(), c.allLoaded);
    frame(1.0 / 60);
    EXPECT_EQ(traders().getState(), c.stateAfterAFrame);
}

INSTANTIATE_TEST_SUITE_P(Restart, RestoredTradersTest,
                         testing::Values(StoredVisit{"InPort", true, kTradersStateInPort, 100, 8, 3,
                                                     500, false, kTradersStateInPort},
                                         StoredVisit{"AwayTooLong", true, kTradersStateOnTheWay,
                                                     1000, 8, 3, 0, false, kTradersStateInPort},
                                         StoredVisit{"Tutorial", false, kTradersStateInPort, 10, 8,
                                                     1, 590, true, kTradersStateInPort},
                                         StoredVisit{"EmptyRequest", true, kTradersStateInPort, 10,
                                                     0, 0, 590, true, kTradersStateInPort}),
                         [](const testing::TestParamInfo<StoredVisit>& visit) {
                             return std::string(visit.param.name);
                         });
