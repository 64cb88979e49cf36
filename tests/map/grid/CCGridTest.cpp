/*
 * Checks how the map grid converts between map points and cells, steps to neighbours, finds
 * walkable paths and places object footprints. The cases share one grid, which the fixture
 * generates again before each of them, because several turn land into water. Path cases pass a
 * walker that decides from two cells whether an edge may be crossed. The numbers come from 48 x 24
 * cells, with rows 12 points apart counted from the top edge.
 */
#include "map/grid/CCGrid.h"

#include <gtest/gtest.h>

using engine::Size;
using engine::Vec2;

namespace {

// The suggested island: cells of 48 x 24 points.
constexpr Size kMap{2208, 924};

// A walker that may cross any edge whose two cells are both present, free land, except the edges
// it was told to treat as walls.
class Walker : public PathFinderDelegate
{
public:
    bool canMoveBetweenCells(const CMapGridCell* a, const CMapGridCell* b) override
    {
        // Either pointer may be null, where an edge has no cell on one side. The null check comes
        // before the type is read, and such an edge is refused.
        auto open = [](const CMapGridCell* c) {
            return c && c->cellType == kCCMapGridCellTypeLand;
        };
        return open(a) && open(b);
    }
};

class GridTest : public testing::Test
{
protected:
    // Cells changed by one case would otherwise reach the next through the shared grid.
    void SetUp() override { grid().generateMapGrid(kMap); }
    static CCGrid& grid() { return CCGrid::sharedGrid(); }
    static void water(int column, int row)
    {
        engine::ValueMap tile;
        tile["x"] = std::to_string(column);
        tile["y"] = std::to_string(row);
        grid().readTilesFromDictionary({engine::Value(tile)}, kCCMapGridCellTypeWater);
    }
};

} // namespace

TEST_F(GridTest, ConvertsBetweenMapAndGridPoints)
{
    EXPECT_EQ(grid().getCellSize(), Size(48, 24));
    // 0.4 of a cell is 19.2 points, under half of 48, so it rounds to column 0; y = 924 is the top
    // edge, row 0.
    EXPECT_EQ(grid().convertMapToGridPos(Vec2(0.4f * 48, 924)), Vec2(0, 0));
    // Row 1 is shifted right by half a cell.
    EXPECT_EQ(grid().convertGridToMapPos(Vec2(0, 1)), Vec2(24, 924 - 12));
    // Halfway between rows 0 and 1 rounds away from zero.
    EXPECT_EQ(grid().convertMapToGridPos(Vec2(100, 924 - 6)).y, 1);
    // Covers both parities and the far rows and columns: cell (45, 76) lies at (2160, 12), from 45
    // * 48 and 924 - 76 * 12.
    for (int row : {0, 1, 40, 76})
        for (int column : {0, 9, 45}) {
            const Vec2 g(column, row);
            EXPECT_EQ(grid().convertMapToGridPos(grid().convertGridToMapPos(g)), g);
        }
}

TEST_F(GridTest, StepsDependOnTheRowParity)
{
    // Indexed by direction. Column 5 of the unshifted row 4 is at x = 240; direction 0 leads to
    // (4, 5), shifted to 4 * 48 + 24 = 216, so the step is 24 left and 12 down. From an odd row
    // the same step keeps the column.
    const Vec2 evenSteps[4] = {{4, 5}, {4, 3}, {5, 3}, {5, 5}};
    const Vec2 oddSteps[4] = {{5, 6}, {5, 4}, {6, 4}, {6, 6}};
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(CCGrid::getNextGridPoint(Vec2(5, 4), d), evenSteps[d]);
        EXPECT_EQ(CCGrid::getNextGridPoint(Vec2(5, 5), d), oddSteps[d]);
        EXPECT_EQ(CCGrid::getNextGridPoint(CCGrid::getNextGridPoint(Vec2(5, 4), d),
                                           CCGrid::getOppositeDirection(d)),
                  Vec2(5, 4));
    }
    EXPECT_EQ(CCGrid::getNextGridPoint(Vec2(5, 4), kDirectionNone), Vec2(5, 4));
}

TEST_F(GridTest, FindsShortPathsAndRefusesTheUnreachable)
{
    Walker walker;
    const Vec2 from = grid().convertGridToMapPos(Vec2(10, 20)) + Vec2(1, 0);
    // Both ends round to the same grid point, so the path is just the two points as given, without
    // snapping.
    EXPECT_EQ(grid().findPath(from, from + Vec2(2, 0), &walker),
              (std::vector<Vec2>{from, from + Vec2(2, 0)}));

    const Vec2 next = grid().convertGridToMapPos(CCGrid::getNextGridPoint(Vec2(10, 20), 2));
    const auto step = grid().findPath(from, next, &walker);
    ASSERT_EQ(step.size(), 3u);
    // A longer path starts at the grid point nearest the start, not at the start itself.
    EXPECT_EQ(step[0], grid().convertGridToMapPos(Vec2(10, 20)));
    EXPECT_EQ(step[2], next);

    const Vec2 far = grid().convertGridToMapPos(Vec2(30, 60));
    const auto path = grid().findPath(from, far, &walker);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), far);
    // Each step moves to a neighbouring corner.
    for (size_t i = 1; i + 1 < path.size(); ++i)
        EXPECT_NEAR(path[i].distance(path[i - 1]), Vec2(24, 12).length(), 0.01f);

    EXPECT_TRUE(grid().findPath(from, Vec2(-500, -500), &walker).empty());
    EXPECT_TRUE(grid().findPath(from, far, nullptr).empty());
}

TEST_F(GridTest, PathsGoAroundWater)
{
    Walker walker;
    // A wall of water across rows 30..50 at the columns around 20, with no gap.
    for (int row = 0; row < CCGrid::kRows; ++row) water(20, row);
    const Vec2 west = grid().convertGridToMapPos(Vec2(10, 40));
    const Vec2 east = grid().convertGridToMapPos(Vec2(30, 40));
    EXPECT_TRUE(grid().findPath(west, east, &walker).empty());

    // Open a gap (walkers follow cell edges, so it takes more than one cell): the path must pass
    // through it and never cross a water edge.
    for (int row = 68; row <= 72; ++row)
        grid().getCellAtGridPoint(Vec2(20, row))->cellType = kCCMapGridCellTypeLand;
    const auto path = grid().findPath(west, east, &walker);
    ASSERT_FALSE(path.empty());
    // Points are turned back into grid points to find the direction that joins them. A pair that
    // are not neighbours matches no direction, so crossed stays false and jumps fail the check as
    // well as water does.
    for (size_t i = 0; i + 2 < path.size(); ++i) {
        const Vec2 a = grid().convertMapToGridPos(path[i]);
        const Vec2 b = grid().convertMapToGridPos(path[i + 1]);
        bool crossed = false;
        for (int d = 0; d < 4; ++d)
            if (CCGrid::getNextGridPoint(a, d) == b)
                crossed = grid().canMoveInDirection(a, d, &walker);
        EXPECT_TRUE(crossed) << "step " << i;
    }
}

TEST_F(GridTest, FootprintsAttachAndDetach)
{
    ObjectMatrix matrix;
    // The matrix holds pointers to cells. It is sized once, then updateObjectMatrix aims it at the
    // cells of an anchor, which has to happen before attaching.
    grid().generateObjectMatrix(Size(2, 3), matrix);
    grid().updateObjectMatrix(grid().convertGridToMapPos(Vec2(12, 30)), matrix);
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(matrix[a][b]->gridPosition, CCGrid::footprintCell(12, 30, a, b));

    auto* owner = reinterpret_cast<CMapObjectStatic*>(&matrix); // only compared, never used
    const size_t freeBefore = grid().getCellsByType(kGridCellsFree, nullptr).size();
    grid().attachObjectToMapGrid(matrix, owner);
    EXPECT_EQ(grid().getCellsByType(kGridCellsFree, nullptr).size(), freeBefore - 6);
    EXPECT_EQ(grid().getCellsByType(kGridCellsOccupied, nullptr).size(), 6u);
    grid().subtractObjectMatrix(matrix);
    EXPECT_EQ(grid().getCellsByType(kGridCellsFree, nullptr).size(), freeBefore);

    // A footprint hanging over the rim sees the outside as locked.
    grid().updateObjectMatrix(grid().convertGridToMapPos(Vec2(45, 0)), matrix);
    // Entries beyond the grid still point at a cell, so type and lock can be read there without a
    // null check.
    EXPECT_EQ(matrix[0][2]->cellType, kCCMapGridCellTypeOutside);
    EXPECT_TRUE(matrix[0][2]->isLocked);
}

TEST_F(GridTest, SuitablePositionPrefersTheCentreAndAvoidsWater)
{
    const engine::Rect rect(500, 300, 600, 300);
    // The centre (800, 450) is 474 / 12 = 39.5 rows down, which rounds to 40, and 800 / 48 = 16.67
    // rounds to column 17, giving (816, 444).
    const Vec2 centre = grid().convertGridToMapPos(grid().convertMapToGridPos(rect.center()));
    EXPECT_EQ(grid().getSuitableMapPos(rect, Size(2, 2)), centre);

    const Vec2 gc = grid().convertMapToGridPos(rect.center());
    water(static_cast<int>(gc.x), static_cast<int>(gc.y));
    // The centre anchor now has water under it, so another must be chosen whose four cells are all
    // land.
    const Vec2 placed = grid().convertMapToGridPos(grid().getSuitableMapPos(rect, Size(2, 2)));
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            const Vec2 cell = CCGrid::footprintCell(placed.x, placed.y, a, b);
            EXPECT_EQ(grid().getCellAtGridPoint(cell)->cellType, kCCMapGridCellTypeLand);
        }
    // A rect with no anchor inside gives its centre's grid point.
    const engine::Rect tiny(500, 300, 1, 1);
    // The centre (500.5, 300.5) rounds to cell (10, 52) at (480, 300), so the fallback may lie
    // outside the rect.
    EXPECT_EQ(grid().getSuitableMapPos(tiny, Size(1, 1)),
              grid().convertGridToMapPos(grid().convertMapToGridPos(tiny.center())));
}

TEST_F(GridTest, RandomWalkableCellGivesUpOnAGridWithoutOne)
{
    Walker walker;
    CMapGridCell* cell = grid().getRandomPathEnabledCell(&walker);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(grid().canMoveInDirection(cell->gridPosition, kDirectionAny, &walker));

    for (int row = 0; row < CCGrid::kRows; ++row)
        for (int column = 0; column < CCGrid::kColumns; ++column) water(column, row);
    // With water everywhere no edge can be crossed, and the search has to end with null instead of
    // trying cells forever.
    EXPECT_EQ(grid().getRandomPathEnabledCell(&walker), nullptr);
}
