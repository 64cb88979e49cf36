// The system clock set back or far forward while the game runs.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/clock/Timer.h"
#include "core/db/DataBaseManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "support/common/DataFolder.h"

// Runs single frames on a hand-set clock and checks that Timer's elapsed time follows that clock,
// not the 1/60 s handed to mainLoop.
TEST(ClockJump, BackADayRunsNoTimeBackwardsAndAYearAheadIsOneLongFrame)
{
    ScopedDataFolder folder;
    CDataBaseManager::shared()->openDataBase("state.db");
    engine::ManualClock clock;
    auto& director = engine::Director::shared();
    Timer::run();
    clock.advance(100);
    director.mainLoop(1.0f / 60);
    ASSERT_DOUBLE_EQ(Timer::getElapsedTime(), 100);

    // The step back counts as 0 s, so the session stays at 100 and the next 5 s bring it to 105.
    LogCapture log;
    clock.setUnixTime(clock.unixTime() - 86400);
    director.mainLoop(1.0f / 60);
    EXPECT_EQ(Timer::getElapsedTime(), 0);
    EXPECT_EQ(log.count("clock went back by 86400 s"), 1);
    EXPECT_DOUBLE_EQ(Timer::getSessionTime(), 100);
    clock.advance(5);
    director.mainLoop(1.0f / 60);
    EXPECT_DOUBLE_EQ(Timer::getElapsedTime(), 5);
    EXPECT_DOUBLE_EQ(Timer::getSessionTime(), 105);

    // A forward jump is not capped: all 31536000 s arrive in one frame, and the count of backward
    // warnings stays at 1.
    clock.advance(365.0 * 86400);
    director.mainLoop(1.0f / 60);
    EXPECT_DOUBLE_EQ(Timer::getElapsedTime(), 365.0 * 86400);
    EXPECT_EQ(log.count("clock went back"), 1);
}
