#include "core/tables/packages/ManagerPackages.h"

#include <gtest/gtest.h>

#include "core/db/DataBaseManager.h"
#include "core/tables/stats/CDTStatOffer.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "support/common/DataFolder.h"

TEST(Packages, RevisionsAndMembersPersistAndMirrorOnceInitialised)
{
    ScopedDataFolder folder;
    ASSERT_TRUE(CDataBaseManager::shared()->openDataBase("corvane_config.db"));
    prepareDataTables();
    ManagerPackages& packages = ManagerPackages::sharedManager();
    EXPECT_EQ(CCBaseManager::getManagerForObject("config_datapackage"), &packages);
    EXPECT_EQ(CCBaseManager::getManagerForObject("u_stat_offer"), &CDTStatOffer::shared());
    EXPECT_TRUE(CDTStatOffer::shared().getServerSyncFlag());

    EXPECT_EQ(packages.fetchPackageRevision("c_generic"), "0.0");
    packages.setPackageRevision("c_generic", "3.1");
    packages.addObjectToPackage("c_generic", "object");
    packages.addObjectToPackage("c_generic", "object");
    packages.addObjectToPackage("c_locale", "locale_data");
    EXPECT_EQ(packages.fetchPackageRevision("c_generic"), "3.1");
    EXPECT_EQ(packages.fetchPackageRevision("c_locale"), "0.0");

    CCBaseManager::initManagers();
    const DataPackage* generic = packages.getDataPackage("c_generic");
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(generic->major, 3);
    EXPECT_EQ(generic->minor, 1);
    EXPECT_EQ(generic->objects, std::vector<std::string>{"object"});
    packages.setPackageRevision("c_generic", "4.0");
    packages.addObjectToPackage("c_new", "quest");
    EXPECT_EQ(packages.fetchPackageRevision("c_generic"), "4.0");
    ASSERT_NE(packages.getDataPackage("c_new"), nullptr);
    EXPECT_EQ(packages.getDataPackage("c_new")->objects, std::vector<std::string>{"quest"});

    Json::Value rows;
    ASSERT_TRUE(ManagerPackageObjects::sharedManager().selectData(Json::Value(), rows));
    EXPECT_EQ(rows.size(), 3u);
    Json::Value bad;
    bad["idx"] = -1;
    bad["name"] = "x";
    EXPECT_EQ(ManagerPackages::createDataPackage(bad), nullptr);

    packages.setUploadInterval(60);
    EXPECT_EQ(packages.getUploadInterval(), 60);
    const engine::Object* self = &packages;
    EXPECT_TRUE(engine::Director::shared().getScheduler().isScheduled("synchronize", self));
}
