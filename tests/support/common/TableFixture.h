#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/db/DataBaseManager.h"
#include "support/common/DataFolder.h"

// A fresh folder with an open database, into which a test writes the seed lists it needs before
// touching a table. Each test runs in its own process, so every table singleton starts afresh.
class TableTest : public testing::Test
{
public:
    // Loads the shipped quests, their tasks and the tasks' objects from the seed files; also for
    // fixtures of the shipped game that are not table tests.
    static void loadShippedQuests();

protected:
    void SetUp() override { ASSERT_TRUE(CDataBaseManager::shared()->openDataBase("test.db")); }

    // Writes "configs/NAME.plist" from rows of <key>/<string> pairs.
    void seed(const std::string& table, const std::string& rowsXml)
    {
        folder_.write("configs/" + table + ".plist", plistOfRows(rowsXml));
    }

    // One dictionary of strings from "key=value;key=value".
    static std::string dict(const std::string& pairs);

    // Creates the tables that placed map objects read: constants, resources and their amounts,
    // the object kinds with their drops, relations, bundles and resources, and the objects' own
    // states. Creating one registers it, and loading and initialising go in that order.
    static void createObjectTables();

    // Creates the quest tables in the order they load: the tasks' objects, the tasks, the
    // quests' resources, the quests and their states.
    static void createQuestTables();

    // Starts the tutorial step of a loaded story quest on that quest's one task.
    static void startTutorialStep(int questNum);

    ScopedDataFolder folder_;
};

inline std::string TableTest::dict(const std::string& pairs)
{
    std::string xml = "<dict>";
    size_t start = 0;
    while (start < pairs.size()) {
        size_t end = pairs.find(';', start);
        if (end == std::string::npos) end = pairs.size();
        const std::string pair = pairs.substr(start, end - start);
        const size_t equals = pair.find('=');
        xml += "<key>" + pair.substr(0, equals) + "</key><string>" + pair.substr(equals + 1) +
               "</string>";
        start = end + 1;
    }
    return xml + "</dict>";
}
