/*
 * Takes voyages from sailing to collection through the controller, the saved tables and the ships.
 * Running one charges the stock, marks port and ships as busy and saves the voyage; the game clock
 * then brings it to arrival, and completing it frees the ships and deletes the saved row.
 * Delegates are told on the way, and newcomers get the present voyages replayed. The fixture loads
 * the tables but leaves start() to the cases, because initialize restores saved voyages and those
 * must be stored first.
 */
#include "voyages/expeditions/ExpeditionController.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/clock/Timer.h"
#include "core/common/GameFunctions.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "core/tables/voyages/WorldMapStates.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "support/common/TableFixture.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/worldmap/WorldMapPort.h"

namespace {

// These match the idx of the resource rows in SetUp. Gold is 3 there and is written as a plain
// number in the checks.
enum : int { kWood = 1, kFood = 2, kCrystal = 4 };
// Voyages of 600 s to ports that take 200 wood and 2.5 food a ship and pay 12 gold a ship.
enum : int { kHarbour = 201, kBay = 202, kGone = 203 };
// Follows from t_travel=10 in the port rows, which is in minutes.
constexpr int kVoyageSeconds = 600;

// Writes a notice as its kind and port, such as end:201, so that a case can compare the whole
// sequence at once. Ticks are counted instead of listed, and reorderings leave no trace, so the
// expected sequences do not depend on the sorting.
struct VoyageLog : ExpeditionControllerDelegate, IExpeditionDelegate
{
    std::vector<std::string> events;
    int ticks = 0;
    void note(const char* what, int port) { events.push_back(what + std::to_string(port)); }
    void onExpeditionStarted(const CExpedition* e) override { note("start:", e->getPortID()); }
    void onExpeditionEnded(int port) override { note("end:", port); }
    void onExpeditionCompleted(int port) override { note("done:", port); }
    void onExpeditionAccelerated(int port) override { note("fast:", port); }
    void onExpeditionsReordered(const std::vector<CExpedition*>&) override {}
    void onExpeditionTimerTick(const CExpedition*) override { ++ticks; }
};

// A voyage as it was stored by an earlier run.
struct StoredVoyage : ExpeditionStateProtocol
{
    int port = 0, start = 0;
    std::vector<int> ships;
    int getPortID() const override { return port; }
    // 100 for each ship, the capacity seeded for ship class 1.
    int getExpeditionWeight() const override { return 100 * static_cast<int>(ships.size()); }
    int getExpeditionStartTime() const override { return start; }
    bool getAcceleratedFlag() const override { return false; }
    std::vector<int> getAttachedShips() const override { return ships; }
    // The case fills the fields directly and saving needs the getters, so the setters that the
    // interface demands have nothing to do.
    void setExpeditionStartTime(int) override {}
    void setExpeditionWeight(int) override {}
    void setAcceleratedFlag(bool) override {}
    void setAttachedShips(const std::vector<int>&) override {}
};

class ExpeditionControllerTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        seed("rec_type", dict("idx=1;name_admin=external_port") + dict("idx=2;name_admin=Ships") +
                             dict("idx=3;name_admin=produced_resource") +
                             dict("idx=4;name_admin=static_resource") +
                             dict("idx=5;name_admin=port_export_resource"));
        // rate_crystal of the time row is 1/60, so one crystal stands for 60 s; the speed-up
        // prices in the cases rest on it.
        seed("resource", dict("idx=1;name_admin=wood;rec_type_idx=3") +
                             dict("idx=2;name_admin=food;rec_type_idx=3") +
                             dict("idx=3;name_admin=gold;rec_type_idx=4") +
                             dict("idx=4;name_admin=crystal;rec_type_idx=3") +
                             dict("idx=5;name_admin=time;rec_type_idx=4;rate_crystal=0.0166667"));
        // The amounts left in the checks are counted down from these: 500 wood, 50 food and 100
        // crystals.
        seed("u_resource", dict("resource_idx=1;am_resource=500;production_state=1") +
                               dict("resource_idx=2;am_resource=50;production_state=1") +
                               dict("resource_idx=4;am_resource=100"));
        seed("object", dict("idx=201;name_admin=harbour;rec_type_idx=1") +
                           dict("idx=202;name_admin=bay;rec_type_idx=1") +
                           dict("idx=203;name_admin=gone;rec_type_idx=1") +
                           dict("idx=104;name_admin=sloop;rec_type_idx=2;class_num=1"));
        std::string ports, acts, packs;
        // Minimum and maximum deal size are equal, so a drawn demand can be nothing but 200, and a
        // drop chance of 100 makes the pay certain. Without both, the expected amounts would vary
        // with the random draws.
        for (int port : {kHarbour, kBay, kGone}) {
            const std::string id = std::to_string(port);
            ports += dict("object_idx=" + id + ";ship_class_num=1;t_travel=10;" +
                          "min_deal_size=200;max_deal_size=200;rate_food=2.5");
            acts += dict("idx=" + id + ";object_idx=" + id + ";act_num=1;rec_type_idx=5");
            packs += dict("objectact_idx=" + id + ";resource_idx=1;am_resource=12;drop_chance=100");
        }
        seed("object_port", ports);
        seed("objectact", acts);
        seed("objectact_resource", packs);
        seed("mainparam",
             dict("namespace=ship_class1;var_name=capacity;var_type=I;value_text=100") +
                 dict("namespace=ship_class1;var_name=max_travel_time;var_type=I;value_text=60"));
        // Three sloops of class 1, the class that the ports ask for.
        seed("u_ship", dict("idx=1;object_idx=104") + dict("idx=2;object_idx=104") +
                           dict("idx=3;object_idx=104"));
        // The tables are touched after the seeding, then loaded and initialized. Ships and ports
        // come last because they are built from the loaded rows.
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        ManagerObject::sharedManager();
        ManagerObjectResources::sharedManager();
        ManagerObjectResBundles::sharedManager();
        ManagerObjectPort::sharedManager();
        ManagerShipState::sharedManager();
        ManagerExpedition::sharedManager();
        ManagerObjectPortState::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        Timer::run();
        CShipsController::sharedController()->initialize();
        for (int port : {kHarbour, kBay}) ports_[port] = CWorldMapPort::create(port);
        // The controller gets a bare pointer, which the Ref in ports_ keeps valid, and null for a
        // port that is not on the map.
        voyages().setPortSource([this](int id) {
            auto it = ports_.find(id);
            return it == ports_.end() ? nullptr : it->second.get();
        });
    }

    // initialize goes first, so saved voyages are back before the log is added; the log then hears
    // of them by replay.
    void start()
    {
        voyages().initialize();
        voyages().addDelegate(&log_);
    }

    static ExpeditionController& voyages() { return *ExpeditionController::sharedController(); }
    static const CShip& ship(int uid)
    {
        return *CShipsController::sharedController()->getShip(uid);
    }
    static int amount(int id) { return ManagerResources::sharedManager().getAmount(id); }

    // Moves the game clock first and then runs one pass of the main loop, so a jump of any length
    // reaches a voyage as one tick. The 1/60 given to the loop is not what voyages are timed by.
    void frame(double seconds)
    {
        clock_.advance(seconds);
        engine::Director::shared().mainLoop(1.0f / 60);
    }

    engine::ManualClock clock_;
    std::map<int, engine::Ref<CWorldMapPort>> ports_;
    VoyageLog log_;
};

} // namespace

TEST_F(ExpeditionControllerTest, AVoyageIsPaidAndSavedWhenItSailsAndPricedForEveryShipNamed)
{
    start();
    voyages().runExpedition(kGone, {1}); // a port the world map lacks
    // Ship 99 does not exist. It is left out of the attached ships and of the weight, 2 * 100 =
    // 200, while cost and revenue still count three names.
    voyages().runExpedition(kHarbour, {1, 2, 99});
    voyages().runExpedition(kHarbour, {3}); // the port is busy
    ASSERT_EQ(voyages().getExpeditions().size(), 1u);
    const CExpedition* voyage = voyages().getExpedition(kHarbour);
    EXPECT_EQ(voyage->getAttachedShips(), (std::vector<int>{1, 2}));
    EXPECT_EQ(voyage->getExpeditionWeight(), 200);
    EXPECT_DOUBLE_EQ(voyage->getExpeditionDuration(), kVoyageSeconds);
    // Three ships named: 200 wood (the whole stock) and 7 food, gold for three.
    EXPECT_EQ(voyage->getCost().getResourceAmount(kWood), 200);
    // 2.5 * 3 is 7.5, cut to 7. Wood for three ships would be 300 but is held to the 200 that the
    // port takes.
    EXPECT_EQ(voyage->getCost().getResourceAmount(kFood), 7);
    EXPECT_EQ(voyage->getRevenue().getResourceAmount(3), 36);
    EXPECT_EQ(amount(kWood), 300);
    EXPECT_EQ(amount(kFood), 43);
    // The voyage and the ships' part in it are stored at sailing, not on arrival, so a game closed
    // while they are at sea can restore them.
    ASSERT_NE(ManagerExpedition::sharedManager().getExpeditionState(kHarbour), nullptr);
    EXPECT_TRUE(ports_[kHarbour]->isBusy());
    EXPECT_EQ(ship(1).getExpeditionID(), kHarbour);
    const ShipState* stored = ManagerShipState::sharedManager().getShipState(2);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->expeditionId, kHarbour);
    EXPECT_EQ(voyages().getExpeditionIDWithShip(2), kHarbour);
    // 0 means that the ship is on no voyage.
    EXPECT_EQ(voyages().getExpeditionIDWithShip(3), 0);
    // One entry: the two refused runs tell the delegates nothing.
    EXPECT_EQ(log_.events, (std::vector<std::string>{"start:201"}));
}

TEST_F(ExpeditionControllerTest, AVoyageArrivesOnTheGameClockAndIsCollectedOnce)
{
    start();
    voyages().runExpedition(kHarbour, {1, 2});
    // The log now has both roles, as delegate of the controller and of this voyage, yet end:201
    // appears once in the sequence checked at the end.
    voyages().bindExpeditionDelegate(kHarbour, &log_);
    const CExpedition* voyage = voyages().getExpedition(kHarbour);
    // The price is the whole seconds left over one crystal's 60 s, and keeps its last value
    // below that.
    struct Step
    {
        double seconds;
        int price;
    };
    // The time left after the steps is 599.5, 100 and 30 s. 599 / 60 gives 9 and 100 / 60 gives 1;
    // 30 / 60 would give 0, so the last price of 1 stays and a late speed-up still costs
    // something.
    for (const Step& step : {Step{0.5, 9}, Step{499.5, 1}, Step{70, 1}}) {
        frame(step.seconds);
        EXPECT_EQ(voyage->getSpeedupPrice(), step.price) << voyage->timeLeft();
    }
    EXPECT_FALSE(voyages().expeditionEnded(kHarbour));
    EXPECT_EQ(voyages().getCurrentExpeditionTime(), (std::vector<float>{30}));
    // 570 + 30 is exactly 600: a voyage with no time left has arrived.
    frame(30);
    EXPECT_TRUE(voyages().expeditionEnded(kHarbour));
    // Four frames so far and four ticks: the frame of the arrival still counts.
    EXPECT_EQ(log_.ticks, 4);
    frame(10);
    EXPECT_EQ(log_.ticks, 4) << "an arrived voyage no longer ticks";

    voyages().completeExpedition(kHarbour);
    // The voyage has to go from memory and from the store, otherwise the next start would bring a
    // collected voyage back.
    EXPECT_EQ(voyages().getExpedition(kHarbour), nullptr);
    EXPECT_EQ(ManagerExpedition::sharedManager().getExpeditionState(kHarbour), nullptr);
    for (int uid : {1, 2}) {
        EXPECT_EQ(ship(uid).getExpeditionID(), 0);
        const ShipState* stored = ManagerShipState::sharedManager().getShipState(uid);
        ASSERT_NE(stored, nullptr);
        // Both ships are credited with the full 600 s, not with a share of it.
        EXPECT_EQ(stored->travelTime, kVoyageSeconds);
    }
    voyages().completeExpedition(kHarbour); // nothing left to collect, but still told
    EXPECT_EQ(log_.events,
              (std::vector<std::string>{"start:201", "end:201", "done:201", "done:201"}));
}

TEST_F(ExpeditionControllerTest, ASpedUpVoyageIsChargedAndArrivesWithinTwoSeconds)
{
    start();
    voyages().runExpedition(kBay, {3});
    voyages().runExpedition(kHarbour, {1});
    // 500 s are left after this, and 500 / 60 gives the 8 crystals paid below. The caller names
    // the price, and the controller takes it from the stock: 100 - 8 = 92.
    frame(100);
    voyages().speedupExpedition(kBay, ResPack(kCrystal, 8));
    EXPECT_EQ(amount(kCrystal), 92);
    // The flag is in the saved voyage at once, so a restart would find it there.
    EXPECT_TRUE(ManagerExpedition::sharedManager().getExpeditionState(kBay)->getAcceleratedFlag());
    EXPECT_EQ(voyages().getExpeditions().front()->getPortID(), kBay) << "sorted by arrival";
    // Two seconds are enough for the sped-up voyage, while the other has used 102 of its 600.
    frame(1);
    frame(1);
    EXPECT_TRUE(voyages().expeditionEnded(kBay));
    EXPECT_FALSE(voyages().expeditionEnded(kHarbour));
    voyages().speedupExpedition(kGone, ResPack(kCrystal, 8)); // no voyage: told, nothing charged
    EXPECT_EQ(amount(kCrystal), 92);
    EXPECT_EQ(log_.events.back(), "fast:203");
}

TEST_F(ExpeditionControllerTest, StoredVoyagesResumeFromTheClockAndAreReplayedToNewcomers)
{
    // Read once, because the stored starts are set relative to it; the manual clock stands still
    // until frame() moves it.
    const int now = static_cast<int>(engine::Clock::unixSeconds());
    StoredVoyage halfway, overdue, orphan;
    // 450 of 600 s makes the progress of 0.75 checked below. The overdue voyage sailed ten voyage
    // lengths ago, so its arrival lies well in the past.
    halfway.port = kHarbour, halfway.start = now - 450, halfway.ships = {1, 2};
    overdue.port = kBay, overdue.start = now - 10 * kVoyageSeconds, overdue.ships = {3};
    orphan.port = kGone, orphan.start = now, orphan.ships = {};
    // Saved before start(), because initialize is what reads them back.
    for (StoredVoyage* stored : {&halfway, &overdue, &orphan})
        ManagerExpedition::sharedManager().saveExpeditionState(*stored);

    start();
    ASSERT_EQ(voyages().getExpeditions().size(), 2u) << "a voyage to a lost port is not restored";
    // The row of the lost port is passed over, not deleted.
    EXPECT_NE(ManagerExpedition::sharedManager().getExpeditionState(kGone), nullptr);
    const CExpedition* voyage = voyages().getExpedition(kHarbour);
    EXPECT_NEAR(voyage->getProgress(), 0.75, 1e-6);
    // A stored voyage carries no cost, so it is worked out again from the ships: 2 * 2.5 = 5 food.
    EXPECT_EQ(voyage->getCost().getResourceAmount(kFood), 5);
    // No time passes here: the overdue voyage arrives by its stored start alone.
    frame(0);
    EXPECT_TRUE(voyages().expeditionEnded(kBay));
    EXPECT_FALSE(voyages().expeditionEnded(kHarbour));

    VoyageLog late;
    voyages().addDelegate(&late);
    // Adding the same delegate again must not replay the voyages a second time. The copy is sorted
    // below because the order between voyages is not part of the check.
    voyages().addDelegate(&late);
    std::vector<std::string> replay = late.events;
    std::sort(replay.begin(), replay.end());
    // A voyage that has arrived is replayed as start and end, one still at sea as start alone.
    EXPECT_EQ(replay, (std::vector<std::string>{"end:202", "start:201", "start:202"}));
}

// The clock was set back a day since the voyage sailed: it sails on from now, never with a
// negative progress or more time left than a whole voyage.
TEST_F(ExpeditionControllerTest, AVoyageThatSailedAheadOfTheClockGoesOnFromNow)
{
    const int now = static_cast<int>(engine::Clock::unixSeconds());
    StoredVoyage ahead;
    ahead.port = kHarbour, ahead.start = now + 86400, ahead.ships = {1};
    ManagerExpedition::sharedManager().saveExpeditionState(ahead);

    start();
    const CExpedition* voyage = voyages().getExpedition(kHarbour);
    ASSERT_NE(voyage, nullptr);
    EXPECT_EQ(voyage->getProgress(), 0);
    // The corrected start is saved too, so the next run does not meet the future time again.
    EXPECT_EQ(ManagerExpedition::sharedManager().getExpeditionState(kHarbour)->startTime, now);
    // 599 s is one short of the voyage and 601 s is past it. Counted from the stored start, the
    // arrival would be a whole day later.
    frame(kVoyageSeconds - 1);
    EXPECT_FALSE(voyages().expeditionEnded(kHarbour));
    frame(2);
    EXPECT_TRUE(voyages().expeditionEnded(kHarbour));
}

// A save from before the port's goods changed asks for a good the port no longer buys; that
// voyage would bring no gold home, so the port draws its demand and stock anew. One that still
// buys its stored good keeps what the save says.
TEST_F(ExpeditionControllerTest, APortAskingForAGoodItNoLongerBuysDrawsItsDemandAnew)
{
    CWorldMapPort& stored = *ports_[kHarbour];
    // 50 differs from the 200 of a fresh draw, which shows whether the saved amount was kept.
    stored.setResourceAmountLeft(50);
    // The cast gives both tuples the same type, which the braced list needs. Good 3 is gold, which
    // the port does not buy, so it goes back to wood with 200; a stored demand for wood is kept
    // with its 50.
    for (const auto& [demand, left, gold] :
         {std::tuple{3, 200, 24}, std::tuple{static_cast<int>(kWood), 50, 24}}) {
        stored.setResourceID(demand);
        stored.save();
        // A second port with the same id reads the row just saved. Two ships at 12 gold give 24 in
        // both rounds.
        engine::Ref<CWorldMapPort> port = CWorldMapPort::create(kHarbour);
        ASSERT_TRUE(port);
        EXPECT_EQ(port->getResourceID(), kWood) << "stored demand " << demand;
        EXPECT_EQ(port->getResourceAmountLeft(), left) << "stored demand " << demand;
        EXPECT_EQ(port->calculateRevenue(2).getResourceAmount(3), gold);
    }
}
