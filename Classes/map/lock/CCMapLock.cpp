/*
 * Builds the cover and the rope fence of one locked map area and decides when it may be opened.
 * Walking the area's border yields every outline point, which the fence needs for its posts, and
 * from these the corners alone, which are enough for the polygon. While the walk tests edges,
 * canMoveBetweenCells() also notes what lies across them, and canBeUnlocked() later relies on
 * those notes, so the walk has to come first.
 */
#include "map/lock/CCMapLock.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "core/common/GameFunctions.h"
#include "core/tables/island/MapLocks.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "map/objects/kinds/ObjectRopeFence.h"
#include "voyages/achievements/AchievementIDs.h"

using engine::Vec2;

CCMapLock* CCMapLock::create(int areaId)
{
    return engine::createBy<CCMapLock>(&CCMapLock::initWithAreaID, areaId);
}

bool CCMapLock::initWithAreaID(int areaId)
{
    if (!Node::init()) return false;
    areaID_ = areaId;
    if (!generateBorderPoints()) return false;
    // Fewer than three corners enclose no surface; the area then has no cover but is still a valid
    // lock.
    if (borderPoints_.size() >= 3) {
        polygon_ = CPolygonNode::createWithVerticies(borderPoints_);
        if (polygon_) addChild(polygon_.get());
    }
    createFence();
    return true;
}

// An edge belongs to the border when b is a cell of this area and a is not. Swapping the two cells
// of a border edge gives false, which keeps the walk to one sense around the area. A null a is a
// side without a cell and counts as border.
bool CCMapLock::canMoveBetweenCells(const CMapGridCell* a, const CMapGridCell* b)
{
    if (!b || !b->isLocked || b->lockedAreaIndex != areaID_) return false;
    if (!a) return true;
    if (a->isLocked) {
        if (a->lockedAreaIndex == areaID_) return false;
        registerAdjacentArea(a->lockedAreaIndex);
        return true;
    }
    // Free or occupied land next to the area is enough to make it unlockable, whatever its locked
    // neighbours are.
    if (a->isFree || a->mapObject) touchesOpenLand_ = true;
    return true;
}

void CCMapLock::registerAdjacentArea(int areaId)
{
    if (std::find(adjacentAreas_.begin(), adjacentAreas_.end(), areaId) == adjacentAreas_.end())
        adjacentAreas_.push_back(areaId);
}

bool CCMapLock::canBeUnlocked() const
{
    if (touchesOpenLand_) return true;
    const CDTMapLocksState& locks = CDTMapLocksState::shared();
    // Neighbours are looked up anew on each call, so opening one area makes the areas beside it
    // available without rebuilding their locks.
    return std::any_of(adjacentAreas_.begin(), adjacentAreas_.end(),
                       [&locks](int area) { return !locks.isAreaLocked(area); });
}

bool CCMapLock::unlock()
{
    if (!canBeUnlocked()) return false;
    auto fadeAway = [](engine::Node* node) {
        node->runAction(engine::Sequence::create(
            {engine::FadeTo::create(kFadeSeconds, 0), engine::RemoveSelf::create()}));
    };
    if (polygon_) fadeAway(polygon_.get());
    // Only the lock's own reference goes now; as a child the polygon stays on screen until its
    // fade ends and RemoveSelf takes it off.
    polygon_.reset();
    for (const auto& piece : fencePieces_) fadeAway(piece.get());
    fencePieces_.clear();
    advanceAchievement(kAchievementUnlockAreas, 1);
    return true;
}

// Walks the outline corner to corner with the area on one side, starting at the bottom corner of
// the area's lowest cell (the rightmost of the lowest row). No edge is walked twice, so an area
// whose cells meet only at a corner ends its walk instead of circling there for ever.
bool CCMapLock::generateBorderPoints()
{
    if (!CDTMapLocksState::shared().isAreaLocked(areaID_)) return false;
    const auto& cells = ManagerMapLockCells::sharedManager().getMapLockCells(areaID_);
    if (cells.empty()) return false;
    // Compares the row first and the column second: of (9, 2), (3, 5) and (4, 5) it picks (4, 5).
    const MapLockCellInfo& lowest = *std::max_element(
        cells.begin(), cells.end(), [](const MapLockCellInfo& a, const MapLockCellInfo& b) {
            return std::pair(a.getGridY(), a.getGridX()) < std::pair(b.getGridY(), b.getGridX());
        });

    const CCGrid& grid = CCGrid::sharedGrid();
    const Vec2 start =
        CCGrid::getNextGridPoint(Vec2(lowest.getGridX(), lowest.getGridY()), kDirectionDownRight);
    std::set<std::tuple<int, int, int>> walked;
    Vec2 point = start;
    outlinePoints_.clear();
    while (true) {
        int direction = kDirectionDownLeft;
        for (; direction <= kDirectionDownRight; ++direction) {
            const auto edge = std::make_tuple(int(point.x), int(point.y), direction);
            // Directions are tried in the order of their values and the first border edge not yet
            // walked is taken. When none is left the loop ends, even away from the start.
            if (!walked.count(edge) && grid.canMoveInDirection(point, direction, this)) break;
        }
        if (direction > kDirectionDownRight) break;
        walked.emplace(int(point.x), int(point.y), direction);
        // The point is added before the step, so the start is stored once and later code closes
        // the ring by wrapping the index.
        appendOutlinePoint(grid.convertGridToMapPos(point));
        point = CCGrid::getNextGridPoint(point, direction);
        if (point == start) break;
    }
    collectCorners();
    return true;
}

// Along the map's rim the outline would zigzag over cells beyond the map; points on one rim line
// collapse into the first and the last, and the map's own corners stay.
void CCMapLock::appendOutlinePoint(const Vec2& m)
{
    const CCGrid& grid = CCGrid::sharedGrid();
    const engine::Size map = grid.getMapContentSize();
    const bool vertical = m.x == 0 || m.x == map.width;
    const bool horizontal = m.y == 0 || m.y == map.height;
    if (!vertical && !horizontal) {
        outlinePoints_.push_back(m);
        return;
    }
    // The first rim point A is stored twice. After an off-rim point B the list is A, A, B; the
    // next rim point C drops B and one A and leaves A, C. A further pair D, E turns that into A,
    // E. Had C been a map corner, only D would go and A, C, E would remain.
    if (outlinePoints_.size() > 2) {
        const Vec2 p = outlinePoints_[outlinePoints_.size() - 2];
        if ((vertical && p.x == m.x) || (horizontal && p.y == m.y)) {
            outlinePoints_.pop_back();
            if (!grid.isMapCorner(p)) outlinePoints_.pop_back();
            outlinePoints_.push_back(m);
            return;
        }
    }
    outlinePoints_.push_back(m);
    outlinePoints_.push_back(m);
}

// Keeps the points where the outline turns.
void CCMapLock::collectCorners()
{
    borderPoints_.clear();
    int previous = kDirectionNone;
    for (size_t k = 0; k < outlinePoints_.size(); ++k) {
        const Vec2 p = outlinePoints_[k];
        const Vec2 next = outlinePoints_[(k + 1) % outlinePoints_.size()];
        const int direction = CCGrid::findDirection(p, next);
        // A point is dropped only on a slanted run that keeps its direction: of (0, 0), (2, 1),
        // (4, 2) the middle one goes. Points that begin a level or upright step, as along the rim,
        // are kept.
        if (direction == previous && p.x != next.x && p.y != next.y) continue;
        borderPoints_.push_back(p);
        previous = direction;
    }
}

std::vector<CCMapLock::FenceLink> CCMapLock::fenceLinks(const std::vector<Vec2>& points,
                                                        const engine::Size& cellSize)
{
    std::vector<FenceLink> links;
    const float reach = std::max(cellSize.width, cellSize.height);
    for (size_t i = 0; i < points.size(); ++i) {
        const size_t next = (i + 1) % points.size();
        // Collapsed rim stretches longer than a cell get no rope. With cells of 100 by 50, posts
        // 56 apart are linked and posts 300 apart are not. A single point would be its own
        // neighbour and is skipped.
        if (next == i || points[i].distance(points[next]) > reach) continue;
        links.push_back({i, next, CCGrid::findDirection(points[i], points[next])});
    }
    return links;
}

void CCMapLock::createFence()
{
    // One post per outline point in the same order, since the links address posts by outline
    // index. These are bare pointers; fencePieces_ owns the posts.
    std::vector<ObjectRopeFence*> posts;
    for (const Vec2& point : outlinePoints_) {
        engine::Ref<ObjectRopeFence> post = ObjectRopeFence::create();
        if (!post) return; // no rope fence in the tables: the area stays unfenced
        post->setPosition(point);
        post->setTag(kFenceTag);
        posts.push_back(post.get());
        fencePieces_.push_back(post);
    }
    for (const FenceLink& link : fenceLinks(outlinePoints_, CCGrid::sharedGrid().getCellSize())) {
        // Each rope is entered at both ends, with opposite directions, so that the two posts agree
        // on it.
        posts[link.from]->link(link.direction);
        posts[link.to]->link(CCGrid::getOppositeDirection(link.direction));
    }
}
