/*
 * Drives the tutorial controller directly, with no quest controller in between. A step goes
 * through activateTutorialStep(), completeTutorialStep() and deactivateTutorialStep() in that
 * order, and the answers about objects and tiles depend on how far it has come. The controller is
 * reached through static calls and shared state, while start times and the final completion are
 * read back from CDTMainState.
 */
#include <string>
#include <vector>

#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/quests/ManagerQuest.h"
#include "engine/base/Clock.h"
#include "voyages/achievements/CAchievementsController.h"
#include "voyages/tutorial/TutorialController.h"

#include "support/common/TableFixture.h"

namespace {

enum : int {
    kCastle = 100,
    kSawmill = 101,
    kWorkshops = 102,
    kDwelling = 200,
    kBuildTask = 20,
    kGroupTask = 21,
};

// Hears the steps, one line per call.
struct StepListener : TutorialDelegate
{
    std::vector<std::string> heard;
    void onTutorialStepActivated() override { heard.push_back("activated"); }
    void onTutorialStepCompleted() override { heard.push_back("completed"); }
};

// A build task on a dwelling and a deal task on a group of two workshops.
class TutorialTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        seed("rec_type",
             dict("idx=1;name_admin=StaticBuilds") + dict("idx=2;name_admin=object_group") +
                 dict("idx=3;name_admin=DwellingBuilds") +
                 dict("idx=4;name_admin=task_upgrade_start") + dict("idx=5;name_admin=task_deal"));
        // Castle and sawmill join the group by pointing their own object_idx at 102; the group's
        // row does not list them.
        seed("object", dict("idx=100;name_admin=castle;rec_type_idx=1;object_idx=102") +
                           dict("idx=101;name_admin=sawmill;rec_type_idx=1;object_idx=102") +
                           dict("idx=102;name_admin=workshops;rec_type_idx=2") +
                           dict("idx=200;name_admin=cottage;rec_type_idx=3"));
        // A step is given its quest number and its task id separately, so these two tasks can
        // serve whichever step a test needs.
        seed("qtask", dict("idx=20;quest_idx=10;rec_type_idx=4;am_units=1;ind_required=10") +
                          dict("idx=21;quest_idx=11;rec_type_idx=5;am_units=1;ind_required=10"));
        seed("qtask_object", dict("qtask_idx=20;object_idx=200;act_num=1") +
                                 dict("qtask_idx=21;object_idx=102;act_num=2"));
        CDTMainState::shared();
        ManagerConstant::sharedManager();
        ManagerObject::sharedManager();
        ManagerQTaskObject::sharedManager();
        ManagerQTask::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
    }

    engine::ManualClock clock_{1700000000};
};

} // namespace

TEST_F(TutorialTest, OnlyTutorialNumbersStartAStep)
{
    // These are the edges of the accepted numbers: 0 lies below the first step, 12 and 18 bound
    // the gap after quest 11, and 20 lies past the last step.
    for (int quest : {0, 12, 18, 20}) {
        TutorialController::activateTutorialStep(quest, kBuildTask);
        EXPECT_FALSE(TutorialController::active()) << quest;
    }
    // With no step running nothing is restricted.
    EXPECT_TRUE(TutorialController::objectAllowed(kCastle));
    EXPECT_FALSE(TutorialController::objectLocked(kCastle));

    TutorialController::activateTutorialStep(19, kBuildTask);
    EXPECT_TRUE(TutorialController::active());
    // Start times are keyed by the step's place in the sequence, not by quest number: quest 19
    // comes right after quest 11, so it is stored as step 12 and the key with 19 stays at 0.
    EXPECT_EQ(CDTMainState::getValueForKey("tut_12_start_time"), 1700000000);
    EXPECT_EQ(CDTMainState::getValueForKey("tut_19_start_time"), 0);
    EXPECT_TRUE(CAchievementsController::sharedController().paused());
}

// The first building may go only on the two tiles the story shows, until the step is done.
TEST_F(TutorialTest, BuildStepKeepsToTwoTilesAndItsObject)
{
    TutorialController::activateTutorialStep(2, kBuildTask);
    const TutorialController& tutorial = TutorialController::sharedController();
    EXPECT_EQ(tutorial.getQTaskType(), kQTaskTypeUpgradeStart);
    EXPECT_EQ(tutorial.getActionNumber(), 1);
    EXPECT_EQ(TutorialController::getObjectIDs(), std::vector<int>{kDwelling});

    // Positions are cut down to whole tiles: 11.7, 38.2 counts as tile 11, 38. Rounding to the
    // nearest would give 12, 38, which is refused below.
    EXPECT_TRUE(TutorialController::tileAvailable({11.7f, 38.2f}));
    EXPECT_TRUE(TutorialController::tileAvailable({10, 40}));
    EXPECT_FALSE(TutorialController::tileAvailable({12, 38}));
    EXPECT_TRUE(TutorialController::objectAllowed(kDwelling));
    EXPECT_TRUE(TutorialController::objectLocked(kCastle));
    EXPECT_TRUE(Tutorial::accessToShopNeeded());

    TutorialController::completeTutorialStep();
    // Completing the step lifts the tile limit at once, but objects stay locked until the step is
    // deactivated.
    EXPECT_TRUE(TutorialController::tileAvailable({12, 38}));
    EXPECT_FALSE(TutorialController::objectAllowed(kDwelling)); // done: waits to be closed
    EXPECT_TRUE(TutorialController::objectLocked(kDwelling));
    EXPECT_FALSE(Tutorial::accessToShopNeeded());
}

TEST_F(TutorialTest, GroupTaskAllowsEveryMemberAndUnknownTaskLocksAll)
{
    TutorialController::activateTutorialStep(5, kGroupTask);
    // The task names only group 102, which is replaced by its two members.
    EXPECT_EQ(TutorialController::getObjectIDs(), (std::vector<int>{kCastle, kSawmill}));
    EXPECT_TRUE(TutorialController::objectAllowed(kSawmill));
    EXPECT_FALSE(TutorialController::objectAllowed(kDwelling));
    TutorialController::deactivateTutorialStep();

    // Between steps 1 to 10 the tutorial stays on with nothing allowed.
    EXPECT_TRUE(TutorialController::active());
    EXPECT_FALSE(TutorialController::objectAllowed(kSawmill));
    // Task 999 is not seeded. The step still starts, but with an empty object list, so even the
    // dwelling is locked; the tile limit belongs to step 2 and does not apply here.
    TutorialController::activateTutorialStep(6, 999);
    EXPECT_TRUE(TutorialController::getObjectIDs().empty());
    EXPECT_TRUE(TutorialController::objectLocked(kDwelling));
    EXPECT_TRUE(TutorialController::tileAvailable({1, 1}));
}

TEST_F(TutorialTest, DelegatesHearTheStepUntilItIsClosed)
{
    StepListener early;
    TutorialController::addDelegate(&early); // no step yet: still hears "activated" once
    // Neither the repeated delegate nor the null one adds a call, so a single entry is heard.
    TutorialController::addDelegate(&early);
    TutorialController::addDelegate(nullptr);
    EXPECT_EQ(early.heard, std::vector<std::string>{"activated"});

    // Starting step 4 brings no second "activated", since the listener was already told when it
    // was added; only the completion is new.
    TutorialController::activateTutorialStep(4, kBuildTask);
    TutorialController::completeTutorialStep();
    EXPECT_EQ(early.heard, (std::vector<std::string>{"activated", "completed"}));
    EXPECT_EQ(TutorialController::sharedController().getPhase(), kTutorialPhaseCompleted);

    TutorialController::deactivateTutorialStep();
    // A listener has to be added again after a step is closed, or it hears nothing of the next
    // one.
    TutorialController::activateTutorialStep(5, kBuildTask);
    TutorialController::completeTutorialStep();
    EXPECT_EQ(early.heard.size(), 2u); // the list was emptied with the step
}

// Quest 11 ends the guidance, quest 19 the tutorial, and only 19 is stored as finished.
TEST_F(TutorialTest, Quest11EndsGuidanceAndQuest19EndsTheTutorial)
{
    TutorialController::activateTutorialStep(11, kBuildTask);
    clock_.advance(90);
    TutorialController::completeTutorialStep();
    TutorialController::deactivateTutorialStep();
    // Unlike closing one of steps 1 to 10, closing step 11 switches the tutorial off and lets
    // achievements run again, yet does not mark it completed.
    EXPECT_FALSE(TutorialController::active());
    EXPECT_FALSE(TutorialController::tutorialCompleted());
    EXPECT_EQ(TutorialController::sharedController().getActiveQuestNum(), 0);
    EXPECT_FALSE(CAchievementsController::sharedController().paused());

    TutorialController::activateTutorialStep(19, kBuildTask);
    TutorialController::completeTutorialStep();
    TutorialController::deactivateTutorialStep();
    EXPECT_FALSE(TutorialController::active());
    EXPECT_TRUE(TutorialController::tutorialCompleted());
    EXPECT_EQ(CDTMainState::getValueForKey("tutorial_completed"), 1);
    Json::Value rows;
    ASSERT_TRUE(CDataBaseManager::shared()->makeQuery(
        "SELECT param1i FROM u_stat_gen WHERE event_idx = 430 ORDER BY param1i", &rows));
    // There is one row for each of the two completed steps, and quest 19 again appears as step 12.
    // The size is asserted fatally because the lines below index into the rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["param1i"].asInt(), 11);
    EXPECT_EQ(rows[1]["param1i"].asInt(), 12);
}
