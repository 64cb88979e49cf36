/*
 * Checks how a locked area becomes an outline, a border with its neighbours and a dark overlay,
 * and how it opens. Each test marks cells through lockAreas(), which writes the same cells to the
 * shared grid and to the seeded list, and only then creates CCMapLock objects from an area number.
 * The expected points come from the grid's own corner function, so they can be compared exactly.
 * Whether an area is still locked is kept in a separate shared state, which some tests change
 * directly.
 */
#include "map/lock/CCMapLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/tables/island/MapLocks.h"
#include "engine/scene/Scene.h"
#include "support/common/GLTestContext.h"
#include "support/common/TableFixture.h"

using engine::Color4B;
using engine::Ref;
using engine::Vec2;
using namespace testsupport;

namespace {

// A column and row on the staggered grid, in whole numbers; lets the tests write areas as plain
// lists.
struct Cell
{
    int column, row;
};

// The suggested island (cells of 48 x 24 points) with locked areas laid out by the test.
class MapLock : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // The grid is a single shared object, so it is generated for each test before any cell is
        // marked.
        grid().generateMapGrid({2208, 924});
    }

    static CCGrid& grid() { return CCGrid::sharedGrid(); }

    // Marks the cells of each area on the grid and in the seed list, then loads the list.
    void lockAreas(const std::vector<std::pair<int, std::vector<Cell>>>& areas)
    {
        std::string rows;
        for (const auto& [area, cells] : areas)
            for (const Cell& c : cells) {
                rows += dict("area_idx=" + std::to_string(area) + ";grid_x=" +
                             std::to_string(c.column) + ";grid_y=" + std::to_string(c.row));
                CMapGridCell* cell = grid().getCellAtGridPoint(Vec2(c.column, c.row));
                ASSERT_NE(cell, nullptr);
                // The grid mark and the row added above must name the same area.
                cell->isLocked = true;
                cell->lockedAreaIndex = area;
            }
        seed("map_lock_cells", rows);
        // init() reads the seeded rows, so it has to follow seed().
        ASSERT_TRUE(ManagerMapLockCells::sharedManager().init());
    }

    // Makes the cells neither land nor free, so that a lock beside them does not count as touching
    // open land. The cells must exist on the grid.
    static void water(const std::vector<Cell>& cells)
    {
        for (const Cell& c : cells) {
            CMapGridCell* cell = grid().getCellAtGridPoint(Vec2(c.column, c.row));
            cell->cellType = kCCMapGridCellTypeWater;
            cell->isFree = false;
        }
    }

    static Cell neighbour(Cell c, int direction)
    {
        // Stepping is left to the grid, because on staggered rows the column reached by a diagonal
        // step is easy to get wrong by hand.
        const Vec2 p = CCGrid::getNextGridPoint(Vec2(c.column, c.row), direction);
        return {int(p.x), int(p.y)};
    }

    static std::vector<Vec2> corners(Cell c)
    {
        const CMapGridCell* cell = grid().getCellAtGridPoint(Vec2(c.column, c.row));
        // The bottom corner comes first; the single-cell test relies on this to check where the
        // outline starts.
        return {grid().getCellCorner(cell, kCellCornerBottom),
                grid().getCellCorner(cell, kCellCornerLeft),
                grid().getCellCorner(cell, kCellCornerTop),
                grid().getCellCorner(cell, kCellCornerRight)};
    }
};

// Drops order and repeats, so the size of an outline has to be checked separately. The floats are
// matched exactly.
std::set<std::pair<float, float>> asSet(const std::vector<Vec2>& points)
{
    std::set<std::pair<float, float>> set;
    for (const Vec2& p : points) set.emplace(p.x, p.y);
    return set;
}

} // namespace

TEST_F(MapLock, ASingleCellIsADiamondFromItsBottomCorner)
{
    lockAreas({{1, {{10, 20}}}});
    Ref<CCMapLock> lock = CCMapLock::create(1);
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->getAreaID(), 1);

    const std::vector<Vec2> diamond = corners({10, 20});
    ASSERT_EQ(lock->getOutlinePoints().size(), 4u);
    EXPECT_EQ(lock->getOutlinePoints().front(), diamond.front());
    EXPECT_EQ(asSet(lock->getOutlinePoints()), asSet(diamond));
    EXPECT_EQ(asSet(lock->getBorderPoints()), asSet(diamond));
    ASSERT_NE(lock->getPolygon(), nullptr);
    // A diamond's four points split into 4 - 2 = 2 triangles.
    EXPECT_EQ(lock->getPolygon()->getTriangles().size(), 2u);
    EXPECT_EQ(lock->getPolygon()->getTriangles()[0].color, CPolygonNode::kFillColor);
    EXPECT_TRUE(lock->touchesOpenLand());
    EXPECT_TRUE(lock->canBeUnlocked());

    // One fence link per outline edge, each a cell's edge long.
    const auto links = CCMapLock::fenceLinks(lock->getOutlinePoints(), grid().getCellSize());
    ASSERT_EQ(links.size(), 4u);
    // The links form a ring: the last one leads back to point 0.
    EXPECT_EQ(links.back().to, 0u);
    for (const auto& link : links) EXPECT_NE(link.direction, kDirectionNone);
}

TEST_F(MapLock, OpenedAreasAndMissingCellsGiveNoLock)
{
    lockAreas({{1, {{10, 20}}}, {2, {{20, 20}}}});
    // Area 2 has its cells but is recorded as opened, while area 7 has no cells at all; both give
    // null. Area 1 shows that its neighbour's state does not matter.
    CDTMapLocksState::shared().setAreaLocked(2, false);
    EXPECT_EQ(CCMapLock::create(2), nullptr);
    EXPECT_EQ(CCMapLock::create(7), nullptr);
    EXPECT_NE(CCMapLock::create(1), nullptr);
}

// Area 1 lies between water and area 2; area 2 borders open land.
TEST_F(MapLock, AnAreaBehindAnotherOpensOnlyAfterIt)
{
    const Cell inner{10, 40};
    const Cell outer = neighbour(inner, kDirectionUpRight);
    // Three of the inner cell's four sides become water, which leaves area 2 as its only way in.
    water({neighbour(inner, kDirectionDownLeft), neighbour(inner, kDirectionUpLeft),
           neighbour(inner, kDirectionDownRight)});
    lockAreas({{1, {inner}}, {2, {outer}}});

    Ref<CCMapLock> behind = CCMapLock::create(1);
    Ref<CCMapLock> front = CCMapLock::create(2);
    ASSERT_TRUE(behind && front);
    EXPECT_FALSE(behind->touchesOpenLand());
    EXPECT_EQ(behind->getAdjacentAreas(), std::vector<int>{2});
    EXPECT_EQ(front->getAdjacentAreas(), std::vector<int>{1});
    EXPECT_TRUE(front->touchesOpenLand());

    EXPECT_FALSE(behind->canBeUnlocked());
    EXPECT_FALSE(behind->unlock());
    EXPECT_NE(behind->getPolygon(), nullptr) << "a refused unlock changes nothing";

    EXPECT_TRUE(front->unlock());
    // The test records the opening itself. The lock behind was created earlier and is not rebuilt,
    // so canBeUnlocked() must look at the present state and not at an answer stored on creation.
    CDTMapLocksState::shared().setAreaLocked(2, false);
    EXPECT_TRUE(behind->canBeUnlocked());
}

// Two cells of one row meet only at a corner: the walk must end instead of circling the pinch.
TEST_F(MapLock, ACornerOnlyContactEndsTheWalk)
{
    lockAreas({{3, {{10, 30}, {11, 30}}}});
    Ref<CCMapLock> lock = CCMapLock::create(3);
    ASSERT_TRUE(lock);
    const auto& outline = lock->getOutlinePoints();
    // Two diamonds have 2 * 4 = 8 corners, the most a walk round both may give; 4 is one diamond
    // alone.
    EXPECT_LE(outline.size(), 8u);
    EXPECT_GE(outline.size(), 4u);
    // Every point is a corner of one of the two cells.
    std::vector<Vec2> all = corners({10, 30});
    for (const Vec2& p : corners({11, 30})) all.push_back(p);
    const auto allowed = asSet(all);
    for (const Vec2& p : outline) EXPECT_TRUE(allowed.count({p.x, p.y})) << p.x << "," << p.y;
}

// A block in the map's top-left corner: its outline follows the rim instead of zigzagging over
// the half cells beyond it, and keeps the map's corner.
TEST_F(MapLock, AnOutlineAlongTheTopOfTheMapFollowsTheRim)
{
    lockAreas({{4, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}}}});
    Ref<CCMapLock> lock = CCMapLock::create(4);
    ASSERT_TRUE(lock);
    const float top = grid().getMapContentSize().height;
    std::set<float> onTop; // the corner itself is kept twice where the walk meets the rim
    bool corner = false;
    for (const Vec2& p : lock->getOutlinePoints()) {
        EXPECT_LE(p.y, top) << "a point above the map at x = " << p.x;
        if (p.y == top) onTop.insert(p.x);
        corner = corner || p == Vec2(0, top);
    }
    EXPECT_TRUE(corner);
    // Only the two ends of the rim remain, 0 and 4 * 48 = 192. Points at 48, 96 or 144 would mean
    // the outline still follows single cells along the top.
    EXPECT_EQ(onTop, (std::set<float>{0, 4 * 48}));
    ASSERT_NE(lock->getPolygon(), nullptr);
    EXPECT_FALSE(lock->getPolygon()->getTriangles().empty());
}

// An L-shaped area near the bottom of the map, drawn over white grass, then opened.
TEST_F(MapLock, DarkensItsAreaAndFadesOutWhenOpened)
{
    SceneRenderer screen(256, 160);
    ASSERT_TRUE(screen.ready()) << screen.error();
    lockAreas({{5,
                {{1, 68},
                 {2, 68},
                 {1, 69},
                 {2, 69},
                 {1, 70},
                 {2, 70},
                 {1, 71},
                 {2, 71},
                 {3, 70},
                 {3, 71},
                 {3, 72},
                 {4, 72},
                 {2, 72},
                 {3, 73}}}});
    Ref<engine::Scene> scene = engine::Scene::create();
    Ref<CCMapLock> lock = CCMapLock::create(5);
    ASSERT_TRUE(lock);
    ASSERT_NE(lock->getPolygon(), nullptr);
    scene->addChild(lock.get());

    screen.setBackground({255, 255, 255, 255});
    screen.render(*scene);
    // Half of the 24-point cell height below the top corner is the middle of the cell, well away
    // from the overlay's edges.
    const Vec2 inside =
        grid().getCellCorner(grid().getCellAtGridPoint(Vec2(2, 70)), kCellCornerTop) - Vec2(0, 12);
    const Vec2 outside(240, 130); // row 66, above the area
    // White drops from 255 to 127, so the overlay darkens what lies under it by half.
    EXPECT_PRED2(near, screen.pixel(int(inside.x), int(inside.y)), Color4B(127, 127, 127, 255))
        << describe(screen.pixel(int(inside.x), int(inside.y)));
    EXPECT_PRED2(near, screen.pixel(int(outside.x), int(outside.y)), Color4B(255, 255, 255, 255));
    const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(screen.savePng(folder + "locked-area.png"));

    // Fetched before unlock(), because getPolygon() returns null from then on while the node fades
    // as the lock's child. The pointer is good only until the fade ends and the child is removed.
    CPolygonNode* overlay = lock->getPolygon();
    ASSERT_TRUE(lock->unlock());
    EXPECT_EQ(lock->getPolygon(), nullptr);
    screen.runScene(*scene, 15); // a quarter of a second: half faded
    EXPECT_EQ(lock->getChildren().size(), 1u);
    EXPECT_GT(overlay->getOpacity(), 0);
    EXPECT_LT(overlay->getOpacity(), 255);
    // Together 35 frames, about 0.58 s, which is past the end of the half-second fade.
    screen.runScene(*scene, 20);
    EXPECT_TRUE(lock->getChildren().empty());
    screen.render(*scene);
    EXPECT_PRED2(near, screen.pixel(int(inside.x), int(inside.y)), Color4B(255, 255, 255, 255));
}
