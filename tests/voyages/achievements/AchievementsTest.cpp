/*
 * Checks the achievement table and the controller that counts progress against it. A report sets
 * or advances a count, stages reached raise the number of new achievements, and value and passed
 * stages are stored under keys built from the admin name; collecting a stage lowers the badge
 * again. Cases that report progress call initialize first, because that is where stored values are
 * read back. Values stored before initialize therefore play the part of an earlier run of the
 * game.
 */
#include <deque>

#include "core/common/GameFunctions.h"
#include "core/tables/params/CDTMainState.h"
#include "voyages/achievements/AchievementTable.h"
#include "voyages/achievements/CAchievementsController.h"

#include "support/common/TableFixture.h"

namespace {

enum AchievementID {
    kRaiseLevel = 1,
    kAddToStorage = 13,
    kCompleteQuests = 32,
    kMissingAchievement = 43,
};

class AchievementsTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        CCBaseManager::initManagers();
    }

    CAchievementsController& controller() { return CAchievementsController::sharedController(); }
};

} // namespace

TEST(AchievementTableTest, KeysAndStagesFollowTheTable)
{
    int withKey = 0;
    // The 53 ids from 0 to 52 give 47 keys, so the table has gaps: six ids return null, and a
    // caller must test the pointer before it uses the name.
    for (int id = 0; id <= 52; ++id)
        if (getAchievementAdminName(id)) ++withKey;
    EXPECT_EQ(withKey, 47);
    EXPECT_STREQ(getAchievementAdminName(1), "raise_level");
    EXPECT_STREQ(getAchievementAdminName(45), "complete_expedition");
    EXPECT_EQ(getAchievementAdminName(42), nullptr);
    EXPECT_EQ(getAchievementAdminName(-1), nullptr);
    EXPECT_EQ(g_achievements[18].stages[0].gameServiceId, "");
    EXPECT_EQ(g_achievements[18].stages[1].gameServiceId.size(), 45u);
    EXPECT_EQ(g_achievements[19].stages[0].gameServiceId.size(), 18u);
    EXPECT_EQ(g_achievements[50].stages[4].target, 150000);
}

TEST_F(AchievementsTest, StageListsEndAtTheFirstEmptyTarget)
{
    const struct
    {
        int id;
        // The index of the last stage, not the number of stages: id 13 has one stage and so 0, id
        // 1 has five and so 4.
        int maxStage;
        int lastTarget;
    } cases[] = {{1, 4, 30}, {12, 3, 5}, {13, 0, 5}, {36, 2, 100}};
    for (const auto& c : cases) {
        engine::Ref<CAchievement> achievement = CAchievement::create(c.id);
        ASSERT_TRUE(achievement) << c.id;
        EXPECT_EQ(achievement->getMaxStage(), c.maxStage) << c.id;
        // An index past the end is clamped to the last stage and a negative one to stage 0, so 99
        // and -3 both give a usable stage.
        EXPECT_EQ(achievement->getStageInfo(99)->getMaxCount(), c.lastTarget) << c.id;
        EXPECT_EQ(achievement->getStageInfo(-3)->getStage(), 0) << c.id;
    }
    // create answers null for an id it can make no achievement for, which callers have to expect.
    for (int id : {0, 42, 44, 51}) EXPECT_EQ(CAchievement::create(id), nullptr) << id;
}

TEST_F(AchievementsTest, ReportsPassSeveralStagesAndStoreOnlyChanges)
{
    controller().initialize();
    // One report can pass several stages: 12 reaches the first two targets, so the badge rises by
    // 2, while the id is listed once and queued for one banner.
    setAchievementValue(kRaiseLevel, 12);
    EXPECT_EQ(controller().getNewAchievementsCount(), 2);
    std::deque<int> ids;
    controller().fetchNewAchievementIDs(ids);
    EXPECT_EQ(ids, std::deque<int>{kRaiseLevel});
    EXPECT_EQ(controller().displayQueue().size(), 1u);
    EXPECT_EQ(CDTMainState::getValueForKey("achievement_raise_level_value"), 12);
    EXPECT_EQ(CDTMainState::getValueForKey("achievement_raise_level_passed"), 2);

    // The same value again writes nothing: a changed stored value would otherwise be overwritten.
    CDTMainState::setValueForKey("achievement_raise_level_value", 99);
    setAchievementValue(kRaiseLevel, 12);
    EXPECT_EQ(CDTMainState::getValueForKey("achievement_raise_level_value"), 99);

    // A lower count never takes a passed stage back.
    setAchievementValue(kRaiseLevel, 3);
    EXPECT_EQ(controller().findAchievement(kRaiseLevel)->getStagesPassed(), 2);
    EXPECT_EQ(controller().getNewAchievementsCount(), 2);

    // Neither 43 nor 0 leads to an achievement, so both reports are ignored and the badge stays at
    // 2.
    advanceAchievement(kMissingAchievement, 100);
    advanceAchievement(0, 100);
    EXPECT_EQ(controller().getNewAchievementsCount(), 2);
}

TEST_F(AchievementsTest, CollectingTheLastStageFinishesTheAchievement)
{
    controller().initialize();
    // Five steps of 1 add up to 5, the target of the one stage this achievement has.
    for (int i = 0; i < 5; ++i) advanceAchievement(kAddToStorage, 1);
    EXPECT_EQ(controller().getNewAchievementsCount(), 1);

    controller().completeAchievementCurrentStage(kAddToStorage);
    CAchievement* achievement = controller().findAchievement(kAddToStorage);
    EXPECT_TRUE(achievement->isFinished());
    EXPECT_EQ(controller().getNewAchievementsCount(), 0);
    // After the last stage is collected the count is frozen at 5, and a second collect leaves the
    // completed count at 1, so the same stage is not collected twice.
    advanceAchievement(kAddToStorage, 1);
    EXPECT_EQ(achievement->getCount(), 5);
    controller().completeAchievementCurrentStage(kAddToStorage);
    EXPECT_EQ(achievement->getStagesCompleted(), 1);
    EXPECT_EQ(CDTMainState::getValueForKey("achievement_add_to_storage_completed"), 1);
}

TEST_F(AchievementsTest, RestartCountsEveryUncollectedStage)
{
    // These are written before initialize, which finds the uncollected stages as passed minus
    // completed: 2 - 0 for the quests and 1 - 1 for the storage, hence a badge of 2.
    CDTMainState::setValueForKey("achievement_complete_quests_value", 70);
    CDTMainState::setValueForKey("achievement_complete_quests_passed", 2);
    CDTMainState::setValueForKey("achievement_add_to_storage_value", 5);
    CDTMainState::setValueForKey("achievement_add_to_storage_passed", 1);
    CDTMainState::setValueForKey("achievement_add_to_storage_completed", 1);
    controller().initialize();

    EXPECT_EQ(controller().getNewAchievementsCount(), 2);
    std::deque<int> ids;
    controller().fetchNewAchievementIDs(ids);
    // At start-up the id is listed once for each uncollected stage, unlike a live report, which
    // lists it once.
    EXPECT_EQ(ids, (std::deque<int>{kCompleteQuests, kCompleteQuests}));
    EXPECT_TRUE(controller().findAchievement(kAddToStorage)->isFinished());
    // Stages passed in an earlier run count in the badge but are not announced by a banner again.
    EXPECT_TRUE(controller().displayQueue().empty());
    controller().initialize(); // a second start-up counts nothing twice
    // The fetch replaces what the deque held: the two old entries are not joined by two more.
    controller().fetchNewAchievementIDs(ids);
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(controller().getNewAchievementsCount(), 2);

    // A report passes one more stage: one more list entry is not added for an id already listed,
    // and collecting with the entry gone still lowers the badge.
    advanceAchievement(kCompleteQuests, 80);
    EXPECT_EQ(controller().getNewAchievementsCount(), 3);
    for (int i = 0; i < 3; ++i) controller().completeAchievementCurrentStage(kCompleteQuests);
    EXPECT_EQ(controller().getNewAchievementsCount(), 0);
    controller().fetchNewAchievementIDs(ids);
    EXPECT_TRUE(ids.empty());
}

TEST_F(AchievementsTest, PauseCountNeverGoesBelowZero)
{
    // If the count fell to -1 here, the pause below would bring it to 0 and the controller would
    // go on as if it were not paused.
    controller().resume(); // the start of the game resumes without a pause before it
    EXPECT_FALSE(controller().paused());
    controller().pause();
    EXPECT_TRUE(controller().paused());
    controller().resume();
    EXPECT_FALSE(controller().paused());

    controller().addAchievementToQueue(5);
    // An id already waiting is not queued a second time, so one removal is enough to clear it.
    controller().addAchievementToQueue(5);
    controller().addAchievementToQueue(7);
    EXPECT_EQ(controller().displayQueue(), (std::list<int>{5, 7}));
    controller().removeAchievementFromQueue(5);
    EXPECT_EQ(controller().displayQueue(), std::list<int>{7});
}
