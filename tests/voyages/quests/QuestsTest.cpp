/*
 * Checks quests from the bottom up against seeded tables: single tasks counting reports, quests
 * judging completion from their tasks, and the controller that activates, announces, completes and
 * finalises quests as frames pass. SetUp only writes rows; a test calls loadTables to build the
 * managers from them, then creates tasks and quests directly or starts the controller. Reports
 * enter through updateQuestState, move the tasks of active quests, and come back as delegate calls
 * that Listener writes down. Rows must be seeded before loadTables, and saved states written
 * before the controller is started.
 */
#include <string>
#include <vector>

#include "core/common/GameFunctions.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/island/MapLocks.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/quests/ManagerQuestState.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/achievements/CAchievementsController.h"
#include "voyages/quests/CQuestController.h"

#include "support/common/TableFixture.h"

namespace {

enum : int {
    kStoryType = 1,
    kRegularType = 2,
    kEventType = 3,
    kCastle = 100,
    kSawmill = 101,
    kWorkshops = 102,
    kNoKind = 104,
};

// Records what the controller tells, one line per call.
struct Listener : IQuestControllerDelegate
{
    // Calls in order of arrival, each as a word and the quest's number, such as "activated 21". A
    // test can compare the whole sequence or only the last entry.
    std::vector<std::string> heard;
    void onQuestStateUpdated(const CQuest* q) override { note("updated", q); }
    void onQuestActivated(const CQuest* q) override { note("activated", q); }
    void onQuestCompleted(const CQuest* q) override { note("completed", q); }
    void onQuestFinalized(const CQuest* q) override { note("finalized", q); }
    void note(const char* what, const CQuest* q)
    {
        heard.push_back(std::string(what) + " " + std::to_string(q->getQuestNum()));
    }
};

// A small design, numbered clear of the tutorial's quests: story quests 21 (level 1) and 22
// (level 4), regular quest 23 (level 4) and event quest 24. Quest 21 has two required tasks and an
// optional one; the workshops group holds the castle and the sawmill.
class QuestsTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // The other tables point at these kinds by idx. Kind 8, "mystery", serves the refusals:
        // quest 14 has it as its own kind, and task 27 reaches it through object 104.
        seed("rec_type",
             dict("idx=1;name_admin=story_quest") + dict("idx=2;name_admin=minor_quest") +
                 dict("idx=3;name_admin=event_quest") +
                 dict("idx=4;name_admin=task_upgrade_start") +
                 dict("idx=5;name_admin=task_collect") + dict("idx=6;name_admin=StaticBuilds") +
                 dict("idx=7;name_admin=object_group") + dict("idx=8;name_admin=mystery") +
                 dict("idx=9;name_admin=task_unlock_area") + dict("idx=10;name_admin=territory"));
        // A member names its group in object_idx, not the other way round. Objects 105 and 106
        // point at 107, so a task on 107 covers both territories.
        seed("object", dict("idx=100;name_admin=castle;rec_type_idx=6;object_idx=102") +
                           dict("idx=101;name_admin=sawmill;rec_type_idx=6;object_idx=102") +
                           dict("idx=102;name_admin=workshops;rec_type_idx=7") +
                           dict("idx=104;name_admin=odd;rec_type_idx=8") +
                           dict("idx=105;name_admin=north_woods;rec_type_idx=10;object_idx=107") +
                           dict("idx=106;name_admin=south_bay;rec_type_idx=10;object_idx=107") +
                           dict("idx=107;name_admin=coasts;rec_type_idx=7"));
        seed("quest", dict("idx=10;rec_type_idx=1;user_level=1;rec_num=21") +
                          dict("idx=11;rec_type_idx=1;user_level=4;rec_num=22") +
                          dict("idx=12;rec_type_idx=2;user_level=4;rec_num=23") +
                          dict("idx=13;rec_type_idx=3;user_level=1;rec_num=24") +
                          dict("idx=14;rec_type_idx=8;user_level=1;rec_num=25") +
                          dict("idx=15;rec_type_idx=2;user_level=30;rec_num=26"));
        // The arguments are task idx, quest idx, kind, units needed and whether it is required.
        // Task 21, for instance, belongs to quest 10 and needs 3 collects, while task 22 needs 1
        // and is optional.
        seed("qtask",
             task(20, 10, 4, 2, true) + task(21, 10, 5, 3, true) + task(22, 10, 5, 1, false) +
                 task(23, 11, 5, 1, true) + task(24, 12, 5, 1, true) + task(25, 13, 5, 1, true) +
                 task(26, 14, 5, 1, true) + task(27, 11, 5, 1, false) + task(28, 15, 9, 2, true));
        seed("qtask_object", dict("qtask_idx=20;object_idx=102;act_num=1") +
                                 dict("qtask_idx=21;object_idx=100;act_num=1") +
                                 dict("qtask_idx=22;object_idx=101;act_num=1") +
                                 dict("qtask_idx=23;object_idx=100;act_num=1") +
                                 dict("qtask_idx=24;object_idx=100;act_num=1") +
                                 dict("qtask_idx=25;object_idx=100;act_num=1") +
                                 dict("qtask_idx=26;object_idx=100;act_num=1") +
                                 dict("qtask_idx=27;object_idx=104;act_num=1") +
                                 dict("qtask_idx=28;object_idx=107;act_num=1"));
        // The territory names must equal name_admin of objects 105 and 106, and the values are
        // area numbers: north_woods gives 1, which is the area_idx of the lock row below. A
        // mismatch would leave the unlock task with nothing to count.
        seed("mainparam", dict("namespace=quest;var_name=max_active_count_regular;var_type=I;"
                               "value_text=3") +
                              dict("namespace=territory_indices;var_name=north_woods;var_type=I;"
                                   "value_text=1") +
                              dict("namespace=territory_indices;var_name=south_bay;var_type=I;"
                                   "value_text=2"));
        // The north woods are open already, the south bay is still locked.
        seed("map_locks_state", dict("area_idx=1;lock_state=0"));
    }

    static std::string task(int id, int quest, int kind, int units, bool required)
    {
        // ind_required is a code, not a flag: 10 marks a required task and 20 an optional one.
        return dict("idx=" + std::to_string(id) + ";quest_idx=" + std::to_string(quest) +
                    ";rec_type_idx=" + std::to_string(kind) + ";am_units=" + std::to_string(units) +
                    ";ind_required=" + (required ? "10" : "20"));
    }

    // The accessors' results are dropped; they are called so that the managers exist before
    // loadManagers and initManagers run over them. A manager first asked for after those two calls
    // would miss both.
    void loadTables()
    {
        CDTMainState::shared();
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        CDTEvent::shared();
        ManagerObject::sharedManager();
        ManagerMapObjectState::sharedManager();
        createQuestTables();
        CDTMapLocksState::shared();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
    }

    // Level 1 is set before the queue starts, so of the story quests only 21 can open at once; 22
    // and 23 need level 4.
    CQuestController& startController()
    {
        setCurrentXPLevel(1);
        CQuestController& controller = CQuestController::sharedController();
        CQuestController::startQueueProcessing();
        return controller;
    }

    // Takes the row's idx, not the quest number: quest(10) is story quest 21. The controller's
    // getActiveQuest and finalizeQuest take the number instead, so the two must not be mixed.
    static const QuestInfo* quest(int id) { return ManagerQuest::sharedManager().getQuestInfo(id); }
};

} // namespace

// A task to open areas counts those the player opened before the quest came.
TEST_F(QuestsTest, AnUnlockTaskStartsWithTheAreasAlreadyOpen)
{
    loadTables();
    // The qualified name is needed: the variable quest already hides the fixture's method inside
    // its own initialiser.
    engine::Ref<CQuest> quest = CQuest::create(QuestsTest::quest(15));
    ASSERT_TRUE(quest);
    ASSERT_EQ(quest->tasks().size(), 1u);
    // Task 28 covers areas 1 and 2 through the group. Only area 1 has a lock row with state 0, so
    // the count starts at 1 of the 2 units and the quest is not yet complete.
    EXPECT_EQ(quest->tasks()[0]->getUnitsAmount(), 1);
    EXPECT_FALSE(quest->completed());
}

// Follows one task through a run of reports: kind, object and action number must all match before
// anything is counted.
TEST_F(QuestsTest, TasksExpandGroupsAndCountOnlyExactReports)
{
    loadTables();
    engine::Ref<CQTask> task = CQTask::create(ManagerQTask::sharedManager().getQTaskInfo(20));
    ASSERT_TRUE(task);
    std::vector<int> ids;
    task->fetchObjectIDs(ids);
    EXPECT_EQ(ids, (std::vector<int>{kCastle, kSawmill}));
    EXPECT_TRUE(task->findObject(kObjectTypeNone) == false);
    EXPECT_EQ(CQTask::create(ManagerQTask::sharedManager().getQTaskInfo(27)), nullptr); // no kind
    EXPECT_EQ(CQTask::create(nullptr), nullptr);

    // The units column is the running total after the row, since all rows act on the same task and
    // their order matters. Task 20 needs 2: the sawmill brings it to 1, the castle's 5 take it to
    // 6 with no cut at 2, and the last report finds it done.
    const struct
    {
        kQTaskType type;
        int object;
        int act;
        int count;
        int units;
    } reports[] = {
        {kQTaskTypeUpgradeStart, kWorkshops, 1, 1, 0}, // the group itself is not a member
        {kQTaskTypeUpgradeStart, kCastle, 2, 1, 0},    // another action number
        {kQTaskTypeCollect, kCastle, 1, 1, 0},         // another kind
        {kQTaskTypeUpgradeStart, kSawmill, 1, 0, 1},   // a count of 0 counts one
        {kQTaskTypeUpgradeStart, kCastle, 1, 5, 6},    // may pass the maximum
        {kQTaskTypeUpgradeStart, kCastle, 1, 1, 6},    // done: ignored
    };
    for (const auto& r : reports) {
        task->advance(r.type, r.object, r.act, r.count);
        EXPECT_EQ(task->getUnitsAmount(), r.units) << r.object << " " << r.act;
    }
    // The new object starts with a reference of its own and the Ref adds another. The release
    // drops the first, which leaves the Ref as sole owner; without it the copy would leak.
    engine::Ref<CQTask> copy = engine::Ref<CQTask>(new CQTask(*task));
    copy->release();
    // The copy carries both the progress and the expanded object list, not just the design record.
    EXPECT_EQ(copy->getUnitsAmount(), 6);
    EXPECT_TRUE(copy->findObject(kSawmill));
}

// A quest is complete when its required tasks are, whatever the optional one says: 2, 3, 0
// completes, but 2, 2, 1 does not, because task 21 still lacks a unit. For priority, a finished
// required task outranks an unfinished one and the earlier wins a tie, so 0, 3, 1 gives 21 and 2,
// 3, 0 gives 20.
TEST_F(QuestsTest, CompletionAndPriorityFollowTheRequiredTasks)
{
    loadTables();
    engine::Ref<CQuest> first = CQuest::create(quest(10));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getQuestType(), kQuestTypeStory);
    EXPECT_EQ(CQuest::create(quest(14)), nullptr); // a kind that is no quest kind

    // Units of tasks 20 (max 2, required), 21 (max 3, required), 22 (max 1, optional).
    const struct
    {
        int a, b, c;
        bool completed;
        int priority;
    } cases[] = {
        {0, 0, 1, false, 20}, {2, 0, 0, false, 20}, {0, 3, 1, false, 21},
        {2, 3, 0, true, 20},  {2, 2, 1, false, 20},
    };
    for (const auto& c : cases) {
        // Sets the counts instead of adding to them, so the rows are independent. If it added,
        // task 20 would keep its 2 units from the second row and the third, 0, 3, 1, would
        // complete the quest.
        first->updateQTaskStates({{20, c.a}, {21, c.b}, {22, c.c}});
        EXPECT_EQ(first->completed(), c.completed) << c.a << c.b << c.c;
        EXPECT_EQ(first->getPriorityQTaskID(), c.priority) << c.a << c.b << c.c;
    }

    // Without required tasks any one done task completes; a later optional task wins while no
    // required one was seen.
    engine::Ref<CQuest> second = CQuest::create(quest(11));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->tasks().size(), 1u); // the task on an object of no kind is dropped
    EXPECT_FALSE(second->completed());
    // The count of 0 counts as one and fills the single unit of task 23. The same report again
    // meets a finished task, changes nothing and returns false.
    EXPECT_TRUE(second->advanceProgress(kQTaskTypeCollect, kCastle, 1, 0));
    EXPECT_TRUE(second->completed());
    EXPECT_FALSE(second->advanceProgress(kQTaskTypeCollect, kCastle, 1, 0));
}

// Runs the controller frame by frame. Activation and announcement are separate steps: a quest can
// be active before any delegate hears of it, and an unannounced quest holds back the next one.
TEST_F(QuestsTest, StoryQuestsActivateOneAtATimeAndRegularOnesWaitForTheStoryLevel)
{
    loadTables();
    // Initialised before any quest is finalised, so that the achievement's count can be read
    // below.
    CAchievementsController::sharedController().initialize();
    CQuestController& controller = startController();
    Listener listener;
    controller.addDelegate(&listener);
    EXPECT_EQ(controller.getMaxActiveRegularQuests(), 3);
    EXPECT_EQ(controller.getMaxActiveStoryQuests(), 1);
    ASSERT_NE(controller.getActiveQuest(21), nullptr);
    EXPECT_TRUE(listener.heard.empty()); // activated, not yet announced

    setCurrentXPLevel(10);
    controller.update(0);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"activated 21"});
    controller.update(0);
    EXPECT_EQ(controller.getActiveQuest(23),
              nullptr); // regular 23 (level 4) waits for story level 1

    // The castle counts for task 20 as a member of the workshops group. These two reports fill
    // both required tasks, and quest 21 completes with its optional sawmill task still at 0.
    CQuestController::updateQuestState(kQTaskTypeUpgradeStart, kCastle, 1, 2);
    CQuestController::updateQuestState(kQTaskTypeCollect, kCastle, 1, 3);
    EXPECT_EQ(listener.heard.back(), "completed 21");
    CQuestController::finalizeQuest(21);
    // The achievement count of 1 below shows that this repeat was not counted.
    CQuestController::finalizeQuest(21); // no longer active: nothing
    EXPECT_EQ(listener.heard.back(), "finalized 21");
    EXPECT_EQ(CAchievementsController::sharedController()
                  .findAchievement(kAchievementCompleteQuests)
                  ->getCount(),
              1);
    EXPECT_EQ(controller.getActiveQuest(22), nullptr); // only on the next frame

    controller.update(0);
    ASSERT_NE(controller.getActiveQuest(22), nullptr);
    EXPECT_EQ(controller.getActiveQuest(23), nullptr); // not while a quest is unannounced
    // This frame announces 22 and, with nothing left unannounced, also activates 23.
    controller.update(0);
    EXPECT_NE(controller.getActiveQuest(23), nullptr); // story level 4 reached
    EXPECT_EQ(controller.getActiveQuest(24), nullptr); // events wait for the tutorial's end

    // A late delegate hears of the quests already announced.
    Listener late;
    // Quest 23 is active too, but its own announcement has not come yet, so the late delegate is
    // told of 22 alone.
    controller.addDelegate(&late);
    EXPECT_EQ(late.heard, std::vector<std::string>{"activated 22"});
}

// The quest objects of the earlier run die with each pass of the loop, so what the controller
// finds later comes from the saved states.
TEST_F(QuestsTest, RestartRestoresActiveQuestsAndTheFinishedStoryLevel)
{
    {
        // An earlier run: story quests 21 and 22 finalised, regular 23 active with progress.
        loadTables();
        ManagerQuestState& states = ManagerQuestState::sharedManager();
        for (int id : {10, 11, 12}) {
            engine::Ref<CQuest> q = CQuest::create(quest(id));
            ASSERT_TRUE(q);
            // The flag has to be set before the save. A saved quest with flag 0 counts as
            // finished, which makes 21 and 22 the told story; 23 stays active with its one unit
            // collected.
            q->setActiveFlag(id == 12 ? 1 : 0);
            if (id == 12) q->advanceProgress(kQTaskTypeCollect, kCastle, 1, 1);
            states.saveQuestState(*q);
        }
    }
    setCurrentXPLevel(10);
    CQuestController& controller = CQuestController::sharedController();
    EXPECT_EQ(controller.getMaxActiveStoryQuests(), 0); // nothing left to tell
    CQuestController::startQueueProcessing();
    controller.update(0);
    CQuest* restored = controller.getActiveQuest(23);
    ASSERT_NE(restored, nullptr);
    // A restored quest is not new, and its finished task still counts, yet it is announced again
    // in this run.
    EXPECT_FALSE(restored->isNew());
    EXPECT_TRUE(restored->completed());
    controller.update(0);
    EXPECT_TRUE(restored->isAnnounced());
}
