#include <gtest/gtest.h>

#include "core/db/DataBaseManager.h"
#include "core/tables/base/BaseManager.h"
#include "core/tables/design/Bank.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/island/MapLocks.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/quests/ManagerPersonage.h"
#include "core/tables/quests/ManagerQuest.h"
#include "core/tables/ships/ManagerShipState.h"
#include "engine/platform/FileUtils.h"
#include "support/common/DataFolder.h"

// The content that the bake writes, started as a first launch would: every table is linked,
// seeded and initialised, and what the game reads from these tables is there. This catches the
// content and the code drifting apart.
TEST(ShippedContent, EveryTableLoadsAndTheDesignTablesAnswer)
{
    ScopedDataFolder folder;
    engine::FileUtils::shared().setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
    ASSERT_TRUE(engine::FileUtils::shared().isFileExist("configs/object.plist"))
        << "bake the resources first";
    ASSERT_TRUE(CDataBaseManager::shared()->openDataBase("corvane_config.db"));
    prepareDataTables();
    CCBaseManager::loadManagers();
    CCBaseManager::initManagers();
    for (const auto& [name, table] : CCBaseManager::managers())
        EXPECT_TRUE(table->isReady()) << name;

    // Levels rise, and the bank's first page shows offers of both currencies.
    EXPECT_EQ(CDTGradations::amountXPToLevel(0), 1);
    EXPECT_GT(CDTGradations::amountXPToLevel(1'000'000), 10);
    std::vector<int> offers;
    CDTInAppPurchases::shared().fetchMainInAppIDs(offers);
    EXPECT_FALSE(offers.empty());
    for (kInAppType type : {kInAppTypeCrystals, kInAppTypeGold}) {
        CDTInAppPurchases::shared().fetchInAppIDs(type, offers);
        EXPECT_FALSE(offers.empty()) << "currency " << type;
    }

    // Every quest's tasks resolve to a kind, and every speaking character has a name.
    const ManagerQuest& quests = ManagerQuest::sharedManager();
    std::vector<const QTaskInfo*> tasks;
    int questCount = 0;
    for (int number = 0; number < 1000; ++number) {
        const QuestInfo* quest = quests.getQuestInfo(quests.getQuestID(number));
        if (!quest) continue;
        ++questCount;
        ManagerQTask::sharedManager().fetchQTaskInfos(quest->getID(), tasks);
        for (const QTaskInfo* task : tasks)
            EXPECT_NE(task->getType(), kQTaskTypeNone) << "task " << task->getID();
        if (quest->getPersonageID() == 0) continue;
        EXPECT_FALSE(
            ManagerPersonage::sharedManager().getPersonageName(quest->getPersonageID()).empty())
            << "quest " << quest->getID();
    }
    EXPECT_GT(questCount, 0);

    // The starting ships are kinds the catalogue knows.
    for (const auto& [id, ship] : ManagerShipState::sharedManager().getShipStates())
        EXPECT_NE(ManagerObject::getObjectInfo(ship.getObjectID()), nullptr) << "ship " << id;
    EXPECT_FALSE(ManagerShipState::sharedManager().getShipStates().empty());
}
