/*
 * Plays ship battles at one enemy spot, first on a battle view made directly and then through the
 * world map controller. A tap on the screen fires a shot, the harness steps its clock until the
 * shot and the answer have landed, and the outcome is read from the ships' health and from the
 * delegate or the controller. The tests share one spot, whose enemy type decides whether a battle
 * can be made, and a harness must exist before that spot is looked up.
 */
#include "core/tables/objects/ManagerObject.h"
#include "tests/voyages/worldmap/ChartHarness.h"
#include "voyages/battle/CShipsBattleView.h"
#include "voyages/worldmap/WorldMapModel.h"

using worldmap_test::ChartHarness;

namespace {

// Keeps the reported ids in order, so that a missing report and a repeated one both show.
struct BattleLog : IShipsBattleViewDelegate
{
    std::vector<int> ended;
    void onShipsBattleEnded(int spotId) override { ended.push_back(spotId); }
};

// The shipped spot, held by pirates.
CEnemySpot& pirateCove()
{
    // The lookup and setType run once per process, on the first call; later calls return the spot
    // with whatever type it has by then. Setting pirates on each call would hide the
    // kEnemyTypeNone that completeShipsBattle leaves.
    static CEnemySpot* spot = [] {
        CEnemySpot* cove =
            ChartHarness::map().getEnemySpotWithID(ManagerObject::getObjectID("pirate_cove"));
        if (cove) cove->setType(kEnemyTypePirates);
        return cove;
    }();
    EXPECT_TRUE(spot);
    return *spot;
}

} // namespace

// Each shot flies for a second and the enemy answers the first two; the third sinks it.
TEST(SeaBattle, ThreeHitsSinkTheEnemyAndThePlayerKeepsEighty)
{
    ChartHarness harness(10);
    ASSERT_TRUE(harness.ready());
    BattleLog log;
    engine::Ref<CShipsBattleView> battle = CShipsBattleView::create(&log, &pirateCove());
    ASSERT_TRUE(battle);
    ChartHarness::view().addChild(battle);
    CBattleShip& enemy = *battle->getEnemyShip();
    CBattleShip& user = *battle->getUserShip();
    EXPECT_EQ(enemy.getType(), kBattleShipTypePirates);
    EXPECT_EQ(user.getMode(), kBattleShipModeUser);
    harness.frames(2);

    // The second hit takes 40, from 60 to 20; the third finds 20 left and must stop at 0, not go
    // below.
    const int expected[] = {60, 20, 0};
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(battle->canFire()) << shot;
        ChartHarness::tap({100, 100});
        EXPECT_FALSE(battle->canFire());
        // Were this tap to fire too, the first round could end at 20 instead of 60.
        ChartHarness::tap({100, 100}); // before the answer arrives: nothing
        harness.seconds(1.05f);
        EXPECT_EQ(enemy.getHealthPoints(), expected[shot]) << shot;
        harness.seconds(1.05f);
    }
    EXPECT_EQ(user.getHealthPoints(), 80);
    EXPECT_EQ(log.ended, std::vector<int>{pirateCove().getObjectID()});
    EXPECT_FALSE(battle->canFire()) << "nothing to fire at once the enemy sank";
}

TEST(SeaBattle, NoBattleWithoutAnEnemy)
{
    ChartHarness harness(10);
    ASSERT_TRUE(harness.ready());
    CEnemySpot& spot = pirateCove();
    BattleLog log;
    engine::Ref<CShipsBattleView> battle = CShipsBattleView::create(&log, &spot);
    ASSERT_TRUE(battle);
    // The battle made above shows that the spot was usable, so the two refusals that follow come
    // from its type alone.
    spot.setType(kEnemyTypeNone);
    EXPECT_EQ(CShipsBattleView::create(&log, &spot), nullptr);
    spot.setType(7);
    EXPECT_EQ(CShipsBattleView::create(&log, &spot), nullptr);
    // One bad argument at a time: here the battle is null, next the battle is real and the ship
    // type is refused.
    EXPECT_EQ(CBattleShip::create(nullptr, kBattleShipTypeSloop, kBattleShipModeUser), nullptr);
    EXPECT_EQ(
        CBattleShip::create(battle.get(), static_cast<kBattleShipType>(10), kBattleShipModeUser),
        nullptr);
}

// Through the controller: the battle covers the chart, and when the enemy sinks it fades away.
TEST(SeaBattle, TheControllerRunsOneBattleAtATime)
{
    ChartHarness harness(10);
    ASSERT_TRUE(harness.ready());
    harness.showMap();
    const int cove = pirateCove().getObjectID();
    WorldMapController& map = ChartHarness::map();
    map.runShipsBattle(cove);
    // This reference keeps the view alive after the controller drops it, so its parent can still
    // be read at the end.
    engine::Ref<CShipsBattleView> battle = map.getBattleView();
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->getParent(), &ChartHarness::view());
    map.runShipsBattle(cove);
    EXPECT_EQ(map.getBattleView(), battle.get());

    const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
    harness.frames(2);
    EXPECT_TRUE(harness.screen().savePng(folder + "sea-battle.png"));
    // One sea from the frame's corner outwards: the bottom row is no darker near the corner than
    // further along (a light placed in pixels once drew a dark disc there).
    auto brightness = [&harness](int from, int to) {
        double sum = 0;
        int count = 0;
        // Samples every fourth pixel of the row: 0 to 160 gives 40 of them.
        for (int x = from; x < to; x += 4, ++count) {
            const engine::Color4B c = harness.screen().pixel(x, 4);
            sum += c.r + c.g + c.b;
        }
        return sum / count;
    };
    const double corner = brightness(0, 160);
    const double along = brightness(320, 480);
    EXPECT_NEAR(corner / along, 1.0, 0.06) << corner << " against " << along;
    for (int shot = 0; shot < 3; ++shot) {
        ChartHarness::tap({100, 100});
        harness.seconds(2.1f);
    }
    EXPECT_EQ(map.getBattleView(), nullptr);
    EXPECT_EQ(battle->getParent(), nullptr) << "faded out and removed";
    EXPECT_EQ(pirateCove().getEnemyType(), kEnemyTypePirates) << "the reward is not yet taken";
    map.completeShipsBattle(cove);
    EXPECT_EQ(pirateCove().getEnemyType(), kEnemyTypeNone);
}
