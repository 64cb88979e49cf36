/*
 * Holds two tables about the island's areas: the lock state of each area, which changes during
 * play, and the grid cells that make up each area, which are fixed design data. The lock table
 * works in two modes, asking the database until it is ready and its own map from then on, while
 * its writes reach the database in both. The cell table is filled from a file in init, and its
 * lookups use memory alone.
 */
#include "core/tables/island/MapLocks.h"

#include "core/tables/base/Cells.h"
#include "engine/platform/FileUtils.h"

namespace {

Json::Value areaCondition(int areaId)
{
    Json::Value condition(Json::objectValue);
    condition["area_idx"] = areaId;
    return condition;
}

} // namespace

CDTMapLocksState::CDTMapLocksState()
    : CCBaseManager({"map_locks_state",
                     "",
                     {{"area_idx", kCCDataType::kInteger}, {"lock_state", kCCDataType::kInteger}},
                     seedPathFor("map_locks_state"),
                     kContentType::kPlayerState,
                     true})
{
    link();
}

CDTMapLocksState& CDTMapLocksState::shared()
{
    return processWide<CDTMapLocksState>();
}

bool CDTMapLocksState::init()
{
    // Cleared before the query, so a failed load leaves no old states behind.
    states_.clear();
    Json::Value rows;
    if (!selectAll(rows)) return false;
    for (const Json::Value& row : rows)
        states_[cell::getInt(row, "area_idx")] = cell::getInt(row, "lock_state");
    return true;
}

bool CDTMapLocksState::isAreaLocked(int areaId) const
{
    if (isReady()) {
        const auto found = states_.find(areaId);
        // With only area 3 stored as 0, area 3 is open and area 4, which has no entry, is locked.
        return found == states_.end() || found->second != 0;
    }
    Json::Value rows;
    // A failed query counts as locked too, just like a missing row.
    if (!selectData(areaCondition(areaId), rows) || !rows.isArray() || rows.empty()) return true;
    return cell::getInt(rows[0], "lock_state") != 0;
}

void CDTMapLocksState::setAreaLocked(int areaId, bool locked)
{
    Json::Value values(Json::objectValue);
    values["lock_state"] = locked ? 1 : 0;
    bool exists = false;
    if (isReady()) {
        // Looked up before the assignment below, which creates the entry. Asked afterwards, a new
        // area would seem to exist, and its first write would be an update that matches no row.
        const auto found = states_.find(areaId);
        exists = found != states_.end();
        states_[areaId] = locked ? 1 : 0;
    } else {
        Json::Value rows;
        exists = selectData(areaCondition(areaId), rows) && rows.isArray() && !rows.empty();
    }
    if (exists) {
        updateData(areaCondition(areaId), values);
    } else {
        // Needed for a new row only; an update already names the area in its condition.
        values["area_idx"] = areaId;
        insertData(values);
    }
}

ManagerMapLockCells::ManagerMapLockCells()
    : CCBaseManager({"map_lock_cells",
                     "",
                     {{"area_idx", kCCDataType::kInteger},
                      {"grid_x", kCCDataType::kInteger},
                      {"grid_y", kCCDataType::kInteger}},
                     seedPathFor("map_lock_cells"),
                     kContentType::kDesign,
                     false})
{
    link();
}

ManagerMapLockCells& ManagerMapLockCells::sharedManager()
{
    return processWide<ManagerMapLockCells>();
}

bool ManagerMapLockCells::init()
{
    areas_.clear();
    const engine::Value list = engine::FileUtils::shared().getValueFromFile(getSeedPath());
    if (!list.isVector() || list.asVector().empty()) return false;
    // A cell that is absent from the element reads as 0.
    const auto number = [](const engine::ValueMap& cells, const char* name) {
        const engine::Value* found = cells.find(name);
        return found ? found->asInt() : 0;
    };
    for (const engine::Value& element : list.asVector()) {
        if (!element.isMap()) continue;
        const engine::ValueMap& cells = element.asMap();
        const int area = number(cells, "area_idx");
        areas_[area].emplace_back(number(cells, "grid_x"), number(cells, "grid_y"), area);
    }
    return true;
}

const std::vector<MapLockCellInfo>& ManagerMapLockCells::getMapLockCells(int areaId) const
{
    // Static, so that the returned reference outlives the call.
    static const std::vector<MapLockCellInfo> kNone;
    const auto found = areas_.find(areaId);
    return found == areas_.end() ? kNone : found->second;
}

const MapLockCellInfo* ManagerMapLockCells::getMapLockCellInfo(int areaId, int gridX,
                                                               int gridY) const
{
    // Searches the area's cells in list order, so the first match wins. The pointer refers into
    // areas_ and must not be kept across another init.
    for (const MapLockCellInfo& info : getMapLockCells(areaId)) {
        if (info.getGridX() == gridX && info.getGridY() == gridY) return &info;
    }
    return nullptr;
}
