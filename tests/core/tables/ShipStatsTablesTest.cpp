/*
 * Tests the player's ships, the statistics tables and the support table, which changes resources
 * on request and reports the outcome to the server. Each test calls start first, which seeds the
 * rows, creates the managers, initialises them and lifts the currency limits. Ship tests save and
 * load through a small Ship object and count SQL statements to prove that unchanged data is not
 * written. Support tests insert rows, let checkSupportTable apply them, and then play the server's
 * answer by calling onUploadFailed or onUploadConfirmed directly.
 */
#include "core/tables/ships/ManagerShipState.h"
#include "core/tables/stats/CDTSupport.h"
#include "core/tables/stats/StatTables.h"

#include "core/tables/base/Cells.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "engine/base/Counters.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "support/common/TableFixture.h"

namespace {

// These must match the idx values of the object rows that start seeds.
enum : int { kSloop = 104, kBrig = 105 };

// Holds a ship's values in memory; the table reads them through the getters on saving and fills
// them through the setters on loading. A uid of 0 means not stored yet: saving inserts a row and
// writes its new id back with setUniqueID.
struct Ship : ShipStateProtocol
{
    int object = kSloop, uid = 0, broken = 0, expedition = 0, travel = 0, start = 0;
    int getShipID() const override { return object; }
    int getUniqueID() const override { return uid; }
    int getBrokenFlag() const override { return broken; }
    int getExpeditionID() const override { return expedition; }
    int getTravelTime() const override { return travel; }
    int getActionStartTime() const override { return start; }
    void setBrokenFlag(int v) override { broken = v; }
    void setExpeditionID(int v) override { expedition = v; }
    void setTravelTime(int v) override { travel = v; }
    void setActionStartTime(int v) override { start = v; }
    void setUniqueID(int v) override { uid = v; }
};

// Takes the difference of two counter snapshots, so statements run earlier, such as those of the
// set-up, do not count.
size_t statementsDuring(const std::function<void()>& work)
{
    const auto before = engine::CounterSnapshot::take();
    work();
    return (engine::CounterSnapshot::take() - before).sqlStatements;
}

class ShipStatsTablesTest : public TableTest
{
protected:
    // Kept apart from SetUp so that a test can pass its own mainparam rows, which have to be
    // written before the tables are loaded. Without any, settings fall back to their defaults.
    void start(const std::string& params = "")
    {
        // Kinds are linked by idx: crystal and gold are dynamic resources, member is static. Row
        // 3, event_clear_area, is the id that the exchange test expects to find stored.
        seed("rec_type", dict("idx=1;name_admin=Ships") +
                             dict("idx=2;name_admin=dynamic_resource") +
                             dict("idx=3;name_admin=event_clear_area") +
                             dict("idx=4;name_admin=static_resource"));
        seed("object", dict("idx=104;name_admin=sloop;rec_type_idx=1;class_num=1") +
                           dict("idx=105;name_admin=brig;rec_type_idx=1;class_num=2"));
        seed("resource", dict("idx=1;name_admin=crystal;rec_type_idx=2") +
                             dict("idx=2;name_admin=gold;rec_type_idx=2") +
                             dict("idx=3;name_admin=member;rec_type_idx=4"));
        if (!params.empty()) seed("mainparam", params);
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        ManagerObject::sharedManager();
        ManagerShipState::sharedManager();
        CDTSupport::shared();
        CDTStatExchange::shared();
        CDTStatGen::shared();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        ManagerResources& resources = ManagerResources::sharedManager();
        // A resource starts with limit 0 and would turn away all that a support row adds, so the
        // limits of both currencies are lifted here.
        for (const char* currency : {"crystal", "gold"})
            resources.setResourceUnlimited(resources.getResourceID(currency));
    }

    // Inserts a row straight into the table, without applying it. A status of 1 means waiting.
    // Action 10 adds the quantity, action 30 takes it away.
    static void addSupportRow(int status, int action, const char* resource, int quantity)
    {
        Json::Value row;
        row["status_support"] = status;
        row["action_support"] = action;
        row["name_admin"] = resource;
        row["quantity"] = quantity;
        CDTSupport::shared().insertData(row);
    }

    // Reads the statuses from the stored rows, in the order selectAll gives them.
    static std::vector<int> supportStatuses()
    {
        Json::Value rows;
        CDTSupport::shared().selectAll(rows);
        std::vector<int> statuses;
        for (const Json::Value& row : rows) statuses.push_back(cell::getInt(row, "status_support"));
        return statuses;
    }
};

} // namespace

TEST_F(ShipStatsTablesTest, ShipsAreInsertedOnceAndCountedAfterARestart)
{
    start();
    ManagerShipState& ships = ManagerShipState::sharedManager();
    Ship first;
    ships.saveShipState(&first);
    ASSERT_GT(first.uid, 0);
    // Saving the same values again must not reach the database, and one changed field costs
    // exactly one statement.
    EXPECT_EQ(statementsDuring([&] { ships.saveShipState(&first); }), 0u);
    first.expedition = 300;
    EXPECT_EQ(statementsDuring([&] { ships.saveShipState(&first); }), 1u);
    Ship second, third, brig;
    brig.object = kBrig;
    for (Ship* ship : {&second, &third, &brig}) ships.saveShipState(ship);

    // Reads the ships back from their rows and counts them again by kind: three sloops and one
    // brig.
    ships.init(); // the next start
    EXPECT_EQ(ships.getShipsCount(kSloop), 3);
    EXPECT_EQ(ships.getShipsCount(kBrig), 1);
    Ship loaded;
    // The unique id is the key for loading, so it has to be set beforehand; the other fields are
    // filled from the state.
    loaded.uid = first.uid;
    ASSERT_TRUE(ships.loadShipState(&loaded));
    EXPECT_EQ(loaded.expedition, 300);
    const ShipState* state = ships.getShipState(first.uid);
    ASSERT_NE(state, nullptr);
    // The busy value is the id of the expedition the ship is on, not a plain 0 or 1.
    EXPECT_EQ(state->getShipIsBusy(), 300);
    loaded.uid = 999;
    EXPECT_FALSE(ships.loadShipState(&loaded));

    ships.removeShipState(third.uid);
    EXPECT_EQ(ships.getShipsCount(kSloop), 2);
    // A ship kind that the design data no longer has stays out.
    ManagerObject::sharedManager().deleteData(Json::Value());
    // The catalogue has to be initialised before the ships, because ships.init decides by the
    // catalogue which ships to keep. All four kinds of call depend on that order: with the old
    // catalogue still in memory the three remaining ships would stay.
    ManagerObject::sharedManager().init();
    ships.init();
    EXPECT_TRUE(ships.getShipStates().empty());
}

TEST_F(ShipStatsTablesTest, ExchangeRowStoresItsSourceAsTheConstantId)
{
    start();
    EXPECT_STREQ(CDTStatExchange::getLocationBySource(EExchangeSource::kInviteSettler),
                 "event_invite_settler");
    SStatExchange exchange;
    // The source is given as an enum value but stored as a rec_type id, found through the name
    // event_clear_area.
    exchange.source = EExchangeSource::kClearArea;
    exchange.spendAmount = 12;
    exchange.location = "big_stone";
    CDTStatExchange::shared().logEvent(exchange);
    CDTStatGen::shared().logEvent(400, 6);

    Json::Value rows;
    ASSERT_TRUE(CDTStatExchange::shared().selectAll(rows));
    ASSERT_EQ(rows.size(), 1u);
    // The grade was not set on the exchange above; 1 is what the row gets in that case.
    EXPECT_EQ(cell::getInt(rows[0], "action_grade"), 1);
    EXPECT_EQ(cell::getInt(rows[0], "rec_type_idx"), 3);
    EXPECT_EQ(cell::getInt(rows[0], "event_idx"), 470);
    EXPECT_EQ(cell::getInt(rows[0], "am_spend"), 12);
    EXPECT_EQ(cell::getString(rows[0], "location"), "big_stone");
    // The same Json value is used again and must hold one row afterwards, so selectAll replaces
    // its content and does not append.
    ASSERT_TRUE(CDTStatGen::shared().selectAll(rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(cell::getInt(rows[0], "event_idx"), 400);
    EXPECT_EQ(cell::getInt(rows[0], "param1i"), 6);
    // No time is passed to logEvent; the table puts it in.
    EXPECT_GT(cell::getInt(rows[0], "t_event"), 0);
}

TEST_F(ShipStatsTablesTest, SupportRowsAreAppliedOnceAndMarkedForTheServer)
{
    start();
    ManagerResources& resources = ManagerResources::sharedManager();
    // The sign is ignored for action 10: a quantity of -25 adds 25 crystals.
    addSupportRow(1, 10, "crystal", -25);
    addSupportRow(1, 30, "gold", 100);  // nothing to take
    addSupportRow(1, 10, "pearls", 5);  // no such resource
    addSupportRow(0, 10, "crystal", 5); // not waiting
    CDTSupport::shared().checkSupportTable();
    EXPECT_EQ(resources.getAmount("crystal"), 25);
    // After the check 0 stands for applied and 4 for not applied. The fourth row came in with 0,
    // but on input that is not the waiting status, so it is turned into 4 and its 5 crystals are
    // not added.
    EXPECT_EQ(supportStatuses(), (std::vector<int>{0, 4, 4, 4}));
    // With no key yet the client refuses the upload at once; the rows wait, and nothing retries.
    EXPECT_FALSE(CDTSupport::shared().isBusy());
    EXPECT_FALSE(engine::Director::shared().getScheduler().isScheduled("support_upload_retry",
                                                                       &CDTSupport::shared()));

    const Json::Value data = CDTSupport::shared().confirmationData();
    // All four rows are reported, including those that could not be applied. Each element names
    // its row by primary key and carries the new status.
    ASSERT_EQ(data.size(), 4u);
    EXPECT_EQ(data[0]["event_idx"].asInt(), 550);
    const Json::Value& element = data[0]["elem"][0];
    EXPECT_EQ(element["mode"].asString(), "U");
    EXPECT_EQ(element["pk"]["idx"].asInt(), 1);
    EXPECT_EQ(element["df"]["status_support"].asInt(), 0);

    // A second login before the server confirmed marks every processed row as not applied.
    CDTSupport::shared().onUploadFailed(503);
    // Gold is now 40 and the new row asks for 100, so the 40 are taken and the row gets status 3,
    // applied in part. The crystal row turns from 0 to 4, but the 25 crystals it gave stay.
    resources.addResource(resources.getResourceID("gold"), 40);
    addSupportRow(1, 30, "gold", 100);
    CDTSupport::shared().checkSupportTable();
    EXPECT_EQ(resources.getAmount("gold"), 0);
    EXPECT_EQ(resources.getAmount("crystal"), 25);
    EXPECT_EQ(supportStatuses(), (std::vector<int>{4, 4, 4, 4, 3}));

    // The server's confirmation deletes the reported rows, so they cannot be applied again at a
    // later login.
    CDTSupport::shared().onUploadConfirmed(true);
    EXPECT_FALSE(CDTSupport::shared().isBusy());
    EXPECT_TRUE(supportStatuses().empty());
}

TEST_F(ShipStatsTablesTest, FailedUploadRetriesUnlessTheServerRefusedIt)
{
    start();
    engine::Scheduler& scheduler = engine::Director::shared().getScheduler();
    CDTSupport& support = CDTSupport::shared();
    const auto retrying = [&] { return scheduler.isScheduled("support_upload_retry", &support); };
    // 60 seconds is the default, as no server_config row was seeded.
    EXPECT_FLOAT_EQ(CDTSupport::retryInterval(), 60.0f);
    addSupportRow(1, 10, "crystal", 1);

    support.uploadSupportStat();
    // 403 counts as a refusal, where sending the same data again would not help, so no timer is
    // started. 503 is a passing failure and starts one.
    support.onUploadFailed(403);
    EXPECT_FALSE(retrying());
    support.uploadSupportStat();
    support.onUploadFailed(503);
    ASSERT_TRUE(retrying());
    // 59 seconds stay just below the interval of 60; the next update brings the total to 60.5 and
    // fires the timer.
    scheduler.update(59);
    EXPECT_FALSE(support.isBusy());
    // The retry uploads, which ends the timer; with no key yet that upload is refused at once.
    scheduler.update(1.5f);
    EXPECT_FALSE(retrying());
    EXPECT_FALSE(support.isBusy());
}

TEST_F(ShipStatsTablesTest, RetryIntervalComesFromTheServerConfigWithAFloorOf10)
{
    // The configured 5 seconds lie below the floor, so 10 is used.
    start(dict("namespace=server_config;var_name=ti_event_all;var_type=F;value_text=5"));
    EXPECT_FLOAT_EQ(CDTSupport::retryInterval(), 10.0f);
}
