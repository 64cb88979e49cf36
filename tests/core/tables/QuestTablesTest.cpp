/*
 * Checks the quest design tables, the stored quest progress and the announcement of characters.
 * The fixture seeds linked rows and runs the load and init steps, after which the design managers
 * are only read. Quest stands in for a live quest: saving copies its active flag and task amounts
 * into one row per task, and loading sends them back through the same interface. The last test
 * skips that fixture, because it needs an old progress table in the database before the state
 * manager is used.
 */
#include "core/tables/quests/ManagerPersonage.h"
#include "core/tables/quests/ManagerQuest.h"
#include "core/tables/quests/ManagerQuestState.h"

#include "core/tables/base/Cells.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/params/CDTMainState.h"
#include "engine/base/Counters.h"
#include "support/common/TableFixture.h"

namespace {

// These repeat the idx cells of the seeded rec_type rows.
enum : int { kStory = 1, kRegular = 2, kTaskUpgrade = 3, kTaskCollect = 4, kRevenue = 5 };

struct Quest : IQuestStateProtocol
{
    int id = 0;
    int active = 1;
    QTaskStates tasks;
    int getQuestID() const override { return id; }
    int getActiveFlag() const override { return active; }
    void setActiveFlag(int v) override { active = v; }
    void fetchQTaskStates(QTaskStates& out) const override { out = tasks; }
    void updateQTaskStates(const QTaskStates& states) override
    {
        // Amounts are merged, so a task that is missing from the incoming states keeps its value.
        for (const auto& [task, units] : states) tasks[task] = units;
    }
};

struct Listener : ManagerPersonageDelegate
{
    std::vector<std::pair<int, std::string>> heard;
    void onPersonageActivated(int id, const std::string& name) override
    {
        heard.emplace_back(id, name);
    }
};

class QuestTablesTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        seed("rec_type",
             dict("idx=1;name_admin=story_quest") + dict("idx=2;name_admin=minor_quest") +
                 dict("idx=3;name_admin=task_upgrade") + dict("idx=4;name_admin=task_collect") +
                 dict("idx=5;name_admin=quest_revenue"));
        seed("event", dict("idx=7;name_admin=easter"));
        // Quests 11 and 12 share level 2, so their rec_num decides the order. Quest 13 has 1005 in
        // its level cell, which is read as level 5. Quests 14 and 15 belong to events, and only
        // event 7 has a row.
        seed("quest", dict("idx=10;rec_type_idx=1;user_level=3;rec_num=1") +
                          dict("idx=11;rec_type_idx=1;user_level=2;rec_num=9") +
                          dict("idx=12;rec_type_idx=1;user_level=2;rec_num=4") +
                          dict("idx=13;rec_type_idx=2;user_level=1005;rec_num=2") +
                          dict("idx=14;rec_type_idx=2;rec_num=3;event_idx=7") +
                          dict("idx=15;rec_type_idx=2;rec_num=5;event_idx=8"));
        // A target of 0 falls back to am_units, so task 20 needs 4 units, while task 21 has its
        // own target of 3 and ignores the 9. For ind_required, 10 means yes and 20 means no.
        seed("qtask", dict("idx=20;quest_idx=10;rec_type_idx=3;am_units=4;am_units_target=0;"
                           "ind_required=20") +
                          dict("idx=21;quest_idx=10;rec_type_idx=4;am_units=9;am_units_target=3;"
                               "ind_required=10") +
                          dict("idx=22;quest_idx=10;rec_type_idx=99;am_units=1"));
        // Two objects are given for task 20 to show that the later row wins, and the last row
        // names a task that does not exist.
        seed("qtask_object", dict("qtask_idx=20;object_idx=101;act_num=1") +
                                 dict("qtask_idx=20;object_idx=102;act_num=2") +
                                 dict("qtask_idx=77;object_idx=103"));
        // Quest 10 lists resource 1 twice, which must add up to 75. The row of quest 11 is of
        // another kind, so it is no reward.
        seed("quest_resource",
             dict("quest_idx=10;rec_type_idx=5;resource_idx=1;am_resource=50") +
                 dict("quest_idx=10;rec_type_idx=5;resource_idx=1;am_resource=25") +
                 dict("quest_idx=10;rec_type_idx=5;resource_idx=2;am_resource=3") +
                 dict("quest_idx=11;rec_type_idx=3;resource_idx=1;am_resource=9"));
        seed("personage",
             dict("idx=1;name_admin=counselor;locale_key_idx=0") + dict("idx=2;name_admin="));
        // These calls create the managers, which must exist before the load and init steps below
        // can reach them.
        CDTMainState::shared();
        ManagerConstant::sharedManager();
        CDTEvent::shared();
        ManagerPersonage::sharedManager();
        createQuestTables();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
    }
};

} // namespace

TEST_F(QuestTablesTest, QuestsOfAKindComeByLevelThenNumberAndSkipOtherEvents)
{
    const ManagerQuest& quests = ManagerQuest::sharedManager();
    std::vector<const QuestInfo*> story;
    quests.fetchQuests(kStory, story);
    std::vector<int> ids;
    for (const QuestInfo* quest : story) ids.push_back(quest->getID());
    // Level comes first and number second: 12 (level 2, number 4), 11 (level 2, number 9), 10
    // (level 3).
    EXPECT_EQ(ids, (std::vector<int>{12, 11, 10}));

    const QuestInfo* high = quests.getQuestInfo(13);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->getUserLevel(), 5);
    EXPECT_NE(quests.getQuestInfo(14), nullptr); // the running event's quest
    EXPECT_EQ(quests.getQuestInfo(15), nullptr); // another event's
    EXPECT_EQ(quests.getQuestID(4), 12);
    // Number 5 belongs to quest 15, which was skipped, so the search by number finds nothing and
    // returns 0.
    EXPECT_EQ(quests.getQuestID(5), 0);
    EXPECT_TRUE(story[2]->getInfoText().empty());

    // The list starts with one entry to show that an unknown kind neither clears nor extends it.
    // The fetch of task infos behaves differently and empties its list first.
    std::vector<const QuestInfo*> none{story[0]};
    quests.fetchQuests(42, none);
    EXPECT_EQ(none.size(), 1u); // left alone
    QuestsComparator before;
    // Null on either side gives false, so a null entry is never sorted before another and is not
    // dereferenced.
    EXPECT_FALSE(before(nullptr, story[0]));
    EXPECT_FALSE(before(story[0], nullptr));
}

TEST_F(QuestTablesTest, TasksTakeTheirTargetKindAndLastObject)
{
    const ManagerQTask& tasks = ManagerQTask::sharedManager();
    // The null entry must be gone after the fetch, which leaves exactly the three tasks of quest
    // 10.
    std::vector<const QTaskInfo*> list{nullptr};
    tasks.fetchQTaskInfos(10, list);
    ASSERT_EQ(list.size(), 3u);
    const QTaskInfo& upgrade = *list[0];
    EXPECT_EQ(upgrade.getTargetUnitsAmount(), 4);
    EXPECT_FALSE(upgrade.isRequired());
    EXPECT_EQ(upgrade.getType(), kQTaskTypeUpgrade);
    EXPECT_EQ(upgrade.getObjectID(), 102);
    EXPECT_EQ(upgrade.getActNum(), 2);
    EXPECT_EQ(list[1]->getTargetUnitsAmount(), 3);
    EXPECT_TRUE(list[1]->isRequired());
    EXPECT_EQ(list[1]->getType(), kQTaskTypeCollect);
    // A task of unknown kind stays in the list with no type, so callers have to expect it.
    EXPECT_EQ(list[2]->getType(), kQTaskTypeNone);
    EXPECT_EQ(tasks.getQTaskType(kTaskCollect), kQTaskTypeCollect);
    tasks.fetchQTaskInfos(11, list);
    EXPECT_TRUE(list.empty());
}

TEST_F(QuestTablesTest, RewardsSumRepeatedResourcesAndKeepOnlyRevenueRows)
{
    const ResBundle& reward = ManagerQuestResource::sharedManager().getRevenue(10);
    EXPECT_EQ(reward.size(), 2u);
    EXPECT_EQ(reward.getResourceAmount(1), 75);
    EXPECT_EQ(reward.getResourceAmount(2), 3);
    // Without rewards the shared empty bundle itself is returned, hence the comparison of
    // addresses.
    EXPECT_EQ(&ManagerQuestResource::sharedManager().getRevenue(11), &ResBundle::kEmpty);
}

TEST_F(QuestTablesTest, ProgressIsInsertedOnceThenUpdatedAndNewTasksGetRows)
{
    ManagerQuestState& states = ManagerQuestState::sharedManager();
    Quest quest;
    quest.id = 10;
    quest.tasks = {{20, 1}, {21, 0}};
    // The first save inserts one row for each of the two tasks.
    states.saveQuestState(quest);
    EXPECT_TRUE(states.questActivated(10));
    quest.tasks[20] = 3;
    quest.tasks[22] = 1; // a task that later design data added
    // The active flag is stored in every row of the quest, so finishing it must also change the
    // row of task 21, whose amount stayed the same.
    quest.active = 0;
    states.saveQuestState(quest);
    EXPECT_TRUE(states.questFinalized(10));
    EXPECT_FALSE(states.questActivated(10));

    Json::Value rows;
    ASSERT_TRUE(states.selectAll(rows));
    // The count is checked before the map is built, since a map keyed by task would hide a second
    // row for the same task.
    ASSERT_EQ(rows.size(), 3u);
    std::map<int, std::pair<int, int>> stored;
    for (const Json::Value& row : rows)
        stored[cell::getInt(row, "qtask_id")] = {cell::getInt(row, "unit_amount"),
                                                 cell::getInt(row, "flag_active")};
    EXPECT_EQ(stored,
              (std::map<int, std::pair<int, int>>{{20, {3, 0}}, {21, {0, 0}}, {22, {1, 0}}}));

    ASSERT_TRUE(states.init()); // the next start
    Quest restored;
    restored.id = 10;
    ASSERT_TRUE(states.loadQuestState(restored));
    EXPECT_EQ(restored.active, 0);
    EXPECT_EQ(restored.tasks, (QTaskStates{{20, 3}, {21, 0}, {22, 1}}));
    Quest unknown;
    unknown.id = 11;
    // A quest that was never saved is not loaded, and it counts as neither active nor finished.
    EXPECT_FALSE(states.loadQuestState(unknown));
    EXPECT_FALSE(states.questFinalized(11));
}

TEST_F(QuestTablesTest, ACharacterIsAnnouncedOncePerGame)
{
    ManagerPersonage& personages = ManagerPersonage::sharedManager();
    Listener listener;
    personages.setDelegate(&listener);
    // The second call for the same character must stay silent, and so must the ids with an empty
    // name or no row.
    personages.activatePersonage(1);
    personages.activatePersonage(1);
    personages.activatePersonage(2); // no name
    personages.activatePersonage(3); // no row
    EXPECT_EQ(listener.heard, (std::vector<std::pair<int, std::string>>{{1, "counselor"}}));
    // The main state remembers the announcement under the character's name plus _active.
    EXPECT_EQ(CDTMainState::getValueForKey("counselor_active"), 1);
    EXPECT_EQ(personages.getPersonageName(1), "counselor");
    EXPECT_EQ(personages.getPersonageName(3), "");
    EXPECT_EQ(personages.getLocalizedName(3), "");
    // The listener is local and the manager is shared, so the pointer must be cleared before the
    // test ends.
    personages.setDelegate(nullptr);
}

// An older save kept a quest number beside each row; moving to the declared columns merges the
// extra fields listed for that number.
using QuestStateMigration = TableTest;

TEST_F(QuestStateMigration, OldRowsTakeTheExtraFieldsOfTheirQuestNumber)
{
    CDataBaseManager& db = *CDataBaseManager::shared();
    ASSERT_TRUE(db.makeQuery("create table u_quest(quest_id integer, qtask_id integer, "
                             "unit_amount integer, flag_active smallint, quest_num text);"));
    ASSERT_TRUE(
        db.makeQuery("insert into u_quest values (10, 20, 1, 1, '7'), (11, 21, 2, 1, '8');"));
    // The list names only quest number 7, so the row of quest 10 takes 5 units and flag 0, while
    // the row numbered 8 keeps its values.
    folder_.write("configs/u_quest_extension.plist",
                  plistOfRows(dict("quest_num=7;unit_amount=5;flag_active=0")));

    ManagerQuestState& states = ManagerQuestState::sharedManager();
    Json::Value rows;
    ASSERT_TRUE(states.selectAll(rows));
    ASSERT_EQ(rows.size(), 2u);
    // The old column is gone after the move, because only the declared ones remain.
    EXPECT_FALSE(rows[0].isMember("quest_num"));
    EXPECT_EQ(cell::getInt(rows[0], "unit_amount"), 5);
    EXPECT_EQ(cell::getInt(rows[0], "flag_active"), 0);
    EXPECT_EQ(cell::getInt(rows[1], "unit_amount"), 2);
    // Init then reads the moved rows: flag 0 makes quest 10 finished and flag 1 keeps quest 11
    // active.
    ASSERT_TRUE(states.init());
    EXPECT_TRUE(states.questFinalized(10));
    EXPECT_TRUE(states.questActivated(11));
}
