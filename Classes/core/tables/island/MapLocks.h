#pragma once

#include <map>
#include <vector>

#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"

// Which of the island's areas are still locked (table "map_locks_state"). An area without a row
// is locked. Before the tables are initialised every call goes to the database; afterwards reads
// come from memory and writes go through at once.
class CDTMapLocksState : public CCBaseManager
{
public:
    static CDTMapLocksState& shared();

    bool init() override;

    bool isAreaLocked(int areaId) const;
    void setAreaLocked(int areaId, bool locked);

private:
    CDTMapLocksState();
    friend CDTMapLocksState& processWide<CDTMapLocksState>();

    std::map<int, int> states_;
};

// One grid cell of a locked area.
class MapLockCellInfo
{
public:
    MapLockCellInfo(int gridX, int gridY, int areaId) : x_(gridX), y_(gridY), area_(areaId) {}

    int getGridX() const { return x_; }
    int getGridY() const { return y_; }
    int getAreaID() const { return area_; }

private:
    int x_;
    int y_;
    int area_;
};

// The cells that make up each locked area. They are read from the seed list at every start, so
// that a new island layout never meets stale rows.
class ManagerMapLockCells : public CCBaseManager
{
public:
    static ManagerMapLockCells& sharedManager();

    // False when the list is missing or empty.
    bool init() override;

    // In list order; a shared empty list for an unknown area.
    const std::vector<MapLockCellInfo>& getMapLockCells(int areaId) const;
    const MapLockCellInfo* getMapLockCellInfo(int areaId, int gridX, int gridY) const;

private:
    ManagerMapLockCells();
    friend ManagerMapLockCells& processWide<ManagerMapLockCells>();

    std::map<int, std::vector<MapLockCellInfo>> areas_;
};
