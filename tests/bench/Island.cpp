/*
 * Grows, measures and thins the island through the game's own map controller. fillIsland works
 * inside one database transaction: it opens the locked areas first, since they add to the free
 * land, then places objects by the shares in kMix, invites residents and hands out finished deals.
 * Its placing loop passes one cell position through placeOne, so that cells already tried are not
 * tried again until the list is rebuilt. The sizes asked for are goals that land or housing may
 * not allow, so the result comes from measureIsland, which counts what really stands.
 */
#include "Island.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/common/GameFunctions.h"
#include "core/data/ResBundle.h"
#include "core/db/DataBaseManager.h"
#include "core/tables/island/MapLocks.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/resources/ManagerResources.h"
#include "map/controller/MapController.h"
#include "map/grid/CCGrid.h"
#include "map/settlers/SettlersController.h"

namespace bench {
namespace {

// The mix of a grown island, by share of the objects placed and the largest footprint taken in
// cells: a town of buildings among many small things, as much as the free land holds.
struct Share
{
    kObjectType type;
    int percent;
    float largestArea;
};
// The percentages add up to 100. Production buildings, with the largest footprint allowed, come
// first and so are placed while the free land is least broken up.
constexpr Share kMix[] = {
    {kObjectTypeProduction, 7, 9}, {kObjectTypeDwelling, 4, 4}, {kObjectTypeDecoration, 10, 1},
    {kObjectTypeLantern, 8, 1},    {kObjectTypeBench, 5, 1},    {kObjectTypeFence, 14, 1},
    {kObjectTypeRoad, 24, 1},      {kObjectTypeTree, 18, 1},    {kObjectTypePlant, 10, 1},
};

// The kind's objects whose footprint is no larger than the share allows.
std::vector<int> idsOf(const Share& share)
{
    std::vector<int> all, fitting;
    ManagerObject::getObjectIDsByType(share.type, all);
    for (int id : all)
        if (const ObjectInfo* info = ManagerObject::getObjectInfo(id);
            info && info->size.width * info->size.height <= share.largestArea)
            fitting.push_back(id);
    return fitting;
}

// Puts one object of the id on the first free cell from `next` on where it fits; false when no
// cell takes it.
bool placeOne(int objectId, const std::vector<CMapGridCell*>& cells, size_t& next)
{
    engine::Ref<CMapObjectStatic> object = CMapObjectStatic::create(objectId);
    if (!object) return false;
    // `next` belongs to the caller and also moves past cells that were refused. A large building
    // that fails on many cells therefore uses them up for the small objects after it, until the
    // caller rebuilds the list.
    for (; next < cells.size(); ++next) {
        const CMapGridCell* cell = cells[next];
        // The list is a snapshot, so a cell in it may have been covered since by the footprint of
        // an object placed nearby.
        if (!cell->isFree || cell->mapObject) continue;
        // The position has to be set first, because the overlap tests look at the object where it
        // stands.
        object->setPosition(cell->mapPosition);
        if (object->overlapsBlockedCells() || object->overlapsNonEmptyCells()) continue;
        object->setObjectGrade(std::max(1, object->getMaxGrade()));
        MapController::sharedController()->addMapObject(object.get(), false);
        object->setTag(kMapObjectTagNormal);
        object->attachToMapGrid();
        object->saveObject();
        ++next;
        return true;
    }
    return false;
}

} // namespace

IslandSize measureIsland()
{
    IslandSize size;
    MapController* map = MapController::sharedController();
    if (MapModel* model = map->getModel()) {
        size.objects = static_cast<int>(model->getObjects().size());
        for (const auto& lock : model->getMapLocks())
            if (CDTMapLocksState::shared().isAreaLocked(lock->getAreaID())) ++size.lockedAreas;
        for (const auto& object : model->getObjects())
            if (!object->getDealRevenue().empty()) ++size.readyDeals;
        for (const auto& object : model->getObjects())
            if (object->getCollectBar()) ++size.collecting;
    }
    size.settlers = SettlersController::sharedController().getSettlersCount();
    return size;
}

IslandSize fillIsland(int objects, int settlers, int readyDeals)
{
    MapController* map = MapController::sharedController();
    MapModel* model = map->getModel();
    if (!model) return {};
    // Begun only after the model check, so the early return above leaves no transaction open.
    CDataBaseManager::shared()->beginTransaction();
    // An area opens only beside open land, so the outer ones go first.
    std::vector<int> areas;
    // The ids are copied out so that the loop below does not walk the model's own lock list while
    // unlockArea runs.
    for (const auto& lock : model->getMapLocks()) areas.push_back(lock->getAreaID());
    // Passes repeat until one opens nothing. If the list is 3, 2, 1 and each area needs the one
    // after it, the first pass opens 1, the second 2, the third 3, and a fourth ends the loop.
    for (bool opened = true; opened;) {
        opened = false;
        for (int area : areas)
            if (CDTMapLocksState::shared().isAreaLocked(area) && map->unlockArea(area))
                opened = true;
    }

    // Free cells in a shuffled but fixed order, so that each kind spreads over the whole island.
    std::vector<CMapGridCell*> cells = CCGrid::sharedGrid().getCellsByType(kGridCellsFree, nullptr);
    // The formula depends only on the index and the count, so equal land gives an equal order on
    // each run. With 100 cells, cell 0 swaps with 13 and cell 1 with 32. An empty list skips the
    // loop and its division.
    for (size_t i = 0; i < cells.size(); ++i)
        std::swap(cells[i], cells[(i * 7919 + 13) % cells.size()]);
    std::printf("bench: %zu cells free before\n", cells.size());
    const int toPlace = objects - static_cast<int>(model->getObjects().size());
    size_t next = 0;
    auto placed = [model] { return static_cast<int>(model->getObjects().size()); };
    // Rounds repeat until enough objects stand or a whole round has added none. The -1 lets the
    // first round start even on an island with no objects.
    for (int before = -1; placed() < objects && placed() != before;) {
        before = placed();
        for (const Share& share : kMix) {
            const std::vector<int> ids = idsOf(share);
            if (ids.empty()) continue;
            // The quota is a share of the shortfall at the start: of 1000 objects, 70 are
            // production and 240 roads in a round. The minimum of 1 keeps a kind in the mix when
            // its share rounds down to 0.
            const int count = std::max(1, toPlace * share.percent / 100);
            for (int i = 0; i < count && placed() < objects; ++i) {
                // The rebuilt list holds just the cells still free. If there are none, placeOne
                // fails at once and the round runs out by its counts.
                if (next >= cells.size()) {
                    next = 0;
                    cells = CCGrid::sharedGrid().getCellsByType(kGridCellsFree, nullptr);
                }
                placeOne(ids[static_cast<size_t>(i) % ids.size()], cells, next);
            }
        }
    }

    std::printf("bench: %zu cells left free\n",
                CCGrid::sharedGrid().getCellsByType(kGridCellsFree, nullptr).size());
    SettlersController& people = SettlersController::sharedController();
    // A refused invitation ends the loop, which would otherwise never reach the number asked for.
    while (people.getSettlersCount() < settlers)
        if (!people.inviteSettler(kSettlerTypeResident)) break;

    const int gold = ManagerResources::sharedManager().getResourceID("gold");
    int ready = 0;
    for (const auto& object : model->getObjects()) {
        if (ready >= readyDeals) break;
        const kObjectType type = object->getBuildType();
        if (type != kObjectTypeProduction && type != kObjectTypeDwelling) continue;
        ResBundle yield;
        // Revenue that is not empty is what measureIsland counts as a ready deal.
        yield.addResource(ResPack(gold, 5));
        object->setDealRevenue(yield);
        object->saveObject();
        ++ready;
    }
    setIntroPassed(true);
    CDTMainState::setValueForKey("tutorial_completed", 1);
    CDataBaseManager::shared()->commitTransaction();
    return measureIsland();
}

void thinIsland(int objects)
{
    MapModel* model = MapController::sharedController()->getModel();
    if (!model) return;
    while (static_cast<int>(model->getObjects().size()) > objects) {
        // The Ref keeps the object alive while removeFromMap takes it out of the model's list. The
        // loop relies on that list shrinking at once, before the fade-out is over.
        engine::Ref<CMapObjectStatic> last = model->getObjects().back();
        last->freeAllWorkers();
        last->removeFromMap();
    }
}

} // namespace bench
