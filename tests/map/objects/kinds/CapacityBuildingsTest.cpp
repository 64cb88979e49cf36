/*
 * Checks how warehouses and barracks turn their grade into resource limits, and when they count
 * towards achievements. A grade maps to a capacity, and loading, restoring, upgrading or removing
 * a building moves the shared limits by that capacity or by a difference of two. Tests therefore
 * read the limits and not the building. Reload tests save first, because the building is rebuilt
 * from its stored record by unique id.
 */
#include "map/objects/kinds/ObjectStorage.h"

#include "engine/base/Clock.h"
#include "map/objects/kinds/KindsFixture.h"

using engine::Ref;
using namespace kinds_test;

namespace {

class CapacityBuildings : public KindsTest
{};

// The same tables with the warehouse's second grade configured, and a third that reads as no
// number at all.
class ConfiguredCapacity : public KindsTest
{
protected:
    // The parameters go in ahead of the base set-up, so they are already there when it runs.
    void SetUp() override
    {
        param("storage", "capacity_grade2", "400");
        param("storage", "capacity_grade3", "lots");
        param("barrack", "capacity_grade2", "900");
        KindsTest::SetUp();
    }
};

} // namespace

TEST_F(CapacityBuildings, DefaultCapacitiesRaiseTheLimitsOfTheirOwnResourcesOnly)
{
    Ref<ObjectStorage> storage = standing<ObjectStorage>(kStorage, {10, 40}, 3);
    // The warehouse grows by 250 a grade, so grade 4 gives 1000, while the barracks holds a flat
    // 500 from grade 1 on. Any grade below 1 gives 0.
    for (int grade : {-1, 0, 1, 3, 4})
        EXPECT_EQ(storage->getCapacityForGrade(grade), grade < 1 ? 0 : grade * 250) << grade;
    Ref<ObjectBarrack> barracks = standing<ObjectBarrack>(kBarracks, {20, 40}, 1);
    for (int grade : {0, 1, 2, 5})
        EXPECT_EQ(barracks->getCapacityForGrade(grade), grade < 1 ? 0 : 500) << grade;

    storage->onObjectLoaded();
    barracks->onObjectLoaded();
    EXPECT_EQ(limit(kWood), 750);
    EXPECT_EQ(limit(kFood), 750);
    EXPECT_EQ(limit(kSword), 500);
    // Currencies, prosperity and experience stay unlimited; the warehouse holds no swords.
    for (int id : {kGold, kCrystal, kGood, kXP}) EXPECT_EQ(limit(id), kUnlimitedResource) << id;
    EXPECT_EQ(achievement(kAchievementBuildings), 2);
    EXPECT_EQ(achievement(kAchievementBuildStorage), 1);

    // Takes the new grade, then the old one, and applies only the difference: 1000 - 750 lifts
    // wood from 750 to 1000, and 500 - 500 leaves swords alone.
    storage->updateResourcesLimit(4, 3);
    barracks->updateResourcesLimit(2, 1);
    EXPECT_EQ(limit(kWood), 1000);
    EXPECT_EQ(limit(kSword), 500);
}

TEST_F(ConfiguredCapacity, ParametersReplaceTheDefaultAndANonNumberCountsNothing)
{
    Ref<ObjectStorage> storage = standing<ObjectStorage>(kStorage);
    // Only grades with a parameter leave the default: grade 1 keeps 250. Grade 3 has one that is
    // no number, so it yields 0 and does not fall back to 750.
    EXPECT_EQ(storage->getCapacityForGrade(1), 250);
    EXPECT_EQ(storage->getCapacityForGrade(2), 400);
    EXPECT_EQ(storage->getCapacityForGrade(3), 0);
    Ref<ObjectBarrack> barracks = standing<ObjectBarrack>(kBarracks, {20, 40});
    EXPECT_EQ(barracks->getCapacityForGrade(2), 900);
    EXPECT_EQ(barracks->getCapacityForGrade(3), 500);
}

TEST_F(CapacityBuildings, AGradeUnderConstructionNeitherCountsOnLoadNorWhenSold)
{
    Ref<ObjectStorage> storage = standing<ObjectStorage>(kStorage, {10, 40}, 3);
    // A start time without an active deal marks the current grade as still being built.
    storage->setObjectActionStartTime(static_cast<int>(engine::Clock::unixSeconds()));
    storage->saveObject();
    Ref<ObjectStorage> loaded = reloaded<ObjectStorage>(storage->getObjectUniqueID());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(limit(kWood), 500); // grade 2 stands, grade 3 is being built
    EXPECT_EQ(loaded->getActiveActionType(), kObjectActiveActionGrade);
    // Removal takes back just what loading added, 2 * 250 = 500, so the limit ends at 0 and not at
    // -250.
    loaded->removeFromMap();
    EXPECT_EQ(limit(kWood), 0);
}

TEST_F(CapacityBuildings, AWarehouseFromStorageCountsOnceItsPlacementIsConfirmed)
{
    Ref<ObjectStorage> storage = standing<ObjectStorage>(kStorage, {10, 40}, 3);
    storage->setObjectInStorageFlag(1);
    storage->saveObject();

    // Taken out and cancelled twice: no capacity, no achievements.
    for (int i = 0; i < 2; ++i) {
        // Removing the shown building must leave its stored record intact, since the same id is
        // loaded again in the next pass and once more below.
        Ref<ObjectStorage> shown = reloaded<ObjectStorage>(storage->getObjectUniqueID());
        ASSERT_TRUE(shown);
        shown->removeFromMap();
    }
    EXPECT_EQ(limit(kWood), 0);
    EXPECT_EQ(achievement(kAchievementBuildings), 0);

    Ref<ObjectStorage> placed = reloaded<ObjectStorage>(storage->getObjectUniqueID());
    ASSERT_TRUE(placed);
    // The flag is cleared before the restore call. Capacity then counts in full, 3 * 250, but
    // achievements do not move, as the building is not a new one.
    placed->setObjectInStorageFlag(0);
    placed->onObjectRestored();
    EXPECT_EQ(limit(kWood), 750);
    EXPECT_EQ(achievement(kAchievementBuildings), 0);
    EXPECT_EQ(achievement(kAchievementBuildStorage), 0);
}

TEST_F(CapacityBuildings, FinishedUpgradesAddTheDifferenceAndTheFirstCountsTheBuilding)
{
    Ref<ObjectStorage> storage = standing<ObjectStorage>(kStorage, {10, 40}, 0);
    Ref<ObjectBarrack> barracks = standing<ObjectBarrack>(kBarracks, {20, 40}, 0);
    for (int grade = 1; grade <= 2; ++grade) {
        // The grade is raised first, because onUpgradeFinished works from the grade already
        // reached. Wood gains 250 twice; swords gain 500, then 0. Only the step to grade 1 counts
        // as a building, which gives 2 for the pair and not 4.
        storage->setObjectGrade(grade);
        storage->onUpgradeFinished();
        barracks->setObjectGrade(grade);
        barracks->onUpgradeFinished();
    }
    EXPECT_EQ(limit(kWood), 500);
    EXPECT_EQ(limit(kSword), 500);
    EXPECT_EQ(achievement(kAchievementBuildings), 2);
    EXPECT_EQ(achievement(kAchievementBuildStorage), 1);
}

TEST_F(CapacityBuildings, TheBarracksStaysOutOfTheWarehouseAndOpensOnlyWhenNotSpedUp)
{
    Ref<ObjectBarrack> barracks = standing<ObjectBarrack>(kBarracks);
    Ref<ObjectStorage> storage = standing<ObjectStorage>(kStorage, {20, 40});
    EXPECT_FALSE(barracks->canEnterState(kMapObjectStateToStorage));
    EXPECT_TRUE(barracks->canEnterState(kMapObjectStateMove));
    EXPECT_TRUE(storage->canEnterState(kMapObjectStateToStorage));

    // A value of 30 stands for a sped-up barracks and 1 for normal speed; only at normal speed
    // does the tap play the opening sound.
    barracks->setSpeedUpParam(30);
    barracks->handleInteraction();
    EXPECT_EQ(played("open_barracks"), 0);
    barracks->setSpeedUpParam(1);
    barracks->handleInteraction();
    EXPECT_EQ(played("open_barracks"), 1);
    storage->handleInteraction();
    EXPECT_TRUE(sounds_.size() == 1u); // the warehouse opens silently
}
