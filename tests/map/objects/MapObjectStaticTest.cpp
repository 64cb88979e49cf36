/*
 * Checks the island's buildings and obstacles from creation through construction, deals, storage
 * and sale to touches and drawing. The fixture seeds table rows, loads the managers, generates the
 * grid and then stocks the resources. Many tests take an object from placed(), which saves its row
 * and writes it into the grid, then start an action or an edit mode and compare three shared
 * places: the resource amounts, the stored row and the grid cells. Progress is set by hand or
 * moved by ticking the shared Timer, with update() acting on it afterwards. The later tests render
 * small scenes or place pictures to check what the player sees and touches.
 */
#include "map/objects/static/CMapObjectStatic.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/clock/Timer.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "map/icons/FloatingIcon.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "support/common/GLTestContext.h"
#include "support/common/TableFixture.h"
#include "support/common/TestPictures.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/achievements/CAchievementsController.h"
#include "voyages/hints/HintArrow.h"

using engine::Ref;
using engine::Vec2;

namespace {

// These numbers are the idx values of the resource rows seeded in SetUp, and the ones below those
// of the object rows; change both sides together.
enum : int { kTime = 1, kWood = 2, kGold = 3, kMember = 4, kGood = 5 };
enum : int {
    kSawmill = 101,
    kSmallTree = 110,
    kBigTree = 111,
    kBigStump = 112,
    kRoad = 113,
    kStoneRoad = 114,
    kTradeShip = 115,
    kSettler = 116,
    kStump = 117,
    kCastle = 118,
};

// A sawmill, obstacles worth clearing, and kinds that stand elsewhere than on the island.
class StaticObjects : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // The rows refer to one another by number: an object's rec_type_idx picks its kind here,
        // an act's object_idx picks its object, and a cost row's objectact_idx picks its act. A
        // changed idx has to be changed wherever it is referred to.
        seed("rec_type",
             dict("idx=1;name_admin=ProductionBuilds") + dict("idx=2;name_admin=Tree") +
                 dict("idx=3;name_admin=BigStump") + dict("idx=4;name_admin=Road") +
                 dict("idx=5;name_admin=StoneRoad") + dict("idx=6;name_admin=object_trade_ship") +
                 dict("idx=7;name_admin=object_settler") + dict("idx=8;name_admin=grade") +
                 dict("idx=9;name_admin=deal") + dict("idx=10;name_admin=deal_revenue") +
                 dict("idx=11;name_admin=grade_revenue") +
                 dict("idx=12;name_admin=static_resource") +
                 dict("idx=13;name_admin=produced_resource") + dict("idx=14;name_admin=Stump") +
                 dict("idx=15;name_admin=StaticBuilds"));
        // Wood and gold carry a crystal rate of 0.1, from which the clearing prices follow: the
        // big tree's 16 gold makes 1.6 crystals.
        seed("resource", dict("idx=1;name_admin=time;rec_type_idx=12") +
                             dict("idx=2;name_admin=wood;rec_type_idx=13;rate_crystal=0.1") +
                             dict("idx=3;name_admin=gold;rec_type_idx=13;rate_crystal=0.1") +
                             dict("idx=4;name_admin=member;rec_type_idx=12") +
                             dict("idx=5;name_admin=good;rec_type_idx=13"));
        // The sawmill's footprint of 3 x 2 has unequal sides, so a swap of x and y shows up in the
        // tests.
        seed("object",
             dict("idx=101;name_admin=sawmill;rec_type_idx=1;tile_x=3;tile_y=2;max_grade=3") +
                 dict("idx=110;name_admin=tree;rec_type_idx=2;tile_x=1;tile_y=1") +
                 dict("idx=111;name_admin=oak;rec_type_idx=2;tile_x=1;tile_y=1") +
                 dict("idx=112;name_admin=big_stump;rec_type_idx=3;tile_x=2;tile_y=2") +
                 dict("idx=113;name_admin=road;rec_type_idx=4;tile_x=1;tile_y=1") +
                 dict("idx=114;name_admin=stone_road;rec_type_idx=5;tile_x=1;tile_y=1") +
                 dict("idx=115;name_admin=trade_ship;rec_type_idx=6") +
                 dict("idx=116;name_admin=settler;rec_type_idx=7") +
                 dict("idx=117;name_admin=stump;rec_type_idx=14;tile_x=1;tile_y=1") +
                 dict("idx=118;name_admin=castle;rec_type_idx=15;tile_x=2;tile_y=2;ind_move=20"));
        // Acts: sawmill grade 1 (1), its revenue (2), deal 1 (3) and its revenue (4); the clearing
        // deal of each obstacle (5..7) and the obstacles' deal revenue (8).
        seed("objectact", dict("idx=1;object_idx=101;act_num=1;rec_type_idx=8") +
                              dict("idx=2;object_idx=101;act_num=1;rec_type_idx=11") +
                              dict("idx=3;object_idx=101;act_num=1;rec_type_idx=9") +
                              dict("idx=4;object_idx=101;act_num=1;rec_type_idx=10") +
                              dict("idx=5;object_idx=110;act_num=1;rec_type_idx=9") +
                              dict("idx=6;object_idx=111;act_num=1;rec_type_idx=9") +
                              dict("idx=7;object_idx=112;act_num=1;rec_type_idx=9") +
                              dict("idx=8;object_idx=110;act_num=1;rec_type_idx=10"));
        // The sawmill's first grade costs 10 gold, 3 wood and 100 s and yields 10 wood. Its deal
        // takes 60 s and yields 10 wood and 30 of kGood. Clearing costs 2 gold for the small tree,
        // 16 for the big one and 5 for the big stump.
        seed("objectact_resource",
             dict("objectact_idx=1;resource_idx=3;am_resource=10") +
                 dict("objectact_idx=1;resource_idx=2;am_resource=3") +
                 dict("objectact_idx=1;resource_idx=1;am_resource=100") +
                 dict("objectact_idx=2;resource_idx=2;am_resource=10;flag_base=20") +
                 dict("objectact_idx=3;resource_idx=1;am_resource=60") +
                 dict("objectact_idx=4;resource_idx=2;am_resource=10;flag_base=20") +
                 dict("objectact_idx=4;resource_idx=5;am_resource=30") +
                 dict("objectact_idx=5;resource_idx=3;am_resource=2") +
                 dict("objectact_idx=6;resource_idx=3;am_resource=16") +
                 dict("objectact_idx=7;resource_idx=3;am_resource=5") +
                 dict("objectact_idx=8;resource_idx=2;am_resource=2"));
        // The order matters: tables first, then the managers that are loaded from them, then their
        // initialisation. Grid and stock follow once the managers are ready.
        createObjectTables();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        CCGrid::sharedGrid().generateMapGrid(engine::Size(2208, 924));

        auto& resources = resourcesManager();
        // Gold and kGood have no cap while wood stops at 20, so one drop can be taken whole for
        // kGood and in part for wood.
        resources.setResourceUnlimited(kGold);
        resources.setResourceUnlimited(kGood);
        resources.addResource(kGold, 100);
        resources.setResourceLimit(kWood, 20);
        resources.addResource(kWood, 16); // room for 4 after the 3 a sawmill costs
    }

    static ManagerResources& resourcesManager() { return ManagerResources::sharedManager(); }
    static int amount(int id) { return resourcesManager().getAmount(id); }

    // An object standing at a grid cell, saved and written into the grid.
    static Ref<CMapObjectStatic> placed(int id, const Vec2& cell)
    {
        Ref<CMapObjectStatic> object = CMapObjectStatic::create(id);
        // A fatal assertion needs a function that returns void, so this helper has to make do with
        // EXPECT.
        EXPECT_TRUE(object);
        object->setPosition(CCGrid::sharedGrid().convertGridToMapPos(cell));
        EXPECT_EQ(object->getObjectGridX(), cell.x);
        EXPECT_EQ(object->getObjectGridY(), cell.y);
        // An object has unique ID 0 until it is saved; afterwards stored() can find its row by the
        // ID. The position is set before this because the row and the occupied cells both depend
        // on it.
        object->saveObject();
        object->attachToMapGrid();
        return object;
    }

    // Makes one cell of the grid water.
    static void water(int x, int y)
    {
        engine::ValueMap tile;
        tile["x"] = std::to_string(x);
        tile["y"] = std::to_string(y);
        CCGrid::sharedGrid().readTilesFromDictionary({engine::Value(tile)},
                                                     kCCMapGridCellTypeWater);
    }

    static const MapObjectState* stored(const CMapObjectStatic& object)
    {
        // Gives null when the manager has no row for the ID, as after a sale.
        return ManagerMapObjectState::sharedManager().getMapObjectState(object.getObjectUniqueID());
    }
};

} // namespace

TEST_F(StaticObjects, FactoryBuildsIslandKindsOnlyAndStartsThemInTheBuildTag)
{
    struct Case
    {
        int id;
        bool made;
        kObjectType type;
    } cases[] = {{kSawmill, true, kObjectTypeProduction},  {kRoad, true, kObjectTypeRoad},
                 {kStoneRoad, true, kObjectTypeStoneRoad}, {kStump, true, kObjectTypeStump},
                 {kBigStump, true, kObjectTypeBigStump},   {kTradeShip, false, kObjectTypeNone},
                 {kSettler, false, kObjectTypeNone},       {999, false, kObjectTypeNone}};
    for (const Case& c : cases) {
        // The ship and the settler have rows but are kinds this factory does not build, and 999
        // has no row; all three give null.
        Ref<CMapObjectStatic> object = CMapObjectStatic::create(c.id);
        ASSERT_EQ(object != nullptr, c.made) << c.id;
        if (!object) continue;
        EXPECT_EQ(object->getBuildType(), c.type);
        EXPECT_EQ(object->getTag(), kMapObjectTagBuild);
        EXPECT_EQ(object->getObjectUniqueID(), 0);
    }
    Ref<CMapObjectStatic> sawmill = CMapObjectStatic::create(kSawmill);
    EXPECT_EQ(sawmill->getAdminName(), "sawmill");
    EXPECT_EQ(sawmill->getTileRectangleSize(), engine::Size(3, 2));
    // The local grid is indexed by x and then by y: three columns of two cells.
    EXPECT_EQ(sawmill->getLocalGrid().size(), 3u);
    EXPECT_EQ(sawmill->getLocalGrid()[0].size(), 2u);
    EXPECT_EQ(sawmill->getImageFileName(), "sawmill_2.png"); // stage 2 until building starts
}

TEST_F(StaticObjects, ConstructionPaysWaitsForStagesAndDropsOnlyWhatFits)
{
    Ref<CMapObjectStatic> sawmill = placed(kSawmill, {10, 40});
    // The price is taken at the start, not at the end: gold goes from 100 to 90 and wood from 16
    // to 13.
    sawmill->startUpgrade();
    EXPECT_EQ(amount(kGold), 90);
    EXPECT_EQ(amount(kWood), 13);
    EXPECT_EQ(sawmill->getObjectGrade(), 1); // raised at the start
    EXPECT_FLOAT_EQ(sawmill->getActionDuration(), 100);
    EXPECT_EQ(sawmill->getBuildStage(), kBuildStageStart);
    EXPECT_EQ(sawmill->getImageFileName(), "sawmill_0.png");
    ASSERT_TRUE(stored(*sawmill));
    EXPECT_EQ(stored(*sawmill)->getGrade(), 1);
    // A stored 0 means that no action runs and 1 marks a sped-up one, so an ordinary start time is
    // above 1.
    EXPECT_GT(stored(*sawmill)->getActionStartTime(), 1);

    struct Step
    {
        double progress;
        kBuildStage stage;
    } steps[] = {{49.9, kBuildStageStart}, {50, kBuildStageHalf}, {99.9, kBuildStageHalf}};
    for (const Step& s : steps) {
        // The progress is set by hand and update(0) then acts on it. The stage changes at half of
        // the 100 s: 49.9 still shows the start, 50 the half-built picture.
        sawmill->setActionProgressTime(s.progress);
        sawmill->update(0);
        EXPECT_EQ(sawmill->getBuildStage(), s.stage) << s.progress;
        EXPECT_EQ(sawmill->getActiveActionType(), kObjectActiveActionGrade);
    }
    sawmill->setActionProgressTime(100);
    sawmill->update(0);
    EXPECT_EQ(sawmill->getActiveActionType(), kObjectActiveActionNone);
    EXPECT_EQ(sawmill->getBuildStage(), kBuildStageDone);
    EXPECT_EQ(amount(kWood), 20); // 4 of the 10 fitted; the rest of a grade drop is gone
    EXPECT_EQ(stored(*sawmill)->getActionStartTime(), 0);
    // A grade drop goes straight into the stock and leaves nothing waiting to be collected, unlike
    // the revenue of a deal.
    EXPECT_TRUE(sawmill->getDealRevenue().empty());

    // A second grade with no room for any of its revenue drops nothing at all.
    ResBundle drop;
    // Wood stands at its limit of 20 by now, and wood is all that this grade yields.
    sawmill->generateDrop(kObjectActiveActionGrade, 1, drop);
    EXPECT_TRUE(drop.empty());
}

TEST_F(StaticObjects, ActionsWaitForTheirWorkersAndDurationZeroFinishesAtOnce)
{
    Ref<CMapObjectStatic> sawmill = placed(kSawmill, {10, 40});
    sawmill->startAction(kObjectActiveActionGrade, 0);
    // With duration 0 the time is up from the start, so what holds the action back below can only
    // be the workers.
    sawmill->setActionDuration(0);
    // Workers are wanted: without arrived ones nothing moves.
    ResBundle cost;
    // The cost names one kMember, and consuming it makes the action want one worker.
    cost.addResource(ResPack(kMember, 1));
    sawmill->consumeResources(cost);
    sawmill->update(0);
    EXPECT_EQ(sawmill->getActiveActionType(), kObjectActiveActionGrade);
    // A running action bars the move mode, while the plain state with no mode can still be
    // entered.
    EXPECT_FALSE(sawmill->canEnterState(kMapObjectStateMove));
    EXPECT_TRUE(sawmill->canEnterState(kMapObjectStateNone));

    Ref<ObjectLiveSettler> worker = ObjectLiveSettler::create();
    sawmill->runWithPathActionBegan(worker.get()); // the walk there began
    sawmill->update(0);
    EXPECT_EQ(sawmill->getActiveActionType(), kObjectActiveActionGrade);
    // Arrival counts, not departure: the one worker wanted is now there, so the next update ends
    // the action.
    sawmill->runWithPathActionEnded(worker.get()); // the walk there ended
    sawmill->update(0);
    EXPECT_EQ(sawmill->getActiveActionType(), kObjectActiveActionNone);
    EXPECT_EQ(sawmill->getArrivedWorkersCount(), 0); // freed with the action
}

TEST_F(StaticObjects, ProgressKeepsItsPrecisionOverDaysAndRunsFasterWhenSpedUp)
{
    Ref<CMapObjectStatic> sawmill = placed(kSawmill, {10, 40});
    sawmill->startAction(kObjectActiveActionDeal, 1);
    sawmill->setActionDuration(7 * 86400.f);
    // At 518400 a float moves in steps of 1/32 s, so each 1/60 s would round to 1/32 and sixty
    // frames would add 1.875 s instead of 1. The progress has to be kept as a double to pass.
    const double sixDays = 6 * 86400.0;
    sawmill->setActionProgressTime(sixDays);
    double now = 5000;
    // This tick gives the Timer its base. The object is not updated on it, so the jump to 5000
    // adds nothing to the progress.
    Timer::sharedTimer()->tick(now);
    for (int frame = 0; frame < 60; ++frame) {
        Timer::sharedTimer()->tick(now += 1.0 / 60);
        sawmill->update(0);
    }
    EXPECT_NEAR(sawmill->getActionProgressTime(), sixDays + 1, 1e-3);

    // Half a second at 50 times the speed adds 25 s to the 1 s gained before, which makes 26.
    sawmill->setSpeedUpParam(50);
    Timer::sharedTimer()->tick(now += 0.5);
    sawmill->update(0);
    EXPECT_NEAR(sawmill->getActionProgressTime(), sixDays + 26, 1e-3);

    // Frozen by a tutorial step: the clock runs, the deal does not.
    sawmill->setDealProgressFrozen(true);
    // Were the deal not frozen, this second would add another 50.
    Timer::sharedTimer()->tick(now += 1);
    sawmill->update(0);
    EXPECT_NEAR(sawmill->getActionProgressTime(), sixDays + 26, 1e-3);
}

TEST_F(StaticObjects, SpeedUpRunsTheRestInSecondsAndFinishesOnReload)
{
    struct Case
    {
        float duration;
        int factor;
    } cases[] = {{3, 3}, {2, 2}, {1, 1}, {4, 2}, {5, 2}, {10, 5}, {3600, 1800}};
    // In these cases a duration up to 3 s is its own factor, so the whole runs in one second. From
    // 4 s on the factor is half the duration, rounded down, which takes two seconds or a little
    // more: 5 s at factor 2 takes 2.5 s.
    for (const Case& c : cases) EXPECT_EQ(CMapObjectStatic::speedUpFactor(c.duration), c.factor);

    Ref<CMapObjectStatic> sawmill = placed(kSawmill, {10, 40});
    sawmill->startUpgrade();
    sawmill->accelerateAction();
    EXPECT_EQ(sawmill->getSpeedUpParam(), 50);
    ASSERT_TRUE(stored(*sawmill));
    // A start time of 1 lies so far back that a later load finds the action long over; this is how
    // a speed-up carries over a reload.
    EXPECT_EQ(stored(*sawmill)->getActionStartTime(), 1);

    Ref<CMapObjectStatic> reloaded = CMapObjectStatic::create(kSawmill);
    ASSERT_TRUE(reloaded->loadObject(*stored(*sawmill)));
    EXPECT_EQ(reloaded->getPosition(), sawmill->getPosition());
    reloaded->onObjectLoaded();
    EXPECT_EQ(reloaded->getActiveActionType(), kObjectActiveActionNone);
    // Loading finishes the action without raising the grade a second time, since it was raised
    // when the upgrade began.
    EXPECT_EQ(reloaded->getObjectGrade(), 1);
    EXPECT_EQ(stored(*reloaded)->getActionStartTime(), 0);

    // A start in the future is clamped to now, and the action goes on from 0.
    Ref<CMapObjectStatic> ahead = CMapObjectStatic::create(kSawmill);
    // A copy of the row, so the times changed below do not reach the stored one.
    MapObjectState future = *stored(*sawmill);
    future.actionStartTime = static_cast<int>(engine::Clock::unixSeconds()) + 500;
    ASSERT_TRUE(ahead->loadObject(future));
    ahead->onObjectLoaded();
    EXPECT_EQ(ahead->getActiveActionType(), kObjectActiveActionGrade);
    // Without the clamp the progress would begin about 500 s below zero.
    EXPECT_DOUBLE_EQ(ahead->getActionProgressTime(), 0);
    EXPECT_LE(ahead->getObjectActionStartTime(), engine::Clock::unixSeconds());

    // Out of storage but not yet placed: nothing restarts.
    Ref<CMapObjectStatic> unpacked = CMapObjectStatic::create(kSawmill);
    MapObjectState boxed = future;
    // Begun 10 s ago, this 100 s upgrade would go on if the object stood on the map; being in
    // storage is what holds it back.
    boxed.actionStartTime = static_cast<int>(engine::Clock::unixSeconds()) - 10;
    boxed.inStorage = 1;
    ASSERT_TRUE(unpacked->loadObject(boxed));
    unpacked->onObjectLoaded();
    EXPECT_EQ(unpacked->getActiveActionType(), kObjectActiveActionNone);

    Ref<CMapObjectStatic> stranger = CMapObjectStatic::create(kRoad);
    // An object refuses a row that was saved for a different object ID.
    EXPECT_FALSE(stranger->loadObject(*stored(*sawmill)));
}

TEST_F(StaticObjects, DealRevenueWaitsWhatDoesNotFitAndGoodIsTakenBackOnRemoval)
{
    Ref<CMapObjectStatic> sawmill = placed(kSawmill, {10, 40});
    sawmill->startDeal(1);
    EXPECT_EQ(sawmill->getObjectActiveDeal(), 1);
    // Called directly, so that the deal's 60 s need not pass.
    sawmill->onDealFinished(1);
    EXPECT_EQ(sawmill->getDealRevenue().getResourceAmount(kWood), 10); // a deal drops whole
    EXPECT_EQ(sawmill->getDealRevenue().getMainResourceID(), kWood);

    // A copy, because collectDrop takes out of the bundle what it could store. With 16 of 20 wood
    // in stock 4 fit and 6 remain, while all 30 of kGood go in and their entry disappears.
    ResBundle revenue = sawmill->getDealRevenue();
    sawmill->collectDrop(revenue);
    EXPECT_EQ(amount(kWood), 20);
    EXPECT_EQ(amount(kGood), 30);
    EXPECT_EQ(sawmill->getGoodGenerated(), 30);
    EXPECT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue.getResourceAmount(kWood), 6);
    sawmill->setDealRevenue(revenue);
    EXPECT_TRUE(CMapObjectStatic::checkDropOverage(revenue));
    EXPECT_TRUE(sawmill->collect()); // refused: nothing would fit
    EXPECT_FALSE(CMapObjectStatic::checkDropOverage(ResBundle()));

    // The object remembers the 30 of kGood it has brought in, so its removal takes back that
    // amount and its return gives it again.
    sawmill->onObjectRemoved();
    EXPECT_EQ(amount(kGood), 0);
    sawmill->onObjectRestored();
    EXPECT_EQ(amount(kGood), 30);
}

TEST_F(StaticObjects, DropsSpreadAroundTheirStartPoint)
{
    EXPECT_EQ(CMapObjectStatic::dropOffsets(1), (std::vector<Vec2>{Vec2()}));
    const std::vector<Vec2> two = CMapObjectStatic::dropOffsets(2);
    ASSERT_EQ(two.size(), 2u);
    // The first drop lies at 315 degrees and the second a quarter turn on, at 45, both 25 from the
    // start: about (17.7, -17.7) and (17.7, 17.7).
    EXPECT_NEAR(two[0].x, 25 * std::cos(7 * M_PI / 4), 1e-4);
    EXPECT_NEAR(two[0].y, 25 * std::sin(7 * M_PI / 4), 1e-4);
    EXPECT_NEAR(two[1].x, 25 * std::cos(7 * M_PI / 4 + M_PI / 2), 1e-4);
    EXPECT_NEAR(two[1].y, 25 * std::sin(7 * M_PI / 4 + M_PI / 2), 1e-4);
    const std::vector<Vec2> four = CMapObjectStatic::dropOffsets(4);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_NEAR(four[1].x, 0, 1e-4);
    EXPECT_NEAR(four[1].y, 25, 1e-4);
}

TEST_F(StaticObjects, SellingRefundsAFifthRoundedAndForgetsTheObject)
{
    const ResBundle refund = CMapObjectStatic::saleRefund(ManagerObject::getGradeCost(kSawmill, 1));
    EXPECT_EQ(refund.size(), 2u); // the time is not refunded
    EXPECT_EQ(refund.getResourceAmount(kGold), 3);
    EXPECT_EQ(refund.getResourceAmount(kWood), 1);

    // The controller has to be set up before the sale, or there would be no achievement to find
    // and count the removal.
    CAchievementsController::sharedController().initialize();
    const CAchievement* removals =
        CAchievementsController::sharedController().findAchievement(kAchievementRemoveBuildings);
    ASSERT_TRUE(removals);
    Ref<CMapObjectStatic> sawmill = placed(kSawmill, {10, 40});
    // Setting the grade by hand costs nothing, so the stock is still 100 gold and 16 wood when the
    // refund of 3 and 1 comes in.
    sawmill->setObjectGrade(1);
    // Noted before the sale, to ask afterwards whether the row with this ID is gone.
    const int uid = sawmill->getObjectUniqueID();
    ASSERT_TRUE(sawmill->canEnterState(kMapObjectStateSale));
    sawmill->enterState(kMapObjectStateSale);
    EXPECT_EQ(sawmill->getTag(), kMapObjectTagSale);
    // Entering the sale mode already takes the object off the grid; leaving it with true confirms
    // the sale.
    EXPECT_FALSE(sawmill->isAttachedToMapGrid());
    sawmill->exitCurrentState(true);
    EXPECT_EQ(amount(kGold), 103);
    EXPECT_EQ(amount(kWood), 17);
    EXPECT_EQ(removals->getCount(), 1);
    EXPECT_EQ(ManagerMapObjectState::sharedManager().getMapObjectState(uid), nullptr);
    EXPECT_EQ(sawmill->getCurrentState(), kMapObjectStateNone);
    EXPECT_EQ(sawmill->getTag(), kMapObjectTagNormal);
    EXPECT_FALSE(sawmill->getTouchEnabled());
    EXPECT_EQ(CCGrid::sharedGrid().getCellAtGridPoint({10, 40})->mapObject, nullptr);
}

TEST_F(StaticObjects, PlacingOverObstaclesPricesEachOnceAndClearsThem)
{
    const Vec2 anchor(10, 40);
    // Turns a cell of the sawmill's footprint into a grid cell, so that the obstacles stand
    // exactly where the building will be.
    auto cell = [&](int a, int b) {
        return CCGrid::footprintCell(static_cast<int>(anchor.x), static_cast<int>(anchor.y), a, b);
    };
    Ref<CMapObjectStatic> small = placed(kSmallTree, cell(0, 0));
    Ref<CMapObjectStatic> big = placed(kBigTree, cell(0, 1));
    Ref<CMapObjectStatic> stump = placed(kBigStump, cell(1, 0)); // covers four of the six cells

    // The grid finds obstacles by kind.
    EXPECT_EQ(CCGrid::sharedGrid().getCellsByType(kObjectTypeTree, nullptr).size(), 2u);
    EXPECT_EQ(CCGrid::sharedGrid().getCellsByType(kObjectTypeBigStump, nullptr).size(), 4u);

    Ref<CMapObjectStatic> sawmill = CMapObjectStatic::create(kSawmill);
    sawmill->enterState(kMapObjectStateBuild);
    // The sawmill is neither saved nor attached yet; its overlaps follow from the position it is
    // given here.
    sawmill->setPosition(CCGrid::sharedGrid().convertGridToMapPos(anchor));
    EXPECT_TRUE(sawmill->overlapsNonEmptyCells());
    EXPECT_FALSE(sawmill->overlapsBlockedCells());
    // Six cells are taken but three objects are found: the stump covers four of them and is listed
    // once.
    ASSERT_EQ(sawmill->getOverlappingObjects().size(), 3u);
    // Each price is rounded up by itself. Rounding up their sum of 2.3 would give 3 instead of 4.
    EXPECT_EQ(sawmill->getClearingPrice(), 1 + 2 + 1); // 0.2, 1.6 and 0.5 crystals

    sawmill->exitCurrentState(true);
    // Only the sawmill's row is left.
    const auto& rows = ManagerMapObjectState::sharedManager().getMapObjectStates();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.begin()->second.getObjectID(), kSawmill);
    EXPECT_FALSE(small->getTouchEnabled());
    EXPECT_EQ(amount(kWood), 15); // the small tree's 2 wood, then the sawmill's 3 paid
    EXPECT_EQ(sawmill->getObjectGrade(), 1);
    EXPECT_EQ(sawmill->getCurrentState(), kMapObjectStateNone);
    EXPECT_TRUE(sawmill->isAttachedToMapGrid());
    // The far corner of the footprint, which the stump held before, now belongs to the sawmill.
    EXPECT_EQ(CCGrid::sharedGrid().getCellAtGridPoint(cell(2, 1))->mapObject, sawmill.get());
}

TEST_F(StaticObjects, BlockedFootprintsKeepTheModeAndMovesReturnOnCancel)
{
    Ref<CMapObjectStatic> castle = placed(kCastle, {20, 30});
    Ref<CMapObjectStatic> sawmill = placed(kSawmill, {10, 40});
    const Vec2 home = sawmill->getPosition();
    sawmill->enterState(kMapObjectStateMove);
    EXPECT_EQ(sawmill->getTag(), kMapObjectTagMove);
    EXPECT_EQ(sawmill->getOpacity(), 200);

    // Onto the castle, which no crystals clear away: OK is refused and the mode stays.
    sawmill->setPosition(castle->getPosition());
    EXPECT_TRUE(sawmill->overlapsBlockedCells());
    // In the local grid 0 marks a cell where the object cannot stand and 1 a cell where it can.
    EXPECT_EQ(sawmill->getLocalGrid()[0][0], 0);
    // true stands for OK and false for cancel. A refused OK leaves the mode as it is, so the
    // object can still be moved on or the move cancelled.
    sawmill->exitCurrentState(true);
    EXPECT_EQ(sawmill->getCurrentState(), kMapObjectStateMove);

    sawmill->exitCurrentState(false);
    EXPECT_EQ(sawmill->getPosition(), home);
    EXPECT_EQ(sawmill->getCurrentState(), kMapObjectStateNone);
    EXPECT_TRUE(sawmill->isAttachedToMapGrid());
    EXPECT_EQ(CCGrid::sharedGrid().getCellAtGridPoint({10, 40})->mapObject, sawmill.get());

    // The rim of the grid blocks too.
    sawmill->enterState(kMapObjectStateMove);
    // Here the footprint reaches over the edge, and cells that do not exist count as blocked.
    sawmill->setPosition(CCGrid::sharedGrid().convertGridToMapPos({45, 76}));
    EXPECT_TRUE(sawmill->overlapsBlockedCells());
    sawmill->exitCurrentState(false);

    // Objects that may not move or be removed refuse those modes.
    EXPECT_FALSE(castle->canEnterState(kMapObjectStateMove));
    EXPECT_TRUE(castle->canEnterState(kMapObjectStateSale));
}

namespace {

// A kind that hides behind its basement when the map hides objects.
struct Hideable : CMapObjectStatic
{
    bool canBeHidden() const override { return true; }
};

std::string fileBytes(const std::string& path)
{
    // The bytes are taken unchanged, so a picture written in one place can be stored again under
    // the name an object asks for.
    return engine::FileUtils::shared().getStringFromFile(path);
}

} // namespace

TEST_F(StaticObjects, TapsHitOnlyPaintedPixelsOfAShownUnlockedObject)
{
    testsupport::SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    // The director is shared and outlives this test's renderer, so the pointer has to be cleared
    // at the end of the test.
    engine::Director::shared().setRenderer(&scene.renderer());
    // Red top-left, green top-right, blue bottom-left, white bottom-right.
    folder_.write("object/sawmill_2.png", fileBytes(testsupport::writeQuadrants("q.png", 16)));

    // The template makes the derived class from the table row; the factory by ID does not know
    // this type.
    Ref<Hideable> sawmill =
        CMapObjectStatic::createWithObjectInfo<Hideable>(ManagerObject::getObjectInfo(kSawmill));
    ASSERT_TRUE(sawmill);
    sawmill->onObjectCreated();
    ASSERT_TRUE(sawmill->getSprite());
    EXPECT_EQ(sawmill->getCurrentImageName(), "sawmill_2.png");
    EXPECT_EQ(sawmill->getContentSize(), engine::Size(16, 16));
    sawmill->setTag(kMapObjectTagNormal);

    // The picture is 16 x 16 with y pointing up. Red at (4, 12) and white at (12, 4) hit, green
    // and blue do not, and (20, 4) lies beyond the right edge.
    struct Tap
    {
        Vec2 at;
        bool hits;
    } taps[] = {
        {{4, 12}, true}, {{12, 12}, false}, {{4, 4}, false}, {{12, 4}, true}, {{20, 4}, false}};
    for (const Tap& t : taps) {
        engine::Touch touch(1, t.at);
        EXPECT_EQ(sawmill->onTouchBegan(&touch), t.hits) << t.at.x << ", " << t.at.y;
    }

    engine::Touch painted(1, {4, 12});
    sawmill->lockObject();
    EXPECT_FALSE(sawmill->onTouchBegan(&painted));
    sawmill->unlockObject();
    // Hiding takes effect because Hideable allows it, and the same tap that hit before must now
    // miss.
    sawmill->hideObject();
    EXPECT_FALSE(sawmill->getSprite()->isVisible());
    EXPECT_FALSE(sawmill->onTouchBegan(&painted));
    sawmill->showObject();
    EXPECT_TRUE(sawmill->onTouchBegan(&painted));

    // A tap ends in the kind's interaction, except in an edit mode.
    EXPECT_TRUE(sawmill->onTouchEnded(&painted));
    sawmill->enterState(kMapObjectStateMove);
    EXPECT_FALSE(sawmill->onTouchEnded(&painted));

    // The same picture again changes nothing; a missing one keeps the old sprite.
    engine::Sprite* shown = sawmill->getSprite();
    sawmill->changeImage("sawmill_2.png", false);
    sawmill->changeImage("sawmill_9.png", false);
    EXPECT_EQ(sawmill->getSprite(), shown);
    EXPECT_EQ(sawmill->getCurrentImageName(), "sawmill_2.png");
    engine::Director::shared().setRenderer(nullptr);
}

TEST_F(StaticObjects, EditButtonsFollowTheFootprintAndTheSelectionPulsesBySize)
{
    testsupport::SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    const std::string button =
        fileBytes(testsupport::writeSolid("b.png", 20, 10, {200, 0, 0, 255}));
    // Each button has a normal and an active picture, and they must be there before the build mode
    // makes the menu.
    for (const char* name : {"btn_ok", "btn_ok_active", "btn_cancel", "btn_cancel_active"})
        folder_.write(std::string("interface/button/") + name + ".png", button);
    water(30, 20);

    Ref<CMapObjectStatic> sawmill = CMapObjectStatic::create(kSawmill);
    sawmill->enterState(kMapObjectStateBuild);
    engine::Menu* menu = sawmill->getStateMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_TRUE(menu->isVisible());
    // The order of the children is relied on: OK is child 0 and cancel child 1. The casts are not
    // checked at run time.
    auto ok = static_cast<engine::MenuItem*>(menu->getChildren()[0]);
    auto cancel = static_cast<engine::MenuItem*>(menu->getChildren()[1]);

    sawmill->setPosition(CCGrid::sharedGrid().convertGridToMapPos({30, 20}));
    // Moving the object is enough to refresh the buttons, and water under a single cell disables
    // OK.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    // Called directly, past the disabled item, to show that the handler checks the footprint
    // itself.
    sawmill->onOkItemPressed(); // refused over water
    EXPECT_EQ(sawmill->getCurrentState(), kMapObjectStateBuild);
    sawmill->setPosition(CCGrid::sharedGrid().convertGridToMapPos({10, 40}));
    EXPECT_TRUE(ok->isEnabled());
    sawmill->onOkItemPressed();
    EXPECT_EQ(sawmill->getCurrentState(), kMapObjectStateNone);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(sawmill->getObjectGrade(), 1);

    // Highlighting pulses the ellipse between 1.2 and 0.9 of the longer side over 3.
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(
        testsupport::writeSolid("ellipse.png", 8, 4, {0, 255, 0, 255}));
    // The frame must be in the cache under this name before the highlight asks for it.
    engine::SpriteFrameCache::shared().addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 4)),
        "ellipse-green.png");
    sawmill->setTag(kMapObjectTagHighlighted);
    engine::Sprite* ellipse = sawmill->getSelection();
    ASSERT_TRUE(ellipse);
    EXPECT_TRUE(ellipse->isVisible());
    EXPECT_FLOAT_EQ(ellipse->getScale(), 2.0f / 3); // depth over 3 before the pulse
    auto& actions = engine::Director::shared().getActionManager();
    // The sawmill is in no running scene, so the ellipse is entered by hand for its actions to
    // run. The 18 frames are 0.3 s, up to the peak of 1.2; the next 36 are 0.6 s, down to 0.9.
    // With a longer side of 3 cells the base scale is 3 / 3 = 1.
    ellipse->onEnter();
    for (int frame = 0; frame < 18; ++frame) actions.update(1.0f / 60);
    EXPECT_NEAR(ellipse->getScale(), 1.2f, 0.02f);
    for (int frame = 0; frame < 36; ++frame) actions.update(1.0f / 60);
    EXPECT_NEAR(ellipse->getScale(), 0.9f, 0.02f);
    for (int frame = 0; frame < 60; ++frame) actions.update(1.0f / 60);
    EXPECT_FALSE(ellipse->isVisible()); // two pulses, then it hides
}

TEST_F(StaticObjects, EditModesPaintTheFootprintGreenWhereItFitsAndRedElsewhere)
{
    testsupport::SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    scene.setBackground({0, 0, 0, 255});
    water(10, 40);

    Ref<engine::Node> root = engine::Node::create();
    Ref<CMapObjectStatic> sawmill = CMapObjectStatic::create(kSawmill);
    root->addChild(sawmill.get());
    sawmill->enterState(kMapObjectStateBuild);
    sawmill->setPosition(CCGrid::sharedGrid().convertGridToMapPos({10, 40}));
    // Puts the object's position at (0, 32) of the frame, so the middle of the first cell's
    // diamond is at (24, 32) and that of the next one 24 to the right and 12 up.
    root->setPosition(Vec2(0, 32) - sawmill->getPosition());
    ASSERT_EQ(sawmill->getLocalGrid()[0][0], 0);
    ASSERT_EQ(sawmill->getLocalGrid()[0][1], 1);

    scene.render(*root);
    const engine::Color4B water = scene.pixel(24, 32); // the anchor cell's diamond
    const engine::Color4B land = scene.pixel(48, 44);  // the next one up-right
    // 89 is about 35 percent of 255. Over the black background the strength of the tint can be
    // read off directly.
    EXPECT_NEAR(water.r, 89, 3);
    EXPECT_EQ(water.g, 0);
    EXPECT_EQ(land.r, 0);
    EXPECT_NEAR(land.g, 89, 3);

    // Placed, the object draws no footprint.
    sawmill->exitCurrentState(false);
    sawmill->setTag(kMapObjectTagNormal);
    scene.render(*root);
    EXPECT_EQ(scene.pixel(48, 44).g, 0);
}

// A moved building is drawn see-through over its cells; each cell's rim still shows in its own
// colour over the picture, the picture itself shows inside the rims, and the OK and cancel buttons
// stand over the rims.
TEST_F(StaticObjects, TheFootprintsRimsShowOverTheBuildingAndUnderItsButtons)
{
    testsupport::SceneRenderer scene(96, 96);
    ASSERT_TRUE(scene.ready()) << scene.error();
    scene.setBackground({0, 0, 0, 255});
    const std::string button = fileBytes(testsupport::writeSolid("b.png", 8, 6, {0, 0, 255, 255}));
    for (const char* name : {"btn_ok", "btn_ok_active", "btn_cancel", "btn_cancel_active"})
        folder_.write(std::string("interface/button/") + name + ".png", button);
    water(10, 40);

    Ref<engine::Node> root = engine::Node::create();
    Ref<CMapObjectStatic> sawmill = CMapObjectStatic::create(kSawmill);
    // The picture must lie under the name the object asks for before onObjectCreated loads it.
    // White has equal red and green, so a gap between the two further down comes from the
    // footprint's colours.
    folder_.write("object/" + sawmill->getImageFileName(),
                  fileBytes(testsupport::writeSolid("white.png", 96, 96, {255, 255, 255, 255})));
    sawmill->onObjectCreated();
    ASSERT_TRUE(sawmill->getSprite());
    root->addChild(sawmill.get());
    sawmill->setPosition(CCGrid::sharedGrid().convertGridToMapPos({10, 40}));
    sawmill->setTag(kMapObjectTagNormal);
    sawmill->enterState(kMapObjectStateMove);
    ASSERT_EQ(sawmill->getTag(), kMapObjectTagMove);
    ASSERT_EQ(sawmill->getLocalGrid()[0][0], 0); // over the water
    ASSERT_EQ(sawmill->getLocalGrid()[0][1], 1);

    const engine::Size cell = CCGrid::sharedGrid().getCellSize();
    // The footprint's left corner at (8, 40) of the frame.
    const Vec2 left = sawmill->convertObjectToMapPos(sawmill->convertLocalGridToObjectPos(0, 0));
    root->setPosition(Vec2(8, 40) - left);
    // Reads the pixel at a point given within one footprint cell: from the cell to the object, on
    // to the map, then shifted by the root and rounded.
    const auto onFrame = [&](int i, int j, const Vec2& inCell) {
        const Vec2 at = sawmill->convertObjectToMapPos(sawmill->convertLocalGridToObjectPos(i, j)) +
                        inCell + root->getPosition();
        return scene.pixel(static_cast<int>(std::lround(at.x)),
                           static_cast<int>(std::lround(at.y)));
    };
    scene.render(*root);

    // Along the upper left side of a cell, from the side a little way in: the rim's colour rules.
    const auto rim = [&](int i, int j) {
        engine::Color4B strongest{0, 0, 0, 0};
        // The middle of the upper left side, halfway between the cell's left corner at (0, 0) and
        // its top at (width / 2, height / 2).
        const Vec2 side(cell.width / 4, cell.height / 4);
        const Vec2 centre(cell.width / 2, 0);
        // The rim is thin and rounding can shift it by a pixel, so several points up to 12 percent
        // of the way to the centre are tried, and the one with the widest gap between red and
        // green wins.
        for (float k = 0; k <= 0.12f; k += 0.02f) {
            const engine::Color4B c = onFrame(i, j, side + (centre - side) * k);
            if (std::abs(c.r - c.g) > std::abs(strongest.r - strongest.g)) strongest = c;
        }
        return strongest;
    };
    const engine::Color4B water = rim(0, 0), land = rim(0, 1);
    EXPECT_GT(water.r - water.g, 100) << int(water.r) << "," << int(water.g);
    EXPECT_GT(land.g - land.r, 100) << int(land.r) << "," << int(land.g);
    // Inside a cell the building shows, tinted by the cell under it.
    const engine::Color4B inside = onFrame(0, 1, Vec2(cell.width / 2, 0));
    EXPECT_GT(inside.r, 150);
    EXPECT_GT(inside.g, 150);

    // The buttons draw last, over rims and building alike.
    engine::Menu* menu = sawmill->getStateMenu();
    ASSERT_TRUE(menu);
    // The point is worked out in the object's space but the menu places its items in its own, so
    // it is taken through world space below.
    const Vec2 side =
        sawmill->convertLocalGridToObjectPos(0, 1) + Vec2(cell.width / 4, cell.height / 4);
    // The cancel button: OK is greyed over the water.
    menu->getChildren()[1]->setPosition(
        menu->convertToNodeSpace(sawmill->convertToWorldSpace(side)));
    scene.render(*root);
    const engine::Color4B covered = rim(0, 1);
    // The blue button has no red or green, so no sample beats the zero colour rim() starts from.
    // The check on blue after it shows that the button is really there.
    EXPECT_EQ(covered.g, 0);
    EXPECT_GT(onFrame(0, 1, Vec2(cell.width / 4, cell.height / 4)).b, 150);
}

// Island pictures are packed with their clear margins cut away, on canvases as tall as the
// building's tallest stage. The timer bubble sits on the painted top and the hint arrow over it,
// and both follow the next stage, so that they stand on the roof and not over the empty canvas.
TEST_F(StaticObjects, TheBubbleAndTheArrowStandOnThePaintedTopAtEveryStage)
{
    testsupport::SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    const std::string solid =
        fileBytes(testsupport::writeSolid("solid.png", 20, 20, {90, 60, 30, 255}));
    folder_.write("quest/arrow.png", solid);
    for (const char* plate :
         {FloatingIcon::kBackground, FloatingIcon::kBackgroundInvalid, FloatingIcon::kDealPlate,
          FloatingIcon::kTimerPlate, FloatingIcon::kTimerFill, "interface/icons/build_icon.png"})
        folder_.write(plate, solid);
    engine::Texture2D* sheet = engine::TextureCache::shared().addImage(
        testsupport::writeSolid("sheet.png", 40, 100, {200, 180, 120, 255}));
    ASSERT_TRUE(sheet);
    // A 40 x 100 canvas painted in its lowest `painted` points.
    const auto stage = [sheet](const char* name, float painted) {
        // The offset runs from the canvas centre to the centre of the painted part. For 30 painted
        // points it is (30 - 100) / 2 = -35, which puts that centre at 50 - 35 = 15, so the paint
        // fills 0 to 30.
        engine::SpriteFrameCache::shared().addSpriteFrame(
            engine::SpriteFrame::createWithTexture(sheet, engine::Rect(0, 0, 40, painted), false,
                                                   Vec2(0, (painted - 100) / 2),
                                                   engine::Size(40, 100)),
            name);
    };
    stage("sawmill_site.png", 30);
    stage("sawmill_half.png", 70);

    Ref<CMapObjectStatic> sawmill = CMapObjectStatic::create(kSawmill);
    ASSERT_TRUE(sawmill);
    sawmill->onObjectCreated();
    sawmill->changeImage("sawmill_site.png", false);
    // The content size is that of the whole canvas and the same at both stages, so the roof's
    // height has to come from pictureTop().
    EXPECT_EQ(sawmill->getContentSize(), engine::Size(40, 100));
    sawmill->addHintArrow(false);
    HintArrow* arrow = sawmill->getHintArrow();
    ASSERT_TRUE(arrow);
    for (float roof : {30.0f, 70.0f}) {
        // The second round changes the picture with the arrow already in place, so the arrow has
        // to follow by itself.
        if (roof == 70.0f) sawmill->changeImage("sawmill_half.png", false);
        EXPECT_FLOAT_EQ(sawmill->pictureTop(), roof);
        EXPECT_GE(arrow->getPositionY(), roof) << roof;
        EXPECT_LE(arrow->getPositionY(), roof + 10) << roof;
    }

    // Back to the low stage, so that the bubble is first placed at 30 and must then rise to 70
    // with the picture.
    sawmill->changeImage("sawmill_site.png", false);
    sawmill->addFloatingIcon(kFloatingIconBuild, 0, true);
    const FloatingIcon* bubble = sawmill->getFloatingIcon();
    ASSERT_TRUE(bubble);
    // The bubble is centred on the roof, so it reaches half its height above it, and the arrow has
    // to make way by at least that much.
    const float half = bubble->getContentSize().height / 2;
    for (float roof : {30.0f, 70.0f}) {
        if (roof == 70.0f) sawmill->changeImage("sawmill_half.png", false);
        EXPECT_FLOAT_EQ(bubble->getPositionY(), roof) << roof;
        EXPECT_GE(arrow->getPositionY(), roof + half) << roof;
    }
}
