/*
 * Runs the table base class against a database that the fixture opens, covering statements,
 * seeding from property lists, column changes, interrupted starts, changed content and the player
 * data dump. A table is linked as it is built, and the static calls of CCBaseManager then work on
 * the linked tables together. Seeding tests write the plists, build the main state table and the
 * others, then call loadManagers(). Rows of the main state table carry what has to outlast a
 * start: extension markers, the loaded flag and the content stamp.
 */
#include "core/tables/base/BaseManager.h"

#include <ctime>
#include <functional>

#include <gtest/gtest.h>

#include "core/db/DataBaseManager.h"
#include "core/tables/base/Cells.h"
#include "support/common/DataFolder.h"

namespace {

// A table declared as the game's tables are: its description, then link().
class TestTable : public CCBaseManager
{
public:
    explicit TestTable(TableDescription description) : CCBaseManager(std::move(description))
    {
        // Once this returns the table is in the database: tests insert rows or read isSeeded()
        // straight after building one, without loadManagers().
        link();
    }
    bool init() override { return true; }
};

// Each value is a row of its own, found by name_admin. Extension markers such as fruit_ext_01 = 1
// sit here beside player values such as level_xp, so this table's row count includes both.
TableDescription mainState()
{
    return {"mainstate",
            "idx",
            {{"idx", kCCDataType::kInteger},
             {"name_admin", kCCDataType::kText},
             {"value", kCCDataType::kInteger}},
            "configs/u_main.plist",
            kContentType::kPlayerState};
}

// Extra columns declare a changed version under the same table name, which sets off a migration
// when an older fruit table exists. No content type is given, and the refill and dump tests rely
// on the default not being player state.
TableDescription fruit(ColumnMap extra = {})
{
    ColumnMap columns{{"idx", kCCDataType::kInteger},
                      {"name", kCCDataType::kText},
                      {"count", kCCDataType::kInteger}};
    columns.insert(extra.begin(), extra.end());
    return {"fruit", "idx", columns, "configs/fruit.plist"};
}

// The name goes into the XML unescaped, so it must not contain & or <. The count is a string
// element although its column is an integer, so seeding has to convert it.
std::string row(int idx, const std::string& name)
{
    return "<dict><key>idx</key><integer>" + std::to_string(idx) + "</integer><key>name</key>" +
           "<string>" + name + "</string><key>count</key><string>3</string></dict>";
}

class TableBaseTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CDataBaseManager::shared()->openDataBase("test.db")); }

    // A null condition selects all rows. The check is an EXPECT because ASSERT macros need a
    // function returning void; after a failed select the test goes on with whatever the result
    // holds.
    static Json::Value rows(const CCBaseManager& table, const Json::Value& condition = {})
    {
        Json::Value result;
        EXPECT_TRUE(table.selectData(condition, result));
        return result;
    }

    ScopedDataFolder folder_;
};

} // namespace

TEST_F(TableBaseTest, ValuesAreBoundSoThatNoCellChangesTheStatement)
{
    TestTable table(fruit({{"weight", kCCDataType::kFloat}}));
    struct Case
    {
        Json::Value count;
        Json::Value name;
        int storedCount;
        std::string storedName;
    };
    // Cells are converted to the column's type: true becomes 1 in an integer column, 7 becomes "7"
    // in a text one, and null becomes 0 or empty text. The text with the drop statement is only a
    // value that does not read as a number, so 0 is stored.
    const Case cases[] = {
        {"12", "it's", 12, "it's"},         {"0); drop table fruit; --", "x", 0, "x"},
        {"", Json::Value(), 0, ""},         {true, 7, 1, "7"},
        {Json::Value(), false, 0, "false"},
    };
    for (const Case& c : cases) {
        Json::Value values;
        values["count"] = c.count;
        values["name"] = c.name;
        const int id = table.insertData(values);
        ASSERT_GT(id, 0);
        Json::Value condition;
        condition["idx"] = id;
        const Json::Value stored = rows(table, condition);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(cell::getInt(stored[0], "count"), c.storedCount) << c.count.toStyledString();
        EXPECT_EQ(cell::getString(stored[0], "name"), c.storedName);
    }
    EXPECT_EQ(rows(table).size(), std::size(cases));
    Json::Value nested;
    // An array has no form as a cell here, so the insert is refused and returns -1 instead of a
    // key.
    nested["count"] = Json::Value(Json::arrayValue);
    nested["count"].append(1);
    EXPECT_EQ(table.insertData(nested), -1);
}

TEST_F(TableBaseTest, ConditionsAndMultiRowInsertsWithPartialKeys)
{
    TestTable table(fruit());
    Json::Value batch(Json::arrayValue);
    for (int i = 0; i < 600; ++i) { // more parameters than one statement takes
        Json::Value one;
        // Only the first row names its key. The others leave it to the database, so the batch
        // mixes rows with different cells, and the key returned at the end lies above 100.
        if (i == 0) one["idx"] = 100;
        one["name"] = i % 2 ? "pear" : "fig";
        one["count"] = i;
        batch.append(one);
    }
    EXPECT_GT(table.insertData(batch), 100);
    EXPECT_EQ(rows(table).size(), 600u);

    Json::Value condition;
    // An array matches any of its values, different columns must all match, and an undeclared
    // column is ignored. Odd counts are pears, so of 1, 2 and 3 only the rows with 1 and 3 are
    // left.
    condition["count"] = Json::Value(Json::arrayValue);
    condition["count"].append(1);
    condition["count"].append(2);
    condition["count"].append(3);
    condition["name"] = "pear";
    condition["unknown"] = 5;
    EXPECT_EQ(rows(table, condition).size(), 2u);

    Json::Value values;
    values["count"] = -1;
    values["undeclared"] = 1;
    ASSERT_TRUE(table.updateData(condition, values));
    condition.clear();
    condition["count"] = -1;
    condition["name"] = Json::Value(Json::arrayValue); // adds no term
    EXPECT_EQ(rows(table, condition).size(), 2u);
    ASSERT_TRUE(table.deleteData(condition));
    EXPECT_EQ(rows(table).size(), 598u);

    // The second argument is read before it is filled: its member names choose the columns,
    // whatever their values, and the rows then replace it. The null that rows() passes brings the
    // full rows.
    Json::Value chosen;
    chosen["name"] = Json::Value();
    condition.clear();
    condition["idx"] = 100;
    ASSERT_TRUE(table.selectData(condition, chosen));
    EXPECT_EQ(chosen[0].getMemberNames(), std::vector<std::string>{"name"});
}

TEST_F(TableBaseTest, SeedAndEveryPendingExtensionGoInOnce)
{
    folder_.write("configs/fruit.plist",
                  plistOfRows(row(1, "fig") + "<dict><key>count</key><string>9</string></dict>"));
    folder_.write("configs/fruit_ext_01.plist", plistOfRows(row(10, "plum")));
    folder_.write("configs/fruit_ext_02.plist", plistOfRows(row(11, "lime")));
    TestTable state(mainState());
    TestTable table(fruit());
    CCBaseManager::loadManagers();

    const Json::Value all = rows(table);
    // Two seed rows and one from each extension.
    ASSERT_EQ(all.size(), 4u);
    // A missing key cell is assigned by the database; a missing text cell reads "0".
    EXPECT_EQ(cell::getString(all[1], "name"), "0");
    EXPECT_GT(cell::getInt(all[1], "idx"), 1);
    EXPECT_EQ(CCBaseManager::mainStateValue("fruit_ext_01"), 1);
    EXPECT_EQ(CCBaseManager::mainStateValue("fruit_ext_02"), 1);

    table.loadTableFromPlist();
    // Nothing is added, because the seed is in and both extensions have their markers. The third
    // file has no marker yet, so the next call adds just its one row.
    EXPECT_EQ(rows(table).size(), 4u);
    folder_.write("configs/fruit_ext_03.plist", plistOfRows(row(12, "kiwi")));
    table.loadTableFromPlist();
    EXPECT_EQ(rows(table).size(), 5u);
}

TEST_F(TableBaseTest, DeclaredColumnChangeKeepsRowsAndAnUnchangedTableKeepsItsContent)
{
    {
        // The database may spell its types in capitals; the table still counts as unchanged.
        CDataBaseManager::shared()->makeQuery(
            "create table fruit(idx INTEGER primary key, name TEXT, count INTEGER);");
        // The rows go in before the table object is built, so linking meets a filled table and
        // counts it as seeded without any plist.
        CDataBaseManager::shared()->makeQuery(
            "insert into fruit(idx, name, count) values (1, 'fig', 4), (2, 'pear', 5);");
        TestTable table(fruit());
        EXPECT_TRUE(table.isSeeded());
        EXPECT_EQ(rows(table).size(), 2u);
    }
    TestTable grown(fruit({{"colour", kCCDataType::kText}, {"ripe", kCCDataType::kInteger}}));
    const Json::Value all = rows(grown);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(cell::getString(all[1], "name"), "pear");
    // Kept rows get empty text or 0 in the new columns, unlike a seeded row, whose missing text
    // cell reads "0".
    EXPECT_EQ(cell::getString(all[1], "colour"), "");
    EXPECT_EQ(cell::getString(all[1], "ripe"), "0");
    EXPECT_TRUE(grown.isSeeded());
}

// The old table has no primary key and holds idx 1 twice, while the declared one makes idx the
// key. The copy cannot succeed, so both rows stay, and the absent count column shows that the old
// table itself was left in place.
TEST_F(TableBaseTest, MigrationThatCannotKeepTheRowsKeepsTheOldTable)
{
    CDataBaseManager::shared()->makeQuery("create table fruit(idx integer, name text);");
    CDataBaseManager::shared()->makeQuery(
        "insert into fruit(idx, name) values (1, 'fig'), (1, 'pear');");
    // The new key cannot hold both rows.
    TestTable table(fruit());
    Json::Value all;
    ASSERT_TRUE(CDataBaseManager::shared()->makeQuery("select * from fruit;", &all));
    EXPECT_EQ(all.size(), 2u);
    EXPECT_FALSE(all[0].isMember("count"));
}

TEST_F(TableBaseTest, StartCutShortBeforeLoadingRedoesEveryTableAndMarker)
{
    folder_.write("configs/u_main.plist", plistOfRows("<dict><key>name_admin</key><string>"
                                                      "level_xp</string><key>value</key>"
                                                      "<string>1</string></dict>"));
    folder_.write("configs/fruit.plist", plistOfRows(row(1, "fig")));
    folder_.write("configs/fruit_ext_01.plist", plistOfRows(row(10, "plum")));
    {
        TestTable state(mainState());
        TestTable table(fruit());
        CCBaseManager::loadManagers(); // ...and the start ends before "database_loaded" is set
        EXPECT_EQ(rows(table).size(), 2u);
    }
    TestTable* state = nullptr;
    TestTable* table = nullptr;
    CCBaseManager::prepareTables(
        [&]() -> CCBaseManager& { return *(state = new TestTable(mainState())); },
        {[&]() -> CCBaseManager& { return *(table = new TestTable(fruit())); }});
    // The first start left rows and a marker but no loaded flag, so the tables are made anew and
    // empty. The marker has to go as well: had fruit_ext_01 stayed set, the plum would be skipped
    // and fruit would end with one row.
    EXPECT_TRUE(CCBaseManager::recreateFlag());
    EXPECT_EQ(rows(*table).size(), 0u);
    CCBaseManager::loadManagers();
    EXPECT_EQ(rows(*table).size(), 2u);
    EXPECT_EQ(rows(*state).size(), 2u); // the seeded level and one marker
    EXPECT_EQ(CCBaseManager::mainStateValue("level_xp"), 1);
    // The makers only lend references, so the tables still belong to the test.
    delete table;
    delete state;
}

// A build with other content fills the design tables of a kept save again, once, with their
// extensions; the player's tables keep their rows, and a build with the same content changes
// nothing.
TEST_F(TableBaseTest, ChangedShippedContentRefillsTheDesignTablesOnce)
{
    const TableDescription basket{"u_basket", "idx", fruit().columns, "configs/u_basket.plist",
                                  kContentType::kPlayerState};
    // Each start links, loads and marks the save loaded, as the game's does.
    const auto start = [&](const std::function<void(CCBaseManager&, CCBaseManager&)>& check) {
        TestTable* state = nullptr;
        TestTable* design = nullptr;
        TestTable* player = nullptr;
        CCBaseManager::prepareTables(
            [&]() -> CCBaseManager& { return *(state = new TestTable(mainState())); },
            {[&]() -> CCBaseManager& { return *(design = new TestTable(fruit())); },
             [&]() -> CCBaseManager& { return *(player = new TestTable(basket)); }});
        CCBaseManager::loadManagers();
        // Without this flag the next start would count as cut short and recreate the player's
        // table too.
        CCBaseManager::setMainStateValue("database_loaded", 1);
        check(*design, *player);
        delete player;
        delete design;
        delete state;
    };
    const auto names = [&](const CCBaseManager& table) {
        std::vector<std::string> found;
        for (const Json::Value& one : rows(table)) found.push_back(cell::getString(one, "name"));
        return found;
    };
    using Names = std::vector<std::string>;

    {
        // A save from before content was stamped.
        TestTable state(mainState());
        CCBaseManager::setMainStateValue("database_loaded", 1);
    }
    folder_.stampContent(7);
    folder_.write("configs/fruit.plist", plistOfRows(row(1, "fig")));
    folder_.write("configs/fruit_ext_01.plist", plistOfRows(row(10, "plum")));
    folder_.write("configs/u_basket.plist", plistOfRows(row(1, "apple")));
    start([&](CCBaseManager& design, CCBaseManager& player) {
        EXPECT_EQ(names(design), (Names{"fig", "plum"}));
        Json::Value picked;
        picked["name"] = "pear";
        player.insertData(picked);
        EXPECT_EQ(CCBaseManager::mainStateValue("content_stamp"), 7);
    });

    folder_.write("configs/fruit.plist", plistOfRows(row(1, "fig") + row(2, "kiwi")));
    folder_.write("configs/u_basket.plist", plistOfRows(row(1, "quince")));
    start([&](CCBaseManager& design, CCBaseManager&) {
        // The plist now has a kiwi, but the stamp is still 7: the stamp decides on a refill, not
        // the files' text.
        EXPECT_EQ(names(design), (Names{"fig", "plum"})); // the same stamp: the same content
    });

    folder_.stampContent(8);
    start([&](CCBaseManager& design, CCBaseManager& player) {
        EXPECT_FALSE(CCBaseManager::contentChanged());
        const Json::Value all = rows(design);
        // The plum is back although its marker was set, so a refill loads the extensions again and
        // marks them anew. The basket keeps the pear picked earlier and never takes the quince
        // from its changed plist.
        EXPECT_EQ(names(design), (Names{"fig", "kiwi", "plum"}));
        EXPECT_EQ(cell::getInt(all[1], "idx"), 2);
        EXPECT_EQ(names(player), (Names{"apple", "pear"}));
        EXPECT_EQ(CCBaseManager::mainStateValue("content_stamp"), 8);
        EXPECT_EQ(CCBaseManager::mainStateValue("fruit_ext_01"), 1);
    });

    // Content that brings a second extension: both go in after the fresh seed, each once.
    folder_.stampContent(9);
    folder_.write("configs/fruit_ext_02.plist", plistOfRows(row(11, "lime")));
    start([&](CCBaseManager& design, CCBaseManager&) {
        EXPECT_EQ(names(design), (Names{"fig", "kiwi", "plum", "lime"}));
    });
}

TEST(TableDates, DateTextIsLocalMidnight)
{
    std::tm midnight{};
    // Years count from 1900 and months from 0, so this is 1 May 2013; -1 leaves daylight saving to
    // mktime. Another separator gives 0, and type names match in lower case only.
    midnight.tm_year = 113;
    midnight.tm_mon = 4;
    midnight.tm_mday = 1;
    midnight.tm_isdst = -1;
    EXPECT_EQ(CCBaseManager::timeFromDateString("2013-05-01"), std::mktime(&midnight));
    EXPECT_EQ(CCBaseManager::timeFromDateString("2013/05/01"), 0);
    EXPECT_EQ(stringToDataType("integer"), kCCDataType::kInteger);
    EXPECT_EQ(stringToDataType("INTEGER"), kCCDataType::kNone);
}

// The three tables separate the two conditions: mainstate is player state with a row and is
// dumped, fruit has a row but is not player state, and u_empty is player state without rows.
TEST_F(TableBaseTest, UserDataDumpHoldsOnlyPlayerStateTablesWithRows)
{
    TestTable state(mainState());
    TestTable design(fruit());
    TestTable empty(
        {"u_empty", "idx", {{"idx", kCCDataType::kInteger}}, "", kContentType::kPlayerState});
    CCBaseManager::setMainStateValue("level_xp", 3);
    Json::Value apple;
    apple["name"] = "apple";
    design.insertData(apple);

    std::string dump;
    CCBaseManager::dumpUserData(dump);
    EXPECT_NE(dump.find("level_xp"), std::string::npos);
    EXPECT_EQ(dump.find("apple"), std::string::npos);
    const std::string file = folder_.read("user_data.txt");
    EXPECT_NE(file.find("<key>mainstate</key>"), std::string::npos);
    EXPECT_EQ(file.find("u_empty"), std::string::npos);
}
