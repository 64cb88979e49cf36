/*
 * Decides which grid steps animals and people may take and what they do when idle. An idle walker
 * draws a random cell, and the path search consults the walker's own canMoveBetweenCells; the path
 * found is then walked until the walker is idle again. When no path exists the state stays idle,
 * so the hook tries again on the next frame.
 */
#include "map/objects/live/CMapObjectLiveWalkers.h"

#include "engine/actions/ActionInterval.h"
#include "map/objects/static/CMapObjectStatic.h"

using engine::Vec2;

namespace {

// A null cell is not land, so it is treated like water.
bool isLand(const CMapGridCell* cell)
{
    return cell && cell->cellType == kCCMapGridCellTypeLand;
}

// A null cell counts as locked.
bool isLocked(const CMapGridCell* cell)
{
    return !cell || cell->isLocked;
}

const CMapObjectStatic* objectOn(const CMapGridCell* cell)
{
    return cell ? cell->mapObject : nullptr;
}

bool isPortOrCastle(const CMapObjectStatic* object)
{
    return object && (object->getBuildType() == kObjectTypePort ||
                      object->getBuildType() == kObjectTypeCastle);
}

bool isFence(int buildType)
{
    return buildType == kObjectTypeFence || buildType == kObjectTypeStoneFence;
}

} // namespace

namespace livewalk {

bool hasWalkableEdge(CMapObjectLive* walker)
{
    const CCGrid& grid = CCGrid::sharedGrid();
    return grid.canMoveInDirection(grid.convertMapToGridPos(walker->getPosition()), kDirectionNone,
                                   walker);
}

void stepUpOneRow(CMapObjectLive* walker)
{
    const CCGrid& grid = CCGrid::sharedGrid();
    const Vec2 cell = grid.convertMapToGridPos(walker->getPosition());
    walker->setPosition(grid.convertGridToMapPos(Vec2(cell.x, cell.y - 1)));
}

std::vector<Vec2> pathTo(CMapObjectLive* walker, const Vec2& goal, size_t maxPoints)
{
    std::vector<Vec2> path = CCGrid::sharedGrid().findPath(walker->getPosition(), goal, walker);
    // A path of 12 points cut to 5 keeps the first 5, so the walker stops short of the goal.
    if (maxPoints > 0 && path.size() > maxPoints) path.resize(maxPoints);
    return path;
}

void startWalk(CMapObjectLive* walker, const std::vector<Vec2>& path)
{
    walker->setPath(path);
    walker->stopAllActions();
    walker->moveWithFinishAction();
}

// The test is symmetric in a and b. The same object on both cells means the step would run through
// its middle.
bool objectsAllowPassing(const CMapGridCell* a, const CMapGridCell* b)
{
    const CMapObjectStatic* onA = objectOn(a);
    const CMapObjectStatic* onB = objectOn(b);
    if (!isLand(b) && isPortOrCastle(onA)) return false;
    if (!isLand(a) && isPortOrCastle(onB)) return false;
    if (onA && onA == onB) return false;
    // Two neighbouring objects of one type let the walker between them unless they are fences.
    if (onA && onB && onA->getBuildType() == onB->getBuildType())
        return !isFence(onA->getBuildType());
    return true;
}

WanderResult wander(CMapObjectLive* walker, size_t maxPoints, const CMapGridCell*& goal)
{
    // Keeps a former sender from being tied to a walk the object chose itself.
    walker->setObjectLiveDelegate(nullptr);
    goal = CCGrid::sharedGrid().getRandomPathEnabledCell(walker);
    if (!goal) return kWanderNoGoal;
    const std::vector<Vec2> path = pathTo(walker, goal->mapPosition, maxPoints);
    if (path.empty()) return kWanderNoPath;
    startWalk(walker, path);
    return kWanderWalking;
}

} // namespace livewalk

bool CMapObjectLiveCreature::canMoveBetweenCells(const CMapGridCell* a, const CMapGridCell* b)
{
    if (!a && !b) return false;
    // One land cell is enough, which is what allows the shore.
    if (!isLand(a) && !isLand(b)) return false;
    return livewalk::objectsAllowPassing(a, b);
}

void CMapObjectLiveCreature::processIdleState()
{
    const CMapGridCell* goal = nullptr;
    if (livewalk::wander(this, 0, goal) != livewalk::kWanderNoPath) return;
    // The walker could move, just not to this goal, so it waits for the next draw.
    if (livewalk::hasWalkableEdge(this)) return;
    // The state remains idle, so a stuck walker climbs a row per frame, unseen, until a walk's
    // first step restores its opacity.
    livewalk::stepUpOneRow(this);
    setOpacity(0);
}

bool CMapObjectLivePerson::canMoveBetweenCells(const CMapGridCell* a, const CMapGridCell* b)
{
    if (!a && !b) return false;
    if (!isLand(a) && !isLand(b)) return false;
    // The border between an open and a locked land cell stays passable; it takes two locked cells,
    // or a locked one beside water, to refuse.
    if (isLocked(a) && isLocked(b)) return false;
    if (!isLand(b) && isLocked(a)) return false;
    if (!isLand(a) && isLocked(b)) return false;
    return livewalk::objectsAllowPassing(a, b);
}

void CMapObjectLivePerson::processIdleState()
{
    const CMapGridCell* goal = nullptr;
    if (livewalk::wander(this, kIdleWalkPoints, goal) != livewalk::kWanderNoPath) return;
    if (isVisible() && getOpacity() > 0) {
        if (livewalk::hasWalkableEdge(this)) return;
        livewalk::stepUpOneRow(this);
        setOpacity(0);
        return;
    }
    setOpacity(0);
    // The goal cannot be null here, since kWanderNoPath is returned only after a cell was drawn.
    setPosition(goal->mapPosition);
    runAction(engine::FadeTo::create(0.5f, 255));
}
