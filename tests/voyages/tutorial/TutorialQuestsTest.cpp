/*
 * Checks how the quest controller drives the tutorial when several quests run at once. The fixture
 * seeds three quests and stores the first as finished, so play begins after the guidance. The test
 * then steps the quest queue by hand with update(0), raises the player's level to let quest 19
 * start, and takes each running quest through updateQuestState() and finalizeQuest(), watching the
 * tutorial's phase after each move.
 */
#include "core/common/GameFunctions.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/quests/ManagerQuestState.h"
#include "voyages/quests/CQuestController.h"
#include "voyages/tutorial/TutorialController.h"

#include "support/common/TableFixture.h"

namespace {

enum : int {
    kCastle = 100,
    kSawmill = 101,
    kGuidanceEnd = 11,
    kLastStep = 19,
    kRegular = 23,
};

// The guidance is over (story quest 11 finalised); story quest 19 waits for level 2 while a
// regular quest about the sawmill runs. Quest 19 is about the castle.
class TutorialQuestsTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        seed("rec_type",
             dict("idx=1;name_admin=story_quest") + dict("idx=2;name_admin=minor_quest") +
                 dict("idx=5;name_admin=task_collect") + dict("idx=6;name_admin=StaticBuilds"));
        seed("object", dict("idx=100;name_admin=castle;rec_type_idx=6") +
                           dict("idx=101;name_admin=sawmill;rec_type_idx=6"));
        // A quest's row idx and its number differ: row 10 is quest 11, row 11 is quest 19 and row
        // 12 is quest 23. getQuestInfo() below takes the row idx, while getActiveQuest() and
        // finalizeQuest() take the number.
        seed("quest", dict("idx=10;rec_type_idx=1;user_level=1;rec_num=11") +
                          dict("idx=11;rec_type_idx=1;user_level=2;rec_num=19") +
                          dict("idx=12;rec_type_idx=2;user_level=1;rec_num=23"));
        seed("qtask", dict("idx=20;quest_idx=10;rec_type_idx=5;am_units=1;ind_required=10") +
                          dict("idx=21;quest_idx=11;rec_type_idx=5;am_units=1;ind_required=10") +
                          dict("idx=22;quest_idx=12;rec_type_idx=5;am_units=1;ind_required=10"));
        seed("qtask_object", dict("qtask_idx=20;object_idx=100;act_num=1") +
                                 dict("qtask_idx=21;object_idx=100;act_num=1") +
                                 dict("qtask_idx=22;object_idx=101;act_num=1"));
        seed("mainparam", dict("namespace=quest;var_name=max_active_count_regular;var_type=I;"
                               "value_text=3"));
        CDTMainState::shared();
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        CDTEvent::shared();
        ManagerObject::sharedManager();
        ManagerMapObjectState::sharedManager();
        createQuestTables();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        // This has to follow the loading of the managers, because the quest is made from its
        // loaded design row. The active flag is cleared before saving, so that the stored state is
        // that of a quest no longer running.
        engine::Ref<CQuest> finished =
            CQuest::create(ManagerQuest::sharedManager().getQuestInfo(10));
        finished->setActiveFlag(0);
        ManagerQuestState::sharedManager().saveQuestState(*finished);
    }
};

} // namespace

// Only the quest whose step runs moves the tutorial on: a regular quest that finishes during the
// last step neither completes nor ends it.
TEST_F(TutorialQuestsTest, OtherQuestsFinishingLeaveTheStepAlone)
{
    setCurrentXPLevel(1);
    CQuestController& quests = CQuestController::sharedController();
    CQuestController::startQueueProcessing();
    quests.update(0);
    quests.update(0);
    ASSERT_NE(quests.getActiveQuest(kRegular), nullptr);
    // Quest 23 is running, but it is no tutorial quest, and quest 19 still needs level 2.
    EXPECT_FALSE(TutorialController::active());

    setCurrentXPLevel(2);
    quests.update(0);
    ASSERT_NE(quests.getActiveQuest(kLastStep), nullptr);
    EXPECT_TRUE(TutorialController::active());
    EXPECT_EQ(TutorialController::getObjectIDs(), std::vector<int>{kCastle});
    quests.update(0); // announced: the step's hint pauses the queue
    EXPECT_TRUE(quests.queuePaused());

    // One unit is all that the sawmill task asks for, so this finishes quest 23's task while the
    // castle step is open.
    CQuestController::updateQuestState(kQTaskTypeCollect, kSawmill, 1, 1);
    EXPECT_EQ(TutorialController::sharedController().getPhase(), kTutorialPhaseRunning);
    CQuestController::finalizeQuest(kRegular);
    EXPECT_TRUE(TutorialController::active());
    EXPECT_FALSE(TutorialController::tutorialCompleted());

    // The step closes in two stages: finishing its task completes the phase and releases the
    // queue, and finalising quest 19 then switches the tutorial off and marks it completed.
    CQuestController::updateQuestState(kQTaskTypeCollect, kCastle, 1, 1);
    EXPECT_EQ(TutorialController::sharedController().getPhase(), kTutorialPhaseCompleted);
    EXPECT_FALSE(quests.queuePaused());
    CQuestController::finalizeQuest(kLastStep);
    EXPECT_FALSE(TutorialController::active());
    EXPECT_TRUE(TutorialController::tutorialCompleted());
}
