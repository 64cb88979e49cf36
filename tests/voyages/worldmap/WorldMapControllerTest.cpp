/*
 * Drives the world map controller frame by frame over a small world of five seeded spots and
 * checks what each frame saves, reports and changes. The fixture seeds the tables first, then
 * links, loads and initialises the managers, and only then does a test ask for the controller,
 * which builds its spots from those tables. Time comes from a manual clock and chance from a
 * replaced random source, so a test moves the clock or fixes the draw and then calls update. The
 * controller and the managers are shared objects, and an observer log counts the reports that
 * reach each spot's listeners.
 */
#include <deque>
#include <string>
#include <vector>

#include "core/common/GameFunctions.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "core/tables/voyages/ManagerExpedition.h"
#include "core/tables/voyages/WorldMapStates.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "support/common/TableFixture.h"
#include "voyages/achievements/CAchievement.h"
#include "voyages/achievements/CAchievementsController.h"
#include "voyages/expeditions/Expedition.h"
#include "voyages/worldmap/WorldMapController.h"
#include "voyages/worldmap/WorldMapModel.h"

namespace {

// These ids are repeated as plain text in the object and object_port rows of SetUp, so a change
// here has to be made there as well.
enum : int {
    kHarbour = 301,    // a port, level 1, reputation rises on every voyage
    kFarHarbour = 302, // a port of level 5
    kFair = 303,       // an event port
    kCove = 304,       // an enemy spot with a cooldown of an hour
    kTopHarbour = 305, // a port that starts at the highest grade
};

void drawAlways(uint32_t value)
{
    // The source is set for the whole process and stays until it is replaced. With 0 a returning
    // enemy is a pirate, with 1 a navy fleet, and a percentage roll of 0 passes whenever the
    // chance is above zero.
    engine::Random::setSource([value] { return value; });
}

// Counts what the spots report, by spot.
struct SpotLog : IWorldMapPortObserver, IEnemySpotObserver
{
    // Ports and enemy spots share this one list, in order of arrival and with repeats. That works
    // because an id belongs to one kind of spot only.
    std::vector<int> updates;
    void onWorldMapPortUpdated(const CWorldMapPort& port) override
    {
        updates.push_back(port.getObjectID());
    }
    void onEnemySpotUpdated(const CEnemySpot& spot) override
    {
        updates.push_back(spot.getObjectID());
    }
    int count(int id) const
    {
        return static_cast<int>(std::count(updates.begin(), updates.end(), id));
    }
};

// The world map's spots without a chart: the tables of a small world and the controller's model.
class WorldMapControllerTest : public TableTest
{
protected:
    // The rows have to be seeded before loadManagers runs, and param_ has to hold its value before
    // this method starts, because it is turned into a row here.
    void SetUp() override
    {
        TableTest::SetUp();
        seed("rec_type",
             dict("idx=1;name_admin=external_port") + dict("idx=2;name_admin=external_event_port") +
                 dict("idx=3;name_admin=enemy_spot") + dict("idx=4;name_admin=produced_resource"));
        seed("resource", dict("idx=1;name_admin=wood;rec_type_idx=4"));
        seed("object", dict("idx=301;name_admin=harbour;rec_type_idx=1;user_level=1") +
                           dict("idx=302;name_admin=far;rec_type_idx=1;user_level=5") +
                           dict("idx=303;name_admin=fair;rec_type_idx=2;user_level=1") +
                           dict("idx=304;name_admin=cove;rec_type_idx=3;user_level=1") +
                           dict("idx=305;name_admin=top;rec_type_idx=1;user_level=1"));
        // The smallest and greatest deal are equal, so no test here turns on how much stock is
        // drawn.
        const std::string port =
            "min_deal_size=100;max_deal_size=100;ship_class_num=1;t_travel=10;";
        // Chances are written in percent and the cove's cooldown in minutes: 100 becomes a chance
        // of 1.0, and t_reputation_down=60 becomes 3600 seconds.
        seed("object_port",
             dict("object_idx=301;reputation_num_start=4;reputation_up_chance=100;" + port) +
                 dict("object_idx=302;reputation_num_start=1;" + port) +
                 dict("object_idx=303;reputation_num_start=1;" + port) +
                 dict("object_idx=304;t_reputation_down=60;" + port) +
                 dict("object_idx=305;reputation_num_start=5;reputation_up_chance=100;" + port));
        // An empty param_ leaves the row out altogether, which is a different case from a row
        // holding "0".
        if (!param_.empty())
            seed("mainparam", dict("namespace=world_map;var_name=ports_refresh_interval;"
                                   "var_type=I;value_text=" +
                                   param_));
        // Linked on first use, then seeded and initialised together.
        ManagerMainParam::sharedManager();
        ManagerConstant::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        ManagerObject::sharedManager();
        ManagerObjectResBundles::sharedManager();
        ManagerObjectPort::sharedManager();
        ManagerExpedition::sharedManager();
        ManagerObjectPortState::sharedManager();
        CDTWorldMapSpotState::sharedManager();
        CDTMainState::shared();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        // At level 1 only the far harbour, which asks for level 5, is out of reach.
        setCurrentXPLevel(1);
        drawAlways(0);
    }

    // An empty source takes the fixed draw away again, so that it does not carry over into the
    // next test.
    void TearDown() override { engine::Random::setSource({}); }

    // The controller with its spots built and the given log watching each of them.
    WorldMapController& controller(SpotLog* log = nullptr)
    {
        // The log is passed by address and stays the property of the test, so it must outlive
        // every update made through this map. Observers are added before the first frame, which
        // lets a test count the reports of that frame too.
        WorldMapController& map = *WorldMapController::sharedController();
        map.initialize();
        if (log) {
            for (const auto& [id, p] : map.getModel()->getPorts()) p->addObserver(log);
            for (const auto& [id, p] : map.getModel()->getEventPorts()) p->addObserver(log);
            for (const auto& [id, s] : map.getModel()->getEnemySpots()) s->addObserver(log);
        }
        return map;
    }

    // Makes a port busy by writing a voyage that starts now straight into the expedition manager,
    // without going through the map controller.
    void storeVoyage(int portId)
    {
        engine::Ref<CExpedition> voyage = CExpedition::create(portId);
        voyage->setExpeditionStartTime(getCurrentUnixTime());
        ManagerExpedition::sharedManager().saveExpeditionState(*voyage);
    }

    std::string param_;
    engine::ManualClock clock_;
};

// The parameter is a pair: the text written to the table and the interval in seconds expected from
// it.
class RefreshIntervalTest : public WorldMapControllerTest,
                            public testing::WithParamInterface<std::pair<std::string, double>>
{
protected:
    void SetUp() override
    {
        // The text must be in place before the base SetUp, which decides there whether to seed the
        // row.
        param_ = GetParam().first;
        WorldMapControllerTest::SetUp();
    }
};

} // namespace

TEST_P(RefreshIntervalTest, PortsRestockOnTheirInterval)
{
    SpotLog log;
    WorldMapController& map = controller(&log);
    EXPECT_EQ(map.getModel()->getPortRefreshInterval(), GetParam().second);
    CWorldMapPort* port = map.getPortWithID(kHarbour);
    // Frames are run with an elapsed time of 0 throughout, since the refresh goes by the clock and
    // not by the sum of frame times.
    map.update(0);
    const int first = port->getLastRefreshTime();
    EXPECT_EQ(first, getCurrentUnixTime()) << "never refreshed: at once on the first frame";

    // The interval is inclusive. For 60 the port is untouched at 59 seconds and restocked at
    // exactly 60.
    clock_.advance(GetParam().second - 1);
    map.update(0);
    EXPECT_EQ(port->getLastRefreshTime(), first);
    clock_.advance(1);
    map.update(0);
    EXPECT_EQ(port->getLastRefreshTime(), getCurrentUnixTime());
}

// A missing row, zero and a negative number all fall back to 300 seconds; only a positive value is
// taken as it stands.
INSTANTIATE_TEST_SUITE_P(Parameter, RefreshIntervalTest,
                         testing::Values(std::pair<std::string, double>{"", 300},
                                         std::pair<std::string, double>{"0", 300},
                                         std::pair<std::string, double>{"-5", 300},
                                         std::pair<std::string, double>{"60", 60}));

TEST_F(WorldMapControllerTest, FirstFrameSavesAndReportsEverySpotOnce)
{
    SpotLog log;
    WorldMapController& map = controller(&log);
    map.update(0);
    for (int id : {kHarbour, kFarHarbour, kFair, kCove, kTopHarbour})
        EXPECT_EQ(log.count(id), 1) << id;
    // The clock has not moved, so neither a refresh nor a change of state is due and the total
    // stays at one report for each of the five spots.
    map.update(0);
    EXPECT_EQ(log.updates.size(), 5u) << "nothing changed since";
    EXPECT_NE(ManagerObjectPortState::sharedManager().getPortState(kFair), nullptr)
        << "an event port's state is saved too";
    ASSERT_NE(CDTWorldMapSpotState::sharedManager().getSpotState(kCove), nullptr);
    EXPECT_TRUE(map.getPortWithID(kFarHarbour)->getIsLocked()) << "level 5 is out of reach";
}

TEST_F(WorldMapControllerTest, BusyPortsAndAPausedRefreshWaitForTheirTurn)
{
    SpotLog log;
    WorldMapController& map = controller(&log);
    // The voyage is stored before the first frame. Otherwise that frame would restock the harbour
    // and report it, and the zero count below would not hold.
    storeVoyage(kHarbour);
    const int stocked = map.getPortWithID(kHarbour)->getLastRefreshTime();
    // An hour is far beyond the default interval of 300 seconds, so only the voyage can be holding
    // the restock back.
    clock_.advance(3600);
    map.update(0);
    EXPECT_EQ(log.count(kHarbour), 0) << "a port with a voyage is neither saved nor told";
    EXPECT_EQ(map.getPortWithID(kHarbour)->getLastRefreshTime(), stocked);

    // A spot's cooldown and the port's voyage both end while the list of ports is open.
    map.completeShipsBattle(kCove);
    // This frame reports the beaten cove while updates still run, so that the cleared log below
    // starts with nothing pending from the battle.
    map.update(0);
    ManagerExpedition::sharedManager().completeExpedition(kHarbour);
    map.pausePortsUpdate();
    // Exactly the cove's cooldown of 3600 seconds passes, which makes both the enemy's return and
    // the harbour's restock due during the pause.
    clock_.advance(3600);
    log.updates.clear();
    map.update(0);
    EXPECT_TRUE(log.updates.empty());
    EXPECT_EQ(map.getEnemySpotWithID(kCove)->getEnemyType(), kEnemyTypeNone);

    // Resuming loses nothing: the next frame catches up on what fell due, and the fixed draw of 0
    // brings pirates.
    map.runPortsUpdate();
    map.update(0);
    EXPECT_EQ(log.count(kHarbour), 1);
    EXPECT_EQ(map.getPortWithID(kHarbour)->getLastRefreshTime(), getCurrentUnixTime());
    EXPECT_EQ(map.getEnemySpotWithID(kCove)->getEnemyType(), kEnemyTypePirates);
}

TEST_F(WorldMapControllerTest, EnemyComesBackWhenTheCooldownIsOver)
{
    WorldMapController& map = controller();
    map.update(0);
    CEnemySpot* spot = map.getEnemySpotWithID(kCove);
    // This is far longer than the cooldown, to show that time alone does not touch a spot whose
    // enemy is still there.
    clock_.advance(100000);
    map.update(0);
    EXPECT_EQ(spot->getDeactivationTime(), 0) << "an enemy present is never refreshed by time";

    map.completeShipsBattle(kCove);
    EXPECT_EQ(spot->getEnemyType(), kEnemyTypeNone);
    const int beaten = spot->getDeactivationTime();
    map.completeShipsBattle(kCove); // an empty spot only counts as any enemy beaten
    // One second short of the cooldown the spot is still empty, and its deactivation time still
    // marks the moment of the battle, 3599 seconds ago.
    clock_.advance(3599);
    map.update(0);
    EXPECT_EQ(spot->getEnemyType(), kEnemyTypeNone);
    EXPECT_EQ(spot->getDeactivationTime(), static_cast<int>(getCurrentUnixTime()) - 3599);
    EXPECT_GE(spot->getDeactivationTime(), beaten);
    clock_.advance(1);
    // The draw is changed before the frame that brings the enemy back, so a navy fleet shows that
    // the kind is drawn at the return.
    drawAlways(1);
    map.update(0);
    EXPECT_EQ(spot->getEnemyType(), kEnemyTypeNavyFleet);
}

TEST_F(WorldMapControllerTest, CollectedVoyagesExploreAndRaiseTheReputation)
{
    CAchievementsController::sharedController().initialize();
    // Looks the achievement up anew on each call, so every expectation reads the count of that
    // moment.
    auto explored = [] {
        return CAchievementsController::sharedController().findAchievement(30)->getCount();
    };
    WorldMapController& map = controller();
    CWorldMapPort* harbour = map.getPortWithID(kHarbour);
    ASSERT_EQ(harbour->getReputationGrade(), 4);
    map.completeExpedition(kHarbour);
    EXPECT_EQ(harbour->getReputationGrade(), 5) << "a rise chance of 1.0 always rises";
    EXPECT_EQ(harbour->getExploredFlag(), 1);
    EXPECT_EQ(explored(), 1);
    map.completeExpedition(kHarbour);
    EXPECT_EQ(harbour->getReputationGrade(), 5) << "5 is the highest grade";
    EXPECT_EQ(explored(), 1) << "explored once";

    // The event port keeps no explored mark, so each of its voyages counts again.
    map.completeExpedition(kFair);
    // Two voyages to the fair take the count from 1 to 3, where the second voyage to the harbour
    // added nothing.
    map.completeExpedition(kFair);
    EXPECT_EQ(explored(), 3);
    // An id that belongs to no spot is ignored and leaves the count alone.
    map.completeExpedition(999);
    EXPECT_EQ(explored(), 3);

    // Rolls: r % 100 below 100 x chance.
    map.completeExpedition(kTopHarbour);
    // This port starts at grade 5 and its roll of 0 succeeds, yet the grade stays at the upper
    // limit.
    EXPECT_EQ(map.getPortWithID(kTopHarbour)->getReputationGrade(), 5);
}

TEST_F(WorldMapControllerTest, LookupsAndListsKeepToTheirKinds)
{
    WorldMapController& map = controller();
    EXPECT_TRUE(map.getPortWithID(kFair)->isEventPort());
    EXPECT_EQ(map.getPortWithID(kCove), nullptr);
    EXPECT_EQ(map.getEnemySpotWithID(kHarbour), nullptr);

    // Only spots that stand on the chart are listed; without a chart none do.
    std::vector<const CWorldMapPort*> ports{nullptr};
    map.fetchExistingPorts(ports);
    EXPECT_TRUE(ports.empty());
    // The ids arrive in falling order and the harbour twice. The list of present spots keeps the
    // order of arrival and drops the repeat, while the fetched ports come out in rising id order,
    // 301 before 302.
    for (int id : {kCove, kFair, kFarHarbour, kHarbour, kHarbour}) map.onSpotBeganExistence(id);
    EXPECT_EQ(map.getPresentSpots(), (std::vector<int>{kCove, kFair, kFarHarbour, kHarbour}));
    map.fetchExistingPorts(ports);
    ASSERT_EQ(ports.size(), 2u) << "ports of kind 28 that are present, in id order";
    EXPECT_EQ(ports[0]->getObjectID(), kHarbour);
    EXPECT_EQ(ports[1]->getObjectID(), kFarHarbour);
    std::vector<const CEnemySpot*> spots;
    map.fetchExistingEnemySpots(spots);
    ASSERT_EQ(spots.size(), 1u);
    map.onSpotEndedExistence(kCove);
    // The same vector is used again, so the earlier cove has to vanish from it once the spot has
    // left the chart.
    map.fetchExistingEnemySpots(spots);
    EXPECT_TRUE(spots.empty());

    // An event port's service ends only through the event port; a port ignores it.
    map.deactivateEventPort(kHarbour);
    EXPECT_EQ(map.getPortWithID(kHarbour)->getDeactivatedFlag(), 0);
    map.deactivateEventPort(kFair);
    EXPECT_EQ(map.getPortWithID(kFair)->getDeactivatedFlag(), 1);
    const int stock = map.getPortWithID(kFair)->getResourceAmountLeft();
    map.consumePortResources(kFair, 10);
    EXPECT_EQ(map.getPortWithID(kFair)->getResourceAmountLeft(), stock) << "ports of kind 28 only";
}

TEST_F(WorldMapControllerTest, LevelUpUnlocksTheSpotsItReaches)
{
    WorldMapController& map = controller();
    // The first frame reports every spot, so it has to be over before the log is attached;
    // otherwise the count of 1 at the end would be mixed up with it.
    map.update(0);
    CWorldMapPort* far = map.getPortWithID(kFarHarbour);
    SpotLog log;
    far->addObserver(&log);
    // The level needed is inclusive: 4 leaves a level 5 port locked and 5 opens it. The lock
    // changes at once, but observers hear of it only from update.
    map.unlockSpotsForLevel(4);
    EXPECT_TRUE(far->getIsLocked());
    map.unlockSpotsForLevel(5);
    EXPECT_FALSE(far->getIsLocked());
    EXPECT_TRUE(log.updates.empty());
    map.update(0);
    EXPECT_EQ(log.count(kFarHarbour), 1) << "saved and shown with the next frame";
}

// Without the art there is no mini-game: the battle is won at once, and the spot cools down.
TEST_F(WorldMapControllerTest, ABattleThatCannotBeShownIsWonAtOnce)
{
    WorldMapController& map = controller();
    EXPECT_EQ(map.getView(), nullptr);
    // A port id finds no enemy spot, so this call has no battle to open or to win.
    map.runShipsBattle(kHarbour);
    map.runShipsBattle(kCove);
    EXPECT_EQ(map.getBattleView(), nullptr);
    EXPECT_EQ(map.getEnemySpotWithID(kCove)->getEnemyType(), kEnemyTypeNone);
    EXPECT_GT(map.getEnemySpotWithID(kCove)->getDeactivationTime(), 0);
}
