#include "windows/voyages/enemy/CWindowEnemySpot.h"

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
