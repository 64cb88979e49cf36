/*
 * Brings table singletons to life in a fixed order and loads the shipped quests for tests that
 * need them. The first sharedManager call creates a table, so the order of the calls here is the
 * order of creation.
 */
#include "support/common/TableFixture.h"

#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/quests/ManagerQuest.h"
#include "core/tables/quests/ManagerQuestState.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "voyages/tutorial/TutorialController.h"

void TableTest::createObjectTables()
{
    // The results are not used: the calls matter for what they create. Moving a line changes the
    // order in which the tables load.
    ManagerConstant::sharedManager();
    ManagerResources::sharedManager();
    ManagerResourcesState::sharedManager();
    ManagerObjectDrop::sharedManager();
    ManagerObject::sharedManager();
    ManagerObjectRelations::sharedManager();
    ManagerObjectResBundles::sharedManager();
    ManagerObjectResources::sharedManager();
    ManagerMapObjectState::sharedManager();
}

void TableTest::createQuestTables()
{
    ManagerQTaskObject::sharedManager();
    ManagerQTask::sharedManager();
    ManagerQuestResource::sharedManager();
    ManagerQuest::sharedManager();
    ManagerQuestState::sharedManager();
}

void TableTest::loadShippedQuests()
{
    for (CCBaseManager* table : std::initializer_list<CCBaseManager*>{
             &ManagerQTaskObject::sharedManager(), &ManagerQTask::sharedManager(),
             &ManagerQuest::sharedManager()}) {
        // Each table is loaded and initialised before the next one starts, from the tasks' objects
        // up to the quests.
        table->loadTableFromPlist();
        table->init();
    }
}

void TableTest::startTutorialStep(int questNum)
{
    std::vector<const QTaskInfo*> tasks;
    ManagerQTask::sharedManager().fetchQTaskInfos(
        ManagerQuest::sharedManager().getQuestID(questNum), tasks);
    // The step needs one task to act on, so none or several end the function here, before front()
    // is reached. The assertion leaves this function only; the calling test runs on.
    ASSERT_EQ(tasks.size(), 1u) << "quest " << questNum;
    TutorialController::activateTutorialStep(questNum, tasks.front()->getID());
    ASSERT_TRUE(TutorialController::active());
}
