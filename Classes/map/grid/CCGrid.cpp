/*
 * Lays a staggered grid of diamond cells over the map and answers questions of position, occupancy
 * and walking on it. A grid point (column, row) names both a cell and that cell's left corner, so
 * placing works on cells while walking goes from corner to corner along the edges between them.
 * generateMapGrid must run first, since the conversions need its sizes and the lookups its cells;
 * readTilesFromDictionary then marks taken cells. Objects go through a matrix of their own:
 * generated, moved with updateObjectMatrix, then written to the grid or taken off it. Rows count
 * downwards from the top, while map y grows upwards.
 */
#include "map/grid/CCGrid.h"

#include <cfloat>
#include <cmath>

#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "map/controller/MapController.h"
#include "map/objects/static/CMapObjectStatic.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// The order decides ties: adjacent cells are listed in it, and findPath tries its steps in it, so
// a change can alter which of several equally short paths comes out.
constexpr int kStepDirections[4] = {kDirectionDownLeft, kDirectionUpLeft, kDirectionUpRight,
                                    kDirectionDownRight};

// Enough draws to find a walkable corner on any island that has a reasonable share of them.
constexpr int kRandomCellDraws = 10000;

// Rounds because grid coordinates come from float arithmetic: a plain cast would turn 2.9999 into
// 2 and miss the cell by one.
int whole(float value)
{
    return static_cast<int>(std::round(value));
}

} // namespace

CCGrid& CCGrid::sharedGrid()
{
    static CCGrid grid;
    return grid;
}

// Asks rows_ for its size instead of using kRows, so that before generateMapGrid nothing counts as
// inside and no lookup reaches into an empty vector.
bool CCGrid::contains(int column, int row) const
{
    return row >= 0 && row < static_cast<int>(rows_.size()) && column >= 0 && column < kColumns;
}

// Releases the cells of an earlier call, so cell pointers handed out before must not be kept
// across it unless something else holds a reference.
bool CCGrid::generateMapGrid(const Size& mapContentSize)
{
    mapSize_ = mapContentSize;
    // Neighbouring rows overlap by half a cell, so each adds only half a cell height. Hence the
    // factor 2: kRows steps of height / 2 span the map exactly. Both sizes must be set before the
    // loop, as convertGridToMapPos reads them.
    cellSize_ = {mapContentSize.width / kColumns, mapContentSize.height * 2 / kRows};
    rows_.assign(kRows, {});
    for (int row = 0; row < kRows; ++row) {
        rows_[row].reserve(kColumns);
        for (int column = 0; column < kColumns; ++column) {
            engine::Ref<CMapGridCell> cell = CMapGridCell::create();
            cell->gridPosition = Vec2(column, row);
            cell->mapPosition = convertGridToMapPos(cell->gridPosition);
            rows_[row].push_back(std::move(cell));
        }
    }
    return true;
}

// Needs the generated grid; without it each lookup gives null and the tiles are skipped, still
// with a result of true. A null entry ends the list, an entry that is no map is passed over, and a
// missing coordinate reads as 0.
bool CCGrid::readTilesFromDictionary(const engine::ValueVector& tiles, kCCMapGridCellType type)
{
    for (const engine::Value& tile : tiles) {
        if (tile.isNull()) break;
        if (!tile.isMap()) continue;
        const engine::ValueMap& entry = tile.asMap();
        const engine::Value* x = entry.find("x");
        const engine::Value* y = entry.find("y");
        CMapGridCell* cell = getCellAtGridPoint(Vec2(x ? x->asInt() : 0, y ? y->asInt() : 0));
        if (!cell) continue;
        cell->isFree = false;
        cell->cellType = type;
        cell->mapObject = nullptr;
    }
    return true;
}

CMapGridCell* CCGrid::getCellAtGridPoint(const Vec2& point) const
{
    // Negative values are refused before the casts, which cut towards zero: -0.5 would otherwise
    // become column 0 and pass for a cell.
    if (point.x < 0 || point.y < 0 || point.y >= kRows || point.x >= kColumns) return nullptr;
    const int row = static_cast<int>(point.y);
    const int column = static_cast<int>(point.x);
    return contains(column, row) ? rows_[row][column].get() : nullptr;
}

// Gives the grid point by rounding, not the cell whose diamond holds the point. The row comes
// first because odd rows are shifted right by half a cell, which the column must take off. With
// cells of 100 by 50 on a map 1000 high, (350, 875) gives row 2 * 125 / 50 = 5, then column (350 -
// 50) / 100 = 3. The result may lie off the grid: y = 0 yields row kRows, one past the last, so
// look it up through getCellAtGridPoint.
Vec2 CCGrid::convertMapToGridPos(const Vec2& mapPoint, bool) const
{
    const float w = cellSize_.width;
    const float h = cellSize_.height;
    const int row = whole(2 * (mapSize_.height - mapPoint.y) / h);
    const int column = whole((mapPoint.x - ((row & 1) ? w / 2 : 0)) / w);
    return Vec2(column, row);
}

// Inverse of convertMapToGridPos for whole grid points; the result is the left corner of the cell,
// not its middle. It does not check the grid's bounds, so points beyond the edge convert too.
Vec2 CCGrid::convertGridToMapPos(const Vec2& gridPoint) const
{
    const int column = whole(gridPoint.x);
    const int row = whole(gridPoint.y);
    const float w = cellSize_.width;
    const float h = cellSize_.height;
    return Vec2(column * w + ((row & 1) ? w / 2 : 0), mapSize_.height - row * h / 2);
}

bool CCGrid::isMapCorner(const Vec2& p) const
{
    return (p.x == 0 || p.x == mapSize_.width) && (p.y == 0 || p.y == mapSize_.height);
}

kDirection CCGrid::getOppositeDirection(int direction)
{
    switch (direction) {
    case kDirectionDownLeft:
        return kDirectionUpRight;
    case kDirectionUpLeft:
        return kDirectionDownRight;
    case kDirectionUpRight:
        return kDirectionDownLeft;
    case kDirectionDownRight:
        return kDirectionUpLeft;
    default:
        return kDirectionNone;
    }
}

// A unit vector in map space along a cell edge. It follows the shape of the cell and is not 45
// degrees unless cells are square: at 100 by 50, up-right is (50, 25) normalized, about (0.89,
// 0.45).
Vec2 CCGrid::getDirectionVector(int direction) const
{
    Vec2 half;
    switch (direction) {
    case kDirectionDownLeft:
        half = {-0.5f, -0.5f};
        break;
    case kDirectionUpLeft:
        half = {-0.5f, 0.5f};
        break;
    case kDirectionUpRight:
        half = {0.5f, 0.5f};
        break;
    case kDirectionDownRight:
        half = {0.5f, -0.5f};
        break;
    default:
        return Vec2::ZERO;
    }
    return Vec2(half.x * cellSize_.width, half.y * cellSize_.height).normalized();
}

// Only the quadrant counts, so the points need not be neighbours: (0, 0) to (10, 1) is up-right
// just like (0, 0) to (1, 10). Expects map points with y upwards; grid points would swap up and
// down. Points level with or straight above each other have no direction.
kDirection CCGrid::findDirection(const Vec2& from, const Vec2& to)
{
    if (from.x == to.x || from.y == to.y) return kDirectionNone;
    const double angle = std::atan2(to.y - from.y, to.x - from.x) * 180.0 / M_PI;
    if (angle > 0 && angle < 90) return kDirectionUpRight;
    if (angle > 90 && angle < 180) return kDirectionUpLeft;
    if (angle > -90 && angle < 0) return kDirectionDownRight;
    if (angle > -180 && angle < -90) return kDirectionDownLeft;
    return kDirectionNone;
}

// The column change depends on the row's parity, because odd rows sit half a cell to the right.
// Down-left of (3, 4) is (2, 5), but down-left of (3, 5) is (3, 6). The result is not checked
// against the grid.
Vec2 CCGrid::getNextGridPoint(const Vec2& point, int direction)
{
    const int column = static_cast<int>(point.x);
    const int row = static_cast<int>(point.y);
    const int even = (row % 2 == 0) ? 1 : 0;
    switch (direction) {
    case kDirectionDownLeft:
        return Vec2(column - even, row + 1);
    case kDirectionUpLeft:
        return Vec2(column - even, row - 1);
    case kDirectionUpRight:
        return Vec2(column + 1 - even, row - 1);
    case kDirectionDownRight:
        return Vec2(column + 1 - even, row + 1);
    default:
        return point;
    }
}

// The four cells that meet at the left corner of point, ordered so that the edge in direction i
// runs between out[i] and out[(i + 1) % 4]. For (3, 4) they are (2, 5), (2, 4), (2, 3) and (3, 4).
// Entries are null where the grid ends.
void CCGrid::cellsAroundCorner(const Vec2& point, CMapGridCell* out[4]) const
{
    out[0] = getCellAtGridPoint(getNextGridPoint(point, kDirectionDownLeft)); // south
    out[1] = getCellAtGridPoint(Vec2(point.x - 1, point.y));                  // west
    out[2] = getCellAtGridPoint(getNextGridPoint(point, kDirectionUpLeft));   // north
    out[3] = getCellAtGridPoint(point);                                       // east
}

// Tells whether the edge leaving this corner may be walked, judged by the two cells on its sides.
// Comparing direction with i requires the direction values to run 0 to 3 in the order down-left,
// up-left, up-right, down-right. Any and None both ask whether at least one of the four edges is
// open. Without a delegate one existing side cell is enough; a delegate must cope with null for
// either side.
bool CCGrid::canMoveInDirection(const Vec2& point, int direction,
                                PathFinderDelegate* delegate) const
{
    CMapGridCell* around[4];
    cellsAroundCorner(point, around);
    const bool every = direction == kDirectionAny || direction == kDirectionNone;
    for (int i = 0; i < 4; ++i) {
        if (!every && direction != i) continue;
        CMapGridCell* a = around[i];
        CMapGridCell* b = around[(i + 1) % 4];
        const bool walkable = delegate ? delegate->canMoveBetweenCells(a, b) : (a || b);
        if (walkable) return true;
    }
    return false;
}

std::vector<CMapGridCell*> CCGrid::getNeighbours(const Vec2& point) const
{
    std::vector<CMapGridCell*> cells;
    obtainAdjacentCells(point, cells);
    return cells;
}

std::vector<CMapGridCell*> CCGrid::getFreeNeighbours(const Vec2& point) const
{
    std::vector<CMapGridCell*> cells = getNeighbours(point);
    std::erase_if(cells, [](const CMapGridCell* cell) { return !cell->isFree; });
    return cells;
}

// Adjacent means sharing an edge, so cells touching only at a corner are left out. At the border
// of the grid fewer than four come back.
void CCGrid::obtainAdjacentCells(const Vec2& point, std::vector<CMapGridCell*>& cells) const
{
    cells.clear();
    for (int direction : kStepDirections)
        if (CMapGridCell* cell = getCellAtGridPoint(getNextGridPoint(point, direction)))
            cells.push_back(cell);
}

Vec2 CCGrid::getCellCorner(const CMapGridCell* cell, int corner) const
{
    if (!cell) return Vec2::ZERO;
    const Vec2 p = cell->mapPosition;
    const float w = cellSize_.width;
    const float h = cellSize_.height;
    switch (corner) {
    case kCellCornerLeft:
        return p;
    case kCellCornerTop:
        return Vec2(p.x + w / 2, p.y + h / 2);
    case kCellCornerRight:
        return Vec2(p.x + w, p.y);
    case kCellCornerBottom:
        return Vec2(p.x + w / 2, p.y - h / 2);
    default:
        return p;
    }
}

// Runs clockwise from the bottom corner, so the list can serve as an outline; empty for a null
// cell.
std::vector<Vec2> CCGrid::getCellCorners(const CMapGridCell* cell) const
{
    if (!cell) return {};
    return {getCellCorner(cell, kCellCornerBottom), getCellCorner(cell, kCellCornerLeft),
            getCellCorner(cell, kCellCornerTop), getCellCorner(cell, kCellCornerRight)};
}

// The offset from the left corner of an object's anchor cell to the middle of its footprint. A 1
// by 1 object gives (width / 2, 0), the middle of its cell; 3 by 1 gives (width, -height / 2), as
// w extends down to the right and h up to the right.
Vec2 CCGrid::getMiddlePointForObject(int w, int h) const
{
    return Vec2((w + h) * cellSize_.width / 4, (h - w) * cellSize_.height / 4);
}

// Makes cells separate from the grid's, with positions relative to an anchor at the origin. The
// first index steps down-right, the second up-right. They say nothing about the map until
// updateObjectMatrix has run; a size of zero or less leaves the matrix empty.
void CCGrid::generateObjectMatrix(const Size& size, ObjectMatrix& matrix) const
{
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    matrix.assign(std::max(w, 0), {});
    for (int i = 0; i < w; ++i) {
        matrix[i].reserve(std::max(h, 0));
        for (int j = 0; j < h; ++j) {
            engine::Ref<CMapGridCell> cell = CMapGridCell::create();
            cell->mapPosition = Vec2((i + j) * cellSize_.width / 2, (j - i) * cellSize_.height / 2);
            matrix[i].push_back(std::move(cell));
        }
    }
}

// Moves the matrix to an anchor in map coordinates and copies the state of the grid cells beneath.
// It is a snapshot: later changes to the grid show only after another call.
void CCGrid::updateObjectMatrix(const Vec2& anchor, ObjectMatrix& matrix) const
{
    for (size_t i = 0; i < matrix.size(); ++i) {
        for (size_t j = 0; j < matrix[i].size(); ++j) {
            CMapGridCell& cell = *matrix[i][j];
            const float di = static_cast<float>(i);
            const float dj = static_cast<float>(j);
            cell.mapPosition =
                anchor + Vec2((di + dj) * cellSize_.width / 2, (dj - di) * cellSize_.height / 2);
            cell.gridPosition = convertMapToGridPos(cell.mapPosition);
            if (const CMapGridCell* grid = getCellAtGridPoint(cell.gridPosition)) {
                cell.isFree = grid->isFree;
                cell.isLocked = grid->isLocked;
                cell.lockedAreaIndex = grid->lockedAreaIndex;
                cell.mapObject = grid->mapObject;
                cell.cellType = grid->cellType;
            } else {
                // Beyond the grid a cell reads as taken and locked, so a check of the matrix alone
                // also rejects positions hanging over the edge.
                cell.isFree = false;
                cell.isLocked = true;
                cell.lockedAreaIndex = 0;
                cell.mapObject = nullptr;
                cell.cellType = kCCMapGridCellTypeOutside;
            }
        }
    }
}

// Finds the cells by the gridPosition that updateObjectMatrix stored, so call that first for the
// final place. Matrix cells off the grid are skipped.
void CCGrid::attachObjectToMapGrid(const ObjectMatrix& matrix, CMapObjectStatic* object)
{
    for (const auto& column : matrix) {
        for (const auto& cell : column) {
            if (CMapGridCell* grid = getCellAtGridPoint(cell->gridPosition)) {
                grid->mapObject = object;
                grid->isFree = false;
            }
        }
    }
}

// Frees the cells beneath whichever object they hold, so the matrix must still stand where that
// object was attached.
void CCGrid::subtractObjectMatrix(const ObjectMatrix& matrix)
{
    for (const auto& column : matrix) {
        for (const auto& cell : column) {
            if (CMapGridCell* grid = getCellAtGridPoint(cell->gridPosition)) {
                grid->mapObject = nullptr;
                grid->isFree = true;
            }
        }
    }
}

// The selector is either one of the kGridCells values or a build type. The named cases win, so a
// build type with the same number could not be asked for. Cells come column by column.
std::vector<CMapGridCell*> CCGrid::getCellsByType(int selector, PathFinderDelegate* delegate) const
{
    std::vector<CMapGridCell*> cells;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
            CMapGridCell* cell = rows_[row][column].get();
            const bool occupied = !cell->isLocked && !cell->isFree && cell->mapObject;
            bool take = false;
            switch (selector) {
            case kGridCellsAll:
                take = true;
                break;
            case kGridCellsWalkable:
                for (int direction : kStepDirections)
                    if (canMoveInDirection(cell->gridPosition, direction, delegate)) take = true;
                break;
            case kGridCellsOccupied:
                take = occupied;
                break;
            case kGridCellsLocked:
                take = cell->isLocked;
                break;
            case kGridCellsFree:
                take = cell->isFree;
                break;
            default:
                take = occupied && cell->mapObject->getBuildType() == selector;
                break;
            }
            if (take) cells.push_back(cell);
        }
    }
    return cells;
}

// Drawing at random and rejecting gives walkable corners about equal chances without listing them
// first. Null means no draw hit one: if one in a thousand is walkable, all 10000 miss with a
// chance of roughly 0.00005.
CMapGridCell* CCGrid::getRandomPathEnabledCell(PathFinderDelegate* delegate) const
{
    if (rows_.empty()) return nullptr;
    for (int draws = 0; draws < kRandomCellDraws; ++draws) {
        const int row = static_cast<int>(engine::Random::next32() % kRows);
        const int column = static_cast<int>(engine::Random::next32() % kColumns);
        CMapGridCell* cell = rows_[row][column].get();
        for (int direction : kStepDirections)
            if (canMoveInDirection(cell->gridPosition, direction, delegate)) return cell;
    }
    return nullptr;
}

// Depends on where the map stands on the screen at the moment, so the result goes stale once it
// moves. The corners may lie off the grid.
SGridCellsBorder CCGrid::getVisibleBorderCells() const
{
    const engine::Size window = engine::Director::shared().getWinSize();
    MapController* map = MapController::sharedController();
    auto corner = [&](float x, float y) {
        return convertMapToGridPos(map->convertScreenToMapPos(Vec2(x, y)));
    };
    SGridCellsBorder border;
    border.topLeft = corner(0, window.height);
    border.topRight = corner(window.width, window.height);
    border.bottomLeft = corner(0, 0);
    border.bottomRight = corner(window.width, 0);
    return border;
}

// Strict on all sides, so points on the border are outside. The top has the smaller y here because
// rows count downwards.
bool CCGrid::isInBorder(const SGridCellsBorder& border, const Vec2& p)
{
    return border.bottomLeft.x < p.x && p.x < border.bottomRight.x && border.topLeft.y < p.y &&
           p.y < border.bottomLeft.y;
}

// Searches just outside the visible part, one ring further out each time, going up the left side,
// then right, down and back left. Rings run from 1 to rings - 1, so a value of 1 or less finds
// nothing.
CMapGridCell* CCGrid::getOutborderCell(PathFinderDelegate* delegate, int rings) const
{
    const SGridCellsBorder border = getVisibleBorderCells();
    auto walkable = [&](const Vec2& p) -> CMapGridCell* {
        // Both tests are needed: a corner just past the right edge still touches the last cell of
        // its row, but has no cell of its own to return.
        return canMoveInDirection(p, kDirectionAny, delegate) ? getCellAtGridPoint(p) : nullptr;
    };
    for (int k = 1; k < rings; ++k) {
        Vec2 p(border.bottomLeft.x - k, border.bottomLeft.y);
        while (p.y >= border.topRight.y - k) {
            if (CMapGridCell* cell = walkable(p)) return cell;
            // Steps are diagonal, so a straight side is walked as a zigzag. Going up, the row's
            // parity alternates left and right, which keeps the column within one of where it
            // began.
            p = getNextGridPoint(p, (static_cast<int>(p.y) % 2 == 0) ? kDirectionUpLeft
                                                                     : kDirectionUpRight);
        }
        while (p.x <= border.bottomRight.x + k) {
            if (CMapGridCell* cell = walkable(p)) return cell;
            p = getNextGridPoint(p, (static_cast<int>(p.x) % 2 == 0) ? kDirectionUpRight
                                                                     : kDirectionDownRight);
        }
        while (p.y <= border.bottomLeft.y + k) {
            if (CMapGridCell* cell = walkable(p)) return cell;
            p = getNextGridPoint(p, (static_cast<int>(p.y) % 2 == 0) ? kDirectionDownRight
                                                                     : kDirectionDownLeft);
        }
        while (p.x >= border.bottomLeft.x - k) {
            if (CMapGridCell* cell = walkable(p)) return cell;
            p = getNextGridPoint(p, (static_cast<int>(p.x) % 2 == 0) ? kDirectionUpLeft
                                                                     : kDirectionDownLeft);
        }
    }
    return nullptr;
}

// Takes a steps down-right and then b steps up-right at once instead of looping over
// getNextGridPoint. From (3, 4) with a = 2 and b = 1: column 3 + 2 / 2 + 1 / 2 = 4 in whole
// numbers, row 4 + 2 - 1 = 5.
Vec2 CCGrid::footprintCell(int column, int row, int a, int b)
{
    // In C++ -1 % 2 is -1, which would spoil the column for rows above the grid; this always
    // yields 0 or 1.
    auto mod2 = [](int v) { return ((v % 2) + 2) % 2; };
    return Vec2(column + (a + mod2(row)) / 2 + (b + mod2(row + a)) / 2, row + a - b);
}

// Tries the anchors strictly inside rect and takes the one whose footprint has the most empty
// cells. For a 2 by 2 object, a spot with one clearable obstacle counts 3 and loses to a clear one
// with 4, however near it is. If nothing fits, the anchor nearest the centre is returned, or the
// centre's own grid point if rect holds no anchor, so the caller must still check the place.
Vec2 CCGrid::getSuitableMapPos(const Rect& rect, const Size& size) const
{
    const Vec2 centre = rect.center();
    if (rows_.empty()) return centre;
    const Vec2 gc = convertMapToGridPos(centre);
    const Vec2 g0 = convertMapToGridPos(rect.origin);
    const Vec2 g1 = convertMapToGridPos(Vec2(rect.getMaxX(), rect.getMaxY()));
    const float minX = std::min(g0.x, g1.x), maxX = std::max(g0.x, g1.x);
    const float minY = std::min(g0.y, g1.y), maxY = std::max(g0.y, g1.y);
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);

    Vec2 best = gc;
    int bestCount = -1;
    float bestDistance = FLT_MAX;
    for (int row = kRows - 1; row >= 0; --row) {
        if (!(row > minY && row < maxY)) continue;
        for (int column = kColumns - 1; column >= 0; --column) {
            if (!(column > minX && column < maxX)) continue;
            // -1 marks a footprint that does not fit, and 0 one that fits but is covered by
            // clearable obstacles. An empty size can never fit.
            int count = h > 0 && w > 0 ? 0 : -1;
            for (int a = 0; a < w && count >= 0; ++a) {
                for (int b = 0; b < h; ++b) {
                    const CMapGridCell* cell = getCellAtGridPoint(footprintCell(column, row, a, b));
                    if (!cell || cell->cellType != kCCMapGridCellTypeLand || cell->isLocked) {
                        count = -1;
                        break;
                    }
                    if (cell->mapObject) {
                        // An obstacle that placing clears away is fine, but no free cell.
                        if (CMapObjectStatic::isAutoclearable(cell->mapObject->getBuildType()))
                            continue;
                        count = -1;
                        break;
                    }
                    ++count;
                }
            }
            const Vec2 anchor(column, row);
            const float distance = anchor.distance(gc);
            // Misfits tie at -1 and so compete by distance until the first fit beats them.
            // Distance is taken in grid coordinates from the anchor, not from the footprint's
            // middle.
            if (count > bestCount || (count == bestCount && distance < bestDistance)) {
                best = anchor;
                bestCount = count;
                bestDistance = distance;
            }
        }
    }
    return convertGridToMapPos(best);
}

// Breadth-first search over corners, giving a path with the fewest edges. The result starts at the
// corner nearest by rounding, not at from, and ends with the goal corner and to; only when both
// ends share a corner is it {from, to}. Empty means no path, which without a delegate is the
// answer for any two different corners.
std::vector<Vec2> CCGrid::findPath(const Vec2& from, const Vec2& to,
                                   PathFinderDelegate* delegate) const
{
    const Vec2 start = convertMapToGridPos(from);
    Vec2 goal = convertMapToGridPos(to);
    if (const CMapGridCell* goalCell = getCellAtGridPoint(goal)) {
        const Vec2 corner = goalCell->mapPosition;
        const Vec2 bottom = getCellCorner(goalCell, kCellCornerBottom);
        // The target cell can be entered at its left or its bottom corner; the one with the
        // shorter way from from through it to to becomes the goal.
        if (from.distance(bottom) + bottom.distance(to) <
            from.distance(corner) + corner.distance(to))
            goal = convertMapToGridPos(bottom);
    }
    if (start == goal) return {from, to};
    // Beyond the grid there is nothing to search (and the table has no room for it).
    if (!getCellAtGridPoint(start) || !getCellAtGridPoint(goal)) return {};

    // Steps from the start for each corner, -1 while unreached. The level lambda does not check
    // bounds, so each point must pass getCellAtGridPoint first.
    int levels[kRows][kColumns];
    for (auto& row : levels)
        for (int& value : row) value = -1;
    auto level = [&](const Vec2& p) -> int& {
        return levels[static_cast<int>(p.y)][static_cast<int>(p.x)];
    };
    level(start) = 0;

    std::vector<Vec2> frontier{start};
    std::vector<Vec2> next;
    int depth = 0;
    bool found = false;
    while (!frontier.empty() && !found) {
        ++depth;
        next.clear();
        for (const Vec2& p : frontier) {
            for (int direction : kStepDirections) {
                const Vec2 q = getNextGridPoint(p, direction);
                if (!getCellAtGridPoint(q) || !delegate || level(q) != -1 ||
                    !canMoveInDirection(p, direction, delegate))
                    continue;
                level(q) = depth;
                next.push_back(q);
                if (q == goal) {
                    found = true;
                    break;
                }
            }
            if (found) break;
        }
        frontier.swap(next);
    }

    // Walk back along edges that may really be crossed, lowest direction first.
    std::vector<Vec2> trace;
    // Each step goes to a corner one level lower, down to the start at 0. An unreached goal has
    // level -1, so the loop does not run and trace stays empty. A goal at level 3 collects three
    // corners, making a path of five points.
    Vec2 p = goal;
    while (getCellAtGridPoint(p) && level(p) > 0) {
        bool stepped = false;
        for (int direction : kStepDirections) {
            const Vec2 q = getNextGridPoint(p, direction);
            if (!getCellAtGridPoint(q) || level(q) != level(p) - 1) continue;
            // A lower level next door does not prove the edge between is open, as that corner may
            // have been reached another way. The question is put from q towards p, the way the
            // path will be walked.
            if (!canMoveInDirection(q, getOppositeDirection(direction), delegate)) continue;
            trace.push_back(convertGridToMapPos(q));
            p = q;
            stepped = true;
            break;
        }
        // Ends the walk if the delegate now refuses an edge it allowed during the search;
        // otherwise p would stay put and the loop never finish.
        if (!stepped) break;
    }
    if (trace.empty()) return {};

    std::vector<Vec2> path(trace.rbegin(), trace.rend());
    path.push_back(convertGridToMapPos(goal));
    path.push_back(to);
    return path;
}
