#pragma once

#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "engine/math/Geometry.h"
#include "map/grid/CMapGridCell.h"

class CMapObjectStatic;

// Step directions on the island; loops over directions always run 0, 1, 2, 3.
enum kDirection {
    kDirectionDownLeft = 0,
    kDirectionUpLeft = 1,
    kDirectionUpRight = 2,
    kDirectionDownRight = 3,
    kDirectionAny = 4,
    kDirectionNone = 5,
};

enum kCellCorner {
    kCellCornerLeft = 0,
    kCellCornerTop = 1,
    kCellCornerRight = 2,
    kCellCornerBottom = 3
};

// Selectors of CCGrid::getCellsByType besides the build types.
enum kGridCellSelector {
    kGridCellsAll = -1,
    kGridCellsWalkable = -2,
    kGridCellsOccupied = -4,
    kGridCellsLocked = -5,
    kGridCellsFree = 0,
};

struct SGridCellsBorder
{
    engine::Vec2 topLeft;
    engine::Vec2 topRight;
    engine::Vec2 bottomLeft;
    engine::Vec2 bottomRight;
};

// A walker's passability: may it cross the edge between these two cells? Either may be null (a
// position beyond the grid).
class PathFinderDelegate
{
public:
    virtual ~PathFinderDelegate() = default;
    virtual bool canMoveBetweenCells(const CMapGridCell* a, const CMapGridCell* b) = 0;
};

using ObjectMatrix = std::vector<std::vector<engine::Ref<CMapGridCell>>>;

// The island's logical grid: 46 columns by 77 staggered rows of diamonds over the tile map. It
// converts between map and grid points, knows what stands on each cell, lays footprints, picks
// cells for walkers and new objects, and finds paths. Walkers move from corner to corner along cell
// edges: a grid point is the corner shared by four cells, and whether an edge may be crossed is the
// walker's own decision (PathFinderDelegate).
class CCGrid
{
public:
    static constexpr int kColumns = 46;
    static constexpr int kRows = 77;

    static CCGrid& sharedGrid();
    virtual ~CCGrid() = default;

    virtual engine::Size getMapContentSize() const { return mapSize_; }
    virtual engine::Size getCellSize() const { return cellSize_; }

    bool generateMapGrid(const engine::Size& mapContentSize);
    // Marks the cells named by {"x", "y"} dictionaries as taken by that terrain.
    bool readTilesFromDictionary(const engine::ValueVector& tiles, kCCMapGridCellType type);

    CMapGridCell* getCellAtGridPoint(const engine::Vec2& point) const;
    engine::Vec2 convertMapToGridPos(const engine::Vec2& mapPoint, bool unused = false) const;
    engine::Vec2 convertGridToMapPos(const engine::Vec2& gridPoint) const;
    bool isMapCorner(const engine::Vec2& mapPoint) const;

    static kDirection getOppositeDirection(int direction);
    engine::Vec2 getDirectionVector(int direction) const;
    static kDirection findDirection(const engine::Vec2& from, const engine::Vec2& to);
    static engine::Vec2 getNextGridPoint(const engine::Vec2& point, int direction);
    bool canMoveInDirection(const engine::Vec2& point, int direction,
                            PathFinderDelegate* delegate) const;

    std::vector<CMapGridCell*> getNeighbours(const engine::Vec2& point) const;
    std::vector<CMapGridCell*> getFreeNeighbours(const engine::Vec2& point) const;
    void obtainAdjacentCells(const engine::Vec2& point, std::vector<CMapGridCell*>& cells) const;

    engine::Vec2 getCellCorner(const CMapGridCell* cell, int corner) const;
    // [bottom, left, top, right]; empty for no cell.
    std::vector<engine::Vec2> getCellCorners(const CMapGridCell* cell) const;
    engine::Vec2 getMiddlePointForObject(int w, int h) const;

    // Footprints: w columns along the down-right axis by h rows along the up-right axis.
    void generateObjectMatrix(const engine::Size& size, ObjectMatrix& matrix) const;
    void updateObjectMatrix(const engine::Vec2& anchor, ObjectMatrix& matrix) const;
    void attachObjectToMapGrid(const ObjectMatrix& matrix, CMapObjectStatic* object);
    void subtractObjectMatrix(const ObjectMatrix& matrix);

    // kGridCellSelector or a build type; cells column by column.
    std::vector<CMapGridCell*> getCellsByType(int selector, PathFinderDelegate* delegate) const;
    // A random cell whose corner has a walkable edge, or null when a bounded number of draws
    // found none.
    CMapGridCell* getRandomPathEnabledCell(PathFinderDelegate* delegate) const;
    SGridCellsBorder getVisibleBorderCells() const;
    static bool isInBorder(const SGridCellsBorder& border, const engine::Vec2& point);
    // The first walkable cell on rings around the visible screen, up to n - 1 rings out.
    CMapGridCell* getOutborderCell(PathFinderDelegate* delegate, int rings) const;
    // The anchor in rect (map points) whose w x h footprint fits best nearest the rect's centre.
    engine::Vec2 getSuitableMapPos(const engine::Rect& rect, const engine::Size& size) const;
    // Corner-to-corner path in map points, ending exactly at `to`; empty when unreachable or when
    // either end lies beyond the grid.
    std::vector<engine::Vec2> findPath(const engine::Vec2& from, const engine::Vec2& to,
                                       PathFinderDelegate* delegate) const;

    // Footprint cell (a, b) of an anchor, in grid points.
    static engine::Vec2 footprintCell(int column, int row, int a, int b);

private:
    CCGrid() = default;
    bool contains(int column, int row) const;
    // The four cells around a corner: south, west, north, east.
    void cellsAroundCorner(const engine::Vec2& point, CMapGridCell* out[4]) const;

    engine::Size mapSize_;
    engine::Size cellSize_;
    std::vector<std::vector<engine::Ref<CMapGridCell>>> rows_;
};
