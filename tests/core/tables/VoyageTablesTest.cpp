/*
 * Tests the tables behind voyages and the island: expeditions, ports, map spots, settlers, area
 * locks and lock cells. The usual pattern is to save through a small state object, call init to
 * read the rows back as a new start would, and then load into a fresh object. Going through init
 * matters, since otherwise a check could be met from memory without the row being right. Statement
 * counts show when a save is skipped, and allRows looks at the stored rows directly.
 */
#include "core/tables/island/CDTSettlers.h"
#include "core/tables/island/MapLocks.h"
#include "core/tables/voyages/ManagerExpedition.h"
#include "core/tables/voyages/WorldMapStates.h"

#include "core/tables/base/Cells.h"
#include "engine/base/Counters.h"
#include "support/common/TableFixture.h"

namespace {

// The port is the key of an expedition and has no setter in the protocol, so it has to be filled
// in before a load. The remaining values are written by the table.
struct Expedition : ExpeditionStateProtocol
{
    int port = 0, weight = 0, start = 0;
    bool accelerated = false;
    std::vector<int> ships;
    int getPortID() const override { return port; }
    int getExpeditionWeight() const override { return weight; }
    int getExpeditionStartTime() const override { return start; }
    bool getAcceleratedFlag() const override { return accelerated; }
    std::vector<int> getAttachedShips() const override { return ships; }
    void setExpeditionStartTime(int v) override { start = v; }
    void setExpeditionWeight(int v) override { weight = v; }
    void setAcceleratedFlag(bool v) override { accelerated = v; }
    void setAttachedShips(const std::vector<int>& v) override { ships = v; }
};

// As with expeditions, the id is the key and is set by the test, not by the table. The lock is a
// bool here, while the table stores the opposite value, unlocked.
struct Port : ObjectPortStateProtocol
{
    int id = 0, grade = 0, resource = 0, left = 0, total = 0, refresh = 0, explored = 0, off = 0;
    bool locked = false;
    int getObjectID() const override { return id; }
    int getReputationGrade() const override { return grade; }
    int getResourceID() const override { return resource; }
    int getResourceAmountLeft() const override { return left; }
    int getResourceAmountTotal() const override { return total; }
    int getLastRefreshTime() const override { return refresh; }
    bool getIsLocked() const override { return locked; }
    int getExploredFlag() const override { return explored; }
    int getDeactivatedFlag() const override { return off; }
    void setReputationGrade(int v) override { grade = v; }
    void setResourceID(int v) override { resource = v; }
    void setResourceAmountLeft(int v) override { left = v; }
    void setResourceAmountTotal(int v) override { total = v; }
    void setLastRefreshTime(int v) override { refresh = v; }
    void setIsLocked(bool v) override { locked = v; }
    void setExploredFlag(int v) override { explored = v; }
    void setDeactivatedFlag(int v) override { off = v; }
};

// Follows the same pattern as Port, including the lock that is stored inverted.
struct Spot : IWorldMapSpotStateProtocol
{
    int id = 0, deactivation = 0, explored = 0, type = 0;
    bool locked = false;
    int getObjectID() const override { return id; }
    int getDeactivationTime() const override { return deactivation; }
    bool getIsLocked() const override { return locked; }
    int getExploredFlag() const override { return explored; }
    int getType() const override { return type; }
    void setDeactivationTime(int v) override { deactivation = v; }
    void setExploredFlag(int v) override { explored = v; }
    void setIsLocked(bool v) override { locked = v; }
    void setType(int v) override { type = v; }
};

// Here the protocol does have a setter for the id: a new settler starts with 0 and is given the id
// of its row when it is saved.
struct Settler : ISettlerDataProtocol
{
    int id = 0, arrival = 0, deal = 0, guest = 0, banished = 0;
    int getSettlerID() const override { return id; }
    int getSettlerArrivalTime() const override { return arrival; }
    int getSettlerDealTime() const override { return deal; }
    int getSettlerGuestFlag() const override { return guest; }
    int getSettlerBanishedFlag() const override { return banished; }
    void setSettlerID(int v) override { id = v; }
    void setSettlerArrivalTime(int v) override { arrival = v; }
    void setSettlerDealTime(int v) override { deal = v; }
    void setSettlerGuestFlag(int v) override { guest = v; }
    void setSettlerBanishedFlag(int v) override { banished = v; }
};

// Runs the work once, between two snapshots, so the work's own effects remain and the checks after
// it build on them.
size_t statementsDuring(const std::function<void()>& work)
{
    const auto before = engine::CounterSnapshot::take();
    work();
    return (engine::CounterSnapshot::take() - before).sqlStatements;
}

// An empty condition selects all rows. The result shows what is stored, whatever the manager holds
// in memory.
Json::Value allRows(const CCBaseManager& table)
{
    Json::Value rows;
    table.selectData(Json::Value(), rows);
    return rows;
}

// Every test starts the tables as a launch would, from the lists it wrote first.
void startTables()
{
    // The returned references are not used; the calls bring the tables into being, so that the
    // load and init below reach them.
    ManagerExpedition::sharedManager();
    ManagerObjectPortState::sharedManager();
    CDTWorldMapSpotState::sharedManager();
    CDTSettlers::sharedInstance();
    CDTMapLocksState::shared();
    ManagerMapLockCells::sharedManager();
    CCBaseManager::loadManagers();
    CCBaseManager::initManagers();
}

using VoyageTablesTest = TableTest;

} // namespace

TEST_F(VoyageTablesTest, ExpeditionIsInsertedOnceAndOnlyASpeedUpRewritesIt)
{
    startTables();
    auto& table = ManagerExpedition::sharedManager();
    Expedition voyage;
    voyage.port = 300;
    voyage.start = 1000;
    voyage.weight = 7;
    voyage.ships = {11, 12};
    table.saveExpeditionState(voyage);
    // The port already has an expedition with the flag unchanged, so the second save ends without
    // a statement.
    EXPECT_EQ(statementsDuring([&] { table.saveExpeditionState(voyage); }), 0u);
    voyage.weight = 9; // never rewritten
    EXPECT_EQ(statementsDuring([&] { table.saveExpeditionState(voyage); }), 0u);

    // The speed-up writes the flag and the new start time. The weight of 9 set above still does
    // not get through: the row keeps 7.
    voyage.accelerated = true;
    voyage.start = 400;
    table.saveExpeditionState(voyage);
    Json::Value rows = allRows(table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(cell::getInt(rows[0], "accelerated"), 1);
    EXPECT_EQ(cell::getInt(rows[0], "start_time"), 400);
    EXPECT_EQ(cell::getInt(rows[0], "weight"), 7);
    // The ship columns count from 0, so id1 holds the second ship, 12, and the two unused slots
    // hold 0.
    EXPECT_EQ(cell::getInt(rows[0], "ship_unique_id1"), 12);
    EXPECT_EQ(cell::getInt(rows[0], "ship_unique_id2"), 0);
    EXPECT_EQ(cell::getInt(rows[0], "ship_unique_id3"), 0);

    table.init(); // the next start drops the empty ship slots
    Expedition restored;
    restored.port = 300;
    ASSERT_TRUE(table.loadExpeditionState(restored));
    EXPECT_EQ(restored.ships, (std::vector<int>{11, 12}));
    EXPECT_EQ(restored.start, 400);
    EXPECT_EQ(restored.weight, 7);
    EXPECT_TRUE(restored.accelerated);

    // Completing removes the expedition both from memory and from the table, so it does not come
    // back at the next start.
    table.completeExpedition(300);
    EXPECT_EQ(table.getExpeditionState(300), nullptr);
    EXPECT_TRUE(allRows(table).empty());
    Expedition unknown;
    unknown.port = 301;
    // Loading reports false for a port without an expedition.
    EXPECT_FALSE(table.loadExpeditionState(unknown));
}

TEST_F(VoyageTablesTest, StoredAcceleratedFlagCountsOnlyAbove0)
{
    startTables();
    auto& table = ManagerExpedition::sharedManager();
    for (const auto& [port, stored] : {std::pair{1, 2}, {2, 0}, {3, -1}}) {
        Json::Value row;
        row["port_idx"] = port;
        row["accelerated"] = stored;
        // Inserting directly gets 2 and -1 into the column, values that saving a bool would not
        // produce. The row leaves out the other columns, and the state must be readable even so.
        table.insertData(row);
    }
    table.init();
    for (const auto& [port, accelerated] : {std::pair{1, true}, {2, false}, {3, false}}) {
        const ExpeditionState* state = table.getExpeditionState(port);
        // A state is expected for all three ports, including the one with -1: the value decides
        // the flag, not whether the row is kept.
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->getAcceleratedFlag(), accelerated) << "port " << port;
    }
}

TEST_F(VoyageTablesTest, PortsAndSpotsStoreTheirLockInvertedAndWriteOnlyChanges)
{
    startTables();
    auto& ports = ManagerObjectPortState::sharedManager();
    Port open;
    open.id = 201;
    open.grade = 2;
    open.left = 40;
    ports.savePortState(&open);
    Port closed;
    closed.id = 200;
    closed.locked = true;
    ports.savePortState(&closed);
    // The first save inserted the port; the same values again cost nothing, and the changed amount
    // below costs one statement.
    EXPECT_EQ(statementsDuring([&] { ports.savePortState(&closed); }), 0u);
    closed.left = 5;
    EXPECT_EQ(statementsDuring([&] { ports.savePortState(&closed); }), 1u);

    ports.init();
    const ManagerObjectPortState::PortState* stored = ports.getPortState(200);
    ASSERT_NE(stored, nullptr);
    // The port was saved with locked = true, so the stored unlocked value is 0.
    EXPECT_EQ(stored->getUnlockedState(), 0);
    // The 99 put in beforehand must be gone afterwards: the call replaces the content of the
    // vector and does not add to it.
    std::vector<int> unlocked{99};
    ASSERT_TRUE(ports.getUnlockedPortIDs(unlocked));
    EXPECT_EQ(unlocked, std::vector<int>{201});
    Port loaded;
    loaded.id = 200;
    ASSERT_TRUE(ports.loadPortState(&loaded));
    // Loading turns the value round again, so unlocked 0 arrives as locked = true.
    EXPECT_TRUE(loaded.locked);
    EXPECT_EQ(loaded.left, 5);
    // A null pointer is allowed and is answered with false.
    EXPECT_FALSE(ports.loadPortState(nullptr));

    auto& spots = CDTWorldMapSpotState::sharedManager();
    Spot spot;
    spot.id = 500;
    spot.locked = true;
    spot.type = 2;
    spot.deactivation = 1234;
    spots.saveState(&spot);
    // Reads the spot back from its row, so the values below have been through the database.
    spots.init();
    Spot again;
    again.id = 500;
    ASSERT_TRUE(spots.loadState(&again));
    EXPECT_TRUE(again.locked);
    EXPECT_EQ(again.type, 2);
    EXPECT_EQ(again.deactivation, 1234);
    // As for ports, a locked spot has the stored value 0.
    const CDTWorldMapSpotState::SpotState* spotState = spots.getSpotState(500);
    ASSERT_NE(spotState, nullptr);
    EXPECT_EQ(spotState->getUnlockedState(), 0);
}

TEST_F(VoyageTablesTest, NewSettlerTakesTheRowIdAndComesLast)
{
    seed("u_settlers", dict("idx=4;t_arrival=10;flag_guest=1"));
    startTables();
    auto& settlers = CDTSettlers::sharedInstance();
    Settler newcomer;
    newcomer.arrival = 50;
    settlers.saveSettlerData(&newcomer);
    // The seeded settler has id 4, so the next row gets 5, and saving writes that number into the
    // object. Without it the second save would take the settler for a new one and insert another
    // row.
    EXPECT_EQ(newcomer.id, 5);
    EXPECT_EQ(settlers.getSettlerIDs(), (std::vector<int>{4, 5}));
    EXPECT_EQ(settlers.getSettlersCount(), 2);
    EXPECT_EQ(statementsDuring([&] { settlers.saveSettlerData(&newcomer); }), 0u);

    newcomer.banished = 1;
    settlers.saveSettlerData(&newcomer);
    // The changed flag has to come back from the row along with the arrival time, which was
    // written by the first save.
    settlers.init();
    Settler loaded;
    loaded.id = 5;
    ASSERT_TRUE(settlers.loadSettlerData(&loaded));
    EXPECT_EQ(loaded.arrival, 50);
    EXPECT_EQ(loaded.banished, 1);

    settlers.removeSettlerData(4);
    EXPECT_EQ(settlers.getSettlerIDs(), std::vector<int>{5});
    // Initialising again shows that settler 4 was deleted from the table too, not just from the
    // list in memory.
    settlers.init();
    EXPECT_EQ(settlers.getSettlersCount(), 1);
}

TEST_F(VoyageTablesTest, AreaLocksGoToTheDatabaseUntilReadyAndDefaultToLocked)
{
    // A lock_state of 0 means open and 1 means locked.
    seed("map_locks_state", dict("area_idx=1;lock_state=0") + dict("area_idx=2;lock_state=1"));
    CDTMapLocksState& locks = CDTMapLocksState::shared();
    CCBaseManager::loadManagers();
    // Before the tables are initialised every answer comes from the rows.
    EXPECT_FALSE(locks.isAreaLocked(1));
    EXPECT_TRUE(locks.isAreaLocked(2));
    // Area 9 has no row, and an area without one counts as locked.
    EXPECT_TRUE(locks.isAreaLocked(9));
    locks.setAreaLocked(2, false);
    // Area 2 has a row that is updated, while area 3 gets a new one, which makes three rows in
    // all.
    locks.setAreaLocked(3, false);
    EXPECT_FALSE(locks.isAreaLocked(3));
    EXPECT_EQ(allRows(locks).size(), 3u);

    CCBaseManager::initManagers();
    // The change made before initialisation was written to the row, so init picks it up.
    EXPECT_FALSE(locks.isAreaLocked(2));
    EXPECT_TRUE(locks.isAreaLocked(9));
    // Opening area 9 adds the fourth row; locking area 1 changes a row that exists.
    locks.setAreaLocked(9, false);
    locks.setAreaLocked(1, true);
    EXPECT_FALSE(locks.isAreaLocked(9));
    // Drops what is in memory in favour of the rows, which proves that both changes were also
    // written once the table was ready.
    locks.init();
    EXPECT_TRUE(locks.isAreaLocked(1));
    EXPECT_FALSE(locks.isAreaLocked(9));
    EXPECT_EQ(allRows(locks).size(), 4u);
}

TEST_F(VoyageTablesTest, LockCellsComeFromTheListAndAreFoundOnlyInTheirArea)
{
    // Without a list init reports failure, but it can be called again: after the seed the same
    // manager succeeds.
    EXPECT_FALSE(ManagerMapLockCells::sharedManager().init()); // no list yet
    seed("map_lock_cells", dict("area_idx=1;grid_x=3;grid_y=4") + dict("area_idx=1;grid_x=5") +
                               dict("area_idx=2;grid_x=7;grid_y=8"));
    const auto& cells = ManagerMapLockCells::sharedManager();
    ASSERT_TRUE(ManagerMapLockCells::sharedManager().init());
    ASSERT_EQ(cells.getMapLockCells(1).size(), 2u);
    // The second cell of area 1 was seeded without grid_y, which is read as 0.
    EXPECT_EQ(cells.getMapLockCells(1)[1].getGridY(), 0);
    // An area without cells gives an empty list, so callers can loop over the result without
    // asking first.
    EXPECT_TRUE(cells.getMapLockCells(5).empty());
    const MapLockCellInfo* cell = cells.getMapLockCellInfo(2, 7, 8);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getAreaID(), 2);
    // A cell at 7, 8 does exist, but in area 2; asking for it in area 1 finds nothing.
    EXPECT_EQ(cells.getMapLockCellInfo(1, 7, 8), nullptr);
}
