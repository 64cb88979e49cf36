/*
 * Moves a hand-driven clock and the director's main loop forward to check how play time is
 * measured, and checks that levels and flags are kept as main-state values. Both tests share a
 * fixture with a data folder, an open database and a table for those values. The timer, the
 * director and the notification center are shared objects, so the steps of the first test build on
 * each other and cannot be reordered.
 */
#include "core/clock/Timer.h"

#include <gtest/gtest.h>

#include "core/common/GameFunctions.h"
#include "core/db/DataBaseManager.h"
#include "core/tables/base/BaseManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Scheduler.h"
#include "support/common/DataFolder.h"

namespace {

class MainStateTable : public CCBaseManager
{
public:
    MainStateTable()
        : CCBaseManager({"mainstate",
                         "idx",
                         {{"idx", kCCDataType::kInteger},
                          {"name_admin", kCCDataType::kText},
                          {"value", kCCDataType::kInteger}}})
    {
        link();
    }
    bool init() override { return true; }
};

struct OpenDataBase
{
    OpenDataBase() { CDataBaseManager::shared()->openDataBase("state.db"); }
};

// Members are built in declaration order: the folder stands before the database is opened, and the
// database is open before the table links to it. Reordering them breaks the set-up.
class GameStateTest : public testing::Test
{
protected:
    ScopedDataFolder folder_;
    OpenDataBase database_;
    MainStateTable mainState_;
};

} // namespace

TEST_F(GameStateTest, ClockMeasuresWholeGapsAndKeepsPlayTimeAcrossSessions)
{
    engine::ManualClock clock;
    auto& director = engine::Director::shared();
    // 7100 s is 100 s short of two hours, so the advances below can step across the boundary: 7100
    // + 99 = 7199 is still hour 1, and 21 more make 7220, hour 2.
    CCBaseManager::setMainStateValue("session_time", 7100);
    Timer* timer = Timer::sharedTimer();
    director.mainLoop(1.0f / 60); // not yet running: nothing is measured
    EXPECT_TRUE(timer->isPaused());
    EXPECT_EQ(Timer::getElapsedTime(), 0);
    Timer::run();
    // Had the second run read this zero, the hours below would count from 0 rather than 7100.
    CCBaseManager::setMainStateValue("session_time", 0);
    Timer::run(); // a second run reads nothing again
    EXPECT_FALSE(timer->isPaused());
    EXPECT_TRUE(director.getScheduler().isUpdateScheduled(timer));

    clock.advance(99);
    director.mainLoop(1.0f / 60);
    EXPECT_EQ(timer->playedHours(), 1);
    clock.advance(21);
    director.mainLoop(1.0f / 60);
    EXPECT_EQ(timer->playedHours(), 2);
    EXPECT_DOUBLE_EQ(Timer::getElapsedTime(), 21);

    // Ten minutes in the background: no frames while paused, then one frame covers the gap.
    director.pause();
    clock.advance(600);
    director.mainLoop(1.0f / 60);
    director.resume();
    // The frame's own delta is 0, yet 600 s are measured: the time comes from the clock, not from
    // the argument.
    director.mainLoop(0);
    EXPECT_DOUBLE_EQ(Timer::getElapsedTime(), 600);
    EXPECT_DOUBLE_EQ(Timer::getSessionTime(), 720);

    // Resigning stores the starting value plus the session, 99 + 21 + 600 = 720. The 50 s that
    // follow belong to no session, as becoming active starts a new one from zero.
    engine::NotificationCenter::shared().postNotification("applicationResignActive");
    EXPECT_EQ(CCBaseManager::mainStateValue("session_time"), 7100 + 720);
    clock.advance(50);
    engine::NotificationCenter::shared().postNotification("applicationBecomeActive");
    clock.advance(10);
    director.mainLoop(1.0f / 60);
    EXPECT_DOUBLE_EQ(Timer::getSessionTime(), 10);
}

TEST_F(GameStateTest, LevelsAndFlagsLiveInTheMainState)
{
    EXPECT_TRUE(worldMapLocked());
    setWorldMapLocked(false);
    EXPECT_FALSE(worldMapLocked());
    // The key holds the opposite sense of the function: not locked is stored as 1, and a value
    // never set reads as locked.
    EXPECT_EQ(CCBaseManager::mainStateValue("wm_unlocked"), 1);
    EXPECT_FALSE(introPassed());
    setIntroPassed(true);
    EXPECT_TRUE(introPassed());
    setCurrentXPLevel(4);
    setCurrentGoodLevel(2);
    EXPECT_EQ(getCurrentXPLevel(), 4);
    EXPECT_EQ(getCurrentGoodLevel(), 2);
    setCurrentXPLevel(5);
    EXPECT_EQ(getCurrentXPLevel(), 5);

    Json::Value row;
    row["user_level"] = 99;
    attachUserLevel(row);
    EXPECT_EQ(row["user_level"].asInt(), 5);

    // A main-state class that keeps the values in memory takes over their access.
    std::map<std::string, int> memory;
    // The lambdas hold a reference to the local map, so the access must be reset before the test
    // returns. The map yields 0 for a key it lacks, hence XP level 0 below, while the table keeps
    // its 5 and 2.
    CCBaseManager::setMainStateAccess(
        {[&](const std::string& key) { return memory[key]; },
         [&](const std::string& key, int value) { memory[key] = value; }});
    setCurrentGoodLevel(9);
    EXPECT_EQ(memory["level_good"], 9);
    EXPECT_EQ(getCurrentXPLevel(), 0);
    CCBaseManager::setMainStateAccess({});
    EXPECT_EQ(getCurrentXPLevel(), 5);
    EXPECT_EQ(getCurrentGoodLevel(), 2);
}
