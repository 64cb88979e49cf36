/*
 * Checks how package revisions and their member tables are stored, and how a change of shipped
 * content treats tables that a package has filled. Both tests open a database in a temporary data
 * folder and call prepareDataTables before using any manager. The first follows the package
 * manager from direct database access to its records after init. The second builds an existing
 * database by hand, so that the preparation step finds an earlier content stamp and has to decide
 * table by table.
 */
#include "core/tables/packages/ManagerPackages.h"

#include <gtest/gtest.h>

#include "core/db/DataBaseManager.h"
#include "core/tables/base/Cells.h"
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
    // Managers can be found by the name of their table, and the lookup must return the shared
    // object itself.
    EXPECT_EQ(CCBaseManager::getManagerForObject("config_datapackage"), &packages);
    EXPECT_EQ(CCBaseManager::getManagerForObject("u_stat_offer"), &CDTStatOffer::shared());
    EXPECT_TRUE(CDTStatOffer::shared().getServerSyncFlag());

    // A package without a stored revision reads as 0.0, and adding a member to c_locale does not
    // change that.
    EXPECT_EQ(packages.fetchPackageRevision("c_generic"), "0.0");
    packages.setPackageRevision("c_generic", "3.1");
    packages.addObjectToPackage("c_generic", "object");
    // The repeated call is deliberate: a member is stored once per package, as the single entry in
    // the list shows after init.
    packages.addObjectToPackage("c_generic", "object");
    packages.addObjectToPackage("c_locale", "locale_data");
    EXPECT_EQ(packages.fetchPackageRevision("c_generic"), "3.1");
    EXPECT_EQ(packages.fetchPackageRevision("c_locale"), "0.0");

    // Init builds the package records and splits the text 3.1 into major 3 and minor 1.
    CCBaseManager::initManagers();
    const DataPackage* generic = packages.getDataPackage("c_generic");
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(generic->major, 3);
    EXPECT_EQ(generic->minor, 1);
    EXPECT_EQ(generic->objects, std::vector<std::string>{"object"});
    packages.setPackageRevision("c_generic", "4.0");
    // Once initialised, a change must reach the records as well as the table. A package first
    // named by a member gets its record at once, with no second init.
    packages.addObjectToPackage("c_new", "quest");
    EXPECT_EQ(packages.fetchPackageRevision("c_generic"), "4.0");
    ASSERT_NE(packages.getDataPackage("c_new"), nullptr);
    EXPECT_EQ(packages.getDataPackage("c_new")->objects, std::vector<std::string>{"quest"});

    Json::Value rows;
    ASSERT_TRUE(ManagerPackageObjects::sharedManager().selectData(Json::Value(), rows));
    // The rows are object, locale_data and quest; the repeated add left none behind.
    EXPECT_EQ(rows.size(), 3u);
    Json::Value bad;
    bad["idx"] = -1;
    bad["name"] = "x";
    EXPECT_EQ(ManagerPackages::createDataPackage(bad), nullptr);

    packages.setUploadInterval(60);
    EXPECT_EQ(packages.getUploadInterval(), 60);
    // The scheduler entry is looked up by its selector name together with the target, here passed
    // as the engine base class.
    const engine::Object* self = &packages;
    EXPECT_TRUE(engine::Director::shared().getScheduler().isScheduled("synchronize", self));
}

// When the shipped content changes, a table a server package filled keeps the server's rows,
// while the other design tables take up the new lists.
TEST(Packages, ATableAPackageFilledKeepsItsRowsWhenTheShippedContentChanges)
{
    ScopedDataFolder folder;
    ASSERT_TRUE(CDataBaseManager::shared()->openDataBase("corvane_config.db"));
    // The stored stamp is 3. Only event is listed in config_dataobject, which marks it as filled
    // by a package; personage is not listed and counts as plain design data.
    for (const char* sql :
         {"create table mainstate(idx integer primary key, name_admin text, value integer);",
          "insert into mainstate(name_admin, value) values ('database_loaded', 1), "
          "('content_stamp', 3);",
          "create table config_dataobject(object_name text, package_idx integer);",
          "insert into config_dataobject values ('event', 1);",
          "create table event(idx integer primary key, name_admin text, status_work smallint);",
          "insert into event values (5, 'harvest_feast', 10);",
          "create table personage(idx integer primary key, locale_key_idx integer, name_admin "
          "text, priority_use smallint);",
          "insert into personage values (1, 0, 'counsellor', 0);"}) {
        ASSERT_TRUE(CDataBaseManager::shared()->makeQuery(sql)) << sql;
    }
    // A stamp of 4 differs from the stored 3, so the shipped lists count as changed. It must be in
    // place before prepareDataTables runs.
    folder.stampContent(4);
    folder.write("configs/event.plist",
                 plistOfRows("<dict><key>idx</key><string>6</string><key>name_admin</key>"
                             "<string>winter_fair</string></dict>"));
    folder.write("configs/personage.plist",
                 plistOfRows("<dict><key>idx</key><string>1</string><key>name_admin</key>"
                             "<string>counsellor</string></dict><dict><key>idx</key><string>2"
                             "</string><key>name_admin</key><string>princess</string></dict>"));
    prepareDataTables();
    CCBaseManager::loadManagers();

    const auto names = [](const char* table) {
        Json::Value rows;
        // EXPECT is needed here, since the ASSERT macros return without a value and do not compile
        // in a lambda that returns one.
        EXPECT_TRUE(CDataBaseManager::shared()->makeQuery(
            std::string("select name_admin from ") + table + " order by idx;", &rows));
        std::vector<std::string> found;
        for (const Json::Value& row : rows) found.push_back(cell::getString(row, "name_admin"));
        return found;
    };
    // The shipped winter_fair must not appear, while princess arrives in the table beside it.
    EXPECT_EQ(names("event"), std::vector<std::string>{"harvest_feast"});
    EXPECT_EQ(names("personage"), (std::vector<std::string>{"counsellor", "princess"}));
}
