// How a static object hires settlers for its action, where they stand while they work, and how
// they are let go again.
#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "map/controller/MapController.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "map/settlers/SettlersController.h"

using engine::Vec2;

namespace {

constexpr float kWorkerFade = 0.3f;
// Out of 255, so about half opaque. hireWorkers() fades the picture down to it and
// onWorkerArrived() fades it back up to 255.
constexpr uint8_t kWaitingOpacity = 128;
constexpr int kOutborderRings = 10;

// Yields null for a null pointer as well as for a live object that is not a settler, so callers
// test the result.
ObjectLiveSettler* asSettler(CMapObjectLive* live)
{
    return dynamic_cast<ObjectLiveSettler*>(live);
}

Vec2 lerpPoint(const Vec2& from, const Vec2& to, float t)
{
    return from + (to - from) * t;
}

} // namespace

bool CMapObjectStatic::hasWorkersInside(int buildType)
{
    return buildType == kObjectTypePort || buildType == kObjectTypeCastle;
}

// Types that may reserve a settler still at other work when no free one is found. For the rest
// hireWorkers() only queues the object.
bool CMapObjectStatic::mayTakeBusySettler(int buildType)
{
    switch (buildType) {
    case kObjectTypePort:
    case kObjectTypeCastle:
    case kObjectTypeDwelling:
    case kObjectTypeStorage:
    case kObjectTypeProduction:
    case kObjectTypeTradeGuild:
    case kObjectTypeMilitary:
    case kObjectTypeBarrack:
    case kObjectTypeBigTree:
    case kObjectTypeBigStone:
    case kObjectTypeAnomaly:
        return true;
    default:
        return false;
    }
}

Vec2 CMapObjectStatic::getApproachMapPoint() const
{
    const Vec2 local = getApproachPoint();
    return convertObjectToMapPos(
        convertLocalGridToObjectPos(static_cast<int>(local.x), static_cast<int>(local.y)));
}

// Goes by the busy flag alone: a settler sitting on a bench or walking idly still counts as
// employable.
bool CMapObjectStatic::canEmploySettler(CMapObjectLive* settler) const
{
    const ObjectLiveSettler* person = asSettler(settler);
    return person && !person->getIsBusy();
}

CMapObjectLive* CMapObjectStatic::findPerson(bool busy) const
{
    return SettlersController::sharedController().findNearestSettler(
        convertToWorldSpace(getAnchorPointInPoints()), busy);
}

// Wide buildings spread their workers over two of their edges; everything else gathers them at
// its approach point.
std::vector<Vec2> CMapObjectStatic::computeWorkerSpots(int count, int half) const
{
    std::vector<Vec2> spots;
    const int width = static_cast<int>(tileRectangleSize_.width);
    const int depth = static_cast<int>(tileRectangleSize_.height);
    // The order of these tests matters. Width above 1 and the size check prove that
    // objectMatrix_[0] exists before its own size is read, and together they cover the indexing
    // below.
    const bool onEdges = !hasWorkersInside(buildType_) && width > 1 && depth > 1 &&
                         static_cast<int>(objectMatrix_.size()) >= width &&
                         static_cast<int>(objectMatrix_[0].size()) >= depth;
    if (!onEdges) {
        spots.assign(static_cast<size_t>(count), getApproachMapPoint());
        return spots;
    }
    const CCGrid& grid = CCGrid::sharedGrid();
    // Three corners of the footprint: a is the first cell's point, b lies one step past the last
    // cell of the first row, c past the opposite corner. The workers line up along a-b and then
    // b-c.
    const Vec2 a = objectMatrix_[0][0]->mapPosition;
    const Vec2 b = grid.convertGridToMapPos(
        CCGrid::getNextGridPoint(objectMatrix_[width - 1][0]->gridPosition, kDirectionDownRight));
    const Vec2 c = grid.convertGridToMapPos(CCGrid::getNextGridPoint(
        CCGrid::getNextGridPoint(objectMatrix_[width - 1][depth - 1]->gridPosition,
                                 kDirectionDownRight),
        kDirectionUpRight));
    // Starts at 1, so corner a gets nobody and b ends the first edge. With half = 3 the spots lie
    // at 1/3, 2/3 and 3/3 of a-b, then at the same fractions of b-c.
    for (int i = 1; i <= half; ++i) spots.push_back(lerpPoint(a, b, float(i) / float(half)));
    for (int i = 1; i <= half; ++i) spots.push_back(lerpPoint(b, c, float(i) / float(half)));
    return spots;
}

// Keeps one entry per settler. For one already listed, arrived can only turn from false to true,
// and the reserved argument is ignored.
void CMapObjectStatic::listWorker(CMapObjectLive* settler, bool arrived, bool reserved)
{
    for (Worker& worker : workers_) {
        if (worker.settler.get() != settler) continue;
        worker.arrived = worker.arrived || arrived;
        return;
    }
    workers_.push_back({settler, arrived, reserved});
}

// Places a worker at once: inside the picture for the port and the castle, else on its spot.
void CMapObjectStatic::placeWorker(CMapObjectLive* person, int index, const Vec2& spot, int half)
{
    ObjectLiveSettler* settler = asSettler(person);
    // Holds the person between removeFromParent() and addChild(), when no parent does.
    engine::Ref<CMapObjectLive> keep(person);
    person->stopAllActions();
    if (settler) settler->setIsBusy(true);
    if (hasWorkersInside(buildType_)) {
        runWithPathActionBegan(person);
        person->removeFromParent();
        person->setPosition(convertMapToObjectPos(spot));
        addChild(person, ObjectLiveSettler::kInsideZ);
    } else {
        // The index counts from 1, so those above half stand on the second edge and get the
        // mirrored build animation.
        if (settler) settler->setIsFlipBuilding(index > half ? 1 : 0);
        runWithPathActionBegan(person);
        person->setPosition(spot);
    }
    // Comes after the move into the building: onWorkerArrived() then finds this object as the
    // parent and does not convert the position a second time.
    runWithPathActionEnded(person);
    person->setState(kMapObjectLiveStateBusy);
}

// Fills each place with the nearest free settler, who is put there at once when teleporting and
// otherwise sent on foot. Failing that, it may reserve a busy one. Once the scene is loaded, a
// place without a free settler puts this object in the map's queue once, where settlers look for
// their next job.
void CMapObjectStatic::hireWorkers(int count, bool teleport)
{
    if (count <= 0) return;
    // Rounds half the count up: 5 workers give 3, and two edges of 3 spots cover all five. A count
    // of 1 gives 1, so the division by half in computeWorkerSpots() never meets zero.
    const int half = static_cast<int>(count * 0.5 + 0.5);
    workerSpots_ = computeWorkerSpots(count, half);
    const CCGrid& grid = CCGrid::sharedGrid();
    const SGridCellsBorder border = grid.getVisibleBorderCells();

    int missing = count;
    for (int d = 1; d <= count; ++d) {
        const Vec2 spot = workerSpots_[std::min<size_t>(d - 1, workerSpots_.size() - 1)];
        CMapObjectLive* person = findPerson(false);
        ObjectLiveSettler* settler = asSettler(person);
        if (person && teleport) {
            placeWorker(person, d, spot, half);
        } else if (person) {
            // A settler outside the visible cells is first moved to a cell chosen by
            // getOutborderCell(), if there is one, so the path has to be searched from the new
            // position.
            if (!CCGrid::isInBorder(border, grid.convertMapToGridPos(person->getPosition()))) {
                if (CMapGridCell* outside = grid.getOutborderCell(person, kOutborderRings))
                    person->setPosition(outside->mapPosition);
            }
            std::vector<Vec2> path = grid.findPath(person->getPosition(), spot, person);
            // No path may mean that the settler stands in blocked cells. It climbs out and tries
            // once more; if that fails too, it is placed on its spot directly below.
            if (path.empty() && settler) {
                settler->exitObstructions();
                path = grid.findPath(person->getPosition(), spot, person);
            }
            // Listed before it sets off, so runWithPathActionBegan() already knows it as a worker
            // and does not take over a reserved entry.
            listWorker(person, false, false);
            if (!path.empty())
                person->runWithPath(path, this);
            else
                placeWorker(person, d, spot, half);
        }
        if (person) {
            if (settler && !hasWorkersInside(buildType_))
                settler->setIsFlipBuilding(d > half ? 1 : 0);
            --missing;
            continue;
        }
        // Leaves missing as it is, so this place becomes a queue entry after the loop.
        if (!mayTakeBusySettler(buildType_)) continue;
        if (ObjectLiveSettler* busy = asSettler(findPerson(true))) {
            busy->setEmploymentRate(kSettlerEmploymentEmployed);
            // A reserved place is queued here, since it no longer counts as missing below. With 5
            // places, 2 free settlers and 1 reserved, the queue gets 1 entry here and 2 later, one
            // for each of the 3 open places.
            if (MapController::sceneLoaded())
                MapController::sharedController()->addObjectToQueue(this);
            listWorker(busy, false, true);
            --missing;
        }
    }
    if (MapController::sceneLoaded())
        for (int i = 0; i < missing; ++i) MapController::sharedController()->addObjectToQueue(this);
    // The castle is left out here just as onWorkerArrived() leaves it out when fading back.
    if (!teleport && sprite_ && buildType_ != kObjectTypeCastle)
        sprite_->runAction(engine::FadeTo::create(kWorkerFade, kWaitingOpacity));
}

// Signs a settler on at the start of its way. One that hireWorkers() has listed only gets its
// employment rate set; a newcomer from the queue replaces a reserved entry or adds its own.
void CMapObjectStatic::runWithPathActionBegan(CMapObjectLive* object)
{
    ObjectLiveSettler* settler = asSettler(object);
    if (!settler) return;
    if (!isWorker(settler)) {
        // A settler taking a queue entry that a busy settler had reserved takes its place, so
        // the reserved one is not pulled off its other work later.
        auto reserved = std::find_if(workers_.begin(), workers_.end(),
                                     [](const Worker& w) { return w.reserved && !w.arrived; });
        if (reserved != workers_.end()) {
            if (ObjectLiveSettler* other = asSettler(reserved->settler.get()))
                other->setEmploymentRate(kSettlerEmploymentFree);
            // Erasing before the push below keeps the number of entries the same: three entries
            // with one reserved are still three after the swap.
            workers_.erase(reserved);
        }
        workers_.push_back({settler, false, false});
    }
    onWorkerEmployed(settler);
}

// Marks the entry as arrived, or adds one if the settler was not listed, then lets
// onWorkerArrived() update the picture and the settler's parent.
void CMapObjectStatic::runWithPathActionEnded(CMapObjectLive* object)
{
    ObjectLiveSettler* settler = asSettler(object);
    if (!settler) return;
    listWorker(settler, true, false);
    onWorkerArrived(settler);
}

// Also true for settlers still walking and for reserved ones.
bool CMapObjectStatic::isWorker(const CMapObjectLive* settler) const
{
    return std::any_of(workers_.begin(), workers_.end(),
                       [settler](const Worker& w) { return w.settler.get() == settler; });
}

void CMapObjectStatic::onWorkerEmployed(CMapObjectLive* object)
{
    if (ObjectLiveSettler* settler = asSettler(object))
        settler->setEmploymentRate(kSettlerEmploymentEmployed);
}

void CMapObjectStatic::onWorkerArrived(CMapObjectLive* settler)
{
    if (!sprite_ || !settler) return;
    if (buildType_ != kObjectTypeCastle)
        sprite_->runAction(engine::FadeTo::create(kWorkerFade, 255));
    if (hasWorkersInside(buildType_) && settler->getParent() != this) {
        engine::Ref<CMapObjectLive> keep(settler);
        // Converted while the position is still in map coordinates; after addChild() it has to be
        // relative to this object.
        const Vec2 inside = convertMapToObjectPos(settler->getPosition());
        settler->removeFromParent();
        addChild(settler, ObjectLiveSettler::kInsideZ);
        settler->setPosition(inside);
    }
    settler->setVisible(true);
}

// Settlers on their way and reserved ones do not count until runWithPathActionEnded() marks them.
int CMapObjectStatic::getArrivedWorkersCount() const
{
    return static_cast<int>(
        std::count_if(workers_.begin(), workers_.end(), [](const Worker& w) { return w.arrived; }));
}

void CMapObjectStatic::releaseWorker(Worker worker, size_t index)
{
    CMapObjectLive* live = worker.settler.get();
    ObjectLiveSettler* settler = asSettler(live);
    // Undone for every released worker, so a changed animation speed does not follow it to its
    // next job.
    live->setFramesDelayFactor(1.0f);
    if (worker.reserved && !worker.arrived) {
        // Still at its other work: it only stops counting as ours.
        if (settler) settler->setEmploymentRate(kSettlerEmploymentFree);
        return;
    }
    // A worker inside goes back to the map at the spot matching its place in the release order.
    // The index is clamped: with 2 spots, the fourth worker (index 3) uses spot 1.
    if (hasWorkersInside(buildType_) && live->getParent() == this) {
        const Vec2 spot = workerSpots_.empty()
                              ? getApproachMapPoint()
                              : workerSpots_[std::min(index, workerSpots_.size() - 1)];
        live->setPosition(convertMapToObjectPos(spot));
        if (MapController::sceneLoaded()) {
            MapController::sharedController()->addMapChild(live);
        } else if (engine::Node* map = getParent()) {
            engine::Ref<CMapObjectLive> keep(live);
            live->removeFromParent();
            // The position set above was relative to this object; as a child of the map the
            // settler needs the map point itself.
            live->setPosition(spot);
            map->addChild(live);
        }
    }
    live->setVisible(true);
    if (!settler) return;
    // The next job comes first. If the queue has one, or the settler starts to leave, it is busy
    // afterwards and the closing animation is skipped.
    settler->checkMapObjectsQueue();
    if (!settler->getIsBusy() && settler->getState() == kMapObjectLiveStateIdle) {
        switch (settler->getLastAnimationType()) {
        case kSettlerAnimationBuilding:
            settler->runFinishBuildingAnimation();
            break;
        case kSettlerAnimationTree:
        case kSettlerAnimationFlower:
        case kSettlerAnimationGather:
        case kSettlerAnimationGarbage:
        case kSettlerAnimationInside:
            settler->runFinishOtherWorkAnimation();
            break;
        default:
            break;
        }
    }
    // Cleared only after the switch has read it, so the same work does not bring a second closing
    // animation.
    settler->setLastAnimationType(kSettlerAnimationNone);
}

// Each entry is copied and erased before its release, because releaseWorker() can make the settler
// take a queued job, and that may change a workers_ list while this loop runs.
void CMapObjectStatic::freeAllWorkers()
{
    size_t index = 0;
    while (!workers_.empty()) {
        Worker worker = workers_.front();
        workers_.erase(workers_.begin());
        releaseWorker(worker, index++);
    }
    numPersonsRequired_ = 0;
}

// An object has one resident at a time: a new one pushes out the old, and attaching the same
// settler again changes nothing.
void CMapObjectStatic::attachSettler(CMapObjectLive* settler)
{
    if (resident_.get() == settler) return;
    detachSettler(resident_.get());
    resident_ = settler;
}

// Null releases whoever is there; a settler that is not the resident is ignored. The resident is
// cleared before the settler is told, and the local reference holds it until both sides have
// forgotten each other.
void CMapObjectStatic::detachSettler(CMapObjectLive* settler)
{
    if (!resident_ || (settler && resident_.get() != settler)) return;
    engine::Ref<CMapObjectLive> leaving = resident_;
    resident_ = nullptr;
    leaving->setState(kMapObjectLiveStateIdle);
    if (ObjectLiveSettler* person = asSettler(leaving.get())) person->forgetAttachedObject(this);
}
