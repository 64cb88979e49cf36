/*
 * Counts a finished decoration and puts another of the same object on a random suitable
 * neighbouring cell, in the build state. The offer is dropped when resources are missing or no
 * cell qualifies.
 */
#include "map/objects/kinds/NextCopy.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "engine/base/Random.h"
#include "map/controller/MapController.h"
#include "map/grid/CCGrid.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "map/utils/MapUtils.h"

namespace {

enum : int {
    kAchievementBuildDecorations = 2,
    kAchievementPlantDecor = 36,
};

} // namespace

std::vector<CMapGridCell*> nextCopyCells(const CMapObjectStatic& built)
{
    std::vector<CMapGridCell*> cells = CCGrid::sharedGrid().getNeighbours(
        engine::Vec2(built.getObjectGridX(), built.getObjectGridY()));
    // Erases the cells that cannot be used: anything but unlocked land, and cells whose object is
    // not autoclearable. An empty land cell stays.
    std::erase_if(cells, [](const CMapGridCell* cell) {
        if (cell->cellType != kCCMapGridCellTypeLand || cell->isLocked) return true;
        return cell->mapObject &&
               !CMapObjectStatic::isAutoclearable(cell->mapObject->getBuildType());
    });
    return cells;
}

void offerNextCopy(const CMapObjectStatic& built, bool plantDecor)
{
    engine::Ref<CMapObjectStatic> copy = CMapObjectStatic::create(built.getObjectID());
    if (!copy) return;
    // Achievements advance before the checks below, so the built piece counts even when no copy
    // can be offered.
    advanceAchievement(kAchievementBuildDecorations, 1);
    if (plantDecor) advanceAchievement(kAchievementPlantDecor, 1);
    ResBundle missing;
    getMissingResources(ObjectActionInfo{kObjectActionGrade, 1, built.getObjectID()}, missing);
    if (!missing.empty()) return;
    const std::vector<CMapGridCell*> cells = nextCopyCells(built);
    // Besides ending the offer, this keeps the remainder below from dividing by zero.
    if (cells.empty()) return;
    const CMapGridCell* cell = cells[engine::Random::next32() % cells.size()];
    copy->setPosition(cell->mapPosition);
    copy->enterState(kMapObjectStateBuild);
    MapController::sharedController()->addMapObject(copy.get(), false);
}
