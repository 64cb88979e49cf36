/*
 * Checks how roads, fences, rope posts, anomalies and the festive tree choose their pictures, and
 * where the next copy of a road may go. The fixture seeds type and object tables, loads the
 * managers and builds a grid; the tests then stand neighbours around a centre cell and call
 * update(0) to make an object read its surroundings. The result is a weight with one decimal digit
 * per direction: 1000 down left, 100 up left, 10 up right and 1 down right. Neighbours stay on the
 * shared grid until they are detached, so tests that try several patterns clear them in between.
 */
#include <gtest/gtest.h>

#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/resources/ManagerResourcesState.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "map/grid/CCGrid.h"
#include "map/objects/kinds/NextCopy.h"
#include "map/objects/kinds/ObjectAnomaly.h"
#include "map/objects/kinds/ObjectFence.h"
#include "map/objects/kinds/ObjectRoad.h"
#include "map/objects/kinds/ObjectRopeFence.h"
#include "map/objects/kinds/ObjectStoneFence.h"
#include "support/common/GLTestContext.h"
#include "support/common/TableFixture.h"
#include "support/common/TestPictures.h"

using engine::Ref;
using engine::Vec2;

namespace {

// These are the idx values of the object rows seeded below, not of the types. The two differ at
// the end: objects 7 and 8 share type 7, and object 9 has type 8.
enum : int {
    kRoad = 1,
    kStoneRoad = 2,
    kFence = 3,
    kStoneFence = 4,
    kRopeFence = 5,
    kTree = 6,
    kPoseidon = 7,
    kRuneCave = 8,
    kFestiveTree = 9,
};

const Vec2 kCentre(10, 40);

class RoadsAndFences : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // The type's admin name goes with the class that the tests cast to, so a renamed type here
        // would make the static casts below wrong.
        seed("rec_type", dict("idx=1;name_admin=Road") + dict("idx=2;name_admin=StoneRoad") +
                             dict("idx=3;name_admin=Fence") + dict("idx=4;name_admin=StoneFence") +
                             dict("idx=5;name_admin=RopeFence") + dict("idx=6;name_admin=Tree") +
                             dict("idx=7;name_admin=local_anomaly") +
                             dict("idx=8;name_admin=new_year_tree"));
        seed("object", dict("idx=1;name_admin=road;rec_type_idx=1;tile_x=1;tile_y=1") +
                           dict("idx=2;name_admin=stone_road;rec_type_idx=2;tile_x=1;tile_y=1") +
                           dict("idx=3;name_admin=fence;rec_type_idx=3;tile_x=1;tile_y=1") +
                           dict("idx=4;name_admin=stone_fence;rec_type_idx=4;tile_x=1;tile_y=1") +
                           dict("idx=5;name_admin=rope_fence;rec_type_idx=5;tile_x=1;tile_y=1") +
                           dict("idx=6;name_admin=tree;rec_type_idx=6;tile_x=1;tile_y=1") +
                           dict("idx=7;name_admin=poseidon;rec_type_idx=7;tile_x=2;tile_y=2") +
                           dict("idx=8;name_admin=rune_cave;rec_type_idx=7;tile_x=2;tile_y=2") +
                           dict("idx=9;name_admin=xmas_tree;rec_type_idx=8;tile_x=1;tile_y=1;"
                                "max_grade=5"));
        // Tables are seeded before the managers load, so that their rows are there to be read. The
        // grid is built anew for each test, which also undoes changes a test made to its cells.
        createObjectTables();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
        CCGrid::sharedGrid().generateMapGrid(engine::Size(2208, 924));
    }

    // An object of the id standing, in its normal look, on the cell one step from `from`.
    template <class T = CMapObjectStatic>
    Ref<T> standing(int id, const Vec2& cell)
    {
        // The cast is unchecked, so the caller must name a T that fits the id. The default,
        // CMapObjectStatic, fits all of them.
        Ref<T> object = static_cast<T*>(CMapObjectStatic::create(id));
        EXPECT_TRUE(object);
        object->setPosition(CCGrid::sharedGrid().convertGridToMapPos(cell));
        // A fresh object carries the build tag, and neighbours do not join it until the tag is
        // normal and it is attached to the grid.
        object->setTag(kMapObjectTagNormal);
        object->attachToMapGrid();
        // Keeps a reference, because many callers drop the result of beside() and the neighbour
        // has to live on until the update that reads it.
        placed_.push_back(object.get());
        return object;
    }
    template <class T = CMapObjectStatic>
    Ref<T> beside(int id, kDirection direction, const Vec2& from = kCentre)
    {
        return standing<T>(id, CCGrid::getNextGridPoint(from, direction));
    }

    void clearPlaced()
    {
        // Detaching comes first, while the references still hold the objects. This also takes the
        // object under test off the grid if standing() made it, as with the stone fence; the
        // test's own reference keeps that one alive.
        for (const auto& object : placed_) object->detachFromMapGrid();
        placed_.clear();
    }

    // Sprite frames of the given names, all cut from one small picture.
    static void addFrames(std::initializer_list<const char*> names)
    {
        // The names differ but the pixels are the same, so tests tell pictures apart by name or
        // visibility. Both callers set up a SceneRenderer before they get here.
        engine::Texture2D* texture = engine::TextureCache::shared().addImage(
            testsupport::writeSolid("frame.png", 8, 8, {200, 0, 0, 255}));
        for (const char* name : names)
            engine::SpriteFrameCache::shared().addSpriteFrame(
                engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 8)), name);
    }

    std::vector<Ref<CMapObjectStatic>> placed_;
};

} // namespace

TEST_F(RoadsAndFences, RoadsPickThePictureOfTheirNeighbourPattern)
{
    Ref<ObjectRoad> road = static_cast<ObjectRoad*>(CMapObjectStatic::create(kRoad));
    ASSERT_TRUE(road);
    EXPECT_EQ(road->getImageFileName(), "road_1010_2.png"); // until its first frame
    // The road gets a position and the normal tag but is not attached to the grid: it finds its
    // neighbours from where it is, and clearPlaced() does not touch it.
    road->setPosition(CCGrid::sharedGrid().convertGridToMapPos(kCentre));
    road->setTag(kMapObjectTagNormal);

    // The weight is the sum of the joined directions, for example 1000 down left plus 100 up left
    // gives 1100. A road with one neighbour uses the straight picture of that axis, so 10 and 1000
    // both show 1010, and a road with none shows 101.
    struct Case
    {
        std::vector<std::pair<kDirection, int>> neighbours;
        int weight;
        const char* picture;
    } cases[] = {
        {{}, 0, "road_101_2.png"},
        {{{kDirectionUpRight, kRoad}}, 10, "road_1010_2.png"},
        {{{kDirectionDownLeft, kRoad}}, 1000, "road_1010_2.png"},
        {{{kDirectionUpLeft, kRoad}, {kDirectionDownRight, kRoad}}, 101, "road_101_2.png"},
        {{{kDirectionDownLeft, kRoad}, {kDirectionUpLeft, kRoad}}, 1100, "road_1100_2.png"},
        {{{kDirectionDownLeft, kRoad},
          {kDirectionUpLeft, kRoad},
          {kDirectionUpRight, kRoad},
          {kDirectionDownRight, kRoad}},
         1111,
         "road_1111_2.png"},
        // Stone roads and fences are not roads to join.
        {{{kDirectionUpRight, kStoneRoad}, {kDirectionDownRight, kFence}}, 0, "road_101_2.png"},
    };
    for (const Case& c : cases) {
        for (const auto& [direction, id] : c.neighbours) beside(id, direction);
        // One frame is enough to read the neighbours again; without clearPlaced() at the end of
        // the round the patterns would add up.
        road->update(0);
        EXPECT_EQ(road->getTotalWeight(), c.weight) << c.picture;
        EXPECT_EQ(road->getImageFileName(), c.picture);
        clearPlaced();
    }
}

TEST_F(RoadsAndFences, ARoadBeingPlacedJoinsNothingAndIsJoinedOnlyOncePlaced)
{
    Ref<ObjectRoad> neighbour = beside<ObjectRoad>(kRoad, kDirectionUpRight);
    Ref<ObjectRoad> road = static_cast<ObjectRoad*>(CMapObjectStatic::create(kRoad));
    road->setPosition(CCGrid::sharedGrid().convertGridToMapPos(kCentre));
    // Being placed works in both directions: the new road joins nothing itself, and the standing
    // road does not see it either.
    ASSERT_EQ(road->getTag(), kMapObjectTagBuild);
    road->update(0);
    neighbour->update(0);
    EXPECT_EQ(road->getTotalWeight(), 0);
    EXPECT_EQ(neighbour->getTotalWeight(), 0);

    road->attachToMapGrid();
    road->setTag(kMapObjectTagNormal);
    road->update(0);
    neighbour->update(0);
    EXPECT_EQ(road->getTotalWeight(), 10);        // the neighbour lies up right of the road
    EXPECT_EQ(neighbour->getTotalWeight(), 1000); // and the road down left of it
}

TEST_F(RoadsAndFences, ARoadOnTheRimReadsEachDirectionOnItsOwn)
{
    // On an even row at column 0 both left-hand cells lie beyond the grid.
    const Vec2 rim(0, 10);
    ASSERT_FALSE(
        CCGrid::sharedGrid().getCellAtGridPoint(CCGrid::getNextGridPoint(rim, kDirectionDownLeft)));
    Ref<ObjectRoad> road = standing<ObjectRoad>(kRoad, rim);
    // With two of the four cells missing, the other two must still count: first 1 for down right,
    // then 10 more for up right.
    beside(kRoad, kDirectionDownRight, rim);
    road->update(0);
    EXPECT_EQ(road->getTotalWeight(), 1);
    beside(kRoad, kDirectionUpRight, rim);
    road->update(0);
    EXPECT_EQ(road->getTotalWeight(), 11);
}

TEST_F(RoadsAndFences, FenceWallsFollowTheLowerNeighboursAndHideWhileEdited)
{
    testsupport::SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    // The bytes of one small picture are stored under both wall names, in the folder the test data
    // is read from.
    const std::string wall = engine::FileUtils::shared().getStringFromFile(
        testsupport::writeSolid("wall.png", 8, 8, {200, 0, 0, 255}));
    folder_.write("object/fence_left_2.png", wall);
    folder_.write("object/fence_right_2.png", wall);

    Ref<ObjectFence> fence = standing<ObjectFence>(kFence, kCentre);
    fence->onObjectCreated();
    ASSERT_TRUE(fence->getLeftWall() && fence->getRightWall());
    const size_t children = fence->getChildrenCount();
    fence->onObjectCreated(); // entering the scene again makes no second pair
    EXPECT_EQ(fence->getChildrenCount(), children);
    // The walls exist from creation on but stay hidden until an update has found a neighbour for
    // them.
    EXPECT_FALSE(fence->getLeftWall()->isVisible());
    EXPECT_EQ(fence->getLeftWall()->getAnchorPoint(), Vec2(0.2f, 0.12f));
    EXPECT_EQ(fence->getRightWall()->getAnchorPoint(), Vec2(-0.21f, 0.13f));

    // Down left goes with the left wall and down right with the right one. The road on the
    // right-hand side does not count as a fence, so that wall stays hidden.
    beside(kFence, kDirectionDownLeft);
    beside(kRoad, kDirectionDownRight); // not a fence
    fence->update(0);
    EXPECT_TRUE(fence->getLeftWall()->isVisible());
    EXPECT_FALSE(fence->getRightWall()->isVisible());

    beside(kFence, kDirectionUpRight); // upper neighbours draw no wall of this post
    fence->update(0);
    // 1000 for the fence down left plus 10 for the one up right. The upper one adds to the weight
    // but shows no wall.
    EXPECT_EQ(fence->getTotalWeight(), 1010);
    EXPECT_FALSE(fence->getRightWall()->isVisible());

    // The neighbours are still standing, so it is the move state alone that hides the walls.
    fence->enterState(kMapObjectStateMove);
    fence->update(0);
    EXPECT_FALSE(fence->getLeftWall()->isVisible());
    EXPECT_FALSE(fence->getRightWall()->isVisible());
}

TEST_F(RoadsAndFences, StoneFencesSwapTheirPictureOnlyWhenThePatternChanges)
{
    testsupport::SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    addFrames({"stone_fence_left_2.png", "stone_fence_right_2.png", "stone_fence_2.png",
               "stone_fence_2_2.png"});

    Ref<ObjectStoneFence> fence = standing<ObjectStoneFence>(kStoneFence, kCentre);
    fence->onObjectCreated();
    ASSERT_TRUE(fence->getLeftWallSprite() && fence->getRightWallSprite());
    EXPECT_EQ(fence->getLeftWallFileName(), "stone_fence_left_2.png");
    EXPECT_EQ(fence->getRightWallFileName(), "stone_fence_right_2.png");

    // The picture follows the whole pattern, while the walls follow the lower neighbours alone. Up
    // left with down right weighs 101 and shows the right picture with the right wall; down left
    // with down right weighs 1001 and shows the plain picture with both walls.
    struct Step
    {
        std::vector<kDirection> neighbours;
        const char* picture;
        bool left;
        bool right;
    } steps[] = {
        {{kDirectionUpLeft, kDirectionDownRight}, "stone_fence_right_2.png", false, true},
        {{kDirectionDownLeft, kDirectionUpRight}, "stone_fence_left_2.png", true, false},
        {{}, "stone_fence_2.png", false, false},
        {{kDirectionUpRight, kDirectionDownRight}, "stone_fence_2_2.png", false, true},
        {{kDirectionDownLeft, kDirectionDownRight}, "stone_fence_2.png", true, true},
    };
    // The same fence goes through all steps, so each one also has to undo the walls and the
    // picture of the step before.
    for (const Step& s : steps) {
        for (kDirection direction : s.neighbours) beside(kStoneFence, direction);
        fence->update(0);
        EXPECT_EQ(fence->getCurrentImageName(), s.picture);
        EXPECT_EQ(fence->getLeftWallSprite()->isVisible(), s.left) << s.picture;
        EXPECT_EQ(fence->getRightWallSprite()->isVisible(), s.right) << s.picture;
        clearPlaced();
    }

    // While edited the walls hide and the pattern is left to be drawn once it is done.
    fence->enterState(kMapObjectStateMove);
    beside(kStoneFence, kDirectionUpLeft);
    fence->update(0);
    EXPECT_FALSE(fence->getLeftWallSprite()->isVisible());
    EXPECT_FALSE(fence->getRightWallSprite()->isVisible());
    // The new neighbour up left would give 100, but the weight stays at the 1001 of the last step.
    EXPECT_EQ(fence->getCurrentTotalWeight(), 1001); // the last pattern drawn
}

TEST_F(RoadsAndFences, TheNextCopyGoesOnlyToOpenLandOrOverClearableObstacles)
{
    Ref<ObjectRoad> road = standing<ObjectRoad>(kRoad, kCentre);
    CCGrid& grid = CCGrid::sharedGrid();
    // Returns the grid's own cell, so writing through it changes what nextCopyCells() sees.
    const auto cell = [&grid](kDirection direction) {
        return grid.getCellAtGridPoint(CCGrid::getNextGridPoint(kCentre, direction));
    };
    // Each direction gets a different obstacle: water, a locked cell, a tree and a stone road.
    // Only the tree may be built over, so up right is the single cell left.
    cell(kDirectionDownLeft)->cellType = kCCMapGridCellTypeWater;
    cell(kDirectionUpLeft)->isLocked = true;
    beside(kTree, kDirectionUpRight);
    beside(kStoneRoad, kDirectionDownRight);
    EXPECT_EQ(nextCopyCells(*road), std::vector<CMapGridCell*>{cell(kDirectionUpRight)});

    cell(kDirectionUpLeft)->isLocked = false;
    cell(kDirectionDownLeft)->cellType = kCCMapGridCellTypeLand;
    // With water and lock gone, three directions are open; the stone road still blocks down right.
    EXPECT_EQ(nextCopyCells(*road).size(), 3u);
}

TEST_F(RoadsAndFences, RopeFencePostsDrawOnlyTheirLeftAndTopLinks)
{
    testsupport::SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    addFrames({"rope_fence_left_2.png", "rope_fence_right_2.png"});

    Ref<ObjectRopeFence> post = ObjectRopeFence::create();
    ASSERT_TRUE(post);
    // The post has to remember this link and show it when onEnter() creates the segments.
    post->link(kDirectionDownLeft); // before its segments exist
    post->onEnter();
    ASSERT_TRUE(post->getLeftSegment() && post->getTopSegment());
    EXPECT_TRUE(post->isCascadeOpacityEnabled());
    EXPECT_TRUE(post->getLeftSegment()->isVisible());
    EXPECT_FALSE(post->getTopSegment()->isVisible());

    // Up left belongs to the top segment. The links up right and down right must not bring back
    // the left segment, which the unlink has just hidden.
    post->link(kDirectionUpLeft);
    post->unlink(kDirectionDownLeft);
    post->link(kDirectionUpRight);
    post->link(kDirectionDownRight);
    EXPECT_FALSE(post->getLeftSegment()->isVisible());
    EXPECT_TRUE(post->getTopSegment()->isVisible());
    EXPECT_FALSE(post->isLeftLinked());
}

TEST_F(RoadsAndFences, AnomaliesAndTheFestiveTreeNameTheirPictures)
{
    Ref<ObjectAnomaly> statue = static_cast<ObjectAnomaly*>(CMapObjectStatic::create(kPoseidon));
    Ref<ObjectAnomaly> cave = static_cast<ObjectAnomaly*>(CMapObjectStatic::create(kRuneCave));
    ASSERT_TRUE(statue && cave);
    statue->onObjectCreated();
    cave->onObjectCreated();
    EXPECT_EQ(statue->getAnomalyKind(), kAnomalyKindPoseidon);
    EXPECT_EQ(cave->getAnomalyKind(), kAnomalyKindRuneCave);
    // The whole admin name has to match; a longer name that merely begins with a known one gives
    // no kind.
    EXPECT_EQ(ObjectAnomaly::kindForAdminName("poseidon_statue"), kAnomalyKindNone);
    EXPECT_EQ(statue->getImageFileName(), "poseidon_0_2.png"); // closed
    EXPECT_EQ(cave->getImageFileName(), "rune_cave_2.png");
    statue->setObjectGrade(1);
    // The grade changes the statue's picture, whereas the cave keeps the same one.
    cave->setObjectGrade(1);
    EXPECT_EQ(statue->getImageFileName(), "poseidon_1_2.png"); // opened
    EXPECT_EQ(cave->getImageFileName(), "rune_cave_2.png");

    Ref<CMapObjectStatic> tree = CMapObjectStatic::create(kFestiveTree);
    ASSERT_TRUE(tree);
    // An unfinished stage shows the picture of the grade before, kept between 1 and 3. Grade 3
    // shows 2 at half and 3 when done, grade 1 at the start would be 0 and shows 1, and grade 5
    // stays at 3.
    struct Case
    {
        int grade;
        kBuildStage stage;
        const char* picture;
    } cases[] = {{0, kBuildStageDone, "xmas_tree_1.png"},
                 {1, kBuildStageStart, "xmas_tree_1.png"},
                 {3, kBuildStageHalf, "xmas_tree_2.png"},
                 {3, kBuildStageDone, "xmas_tree_3.png"},
                 {5, kBuildStageDone, "xmas_tree_3.png"}};
    for (const Case& c : cases) {
        tree->setObjectGrade(c.grade);
        tree->setBuildStage(c.stage);
        EXPECT_EQ(tree->getImageFileName(), c.picture) << c.grade;
    }
    EXPECT_FALSE(tree->canEnterState(kMapObjectStateSale));
    EXPECT_TRUE(tree->canEnterState(kMapObjectStateMove));
}
