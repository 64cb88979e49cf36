#include "core/clock/Timer.h"

#include <gtest/gtest.h>

#include "core/db/DataBaseManager.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/base/BaseManager.h"
#include "core/utils/Text.h"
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
    CCBaseManager::setMainStateValue("session_time", 7100);
    Timer* timer = Timer::sharedTimer();
    EXPECT_TRUE(timer->isPaused());
    EXPECT_EQ(Timer::getElapsedTime(), 0);
    const double start = utils::nowTime();
    Timer::run();
    CCBaseManager::setMainStateValue("session_time", 0);
    Timer::run(); // a second run reads nothing again
    EXPECT_FALSE(timer->isPaused());

    timer->tick(start + 99);
    EXPECT_EQ(timer->playedHours(), 1);
    timer->tick(start + 120);
    EXPECT_EQ(timer->playedHours(), 2);
    EXPECT_NEAR(Timer::getElapsedTime(), 21, 0.5);

    // Ten minutes in the background are one frame.
    timer->tick(start + 720);
    EXPECT_NEAR(Timer::getElapsedTime(), 600, 0.5);
    EXPECT_NEAR(Timer::getSessionTime(), 720, 0.5);

    timer->onApplicationBecameInactive();
    EXPECT_NEAR(CCBaseManager::mainStateValue("session_time"), 7100 + 720, 1);
}

TEST_F(GameStateTest, LevelsAndFlagsLiveInTheMainState)
{
    EXPECT_TRUE(worldMapLocked());
    setWorldMapLocked(false);
    EXPECT_FALSE(worldMapLocked());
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
}

TEST(GlobalHelpers, TimesAmountsAndRounding)
{
    struct Case
    {
        int seconds;
        const char* text;
    };
    for (const Case& c : {Case{3725, "1:02:05"}, Case{600, "10:00"}, Case{59, "00:59"},
                          Case{3600, "1:00:00"}, Case{0, "00:00"}, Case{-5, "00:00"}}) {
        EXPECT_EQ(secondsToString(c.seconds), c.text) << c.seconds;
    }
    struct Amount
    {
        int amount;
        const char* text;
    };
    for (const Amount& c :
         {Amount{1500, "1,500"}, Amount{1005, "1,005"}, Amount{2000000, "2,000,000"},
          Amount{1002003, "1,002,003"}, Amount{999, "999"}, Amount{0, ""}}) {
        EXPECT_EQ(amountToStringWithCommas(c.amount), c.text) << c.amount;
    }
    EXPECT_EQ(roundUp(2.0), 3);
    EXPECT_EQ(roundUp(2.4), 3);
    EXPECT_EQ(roundUp(2.6), 4);
    EXPECT_FLOAT_EQ(lerp(2, 4, 0.25f), 2.5f);
}
