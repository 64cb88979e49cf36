/*
 * Records which of the four neighbouring cells are occupied by an object of the given build type;
 * neighbours down left and up right give a weight of 1010.
 */
#include "map/objects/kinds/NeighbourPattern.h"

#include "map/grid/CCGrid.h"
#include "map/objects/static/CMapObjectStatic.h"

NeighbourPattern NeighbourPattern::read(const engine::Vec2& gridPosition, kObjectType buildType)
{
    NeighbourPattern pattern;
    const CCGrid& grid = CCGrid::sharedGrid();
    // The direction doubles as the index into flags, so these constants must stay within 0 to 3.
    for (int direction = kDirectionDownLeft; direction <= kDirectionDownRight; ++direction) {
        const CMapGridCell* cell =
            grid.getCellAtGridPoint(CCGrid::getNextGridPoint(gridPosition, direction));
        pattern.flags[direction] = cell && !cell->isFree && cell->mapObject &&
                                   cell->mapObject->getBuildType() == buildType;
    }
    return pattern;
}
