/*
 * Prepares the full set of data tables in a scoped data folder and compares the resulting registry
 * with a fixed list of names, order included. The database has to be open first, because preparing
 * the tables creates them in it. The registry is then walked in its own order, and the names
 * collected on the way are checked against the list. At the end SQLite's catalogue is read, so
 * that the number of tables in the database must agree with the number in the registry.
 */
#include <gtest/gtest.h>

#include "core/db/DataBaseManager.h"
#include "core/tables/base/BaseManager.h"
#include "support/common/DataFolder.h"

// Start-up seeds and initialises the tables in the order they were linked, so a table must come
// after every table its init reads.
TEST(TableRegistry, LaunchLinksEveryTableOnceInRegistryOrder)
{
    ScopedDataFolder folder;
    ASSERT_TRUE(CDataBaseManager::shared()->openDataBase("corvane_config.db"));
    prepareDataTables();
    // The comparison goes by position, so a table that is added, removed or moved needs the same
    // edit here. For example, rec_type stands before resource and object, whose rows carry a
    // rec_type_idx, and resource stands before u_resource, whose rows carry a resource_idx.
    const std::vector<std::string> expected = {"mainstate",
                                               "config_datapackage",
                                               "config_dataobject",
                                               "mainparam",
                                               "rec_type",
                                               "langdef",
                                               "locale_data",
                                               "app_entity",
                                               "quest_locale_key",
                                               "event",
                                               "gradation",
                                               "u_settlers",
                                               "map_locks_state",
                                               "map_lock_cells",
                                               "resource",
                                               "u_resource",
                                               "object_drop",
                                               "object",
                                               "object_ref",
                                               "objectact",
                                               "objectact_resource",
                                               "object_particles",
                                               "u_object",
                                               "u_ship",
                                               "inapp",
                                               "bank_tab",
                                               "object_port",
                                               "u_port",
                                               "u_world_map_spot",
                                               "u_expedition",
                                               "dialog",
                                               "dialog_data",
                                               "personage",
                                               "quest_object",
                                               "qtask_object",
                                               "qtask",
                                               "quest_resource",
                                               "quest",
                                               "u_quest",
                                               "u_stat_support_confirm",
                                               "u_stat_exchange",
                                               "u_stat_gen",
                                               "u_base_sysparam",
                                               "u_stat_offer",
                                               "asset_pack",
                                               "asset_base",
                                               "rate_global"};
    std::vector<std::string> linked;
    for (const auto& [name, table] : CCBaseManager::managers()) {
        linked.push_back(name);
        EXPECT_TRUE(table->isCreated()) << name;
        // Lookup by name must lead back to the table the walk is at. Two tables under one name
        // would fail here for at least one of them.
        EXPECT_EQ(CCBaseManager::getManagerForObject(name), table);
    }
    // One vector comparison covers order, gaps and duplicates: a table linked twice would make
    // this list longer than the expected one.
    EXPECT_EQ(linked, expected);

    Json::Value tables;
    ASSERT_TRUE(CDataBaseManager::shared()->makeQuery(
        "select name from sqlite_master where type = 'table';", &tables));
    // The catalogue also lists tables that SQLite makes for itself, such as sqlite_sequence once a
    // column is declared AUTOINCREMENT. The count therefore matches only while no table brings one
    // of those along.
    EXPECT_EQ(tables.size(), expected.size());
}
