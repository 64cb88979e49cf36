/*
 * Loads a small seeded save into the real map controller and checks what ends up on the grid, in
 * the model, in the scene and in the saved state. The fixture writes the table rows first, then
 * loads the managers, then builds the scene, since each stage reads what the one before it left.
 * The tests act through the controller and compare its separate records of the same thing, such as
 * a cell's object against the model's list. Time is set by hand and the random generator has a
 * fixed seed, so runs repeat.
 */
#include "map/controller/MapController.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/design/DesignTables.h"
#include "core/tables/island/MapLocks.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "map/objects/live/EventCharacters.h"
#include "map/objects/live/Fauna.h"
#include "support/common/GLTestContext.h"
#include "support/common/TableFixture.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/achievements/CAchievementsController.h"
#include "voyages/events/HolidayVisitors.h"

using engine::Vec2;

namespace {

// Kinds, matching idx in the seeded "object" rows. The rows spell the numbers out as text, so
// change both together.
enum : int { kSawmill = 101, kPine = 102, kNorthWoods = 103, kBrewery = 104 };
// Saved objects, matching idx in "u_object". Several may share a kind: 1, 2 and 3 are all sawmills
// of kind 101.
enum : int { kBuiltSawmill = 1, kSecondSawmill = 2, kStoredSawmill = 3, kLockedBrewery = 4 };
// The tiled_x and tiled_y of the first two saved sawmills.
const Vec2 kSawmillCell(8, 30);
// Both the brewery's saved place and the one cell of area 1.
const Vec2 kLockedCell(12, 36);

// A small save on the baked island: a sawmill, a second one on the same spot, one in storage, a
// brewery in a one-cell locked area, and that area's territory.
class IslandMap : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        ASSERT_TRUE(screen_.ready()) << screen_.error();
        engine::FileUtils::shared().setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
        // Empty lists name no water or rock cells, so whether an object fits here turns on other
        // objects and locked areas.
        const std::string noTiles = "<?xml version=\"1.0\"?><plist><dict><key>waterTiles</key>"
                                    "<array/><key>rocksTiles</key><array/></dict></plist>";
        folder_.write("configs/waterConfig.plist", noTiles);
        folder_.write("configs/rocksConfig.plist", noTiles);
        seed("rec_type", dict("idx=1;name_admin=ProductionBuilds") + dict("idx=2;name_admin=Tree") +
                             dict("idx=3;name_admin=territory"));
        // Each rec_type_idx points at a row above: 1 for the buildings, 2 for the pine, 3 for the
        // territory. The sawmill takes 3 x 3 cells, the pine and the brewery one each.
        seed("object", dict("idx=101;name_admin=sawmill;rec_type_idx=1;tile_x=3;tile_y=3") +
                           dict("idx=102;name_admin=pine;rec_type_idx=2;tile_x=1;tile_y=1") +
                           dict("idx=103;name_admin=north_woods;rec_type_idx=3") +
                           dict("idx=104;name_admin=brewery;rec_type_idx=1;tile_x=1;tile_y=1"));
        // Rows 1 and 2 claim the same spot, row 3 is already in storage, and row 4 stands on the
        // locked cell without a storage flag, so each takes a different path through loading.
        seed("u_object", dict("idx=1;object_idx=101;tiled_x=8;tiled_y=30;grade_num=1") +
                             dict("idx=2;object_idx=101;tiled_x=8;tiled_y=30;grade_num=1") +
                             dict("idx=3;object_idx=101;tiled_x=0;tiled_y=0;in_storage=1") +
                             dict("idx=4;object_idx=104;tiled_x=12;tiled_y=36;grade_num=1"));
        // Ties the territory to its area by name: north_woods has index 1, the same number as
        // area_idx in the lock cell below.
        seed("mainparam",
             dict("namespace=territory_indices;var_name=north_woods;var_type=I;value_text=1"));
        seed("map_lock_cells", dict("area_idx=1;grid_x=12;grid_y=36"));
        // Has to run before loadManagers, or a derived fixture's rows would come too late to be
        // read.
        seedMore();
        // The results are dropped on purpose: these calls bring the managers into being before
        // loadManagers and initManagers run.
        ManagerConstant::sharedManager();
        ManagerMainParam::sharedManager();
        ManagerResources::sharedManager();
        ManagerResourcesState::sharedManager();
        ManagerObject::sharedManager();
        ManagerObjectRelations::sharedManager();
        ManagerObjectResBundles::sharedManager();
        ManagerObjectResources::sharedManager();
        ManagerMapObjectState::sharedManager();
        ManagerMapLockCells::sharedManager();
        CDTMapLocksState::shared();
        CDTMainState::shared();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        // Set before the map loads, so that random choices such as where a tree grows repeat from
        // run to run.
        engine::Random::seed(7);

        scene_ = engine::Scene::create();
        screen_.runScene(*scene_, 0);
        map_ = MapController::sharedController();
        // Stops the setup here, because the steps below use the view.
        ASSERT_TRUE(map_->getView()) << "bake the resources first";
        map_->loadScene();
        scene_->addChild(map_->getView());
        screen_.runScene(*scene_, 2);
    }

    // A case's own rows, seeded and loaded with the island's.
    virtual void seedMore() {}

    // Looks the cell up afresh at each call, so a test sees what the controller has changed since
    // the last one.
    static CMapGridCell* cell(const Vec2& point)
    {
        return CCGrid::sharedGrid().getCellAtGridPoint(point);
    }

    // Lets a test pass a minute in one call, and compare a saved time for exact equality.
    engine::ManualClock clock_;
    // Declared before scene_, so the fixture's reference to the scene is released while the
    // renderer still exists.
    testsupport::SceneRenderer screen_{1024, 768};
    engine::Ref<engine::Scene> scene_;
    // The shared controller, not owned by the fixture.
    MapController* map_ = nullptr;
};

// The island during the Easter event, whose rabbit comes every minute with 100 gold.
class IslandAtEaster : public IslandMap
{
protected:
    void seedMore() override
    {
        seed("event", dict("idx=7;name_admin=easter_event"));
        seed("mainparam", dict("namespace=event_easter;var_name=easter_recreate_time;var_type=I;"
                               "value_text=60"));
        // The base setup does not touch this table, so it is brought in here, ahead of
        // loadManagers.
        CDTEvent::shared();
    }
};

} // namespace

TEST_F(IslandAtEaster, EachDropGoesToARabbitThatCarriesNone)
{
    const auto carrying = [this] {
        int count = 0;
        for (const auto& rabbit : map_->getRabbitArr())
            if (rabbit->getStateRabbitReward() == ObjectLiveRabbit::kRewardCarrying) ++count;
        return count;
    };
    // Five rabbits for two drops, so one without a reward is left each time.
    ASSERT_EQ(map_->getRabbitArr().size(), 5u);
    CEasterEventController& easter = CEasterEventController::shared();
    easter.initialization();
    ASSERT_TRUE(easter.getIsActive());
    for (int drop = 1; drop <= 2; ++drop) {
        // One second past the 60 seeded as easter_recreate_time, so a single update is due one
        // drop.
        clock_.advance(61);
        easter.updateTime(1);
        // A second drop handed to the rabbit already carrying would leave the count at 1 instead
        // of 2.
        EXPECT_EQ(carrying(), drop);
    }
    EXPECT_EQ(map_->getRabbitArr()[0]->getEventReward().getReward().getResourceAmount(), 100);
}

// The island's animals, walking from the first frame on: 4 turtles, 5 crabs, 5 rabbits and 6
// albatrosses.
TEST_F(IslandMap, TheFaunaComesOutOnceInItsNumbers)
{
    std::map<std::string, int> counted;
    for (const auto& live : map_->getModel()->getObjectsLive()) {
        const CMapObjectLive* object = live.get();
        if (dynamic_cast<const ObjectLiveTurtle*>(object)) ++counted["turtle"];
        if (dynamic_cast<const ObjectLiveCrab*>(object)) ++counted["crab"];
        if (dynamic_cast<const ObjectLiveRabbit*>(object)) ++counted["rabbit"];
        if (dynamic_cast<const ObjectLiveAlbatross*>(object)) ++counted["albatross"];
    }
    // Comparing whole maps also catches a kind that never appeared, since it would have no entry
    // at all.
    EXPECT_EQ(counted, (std::map<std::string, int>{
                           {"albatross", 6}, {"crab", 5}, {"rabbit", 5}, {"turtle", 4}}));
    // The rabbits are kept in a list of their own as well, which must agree with the model.
    EXPECT_EQ(map_->getRabbitArr().size(), 5u);
}

TEST_F(IslandMap, TheSaveComesBackWhereItStillFits)
{
    const auto& objects = map_->getModel()->getObjects();
    // Of the four saved rows only the first stands: the second is blocked, the third is in storage
    // and the fourth is sent there. The animals are in getObjectsLive and do not count here.
    ASSERT_EQ(objects.size(), 1u) << "the second sawmill's spot is taken";
    CMapObjectStatic* sawmill = objects.front().get();
    EXPECT_EQ(sawmill->getObjectUniqueID(), kBuiltSawmill);
    EXPECT_EQ(sawmill->getTag(), kMapObjectTagNormal);
    EXPECT_EQ(cell(kSawmillCell)->mapObject, sawmill);
    EXPECT_EQ(sawmill->getParent(), map_->getView()->getMap());

    // A brewery may not stand in a locked area: it goes to storage and stays in the save.
    const auto& states = ManagerMapObjectState::sharedManager();
    const MapObjectState* brewery = states.getMapObjectState(kLockedBrewery);
    ASSERT_NE(brewery, nullptr);
    // The seeded row had no in_storage value, so this 1 was set while the map loaded.
    EXPECT_EQ(brewery->getInStorageFlag(), 1);
    EXPECT_EQ(cell(kLockedCell)->mapObject, nullptr);
    ASSERT_NE(states.getMapObjectState(kSecondSawmill), nullptr) << "skipped, not deleted";
}

TEST_F(IslandMap, UnlockingAnAreaFreesItsCellsSavesItAndDropsItsButton)
{
    ASSERT_TRUE(cell(kLockedCell)->isLocked);
    EXPECT_EQ(cell(kLockedCell)->lockedAreaIndex, 1);
    ASSERT_NE(map_->getModel()->getMapLock(1), nullptr);
    engine::Ref<engine::MenuItem> button = map_->getUnlockButton(1); // held past its removal
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), 1);
    // No cell was seeded for area 2, so both the question and the attempt must answer no.
    EXPECT_FALSE(map_->canUnlockArea(2));
    EXPECT_FALSE(map_->unlockArea(2));

    // Set up before the unlock, so that the achievement is there to count it.
    CAchievementsController::sharedController().initialize();
    const CAchievement* areas =
        CAchievementsController::sharedController().findAchievement(kAchievementUnlockAreas);
    ASSERT_TRUE(areas);

    ASSERT_TRUE(map_->canUnlockArea(1)) << "the area borders open land";
    ASSERT_TRUE(map_->unlockArea(1));
    EXPECT_EQ(areas->getCount(), 1);
    EXPECT_FALSE(cell(kLockedCell)->isLocked);
    // An area index of 0 marks a cell that belongs to no locked area.
    EXPECT_EQ(cell(kLockedCell)->lockedAreaIndex, 0);
    EXPECT_FALSE(CDTMapLocksState::shared().isAreaLocked(1));
    EXPECT_EQ(map_->getUnlockButton(1), nullptr);
    // The button has left the scene as well as the controller's lookup; only the reference taken
    // above makes it sure to be readable.
    EXPECT_EQ(button->getParent(), nullptr);
}

TEST_F(IslandMap, FloraGrowsOnFreeLandAndIsSaved)
{
    const size_t before = map_->getModel()->getObjects().size();
    map_->generateTree();
    const auto& objects = map_->getModel()->getObjects();
    ASSERT_EQ(objects.size(), before + 1);
    CMapObjectStatic* pine = objects.back().get();
    // The pine is the only kind of type Tree in the seeded table, so the random choice cannot give
    // another.
    EXPECT_EQ(pine->getObjectID(), kPine);
    EXPECT_GT(pine->getObjectUniqueID(), 0) << "saved";
    // The new tree must be entered in the grid at the place it reports, not just added to the
    // model.
    EXPECT_EQ(cell(Vec2(pine->getObjectGridX(), pine->getObjectGridY()))->mapObject, pine);
    EXPECT_EQ(CDTMainState::getValueForKey("tree_generation_time"),
              static_cast<int>(engine::Clock::unixSeconds()));

    map_->generateGarbage(); // the island has no kind of garbage
    EXPECT_EQ(map_->getModel()->getObjects().size(), before + 1);
}

TEST_F(IslandMap, TheZoomButtonStepsThroughTheCamerasRange)
{
    CCMapParallax* camera = map_->getView()->getMapParallax();
    camera->setMinZoom(0.5f);
    camera->setMaxZoom(2.0f);
    // A duration of 0 gives the button a known start of 1.0 within the range 0.5 to 2.0.
    camera->autozoom(1.0f, 0);
    map_->changeScale();
    // The target is read, not the current scale, because no frames run here to carry a zoom out.
    EXPECT_FLOAT_EQ(camera->getTargetScale(), 2.0f);
    map_->setMapZoomLocked(true);
    map_->changeScale();
    EXPECT_FLOAT_EQ(camera->getTargetScale(), 2.0f) << "a locked zoom stays";
}
