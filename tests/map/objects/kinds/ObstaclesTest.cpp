/*
 * Takes clearable obstacles and the mango tree through their whole life on the map that the kinds
 * fixture sets up. Objects are stood on the grid, tapped or given a deal, and then finished by
 * hand, so no real time has to pass. The checks read the shared state these steps leave behind:
 * resource balances, saved object records, achievement counters and the loop count of the work
 * sound. Order matters, because the end of a timed deal, a removal or a new look is read after the
 * update(0) that follows the finishing step.
 */
#include "core/clock/Timer.h"
#include "core/tables/params/CDTMainState.h"
#include "map/objects/kinds/KindsFixture.h"
#include "map/objects/kinds/ObjectMango.h"
#include "map/objects/kinds/ObjectObstacles.h"
#include "map/settlers/SettlersController.h"

using engine::Ref;
using namespace kinds_test;

namespace {

class Obstacles : public KindsTest
{
protected:
    void SetUp() override
    {
        // The base fixture runs first, as the calls below work on what it sets up. A limit of 100
        // is well above the largest balance reached here, 14 wood, so it shapes no expected
        // amount.
        KindsTest::SetUp();
        resources().setResourceLimit(kWood, 100);
        resources().setResourceLimit(kFood, 100);
        addBadgeFrames();
        // One settler free to clear and pick.
        SettlersController::sharedController().addSettler(ObjectLiveSettler::create());
    }
};

} // namespace

TEST_F(Obstacles, ClearingCostsTheFirstDealAndEndsInTheDropAndTheKindsAchievement)
{
    struct Case
    {
        int id;
        int achievement;
    } cases[] = {{kPlant, kAchievementRemovePlants},
                 {kChest, kAchievementRemoveChests},
                 {kStonePile, kAchievementRemoveStones},
                 {kBox, 0}};
    // A clearing costs 1 wood and drops 2, so the balance goes 10, 11, 12, 13, 14 over the four
    // cases and there is wood for every tap.
    resources().addResource(kWood, 10);
    int row = 40;
    for (const Case& c : cases) {
        // The row grows before it is used, giving 42, 44, 46 and 48, so no obstacle stands where
        // an earlier one stood.
        Ref<SmallObstacle> obstacle = standing<SmallObstacle>(c.id, {10, float(row += 2)});
        const int unique = obstacle->getObjectUniqueID();
        const int wood = amount(kWood);
        obstacle->handleInteraction();
        EXPECT_EQ(amount(kWood), wood - 1) << c.id;
        EXPECT_FALSE(obstacle->getTouchEnabled());
        EXPECT_EQ(stored(*obstacle).getActionStartTime(), 1);
        EXPECT_EQ(stored(*obstacle).getActiveDeal(), 1);
        CollectProgressBar* bar = dynamic_cast<CollectProgressBar*>(obstacle->getCollectBar());
        ASSERT_TRUE(bar) << c.id;
        EXPECT_EQ(bar->getProgressTime(), 12);

        obstacle->handleInteraction(); // a second tap while the bar shows does nothing
        EXPECT_EQ(amount(kWood), wood - 1);

        // Stands in for the bar running through its 12 seconds.
        obstacle->collectProgressIsFinished();
        EXPECT_EQ(amount(kWood), wood + 1) << c.id; // paid 1, dropped 2
        EXPECT_TRUE(obstacle->isCleared());
        obstacle->update(0);
        EXPECT_FALSE(isSaved(unique)) << c.id;
    }
    EXPECT_EQ(achievement(kAchievementRemovePlants), 1);
    EXPECT_EQ(achievement(kAchievementRemoveChests), 1);
    EXPECT_EQ(achievement(kAchievementRemoveStones), 1);
    EXPECT_EQ(ObjectGarbage::kindForAdminName("mast"), kGarbageMast);
    EXPECT_EQ(ObjectGarbage::kindForAdminName("big_stone_2"), kGarbageStone);
}

TEST_F(Obstacles, WithoutTheResourcesATapStartsNothing)
{
    Ref<SmallObstacle> plant = standing<SmallObstacle>(kPlant);
    plant->handleInteraction(); // no wood at all
    EXPECT_EQ(plant->getCollectBar(), nullptr);
    EXPECT_TRUE(plant->getTouchEnabled());
    // A refused tap must leave no start time in the record, or a later load would take the
    // obstacle for one in the middle of being cleared, as in the next test.
    EXPECT_EQ(stored(*plant).getActionStartTime(), 0);
}

TEST_F(Obstacles, ATreeSavedMidClearingLeavesItsStumpRightAfterLoading)
{
    Ref<SmallObstacle> tree = standing<SmallObstacle>(kTree, {12, 44});
    // Start time and deal are set by hand instead of by a tap, so no wood is paid and the 2 wood
    // found after loading are the drop alone.
    tree->setObjectActionStartTime(1);
    tree->setObjectActiveDeal(1);
    tree->saveObject();
    const int unique = tree->getObjectUniqueID();
    // Lets go of the living tree, so that what follows comes from its saved record.
    tree = nullptr;

    Ref<SmallObstacle> loaded = reloaded<SmallObstacle>(unique);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(amount(kWood), 2);
    EXPECT_EQ(achievement(kAchievementRemoveTrees), 1);
    loaded->update(0);
    int stumps = 0;
    // The tree's record must be gone and a single stump must have taken over its cell, column 12
    // and row 44.
    for (const auto& [id, state] : ManagerMapObjectState::sharedManager().getMapObjectStates()) {
        EXPECT_NE(state.getObjectID(), kTree);
        if (state.getObjectID() != kStump) continue;
        ++stumps;
        EXPECT_EQ(state.getGridX(), 12);
        EXPECT_EQ(state.getGridY(), 44);
    }
    EXPECT_EQ(stumps, 1);
}

TEST_F(Obstacles, TheWorkSoundStopsAsOftenAsItStarted)
{
    resources().addResource(kWood, 5);
    Ref<SmallObstacle> tree = standing<SmallObstacle>(kTree);
    tree->handleInteraction();
    // Two arrivals in one clearing raise the loop count to 2, so finishing has to stop the loop
    // twice. A single stop would leave the count at 1 and the sound running.
    arrive(*tree);
    arrive(*tree);
    EXPECT_EQ(played("settler_hack"), 2);
    EXPECT_EQ(CSoundManager::shared()->loopCount(kSoundSettlerHack), 2);
    tree->collectProgressIsFinished();
    EXPECT_EQ(CSoundManager::shared()->loopCount(kSoundSettlerHack), 0);

    // Taken away mid-work, as clearing for crystals does: the loop ends with it.
    Ref<SmallObstacle> stump = standing<SmallObstacle>(kStump, {20, 40});
    stump->handleInteraction();
    arrive(*stump);
    EXPECT_EQ(CSoundManager::shared()->loopCount(kSoundSettlerHack), 1);
    stump->removeFromSave();
    stump->removeFromMap();
    EXPECT_EQ(CSoundManager::shared()->loopCount(kSoundSettlerHack), 0);
}

TEST_F(Obstacles, BigObstaclesClearByATimedDealAndCreditTheirDropUntapped)
{
    Ref<BigObstacle> rock = standing<BigObstacle>(kBigStone);
    const int rockId = rock->getObjectUniqueID();
    // The deal is started without a tap and the balance is zero, so the 4 wood below are the drop.
    rock->startDeal(1);
    arrive(*rock);
    rock->setActionProgressTime(600);
    rock->update(0); // the deal ends: its drop is credited and the rock goes
    EXPECT_EQ(amount(kWood), 4);
    EXPECT_EQ(achievement(kAchievementRemoveStones), 1);
    EXPECT_FALSE(isSaved(rockId));

    Ref<BigObstacle> oak = standing<BigObstacle>(kOak, {20, 40});
    oak->startDeal(1);
    arrive(*oak);
    EXPECT_EQ(CSoundManager::shared()->loopCount(kSoundSettlerHack), 1);
    oak->setActionProgressTime(600);
    oak->update(0);
    EXPECT_EQ(CSoundManager::shared()->loopCount(kSoundSettlerHack), 0);
    int stumps = 0;
    for (const auto& [id, state] : ManagerMapObjectState::sharedManager().getMapObjectStates())
        if (state.getObjectID() == kStump) ++stumps;
    EXPECT_EQ(stumps, 1);
}

// The growing time is split into thirds: with 90 seconds the stage changes at 30 and 60, and 120
// is past the end and ripe. A duration of 0 also counts as ripe and must not lead to a division by
// it.
TEST(MangoStages, GrowthShowsThreeStagesAndRipenessTheFourth)
{
    struct Case
    {
        double progress;
        float duration;
        int stage;
    } cases[] = {{0, 90, 1},  {29.9, 90, 1}, {30, 90, 2},  {59.9, 90, 2},
                 {60, 90, 3}, {89.9, 90, 3}, {120, 90, 4}, {0, 0, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(ObjectMango::stageForProgress(c.progress, c.duration), c.stage) << c.progress;
}

TEST_F(Obstacles, AMangoBearsOnlyOnceUnlockedAndOutsideALockedArea)
{
    Ref<ObjectMango> mango = standing<ObjectMango>(kMango);
    EXPECT_FALSE(mango->isUnlocked());
    mango->onObjectLoaded(); // before the first harvest nothing grows
    EXPECT_EQ(mango->getActiveActionType(), kObjectActiveActionNone);
    EXPECT_EQ(mango->getImageFileName(), "mango_1_2.png");

    // Growing, but its area is locked: the ripe time passes without fruit.
    mango->startDeal(1);
    mango->lockObject();
    EXPECT_EQ(mango->getActiveActionType(), kObjectActiveActionNone);
    // Locking has just dropped the running deal, so a new one is started to let the ripe time pass
    // inside the locked area.
    mango->startDeal(1);
    mango->setActionProgressTime(90);
    mango->update(0);
    EXPECT_TRUE(mango->getDealRevenue().empty());

    // Unlocking the area gives ripe fruit at once.
    mango->unlockObject();
    EXPECT_TRUE(mango->isUnlocked());
    EXPECT_EQ(mango->getDealRevenue().getResourceAmount(kFood), 3);
    // The fruit is there as soon as the area unlocks, but grade and picture are read after a
    // frame.
    mango->update(0);
    EXPECT_EQ(mango->getMangoGrade(), 4);
    EXPECT_EQ(mango->getImageFileName(), "mango_4_2.png");

    // The harvest: one settler, four seconds, then the next growth.
    mango->handleInteraction();
    CollectProgressBar* bar = dynamic_cast<CollectProgressBar*>(mango->getCollectBar());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getProgressTime(), 4);
    EXPECT_EQ(mango->getNumPersonsRequired(), 1);
    EXPECT_FALSE(mango->canEnterState(kMapObjectStateMove));
    collect(*mango);
    EXPECT_EQ(amount(kFood), 3);
    // Collecting starts the next growth by itself and lets the settler go, so the number of
    // persons needed falls from 1 back to 0.
    EXPECT_EQ(mango->getActiveActionType(), kObjectActiveActionDeal);
    EXPECT_EQ(mango->getNumPersonsRequired(), 0);
}

TEST_F(Obstacles, TheFirstHarvestUnlocksEveryMangoForGood)
{
    Ref<ObjectMango> mango = standing<ObjectMango>(kMango);
    // A mango that is not unlocked grows nothing, so the first fruit is put on it by hand.
    ResBundle fruit;
    fruit.setMainResourceID(kFood);
    fruit.addResource(ResPack(kFood, 3));
    mango->setDealRevenue(fruit);
    collect(*mango);
    EXPECT_TRUE(mango->isUnlocked());
    EXPECT_EQ(CDTMainState::getValueForKey("mango_unlocked"), 1);
    // Created after the flag was stored, this mango has had no harvest of its own and still starts
    // growing when loaded.
    Ref<ObjectMango> other = standing<ObjectMango>(kMango, {20, 40});
    EXPECT_TRUE(other->isUnlocked());
    other->onObjectLoaded();
    EXPECT_EQ(other->getActiveActionType(), kObjectActiveActionDeal);
}
