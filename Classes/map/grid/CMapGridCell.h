#pragma once

#include "engine/base/Object.h"
#include "engine/math/Geometry.h"

class CMapObjectStatic;

// What lies on a cell, as seen by the grid; footprints also use 3 for cells beyond the grid.
enum kCCMapGridCellType {
    kCCMapGridCellTypeLand = 0,
    kCCMapGridCellTypeWater = 1,
    kCCMapGridCellTypeRocks = 2,
    kCCMapGridCellTypeOutside = 3,
};

// One diamond of the island's grid. The grid owns its cells; a building's footprint holds copies
// that mirror the grid cells under it, which is how placement checks see terrain, locks and
// neighbours without touching the grid.
class CMapGridCell : public engine::Object
{
public:
    static CMapGridCell* create() { return engine::createWith<CMapGridCell>(); }
    bool init() { return true; }

    engine::Vec2 mapPosition;  // left corner, map points
    engine::Vec2 gridPosition; // column, row (whole numbers)
    bool isFree = true;
    bool isLocked = false;
    int lockedAreaIndex = 0;
    CMapObjectStatic* mapObject = nullptr; // the occupant; objects detach themselves before dying
    kCCMapGridCellType cellType = kCCMapGridCellTypeLand;
};
