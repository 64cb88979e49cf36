/*
 * Checks how a placed map object hires settlers: which spots it offers them, who may be taken on,
 * and what happens on arrival and release. The fixture seeds a small object table, loads the
 * managers from it and generates the grid. A test then places one object, stands settlers on cells
 * and calls hireWorkers. The grid and the settlers controller are shared singletons, so an object
 * finds its workers through the controller and not through an argument. Walks are never played
 * out: tests read the planned path, or call the path callbacks by hand.
 */
#include <gtest/gtest.h>

#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/island/CDTSettlers.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "engine/sprite/Sprite.h"
#include "map/grid/CCGrid.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "map/settlers/SettlersController.h"
#include "support/common/GLTestContext.h"
#include "support/common/TableFixture.h"

using engine::Ref;
using engine::Vec2;
using testsupport::GLTestContext;

namespace {

// These ids must equal the idx values of the rows seeded into the object table in SetUp, because
// CMapObjectStatic::create looks objects up by them.
enum : int { kMill = 1, kCastle = 2, kTree = 3 };

class Workers : public TableTest
{
protected:
    // The order matters: rows are seeded before the managers load, and the grid is generated last,
    // before any test places an object. If the context is not ready, the fatal assertion ends
    // SetUp and the test body does not run.
    void SetUp() override
    {
        TableTest::SetUp();
        ASSERT_TRUE(context_.ready()) << context_.error();
        seed("rec_type", dict("idx=1;name_admin=ProductionBuilds") +
                             dict("idx=2;name_admin=StaticBuilds") + dict("idx=3;name_admin=Tree"));
        // The mill and the castle cover 3 by 3 cells and the tree a single one, which decides
        // between spots along edges and one approach point. The rec_type_idx links each row to a
        // type above, so the mill is a production building and the castle a static one.
        seed("object", dict("idx=1;name_admin=mill;rec_type_idx=1;tile_x=3;tile_y=3") +
                           dict("idx=2;name_admin=castle;rec_type_idx=2;tile_x=3;tile_y=3") +
                           dict("idx=3;name_admin=tree;rec_type_idx=3;tile_x=1;tile_y=1"));
        createObjectTables();
        CDTSettlers::sharedInstance();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        CCGrid::sharedGrid().generateMapGrid(engine::Size(2208, 924));
    }

    // Puts an object on the grid the way the tests need it: position and tag are set before
    // attachToMapGrid, so it attaches at the wanted cell. The creation check is an EXPECT because
    // a fatal assertion cannot be used in a function that returns a value.
    Ref<CMapObjectStatic> placed(int id, const Vec2& cell)
    {
        Ref<CMapObjectStatic> object = CMapObjectStatic::create(id);
        EXPECT_TRUE(object);
        object->setPosition(CCGrid::sharedGrid().convertGridToMapPos(cell));
        object->setTag(kMapObjectTagNormal);
        object->attachToMapGrid();
        map_->addChild(object.get());
        return object;
    }

    // A free settler standing idle at the cell.
    ObjectLiveSettler* settlerAt(const Vec2& cell)
    {
        // The settler comes from the shared controller, which makes it a candidate for any later
        // hireWorkers call. The caller gets a plain pointer and holds no reference of its own.
        ObjectLiveSettler* settler =
            SettlersController::sharedController().inviteSettler(kSettlerTypeGuest);
        settler->setPosition(CCGrid::sharedGrid().convertGridToMapPos(cell));
        map_->addChild(settler);
        return settler;
    }

    GLTestContext context_{16, 16};
    // Common parent of objects and settlers. A released worker has to come back to this node,
    // which the castle test checks.
    Ref<engine::Node> map_ = engine::Node::create();
};

} // namespace

TEST_F(Workers, AWideBuildingSpreadsItsWorkersOverTwoEdges)
{
    Ref<CMapObjectStatic> mill = placed(kMill, {10, 40});
    std::vector<ObjectLiveSettler*> crew = {settlerAt({4, 30}), settlerAt({5, 30}),
                                            settlerAt({6, 30})};
    // With false the settlers are only sent off and have to walk; the last test passes true, which
    // puts them in place immediately.
    mill->hireWorkers(3, false);

    // half = 2: spots at 1/2 and 1 of A->B, then of B->C.
    const CCGrid& grid = CCGrid::sharedGrid();
    const auto& cells = mill->getObjectMatrix();
    // The corners follow from the 3 by 3 footprint, so index 2 is its last row or column. A is the
    // position of the first cell, B lies one step beyond cell [2][0], and C two steps beyond cell
    // [2][2].
    const Vec2 a = cells[0][0]->mapPosition;
    const Vec2 b = grid.convertGridToMapPos(
        CCGrid::getNextGridPoint(cells[2][0]->gridPosition, kDirectionDownRight));
    const Vec2 c = grid.convertGridToMapPos(CCGrid::getNextGridPoint(
        CCGrid::getNextGridPoint(cells[2][2]->gridPosition, kDirectionDownRight),
        kDirectionUpRight));
    // Two spots on each of two edges make four places for three workers, so C stays unused. The
    // order counts, since the checks below pick spots by index.
    const std::vector<Vec2> spots = {(a + b) * 0.5f, b, (b + c) * 0.5f, c};
    EXPECT_EQ(mill->getWorkerSpots(), spots);

    // Each walks to its own spot; the one on the second edge mirrors its hammering.
    std::vector<Vec2> goals;
    int flipped = 0;
    for (ObjectLiveSettler* settler : crew) {
        ASSERT_FALSE(settler->getPath().empty());
        goals.push_back(settler->getPath().back());
        EXPECT_TRUE(settler->getIsBusy());
        EXPECT_EQ(settler->getEmploymentRate(), kSettlerEmploymentEmployed);
        flipped += settler->getIsFlipBuilding();
        if (settler->getIsFlipBuilding()) {
            EXPECT_EQ(settler->getPath().back(), spots[2]);
        }
    }
    // Which settler gets which spot is left open, so both lists are sorted by x, then y, and
    // compared as sets.
    std::sort(goals.begin(), goals.end(),
              [](const Vec2& l, const Vec2& r) { return l.x < r.x || (l.x == r.x && l.y < r.y); });
    std::vector<Vec2> expected(spots.begin(), spots.begin() + 3);
    std::sort(expected.begin(), expected.end(),
              [](const Vec2& l, const Vec2& r) { return l.x < r.x || (l.x == r.x && l.y < r.y); });
    EXPECT_EQ(goals, expected);
    // Of the three spots in use only spots[2] lies on the second edge. B closes the first edge and
    // is not mirrored.
    EXPECT_EQ(flipped, 1);
    // Hired workers count from the moment they are sent; the arrived count moves only when they
    // get there.
    EXPECT_EQ(mill->getWorkersCount(), 3);
    EXPECT_EQ(mill->getArrivedWorkersCount(), 0);
    EXPECT_EQ(SettlersController::sharedController().getFreeSettlersCount(), 0);
}

TEST_F(Workers, AOneCellObjectGathersItsWorkerAtItsApproachPoint)
{
    Ref<CMapObjectStatic> tree = placed(kTree, {20, 30});
    ObjectLiveSettler* settler = settlerAt({14, 24});
    tree->hireWorkers(1, false);
    EXPECT_EQ(tree->getWorkerSpots(), std::vector<Vec2>{tree->getApproachMapPoint()});
    ASSERT_FALSE(settler->getPath().empty());
    EXPECT_EQ(settler->getPath().back(), tree->getApproachMapPoint());
    EXPECT_EQ(settler->getIsFlipBuilding(), 0);

    // Nobody else is free, and a tree does not wait for busy settlers.
    ObjectLiveSettler* other = settlerAt({30, 30});
    // Being busy and being employed are separate: this settler is busy yet still has the free
    // employment rate, and the tree must leave it so.
    other->setIsBusy(true);
    tree->hireWorkers(1, false);
    EXPECT_EQ(other->getEmploymentRate(), kSettlerEmploymentFree);
    EXPECT_FALSE(tree->isWorker(other));
}

TEST_F(Workers, ACastleTakesABusySettlerAndLetsItGoWhenAnotherTakesItsPlace)
{
    Ref<CMapObjectStatic> castle = placed(kCastle, {20, 40});
    castle->setSprite(engine::Sprite::create()); // workers go into the picture
    ObjectLiveSettler* busy = settlerAt({14, 30});
    busy->setIsBusy(true);
    // Unlike the tree, the castle reserves a busy settler when nobody is free. It is employed at
    // once but gets no path yet.
    castle->hireWorkers(1, false);
    EXPECT_TRUE(castle->isWorker(busy));
    EXPECT_EQ(busy->getEmploymentRate(), kSettlerEmploymentEmployed);
    EXPECT_EQ(castle->getArrivedWorkersCount(), 0);
    EXPECT_TRUE(busy->getPath().empty()); // it comes when its own work ends

    // A free settler takes the waiting place first: the busy one is no longer counted on.
    ObjectLiveSettler* free = settlerAt({15, 30});
    // Stands in for a free settler setting out. The count stays at 1, so the newcomer replaces the
    // reserved worker and is not added to it.
    castle->runWithPathActionBegan(free);
    EXPECT_EQ(castle->getWorkersCount(), 1);
    EXPECT_TRUE(castle->isWorker(free));
    EXPECT_EQ(busy->getEmploymentRate(), kSettlerEmploymentFree);

    // On arrival the worker goes inside; released, it comes out at its spot and rests.
    castle->runWithPathActionEnded(free);
    EXPECT_EQ(castle->getArrivedWorkersCount(), 1);
    EXPECT_EQ(free->getParent(), castle.get());
    // Set by hand, as no animation has run here. It makes the release treat the settler as one
    // that was building, hence the reset animation and the busy state below, although its
    // employment is already free.
    free->setLastAnimationType(kSettlerAnimationBuilding);
    castle->freeAllWorkers();
    EXPECT_EQ(castle->getWorkersCount(), 0);
    EXPECT_EQ(castle->getNumPersonsRequired(), 0);
    EXPECT_EQ(free->getParent(), map_.get());
    EXPECT_EQ(free->getPosition(), castle->getApproachMapPoint());
    EXPECT_EQ(free->getLastAnimationType(), kSettlerAnimationNone);
    EXPECT_EQ(free->getEmploymentRate(), kSettlerEmploymentFree);
    EXPECT_EQ(free->getState(), kMapObjectLiveStateBusy); // the tired stretch after building
}

TEST_F(Workers, ARestoredActionPlacesItsWorkersAtOnce)
{
    Ref<CMapObjectStatic> mill = placed(kMill, {10, 40});
    ObjectLiveSettler* first = settlerAt({4, 30});
    ObjectLiveSettler* second = settlerAt({30, 30});
    mill->hireWorkers(2, true);
    EXPECT_EQ(mill->getArrivedWorkersCount(), 2);
    const std::vector<Vec2>& spots = mill->getWorkerSpots();
    // The two start far apart, at columns 4 and 30, yet both stand on a spot without any path:
    // distance plays no part in a restored action.
    for (ObjectLiveSettler* settler : {first, second}) {
        EXPECT_TRUE(settler->getPath().empty());
        EXPECT_EQ(settler->getState(), kMapObjectLiveStateBusy);
        EXPECT_NE(std::find(spots.begin(), spots.end(), settler->getPosition()), spots.end());
    }
}
