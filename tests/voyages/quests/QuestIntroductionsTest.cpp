#include "core/common/GameFunctions.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/constants/ManagerDialog.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/texts/Localization.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "voyages/hints/CHintController.h"
#include "voyages/quests/CQuestController.h"
#include "voyages/tutorial/TutorialController.h"

#include "interface/InterfaceHarness.h"
#include "support/common/FakeDevice.h"
#include "support/common/TableFixture.h"

namespace {

enum : int {
    kCastle = 100,
    kGuidanceEnd = 11, // the last quest of the guidance
    kSideQuest = 23,
    kGuidanceEndId = 10,
    kSideQuestId = 12,
    kGuidancePopup = 1,
    kSidePopup = 2,
};

// Story quest 11 and regular quest 23 each open with a popup of their own; both ask for one
// collection at the castle.
class QuestIntroductionsTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FakeDevice::install().locale = "en";
        seed("rec_type",
             dict("idx=1;name_admin=story_quest") + dict("idx=2;name_admin=minor_quest") +
                 dict("idx=5;name_admin=task_collect") + dict("idx=6;name_admin=StaticBuilds") +
                 dict("idx=7;name_admin=dialog_popup"));
        seed("object", dict("idx=100;name_admin=castle;rec_type_idx=6"));
        seed("quest", dict("idx=10;rec_type_idx=1;user_level=1;rec_num=11;dialog_idx=1") +
                          dict("idx=12;rec_type_idx=2;user_level=1;rec_num=23;dialog_idx=2"));
        seed("qtask", dict("idx=20;quest_idx=10;rec_type_idx=5;am_units=1;ind_required=10") +
                          dict("idx=22;quest_idx=12;rec_type_idx=5;am_units=1;ind_required=10"));
        seed("qtask_object", dict("qtask_idx=20;object_idx=100;act_num=1") +
                                 dict("qtask_idx=22;object_idx=100;act_num=1"));
        seed("mainparam", dict("namespace=quest;var_name=max_active_count_regular;var_type=I;"
                               "value_text=3"));
        seed("dialog", dict("idx=1;name_admin=rent;rec_type_idx=7") +
                           dict("idx=2;name_admin=trader;rec_type_idx=7"));
        seed("dialog_data", dict("dialog_idx=1;locale_key_idx=1;priority_use=1") +
                                dict("dialog_idx=2;locale_key_idx=2;priority_use=1"));
        seed("langdef", dict("key=en"));
        seed("locale_data", dict("locale_key_idx=1;langdef_key=en;value_text=Collect the rent.") +
                                dict("locale_key_idx=2;langdef_key=en;value_text=A trader waits."));
        CDTMainState::shared();
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        CDTLangDef::shared();
        CDTLocalization::shared();
        CDTEvent::shared();
        ManagerObject::sharedManager();
        ManagerMapObjectState::sharedManager();
        ManagerDialog::sharedManager();
        ManagerDialogData::sharedManager();
        createQuestTables();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
    }

    // What the next start would make of the quest: a fresh object loaded from the save.
    static bool readAfterRestart(int questId)
    {
        engine::Ref<CQuest> quest =
            CQuest::create(ManagerQuest::sharedManager().getQuestInfo(questId));
        EXPECT_TRUE(quest);
        return quest && quest->getDialogPassed();
    }
};

} // namespace

// A side quest's introduction, once on screen and closed, is not told again at the next start;
// one withdrawn unseen is. The guidance's popup, held for the step's hint, never closes as the
// quest's dialog: a restart runs the step again, popup and all, and so does one after a dialog of
// the step was closed.
TEST_F(QuestIntroductionsTest, OnlyAClosedIntroductionOutsideATutorialStepStaysRead)
{
    interface_test::InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    DialogsQueueController& dialogs = DialogsQueueController::sharedController();
    setCurrentXPLevel(1);
    CQuestController& quests = CQuestController::sharedController();
    CQuestController::startQueueProcessing();
    harness.frames(2);

    CQuest* guidance = quests.getActiveQuest(kGuidanceEnd);
    ASSERT_NE(guidance, nullptr);
    ASSERT_TRUE(TutorialController::active());
    EXPECT_TRUE(guidance->isAnnounced());
    EXPECT_TRUE(guidance->getDialogPassed()); // its popup came with the hint
    EXPECT_NE(CHintController::sharedController().getAttachedPopup(), nullptr);
    EXPECT_FALSE(readAfterRestart(kGuidanceEndId));
    guidance->onDialogShown(kGuidancePopup); // as a dialog of the step would, seen and closed
    guidance->onDialogHidden(kGuidancePopup);
    EXPECT_FALSE(readAfterRestart(kGuidanceEndId));
    {
        // A dialog withdrawn before it showed still tells its end.
        engine::Ref<CQuest> unseen =
            CQuest::create(ManagerQuest::sharedManager().getQuestInfo(kSideQuestId));
        unseen->onDialogHidden(kSidePopup);
        EXPECT_TRUE(unseen->getDialogPassed());
        EXPECT_FALSE(readAfterRestart(kSideQuestId));
    }

    CQuestController::updateQuestState(kQTaskTypeCollect, kCastle, 1, 1);
    CHintController::sharedController().completeActiveHintChain(); // the popup goes with it
    CQuestController::finalizeQuest(kGuidanceEnd);
    ASSERT_FALSE(TutorialController::active());
    harness.seconds(1);
    CQuest* side = quests.getActiveQuest(kSideQuest);
    ASSERT_NE(side, nullptr);
    ASSERT_TRUE(dialogs.isDialogActive(kSidePopup));
    EXPECT_FALSE(side->isAnnounced());
    EXPECT_FALSE(readAfterRestart(kSideQuestId)); // on screen, not yet read

    interface_test::InterfaceHarness::tap({512, 384});
    harness.seconds(1);
    EXPECT_FALSE(dialogs.isDialogActive(kSidePopup));
    EXPECT_TRUE(side->isAnnounced());
    EXPECT_TRUE(readAfterRestart(kSideQuestId));

    // A finished quest's mark leaves the save with it.
    CQuestController::updateQuestState(kQTaskTypeCollect, kCastle, 1, 1);
    CQuestController::finalizeQuest(kSideQuest);
    EXPECT_FALSE(readAfterRestart(kSideQuestId));
}
