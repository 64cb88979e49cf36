/*
 * Plays the fleet controller through a game start and then frame by frame. The fixture seeds the
 * design rows and any stored ships, loads the table managers, and initialises the controller after
 * them, because it restores its ships from those rows. Tests give orders to the controller and let
 * time pass on a manual clock. Results are read from the live ship, its stored row and the ordered
 * event log; ship and row can differ, as after a speed-up or with saving switched off.
 */
#include "voyages/ships/ShipsController.h"

#include <string>
#include <vector>

#include "core/clock/Timer.h"
#include "core/common/GameFunctions.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "support/common/TableFixture.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/achievements/CAchievementsController.h"

namespace {

enum : int { kSloop = 104, kCutter = 105, kUnclassed = 106 };
constexpr int kBuildSeconds = 600;
constexpr int kRepairSeconds = 36000;

struct TickCount : IShipDelegate
{
    int ticks = 0;
    void onEventShipTimerTick(const CShip*) override { ++ticks; }
};

// Records what the fleet reports, as "event:uniqueID".
struct FleetLog : IShipControllerDelegate
{
    std::vector<std::string> events;
    void note(const char* what, int uid)
    {
        events.push_back(what + std::string(":") + std::to_string(uid));
    }
    void onEventShipBuildStarted(int, int uid) override { note("build", uid); }
    void onEventShipRepairStarted(int, int uid) override { note("repair", uid); }
    void onEventShipBuildEnded(int, int uid) override { note("built", uid); }
    void onEventShipRepairEnded(int, int uid) override { note("repaired", uid); }
    void onEventShipActionAccelerated(int, int uid) override { note("fast", uid); }
};

class ShipsControllerTest : public TableTest
{
protected:
    // Sloops and cutters are of class 1 (capacity 100, an hour at sea); the third kind names a
    // class that the parameters lack. Any "u_ship" rows are seeded before the game starts.
    void start(const std::string& storedShips = "")
    {
        seed("rec_type", dict("idx=1;name_admin=Ships") + dict("idx=2;name_admin=grade") +
                             dict("idx=3;name_admin=repair") +
                             dict("idx=4;name_admin=static_resource"));
        // A second costs 0.0166667 crystal, about a sixtieth, and the speed-up prices in the tests
        // follow from it.
        seed("resource", dict("idx=1;name_admin=time;rec_type_idx=4;rate_crystal=0.0166667") +
                             dict("idx=2;name_admin=crystal;rec_type_idx=4"));
        seed("object", dict("idx=104;name_admin=sloop;rec_type_idx=1;class_num=1") +
                           dict("idx=105;name_admin=cutter;rec_type_idx=1;class_num=1") +
                           dict("idx=106;name_admin=galley;rec_type_idx=1;class_num=3"));
        std::string acts, packs;
        // Each kind gets two acts whose ids are the kind with a digit added: for 104, act 1041 is
        // the build (type 2, 600 s) and act 1042 the repair (type 3, 36000 s). The cost rows must
        // use the same ids to give those acts their durations.
        for (int kind : {kSloop, kCutter, kUnclassed}) {
            const std::string k = std::to_string(kind);
            acts += dict("idx=" + k + "1;object_idx=" + k + ";act_num=1;rec_type_idx=2") +
                    dict("idx=" + k + "2;object_idx=" + k + ";act_num=1;rec_type_idx=3");
            packs += dict("objectact_idx=" + k +
                          "1;resource_idx=1;am_resource=" + std::to_string(kBuildSeconds)) +
                     dict("objectact_idx=" + k +
                          "2;resource_idx=1;am_resource=" + std::to_string(kRepairSeconds));
        }
        seed("objectact", acts);
        seed("objectact_resource", packs);
        // Classes 1 and 2 have parameters and class 3 has none, so the galley's class lies past
        // the end. The travel limit is given in minutes: 60 becomes the 3600 seconds that the
        // tests expect.
        seed("mainparam",
             dict("namespace=ship_class1;var_name=capacity;var_type=I;value_text=100") +
                 dict("namespace=ship_class1;var_name=max_travel_time;var_type=I;"
                      "value_text=60") +
                 dict("namespace=ship_class2;var_name=capacity;var_type=F;"
                      "value_text=250"));
        if (!storedShips.empty()) seed("u_ship", storedShips);
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        ManagerObject::sharedManager();
        ManagerObjectResources::sharedManager();
        ManagerObjectResBundles::sharedManager();
        ManagerShipState::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        Timer::run();
        // The log joins after initialize(), so it holds only what the fleet reports from then on.
        fleet().initialize();
        fleet().addDelegate(&log_);
    }

    static CShipsController& fleet() { return *CShipsController::sharedController(); }

    // One frame in which the game clock measures the given seconds.
    void frame(double seconds)
    {
        // The clock must move before the loop runs, since the loop measures the time from it; the
        // 1/60 stays the same however long the frame is. With 0 seconds the controller still gets
        // one pass.
        clock_.advance(seconds);
        engine::Director::shared().mainLoop(1.0f / 60);
    }

    static const ShipState& stored(int uid)
    {
        const ShipState* state = ManagerShipState::sharedManager().getShipState(uid);
        // A missing row fails the test without stopping it, because a fatal assertion cannot be
        // used in a function that returns a value. The empty state below then spares the caller a
        // null dereference.
        EXPECT_NE(state, nullptr);
        static const ShipState none;
        return state ? *state : none;
    }

    engine::ManualClock clock_;
    FleetLog log_;
};

} // namespace

TEST_F(ShipsControllerTest, ClassesLoadWithoutGapsAndBoundWhatCanBeBuilt)
{
    start();
    EXPECT_EQ(fleet().getMaxShipClass(), 2);
    EXPECT_EQ(fleet().getShipCapacity(1), 100);
    EXPECT_EQ(fleet().getShipCapacity(2), 0);   // a capacity that is not an integer is missing
    EXPECT_EQ(fleet().getShipCapacity(3), 100); // a class that was never loaded
    EXPECT_EQ(fleet().getShipClass(1)->maxTravelTime, 3600);

    // Zero means the order was refused: the galley exists, but its class 3 is above the highest
    // loaded class, and 999 is no seeded object.
    EXPECT_EQ(fleet().buildShip(kUnclassed), 0);
    EXPECT_EQ(fleet().buildShip(999), 0);
    std::vector<int> sloops;
    for (int i = 0; i < 5; ++i) sloops.push_back(fleet().buildShip(kSloop));
    EXPECT_EQ(sloops.back(), 0) << "a fifth ship of one kind";
    for (int i = 0; i < 4; ++i) EXPECT_GT(sloops[i], 0);
    // The limit of four counts ships of one kind, not of one class: the cutter shares class 1 with
    // the sloops and is still accepted. The log then has 4 + 1 = 5 entries, so refused orders
    // report nothing.
    EXPECT_GT(fleet().buildShip(kCutter), 0);
    EXPECT_EQ(log_.events.size(), 5u);
    EXPECT_EQ(log_.events.front(), "build:" + std::to_string(sloops[0]));
    EXPECT_EQ(fleet().getReadyShipsCount(kSloop), 0) << "ships under construction are not ready";
}

TEST_F(ShipsControllerTest, BuildEndsWhenLessThanASecondIsLeft)
{
    start();
    const int uid = fleet().buildShip(kSloop);
    CShip* ship = fleet().getShip(uid);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->getShipActionType(), kShipActionBuild);
    EXPECT_GT(stored(uid).actionStartTime, 0);

    TickCount ticks;
    fleet().bindShipDelegate(uid, &ticks);
    // Of 600 s, 598.9 pass and 1.1 remain, so the build goes on. The price is still 1, though 1.1
    // s at the crystal rate comes to about 0.02. One tick is heard for the whole jump, because
    // ticks follow frames and not seconds.
    frame(kBuildSeconds - 1.1);
    EXPECT_EQ(ship->getShipActionType(), kShipActionBuild);
    EXPECT_EQ(ship->getSpeedupPrice(), 1);
    EXPECT_EQ(ticks.ticks, 1);
    // Leaves 0.9 s, which is under the one-second threshold.
    frame(0.2);
    EXPECT_EQ(ticks.ticks, 1) << "no tick in the frame that ends the build";
    EXPECT_EQ(ship->getShipActionType(), kShipActionIdle);
    // A start time of 0 marks a row with no action running.
    EXPECT_EQ(stored(uid).actionStartTime, 0);
    EXPECT_EQ(log_.events.back(), "built:" + std::to_string(uid));
    EXPECT_EQ(fleet().getReadyShipsCount(kSloop), 1);
    EXPECT_EQ(fleet().getAvailableShipsCount(1), 1);
    EXPECT_EQ(fleet().getAvailableShipsCount(2), 0);
}

TEST_F(ShipsControllerTest, VoyagesWearAShipUntilItBreaksAtItsClassLimit)
{
    struct Case
    {
        int first, second, travel, broken;
    };
    // Each ship is stored idle at home, so the cases do not wait for builds.
    start(dict("idx=1;object_idx=104") + dict("idx=2;object_idx=104"));
    // The limit is 3600 s of summed travel. 2000 + 1600 reaches it exactly, so the ship breaks and
    // its count goes back to 0; 2000 + 1599 = 3599 is one second short, so the ship keeps its
    // wear.
    const Case cases[] = {{2000, 1600, 0, 1}, {2000, 1599, 3599, 0}};
    int uid = 1;
    for (const Case& c : cases) {
        fleet().beginShipTravel(uid, 300);
        EXPECT_EQ(stored(uid).expeditionId, 300);
        fleet().endShipTravel(uid, c.first);
        // No second voyage is begun: ending one adds its time to the wear even when the ship is
        // already home.
        fleet().endShipTravel(uid, c.second);
        EXPECT_EQ(stored(uid).travelTime, c.travel) << c.second;
        EXPECT_EQ(stored(uid).broken, c.broken) << c.second;
        EXPECT_EQ(stored(uid).expeditionId, 0);
        ++uid;
    }
    EXPECT_EQ(fleet().getBrokenShipsCount(kSloop), 1);
    EXPECT_EQ(fleet().getReadyShipsCount(kSloop), 1);

    // A tutorial voyage leaves the rows alone.
    fleet().setSaveProgressFlag(false);
    fleet().beginShipTravel(2, 400);
    EXPECT_EQ(stored(2).expeditionId, 0);
    EXPECT_EQ(fleet().getReadyShipsCount(kSloop), 0) << "a ship at sea is not ready";
    fleet().endShipTravel(99, 100); // unknown ships are ignored
}

TEST_F(ShipsControllerTest, ASpedUpRepairIsStoredFinishedAndEndsWithinTwoSeconds)
{
    start(dict("idx=7;object_idx=104;broken_flag=1"));
    CAchievementsController& achievements = CAchievementsController::sharedController();
    achievements.initialize();
    const auto count = [&](int id) {
        const CAchievement* achievement = achievements.findAchievement(id);
        return achievement ? achievement->getCount() : -1;
    };
    fleet().repairShip(1234);     // nothing to repair
    fleet().speedupShipAction(7); // nothing running
    EXPECT_TRUE(log_.events.empty());

    fleet().repairShip(7);
    CShip* ship = fleet().getShip(7);
    EXPECT_EQ(ship->getShipActionType(), kShipActionRepair);
    frame(1);
    // 35999 s are left, and 35999 / 60 in whole numbers gives 599.
    EXPECT_EQ(ship->getSpeedupPrice(), (kRepairSeconds - 1) / 60);

    fleet().speedupShipAction(7);
    EXPECT_EQ(stored(7).broken, 0) << "the row shows the repaired ship at once";
    EXPECT_EQ(stored(7).actionStartTime, 0);
    EXPECT_EQ(ship->getShipActionType(), kShipActionRepair) << "the screen runs it out";
    frame(1);
    frame(1);
    EXPECT_EQ(ship->getShipActionType(), kShipActionIdle);
    EXPECT_EQ(ship->getBrokenFlag(), 0);
    EXPECT_FALSE(ship->getAcceleratedFlag());
    EXPECT_EQ(log_.events, (std::vector<std::string>{"repair:7", "fast:7", "repaired:7"}));
    EXPECT_EQ(count(kAchievementSpeedupAction), 1);
    EXPECT_EQ(count(kAchievementRepairShips), 1);
    fleet().repairShip(7); // a whole ship is not built again
    EXPECT_EQ(ship->getShipActionType(), kShipActionIdle);
}

TEST_F(ShipsControllerTest, StoredActionsResumeWithTheTimeThatPassed)
{
    const int now = static_cast<int>(engine::Clock::unixSeconds());
    const std::string longAgo = std::to_string(now - 10 * kBuildSeconds);
    const std::string recently = std::to_string(now - 100);
    // The broken flag decides what a stored start time means: row 1 is whole, so it resumes as a
    // build, 6000 s into a job of 600 s; row 2 is broken, so it resumes as a repair.
    start(dict("idx=1;object_idx=104;action_start_time=" + longAgo) +
          dict("idx=2;object_idx=104;broken_flag=1;action_start_time=" + recently) +
          dict("idx=3;object_idx=106"));
    EXPECT_EQ(fleet().getShip(3), nullptr) << "a ship whose class is gone is not restored";
    // Progress is in elapsed seconds, not percent: this is the 100 s since the stored start.
    EXPECT_DOUBLE_EQ(fleet().getShip(2)->getProgress(), 100);
    EXPECT_EQ(fleet().getShip(2)->getShipActionType(), kShipActionRepair);

    // No time passes here: the overdue build is ended by the first pass, not by initialize(), so
    // the log is already there to hear it.
    frame(0);
    EXPECT_EQ(fleet().getShip(1)->getShipActionType(), kShipActionIdle);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"built:1"}));
}

TEST_F(ShipsControllerTest, ShipsDueInOneFrameAllAdvanceButEndOneAFrame)
{
    start(dict("idx=1;object_idx=104;broken_flag=1") + dict("idx=2;object_idx=104;broken_flag=1") +
          dict("idx=3;object_idx=105;broken_flag=1"));
    fleet().repairShip(1);
    fleet().repairShip(2);
    // Puts ships 1 and 2 a hundred seconds ahead of ship 3, so the long frame brings them to 36100
    // s and ship 3 to 36000.
    frame(100);
    fleet().repairShip(3);
    // A long absence: the first two are due, and the third, later in the order, still gains it.
    frame(kRepairSeconds);
    EXPECT_EQ(fleet().getShip(1)->getShipActionType(), kShipActionIdle);
    EXPECT_EQ(fleet().getShip(2)->getShipActionType(), kShipActionRepair);
    // Shows that the pass goes on to later ships after one has ended; otherwise ship 3 would still
    // be near 0.
    EXPECT_GT(fleet().getShip(3)->getProgress(), kRepairSeconds - 200);
    frame(0);
    EXPECT_EQ(fleet().getShip(2)->getShipActionType(), kShipActionIdle);
    EXPECT_EQ(log_.events.back(), "repaired:2");
    frame(0);
    EXPECT_EQ(fleet().getShip(3)->getShipActionType(), kShipActionIdle);
    EXPECT_EQ(log_.events.back(), "repaired:3");
}
