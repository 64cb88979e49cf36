#include "map/objects/kinds/NextCopy.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "map/grid/CCGrid.h"
#include "map/objects/static/CMapObjectStatic.h"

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
    advanceAchievement(kAchievementBuildDecorations, 1);
    if (plantDecor) advanceAchievement(kAchievementPlantDecor, 1);
    // TODO(ObjectActionInfo): stop when getMissingResources of {grade, 1, object id} is not empty
    const std::vector<CMapGridCell*> cells = nextCopyCells(built);
    if (cells.empty()) return;
    // TODO(MapController): place copy on a random one of cells, enterState(build), addMapObject
}
