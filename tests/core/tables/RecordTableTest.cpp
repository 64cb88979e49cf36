/*
 * Checks the link between a plain struct and a database table, using a small ship record. The
 * layout pairs each column with a member and serves for the schema, for reading and for writing.
 * The table class builds on it to store records, give new ones their id and skip writes that
 * change nothing.
 */
#include "core/tables/base/RecordTable.h"

#include <gtest/gtest.h>

#include "core/db/DataBaseManager.h"
#include "engine/base/Counters.h"
#include "support/common/DataFolder.h"

namespace {

struct ShipRecord
{
    int id = 0;
    int objectID = 0;
    bool docked = false;
    double wear = 0;
    std::string name;
};

// The column type follows from the member's type unless it is given, as for docked, which is a
// bool stored as a small integer.
const RecordLayout<ShipRecord>
    kShipLayout("idx", {
                           {"idx", &ShipRecord::id},
                           {"object_idx", &ShipRecord::objectID},
                           {"docked", &ShipRecord::docked, kCCDataType::kSmallInt},
                           {"wear", &ShipRecord::wear},
                           {"name", &ShipRecord::name},
                       });

class ShipTable : public CCStateTable<ShipRecord>
{
public:
    ShipTable() : CCStateTable({"u_ship_test", "", {}, "", kContentType::kPlayerState}, kShipLayout)
    {
        link();
    }
    bool init() override { return loadStoredRecords(); }
};

// Returns how many SQL statements the work caused, as the difference between two counter readings.
uint64_t statementsDuring(const std::function<void()>& work)
{
    const auto before = engine::CounterSnapshot::take();
    work();
    return (engine::CounterSnapshot::take() - before).sqlStatements;
}

} // namespace

TEST(RecordTable, LayoutDeclaresTheSchemaAndReadsLenientRows)
{
    const ColumnMap columns = kShipLayout.columns();
    EXPECT_EQ(columns.at("docked"), kCCDataType::kSmallInt);
    EXPECT_EQ(columns.at("wear"), kCCDataType::kFloat);
    EXPECT_EQ(columns.at("name"), kCCDataType::kText);

    Json::Value row;
    // Cells may arrive in another type: text becomes a number, empty text becomes 0 and a number
    // becomes text.
    row["idx"] = "7";
    row["docked"] = "1";
    row["wear"] = "";
    row["name"] = 12;
    const ShipRecord ship = kShipLayout.read(row);
    EXPECT_EQ(ship.id, 7);
    EXPECT_TRUE(ship.docked);
    EXPECT_EQ(ship.wear, 0);
    EXPECT_EQ(ship.name, "12");
    // An id of 0 is left out of the written row, so that the database can assign one.
    EXPECT_EQ(kShipLayout.write(ShipRecord{}).isMember("idx"), false);
}

TEST(RecordTable, StateIsWrittenOnlyWhenItChangedAndAFailedInsertKeepsNoId)
{
    ScopedDataFolder folder;
    ASSERT_TRUE(CDataBaseManager::shared()->openDataBase("state.db"));
    ShipTable table;
    ASSERT_TRUE(table.init());

    ShipRecord ship{0, 27, true, 0.5, "Gull"};
    // ASSERT inside the lambda leaves only the lambda, not the test.
    EXPECT_GT(statementsDuring([&] { ASSERT_TRUE(table.saveRecord(ship)); }), 0u);
    EXPECT_GT(ship.id, 0);
    EXPECT_EQ(statementsDuring([&] { ASSERT_TRUE(table.saveRecord(ship)); }), 0u);

    ship.wear = 0.75;
    ASSERT_TRUE(table.saveRecord(ship));
    // Reading the table again proves that the change updated the existing row, as one record
    // remains under the same id.
    ASSERT_TRUE(table.init());
    ASSERT_EQ(table.storedRecords().size(), 1u);
    const ShipRecord& stored = table.storedRecords().begin()->second;
    EXPECT_EQ(stored.id, ship.id);
    EXPECT_EQ(stored.wear, 0.75);
    EXPECT_EQ(stored.name, "Gull");

    // Without its table the insert must fail. The id stays 0, so the record still counts as new.
    CDataBaseManager::shared()->makeQuery("drop table u_ship_test;");
    ShipRecord lost{0, 28, false, 0, "Tern"};
    EXPECT_FALSE(table.saveRecord(lost));
    EXPECT_EQ(lost.id, 0);
}
