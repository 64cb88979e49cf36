#include "windows/voyages/enemy/CWindowEnemySpot.h"

#include "core/clock/Timer.h"
#include "engine/base/Clock.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/worldmap/WorldMapController.h"

namespace {

// The shipped chart's enemies, all unlocked.
class EnemySpotWindow : public windows_test::ShippedGameTest
{
protected:
    void SetUp() override
    {
        windows_test::ShippedGameTest::SetUp();
        CShipsController::sharedController()->initialize();
        WorldMapController::sharedController()->initialize();
        std::vector<const CEnemySpot*> all;
        WorldMapController::sharedController()->fetchExistingEnemySpots(all);
        for (const CEnemySpot* spot : all) {
            auto* open =
                WorldMapController::sharedController()->getEnemySpotWithID(spot->getObjectID());
            open->setIsLocked(false);
            if (open->getEnemyType() != kEnemyTypeNone) spots_.push_back(open);
        }
    }
    CWindowEnemySpotController& enemies() { return CWindowEnemySpotController::sharedController(); }
    std::vector<CEnemySpot*> spots_;
};

} // namespace

// Opened at the second enemy, the window attacks it; the left arrow moves on to the third, which
// becomes the target; a locked enemy is not listed.
TEST_F(EnemySpotWindow, OpensAtTheTappedEnemyAndSlidesToTheNext)
{
    ASSERT_GE(spots_.size(), 3u);
    spots_.back()->setIsLocked(true);
    CWindowEnemySpotView* view = enemies().view(spots_[1]->getObjectID());
    open(view);
    EXPECT_EQ(enemies().getModel().getSpots().size(), spots_.size() - 1);
    EXPECT_EQ(view->getSelectedID(), spots_[1]->getObjectID());
    ASSERT_TRUE(view->getNextItem());
    view->getNextItem()->activate();
    screen_.seconds(0.5f);
    EXPECT_EQ(view->getSelectedID(), spots_[2]->getObjectID());
    EXPECT_EQ(enemies().getModel().getTargetID(), spots_[2]->getObjectID());
    view->getPreviousItem()->activate();
    screen_.seconds(0.5f);
    EXPECT_EQ(view->getSelectedID(), spots_[1]->getObjectID());
}

// With no ship of the class free (the starting fleet is not sailing here), the attack brings
// the dialog that says so and takes nothing; the window stays.
TEST_F(EnemySpotWindow, WithoutAFreeShipNothingIsTaken)
{
    ASSERT_FALSE(spots_.empty());
    const CEnemySpot& spot = *spots_.front();
    ASSERT_EQ(
        CShipsController::sharedController()->getAvailableShipsCount(spot.getShipClassRequired()),
        0);
    for (int id : spot.getCost().resourceIds())
        setStock(resources().getResourceAdminName(id).c_str(), 1000);
    CWindowEnemySpotView* view = enemies().view(spot.getObjectID());
    open(view);
    view->getAttackButton()->activate();
    EXPECT_TRUE(enemies().getShipDialog());
    view->getAttackButton()->activate();
    for (int id : spot.getCost().resourceIds()) {
        if (resources().isConsumableResource(id)) {
            EXPECT_EQ(resources().getAmount(id), 1000) << id;
        }
    }
    EXPECT_TRUE(view->isOpen());
    view->removeWindow();
    EXPECT_FALSE(enemies().hasPendingDialog());
}

// With a ship of the class ready, the attack on the enemy slid to takes that enemy's cost once,
// the window closes and the battle begins on the chart; once its result is collected the beaten
// enemy is left out of the list while it cools down.
TEST_F(EnemySpotWindow, AnAttackPaysTheTargetsCostOnceAndItsSpotLeavesTheList)
{
    ASSERT_GE(spots_.size(), 3u);
    CEnemySpot& target = *spots_[2];
    const int kind = ManagerObject::getObjectID(kObjectTypeShip, target.getShipClassRequired());
    engine::ManualClock clock(1.8e9); // the game clock, moved by hand
    Timer::run();
    const int ship = CShipsController::sharedController()->buildShip(kind);
    ASSERT_GT(ship, 0);
    CShipsController::sharedController()->speedupShipAction(ship);
    for (int second = 0; second < 3; ++second) {
        clock.advance(1);
        screen_.frames(1);
    }
    ASSERT_GT(
        CShipsController::sharedController()->getAvailableShipsCount(target.getShipClassRequired()),
        0);
    const ResBundle cost = target.getCost();
    for (int id : cost.resourceIds()) setStock(resources().getResourceAdminName(id).c_str(), 1000);

    CWindowEnemySpotView* view = enemies().view(spots_[1]->getObjectID());
    open(view);
    view->getNextItem()->activate();
    screen_.seconds(0.5f);
    ASSERT_EQ(enemies().getModel().getTargetID(), target.getObjectID());
    view->getAttackButton()->activate();
    view->getAttackButton()->activate(); // a second press while it closes takes nothing more
    for (int id : cost.resourceIds()) {
        if (resources().isConsumableResource(id)) {
            EXPECT_EQ(resources().getAmount(id), 1000 - cost.getResourceAmount(id)) << id;
        }
    }
    screen_.seconds(0.5f);
    EXPECT_FALSE(WindowsQueueController::sharedController().activeWindowExists());
    WorldMapController& map = *WorldMapController::sharedController();
    ASSERT_TRUE(map.getBattleView()); // the shots themselves are the sea battle's own tests
    map.completeShipsBattle(target.getObjectID()); // what the result window does at the end
    EXPECT_EQ(target.getEnemyType(), kEnemyTypeNone);
    EXPECT_GT(target.getDeactivationTime(), 0);

    open(enemies().view(spots_[0]->getObjectID()));
    const auto& listed = enemies().getModel().getSpots();
    EXPECT_EQ(listed.size(), spots_.size() - 1);
    for (const auto* spot : listed) EXPECT_NE(spot->getObjectID(), target.getObjectID());
}
