/*
 * Checks buildings that run deals: farms and other trades, military buildings and dwellings. A
 * deal or upgrade starts, workers arrive where they are needed, progress reaches the required
 * time, and update turns it into waiting revenue. Collecting then moves as much as fits under the
 * resource limit and counts loot achievements. Time is mostly skipped by setting the progress and
 * calling update(0). Many checks also read the stored record, because a building has to survive a
 * reload with the same state.
 */
#include <filesystem>

#include "core/clock/Timer.h"
#include "engine/base/Clock.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "map/objects/kinds/KindsFixture.h"
#include "map/objects/kinds/ObjectDwelling.h"
#include "map/objects/kinds/ObjectProduction.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

using engine::Ref;
using namespace kinds_test;

namespace {

class DealBuildings : public KindsTest
{
protected:
    // Runs after the base set-up, so these limits replace whatever it left. A room of 100 is far
    // above the yields used here, so collects are cut short only where a test lowers a limit
    // itself.
    void SetUp() override
    {
        KindsTest::SetUp();
        resources().setResourceLimit(kFood, 100);
        resources().setResourceLimit(kSword, 100);
        resources().setResourceLimit(kWood, 100);
    }

    // The main resource and the only pack name the same id, so the bundle holds a single resource.
    static ResBundle bundleOf(int id, int amount)
    {
        ResBundle bundle;
        bundle.setMainResourceID(id);
        bundle.addResource(ResPack(id, amount));
        return bundle;
    }

    // Building start times are kept as int, hence the narrowing of the clock's seconds.
    static int now() { return static_cast<int>(engine::Clock::unixSeconds()); }
};

} // namespace

TEST_F(DealBuildings, TheAdminNameGivesTheKindAndTheSoundOfAnIdleTap)
{
    // A null sound means that the tap has to stay silent, as for the mill, whose name maps to no
    // production kind.
    struct Case
    {
        int id;
        int kind;
        const char* sound;
    } cases[] = {{kFarm, kProductionFarm, "open_farm"},
                 {kFisher, kProductionFisher, "open_fisher"},
                 {kSawmill, kProductionSawmill, "open_sawmill"},
                 {kMill, kProductionNone, nullptr},
                 {kArcher, kMilitaryArcher, "open_archer"}};
    for (const Case& c : cases) {
        Ref<DealBuilding> building = standing<DealBuilding>(c.id);
        // Recorded sounds pile up over the cases, so each one is judged by growth from this count.
        const size_t before = sounds_.size();
        building->handleInteraction();
        if (c.id == kArcher) {
            // Military buildings keep their kind in a getter of their own, so the cast is needed;
            // it relies on the archer id standing as an ObjectMilitary.
            EXPECT_EQ(static_cast<ObjectMilitary*>(building.get())->getMilitaryType(), c.kind);
        } else {
            EXPECT_EQ(building->getObjectProductionType(), c.kind) << c.id;
        }
        if (c.sound) {
            ASSERT_EQ(sounds_.size(), before + 1) << c.id;
            EXPECT_NE(sounds_.back().find(c.sound), std::string::npos) << sounds_.back();
        } else {
            EXPECT_EQ(sounds_.size(), before) << c.id;
        }
    }
    // The lookup works on the name alone, which covers kinds that have no building in this test.
    EXPECT_EQ(ObjectProduction::kindForAdminName("tailor"), kProductionTailor);
    EXPECT_EQ(ObjectMilitary::kindForAdminName("mortar"), kMilitaryMortar);
}

TEST_F(DealBuildings, AFullCollectCountsTheLootOfItsTradeAndAPartOneCountsNothing)
{
    // The expected counts are running totals, so the order of the rows matters. The farm makes 1,
    // 1, 0, the fisher adds to productions and fishers for 2, 1, 1, the sawmill only to
    // productions, and the archer to none of them.
    struct Case
    {
        int id;
        int resource;
        int productions, farms, fishers;
    } cases[] = {{kFarm, kFood, 1, 1, 0},
                 {kFisher, kFood, 2, 1, 1},
                 {kSawmill, kFood, 3, 1, 1},
                 {kArcher, kSword, 3, 1, 1}};
    for (const Case& c : cases) {
        Ref<DealBuilding> building = standing<DealBuilding>(c.id);
        building->setDealRevenue(bundleOf(c.resource, 5));
        collect(*building);
        EXPECT_TRUE(building->getDealRevenue().empty()) << c.id;
        EXPECT_EQ(achievement(kAchievementLootProductions), c.productions) << c.id;
        EXPECT_EQ(achievement(kAchievementLootFarms), c.farms) << c.id;
        EXPECT_EQ(achievement(kAchievementLootFishers), c.fishers) << c.id;
        EXPECT_TRUE(stored(*building).getDealRevenue().empty());
    }
    // Three collects of 5 food and one of 5 swords.
    EXPECT_EQ(amount(kFood), 15);
    EXPECT_EQ(amount(kSword), 5);

    // With room for 2 of 5 the rest stays waiting and the loot is not counted.
    resources().setResourceLimit(kFood, 17);
    Ref<DealBuilding> farm = standing<DealBuilding>(kFarm, {20, 40});
    farm->setDealRevenue(bundleOf(kFood, 5));
    collect(*farm);
    EXPECT_EQ(amount(kFood), 17);
    EXPECT_EQ(farm->getDealRevenue().getResourceAmount(kFood), 3);
    EXPECT_EQ(achievement(kAchievementLootFarms), 1);
}

TEST_F(DealBuildings, ATapCollectsWhatFitsAndIgnoresAFillingBarOrASpedUpAction)
{
    addBadgeFrames();
    Ref<DealBuilding> farm = standing<DealBuilding>(kFarm);
    farm->setDealRevenue(bundleOf(kFood, 5));

    // Nothing fits: no collect starts (the warehouse's no-space offer is shown instead).
    resources().setResourceLimit(kFood, 0);
    farm->handleInteraction();
    EXPECT_EQ(farm->getCollectBar(), nullptr);
    EXPECT_TRUE(sounds_.empty());

    // The tap credits the yield and saves the building at once; the bar only shows it.
    resources().setResourceLimit(kFood, 100);
    const int food = amount(kFood);
    farm->handleInteraction();
    ASSERT_NE(farm->getCollectBar(), nullptr);
    EXPECT_EQ(played("button_press"), 1);
    EXPECT_EQ(amount(kFood), food + 5);
    EXPECT_TRUE(stored(*farm).getDealRevenue().empty());
    EXPECT_EQ(achievement(kAchievementLootProductions), 1);
    farm->handleInteraction(); // the bar is filling
    EXPECT_EQ(sounds_.size(), 1u);
    // Called directly in place of the bar running out. Food and achievement stay as they were
    // after the tap, so the end of the bar must not credit anything a second time.
    farm->collectProgressIsFinished();
    EXPECT_EQ(farm->getCollectBar(), nullptr);
    EXPECT_EQ(amount(kFood), food + 5);
    EXPECT_EQ(achievement(kAchievementLootProductions), 1);

    Ref<DealBuilding> fisher = standing<DealBuilding>(kFisher, {20, 40});
    // The fisher has a deal running and no revenue, so a tap while it is sped up has nothing to
    // collect and must neither sound nor disturb the deal.
    fisher->startDeal(1);
    sounds_.clear();
    fisher->setSpeedUpParam(30);
    fisher->handleInteraction();
    EXPECT_TRUE(sounds_.empty());
    EXPECT_EQ(fisher->getActiveActionType(), kObjectActiveActionDeal);
}

TEST_F(DealBuildings, WorkersGoInsideAndTheLastOneStartsTheWork)
{
    Ref<DealBuilding> farm = standing<DealBuilding>(kFarm);
    farm->startDeal(1);
    EXPECT_EQ(farm->getNumPersonsRequired(), 1);
    // The deal asks for one person, so this single arrival is also the last one and lets the work
    // begin.
    Ref<Crew> worker = arrive(*farm);
    EXPECT_EQ(farm->getArrivedCount(), 1);
    EXPECT_EQ(farm->getArrivedWorkersCount(), 1);
    EXPECT_GT(worker->getNumberOfRunningActions(), 0u); // fading out, then hidden
    farm->onWorkerArrived(nullptr);                     // a trade ignores a missing settler
    EXPECT_EQ(farm->getArrivedCount(), 1);

    // Jumps to the end of the deal; update(0) then finishes it without any time passing. Finishing
    // clears the arrived count, so the next deal starts from zero.
    farm->setActionProgressTime(60);
    farm->update(0);
    EXPECT_EQ(farm->getActiveActionType(), kObjectActiveActionNone);
    EXPECT_EQ(farm->getArrivedCount(), 0);
    EXPECT_EQ(farm->getDealRevenue().getResourceAmount(kFood), 5);
}

TEST_F(DealBuildings, LoadingCountsOnlyBuildingsThatStandBuilt)
{
    // The two records differ in one point that matters: both have a start time, but only the
    // second has an active deal. Without a deal the start time means construction, with one it
    // means a standing building at work.
    Ref<DealBuilding> site = standing<DealBuilding>(kFarm, {10, 40}, 1);
    site->setObjectActionStartTime(now()); // grade 1 under construction
    site->saveObject();
    Ref<DealBuilding> working = standing<DealBuilding>(kSawmill, {20, 40}, 1);
    working->setObjectActionStartTime(now());
    working->setObjectActiveDeal(1);
    working->saveObject();

    // Only the side effect of loading is wanted, so the returned building is dropped. The counter
    // must still be 0 before the second one is loaded.
    reloaded<DealBuilding>(site->getObjectUniqueID());
    EXPECT_EQ(achievement(kAchievementBuildings), 0);
    Ref<DealBuilding> loaded = reloaded<DealBuilding>(working->getObjectUniqueID());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(achievement(kAchievementBuildings), 1);
    EXPECT_EQ(loaded->getActiveActionType(), kObjectActiveActionDeal);
}

TEST_F(DealBuildings, TheTutorialStartsAndFinishesTheActionsOfItsSteps)
{
    // The steps run on one farm in sequence, and each starts from the state the previous one left
    // behind.
    Ref<ObjectProduction> farm = standing<ObjectProduction>(kFarm);
    farm->setDealRevenue(bundleOf(kFood, 5));

    // Speeding up a deal: the waiting yield goes, a free deal starts and stands still.
    farm->onTutorialStepActivated(kQTaskTypeDealSpeedup);
    EXPECT_EQ(farm->getActiveActionType(), kObjectActiveActionDeal);
    EXPECT_TRUE(farm->getDealRevenue().empty());
    EXPECT_EQ(amount(kGold), 1000);
    // The worker arrives first, so that the standstill below comes from the tutorial step and not
    // from a missing worker.
    Ref<Crew> worker = arrive(*farm);
    // The first tick gives the timer a base and the second moves it 5 seconds on. While the step
    // is active the progress stays 0; once it is completed the same 5 seconds show up, although
    // update gets 0 both times. Progress thus follows the timer, not the argument.
    Timer::sharedTimer()->tick(100);
    Timer::sharedTimer()->tick(105);
    farm->update(0);
    EXPECT_EQ(farm->getActionProgressTime(), 0);
    farm->onTutorialStepCompleted(kQTaskTypeDealSpeedup);
    farm->update(0);
    EXPECT_EQ(farm->getActionProgressTime(), 5);

    // Collecting: the deal ends at once.
    farm->onTutorialStepActivated(kQTaskTypeCollect);
    EXPECT_EQ(farm->getActiveActionType(), kObjectActiveActionNone);
    EXPECT_EQ(farm->getDealRevenue().getResourceAmount(kFood), 5);

    // Speeding up an upgrade: a free grade action that waits until that step is over.
    farm->onTutorialStepActivated(kQTaskTypeUpgradeSpeedup);
    EXPECT_EQ(farm->getActiveActionType(), kObjectActiveActionGrade);
    // A stored start time of 0 means that the upgrade is shown but its time has not begun to run.
    EXPECT_EQ(stored(*farm).getActionStartTime(), 0);
    EXPECT_EQ(amount(kGold), 1000); // without cost
    // Moving to a step of another kind ends the waiting upgrade, which leaves the farm idle for a
    // new deal.
    farm->onTutorialStepActivated(kQTaskTypeDeal);
    EXPECT_EQ(farm->getActiveActionType(), kObjectActiveActionNone);
}

TEST_F(DealBuildings, ADwellingRunsItsRentByItselfAndRestartsItOnCollect)
{
    addBadgeFrames();
    Ref<ObjectDwelling> house = standing<ObjectDwelling>(kHouse);
    house->onObjectLoaded(); // no rent, no action: the rent deal starts
    EXPECT_EQ(house->getActiveActionType(), kObjectActiveActionDeal);
    EXPECT_EQ(house->getObjectActiveDeal(), 1);
    EXPECT_EQ(achievement(kAchievementBuildings), 1);

    // 300 is enough to complete the rent deal, which leaves 20 gold waiting. The house does not
    // restart by itself while that rent is there.
    house->setActionProgressTime(300);
    house->update(0);
    EXPECT_EQ(house->getDealRevenue().getResourceAmount(kGold), 20);
    const int unique = house->getObjectUniqueID();
    Ref<ObjectDwelling> loaded = reloaded<ObjectDwelling>(unique);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getActiveActionType(), kObjectActiveActionNone); // the rent only shows

    loaded->handleInteraction();
    ASSERT_NE(loaded->getCollectBar(), nullptr);
    // After the bar the house starts its next rent deal on its own. The balance is 1000 + 20, and
    // the new start time is already in the stored record.
    loaded->collectProgressIsFinished();
    EXPECT_EQ(amount(kGold), 1020);
    EXPECT_EQ(achievement(kAchievementLootDwellings), 1);
    EXPECT_EQ(loaded->getActiveActionType(), kObjectActiveActionDeal);
    EXPECT_GT(stored(*loaded).getActionStartTime(), 1);
}

TEST_F(DealBuildings, AFinishedUpgradeGivesTheRentOfTheNewGrade)
{
    // Grade 0 is a house not built yet, so this upgrade is its construction. It costs 10 gold,
    // 1000 to 990.
    Ref<ObjectDwelling> house = standing<ObjectDwelling>(kHouse, {10, 40}, 0);
    house->startUpgrade();
    EXPECT_EQ(amount(kGold), 990);
    // The progress is already complete, but construction needs a worker, so one arrives before
    // update is asked to finish it.
    house->setActionProgressTime(100);
    Ref<Crew> worker = arrive(*house);
    house->update(0);
    EXPECT_EQ(house->getObjectGrade(), 1);
    EXPECT_EQ(house->getDealRevenue().getResourceAmount(kGold), 20); // at once
    EXPECT_EQ(achievement(kAchievementBuildings), 1);

    // The rent deal needs no worker, though building the house did.
    collect(*house);
    EXPECT_EQ(house->getActiveActionType(), kObjectActiveActionDeal);
    // Zero shows that the requirement left by the construction was reset and does not carry over
    // into the rent deal, which then completes with nobody present.
    EXPECT_EQ(house->getNumPersonsRequired(), 0);
    house->setActionProgressTime(300);
    house->update(0);
    EXPECT_EQ(house->getDealRevenue().getResourceAmount(kGold), 20);

    // Upgraded with rent still waiting: the rent becomes the new grade's.
    house->setObjectGrade(2);
    house->onUpgradeFinished();
    EXPECT_EQ(house->getDealRevenue().getResourceAmount(kGold), 40);
    EXPECT_EQ(stored(*house).getDealRevenue().getResourceAmount(kGold), 40);
}

TEST_F(DealBuildings, TheRevenueIconTurnsRedWhileNothingFitsAndBackWhenRoomIsMade)
{
    addIconPictures();
    Ref<DealBuilding> farm = standing<DealBuilding>(kFarm);
    // The limit drops to 0 before the revenue is shown, so the icon has to be red from the start
    // and not only after a change.
    resources().setResourceLimit(kFood, 0);
    farm->setDealRevenue(bundleOf(kFood, 5));
    farm->showDealRevenue();
    ASSERT_TRUE(farm->getFloatingIcon());
    EXPECT_TRUE(farm->getFloatingIcon()->isInvalid());

    // From here on nothing calls the building itself: the icon changes only because the farm
    // listens to the resources.
    resources().setResourceLimit(kWood, 500); // another resource's room changes nothing
    EXPECT_TRUE(farm->getFloatingIcon()->isInvalid());
    // No food is held, so 2 of the 5 fit, and a part is enough to clear the red. Adding 2 food
    // then uses up that room.
    resources().setResourceLimit(kFood, 2); // some of it fits now
    EXPECT_FALSE(farm->getFloatingIcon()->isInvalid());
    resources().addResource(kFood, 2); // and now none does again
    EXPECT_TRUE(farm->getFloatingIcon()->isInvalid());

    // Collected in full: the building stops listening and dozes.
    resources().setResourceLimit(kFood, 100);
    collect(*farm);
    EXPECT_FALSE(farm->getFloatingIcon()->isVisible());
    // The limit that turned the icon red at the start now leaves it unchanged, which shows that
    // the farm no longer reacts once its revenue is gone.
    resources().setResourceLimit(kFood, 0);
    EXPECT_FALSE(farm->getFloatingIcon()->isInvalid());
}

// A new picture of the building (the tree bare after its fruit is picked) takes over the filling
// bar: left on the old picture it would stop, and the yield it holds back would never land.
TEST_F(DealBuildings, ANewPictureKeepsTheFillingBar)
{
    addBadgeFrames();
    Ref<DealBuilding> farm = standing<DealBuilding>(kFarm);
    // The farm gets a picture before the tap, so that the bar is attached to it and not to the
    // building; only then can a change of picture affect the bar.
    farm->morphBackgroundSprite(engine::Sprite::create(), false);
    farm->setDealRevenue(bundleOf(kFood, 5));
    farm->handleInteraction();
    engine::Node* bar = farm->getCollectBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getParent(), farm.get()); // the bar stands on the picture
    // Counted before the swap, because moving a node between parents could stop its actions, and
    // the bar fills through them.
    const size_t running = bar->getNumberOfRunningActions();
    // Covers the instant change and the animated one. In both the bar has to hang on a picture
    // whose parent is the farm, with as many actions running as before.
    for (bool animated : {false, true}) {
        farm->morphBackgroundSprite(engine::Sprite::create(), animated);
        ASSERT_NE(bar->getParent(), nullptr);
        EXPECT_EQ(bar->getParent()->getParent(), farm.get()) << "animated " << animated;
        EXPECT_EQ(bar->getNumberOfRunningActions(), running);
    }
}

// A building with nothing to do sleeps under rising letters; with the island's objects hidden only
// its basement stands, and the letters must not hang over it.
TEST_F(DealBuildings, TheSleepGoesAndComesWithTheHiddenBuilding)
{
    using testsupport::scratchFolder;
    testsupport::SceneRenderer screen(8, 8); // the letters' picture goes to the GPU
    ASSERT_TRUE(screen.ready()) << screen.error();
    std::filesystem::create_directories(scratchFolder() + "particles");
    // A small emitter file for the sleep animation. A duration of -1 keeps it emitting without
    // end, so it cannot run out between the checks, and the picture is embedded in the plist.
    testsupport::writeText("particles/zzz.plist", R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>4</integer>
  <key>particleLifespan</key><real>1</real>
  <key>duration</key><real>-1</real>
  <key>textureFileName</key><string>missing_letter.png</string>
  <key>textureImageData</key><string>H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAkC0ixAzMTBBiTrV9QmAyk+TxfHkIo5yT/62SQusDLIKcg/FJvbyg6UYfB09XNZ55TQBABmRKIMRwAAAA==</string>
</dict></plist>)");
    // The scratch folder has to be on the search path before the idle animation starts, or the
    // emitter file written above would not be found.
    engine::FileUtils::shared().addSearchPath(scratchFolder(), true);
    Ref<DealBuilding> farm = standing<DealBuilding>(kFarm);
    farm->startIdleStateAnimation();
    engine::ParticleSystem* sleep = farm->getIdleParticles();
    ASSERT_NE(sleep, nullptr);
    EXPECT_TRUE(sleep->isVisible());
    farm->hideObject();
    EXPECT_FALSE(sleep->isVisible());
    // A restart while the farm is hidden must not bring the letters back; the hidden state
    // outweighs the new start.
    farm->startIdleStateAnimation(); // the letters start again every few seconds
    EXPECT_FALSE(sleep->isVisible());
    // Showing the farm is enough to bring the letters back, with no further call to the idle
    // animation. The same particle pointer is checked throughout, so it has to outlive the
    // restart.
    farm->showObject();
    EXPECT_TRUE(sleep->isVisible());
}
