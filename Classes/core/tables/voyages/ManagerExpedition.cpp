/*
 * Holds the running expeditions in a map by port and in a table, with one row per port. init()
 * fills the map from the table; after that, lookups and loads are answered from the map alone,
 * while a save or a completion touches both. A port's first save inserts a full row, and later
 * ones update two columns, and only when something differs. Live expeditions are reached only
 * through the protocol's getters and setters.
 */
#include "core/tables/voyages/ManagerExpedition.h"

#include <string>

#include "core/tables/base/Cells.h"
#include "engine/base/Log.h"

namespace {

// The layout, the load and the insert all build their column names here, ship_unique_id0 to
// ship_unique_id3, so they cannot drift apart.
std::string shipColumn(int index)
{
    return "ship_unique_id" + std::to_string(index);
}

Json::Value portCondition(int portId)
{
    Json::Value condition(Json::objectValue);
    condition["port_idx"] = portId;
    return condition;
}

ColumnMap expeditionColumns()
{
    ColumnMap columns;
    for (const char* name : {"port_idx", "start_time", "accelerated", "weight"})
        columns[name] = kCCDataType::kInteger;
    for (int i = 0; i < ManagerExpedition::kMaxShips; ++i)
        columns[shipColumn(i)] = kCCDataType::kInteger;
    return columns;
}

} // namespace

ManagerExpedition::ManagerExpedition()
    : CCBaseManager({"u_expedition", "", expeditionColumns(), "", kContentType::kPlayerState, true})
{
    link();
}

ManagerExpedition& ManagerExpedition::sharedManager()
{
    return processWide<ManagerExpedition>();
}

bool ManagerExpedition::init()
{
    // Cleared before the select, so a failed load leaves an empty map and not the previous rows.
    states_.clear();
    Json::Value rows;
    if (!selectAll(rows)) return false;
    for (const Json::Value& row : rows) {
        ExpeditionState state;
        state.portId = cell::getInt(row, "port_idx");
        state.startTime = cell::getInt(row, "start_time");
        state.weight = cell::getInt(row, "weight");
        state.accelerated = cell::getInt(row, "accelerated") > 0;
        for (int i = 0; i < kMaxShips; ++i) {
            // A 0 marks an empty slot. Columns 7, 0, 9, 0 load as the list {7, 9}, so slot
            // positions are not kept.
            if (const int ship = cell::getInt(row, shipColumn(i)); ship != 0)
                state.ships.push_back(ship);
        }
        states_[state.portId] = std::move(state);
    }
    return true;
}

bool ManagerExpedition::stateChanged(const ExpeditionState& state,
                                     const ExpeditionStateProtocol& expedition) const
{
    return state.accelerated != expedition.getAcceleratedFlag() ||
           state.startTime != expedition.getExpeditionStartTime();
}

void ManagerExpedition::saveExpeditionState(ExpeditionStateProtocol& expedition)
{
    const int port = expedition.getPortID();
    const auto stored = states_.find(port);
    if (stored == states_.end()) {
        ExpeditionState state;
        state.portId = port;
        state.startTime = expedition.getExpeditionStartTime();
        state.accelerated = expedition.getAcceleratedFlag();
        state.ships = expedition.getAttachedShips();
        // The row has only four ship columns. The list is cut before both the insert and the map
        // entry, so memory holds the same ships a reload would give.
        if (state.ships.size() > kMaxShips) {
            engine::log("[ManagerExpedition] port %d: %zu ships, only the first %d are kept", port,
                        state.ships.size(), kMaxShips);
            state.ships.resize(kMaxShips);
        }

        Json::Value row(Json::objectValue);
        row["port_idx"] = port;
        row["start_time"] = state.startTime;
        row["weight"] = expedition.getExpeditionWeight();
        row["accelerated"] = state.accelerated ? 1 : 0;
        // All four columns are written, the spare ones as 0: {7, 9} becomes 7, 9, 0, 0, and init()
        // skips the zeros.
        for (int i = 0; i < kMaxShips; ++i)
            row[shipColumn(i)] = i < static_cast<int>(state.ships.size()) ? state.ships[i] : 0;
        insertData(row);
        states_[port] = std::move(state);
        return;
    }
    if (!stateChanged(stored->second, expedition)) return;
    Json::Value values(Json::objectValue);
    values["accelerated"] = expedition.getAcceleratedFlag() ? 1 : 0;
    values["start_time"] = expedition.getExpeditionStartTime();
    updateData(portCondition(port), values);
    // The map entry must follow the row, or stateChanged() would report the same difference again
    // and each later save would repeat the update.
    stored->second.accelerated = expedition.getAcceleratedFlag();
    stored->second.startTime = expedition.getExpeditionStartTime();
}

bool ManagerExpedition::loadExpeditionState(ExpeditionStateProtocol& expedition) const
{
    const ExpeditionState* state = getExpeditionState(expedition.getPortID());
    // A port that was never saved leaves the expedition untouched.
    if (!state) return false;
    expedition.setExpeditionStartTime(state->startTime);
    expedition.setAttachedShips(state->ships);
    expedition.setExpeditionWeight(state->weight);
    expedition.setAcceleratedFlag(state->accelerated);
    return true;
}

void ManagerExpedition::completeExpedition(int portId)
{
    // The erase count tells whether the port was stored, so completing it twice does not reach the
    // table again.
    if (states_.erase(portId) == 0) return;
    deleteData(portCondition(portId));
}

// The pointer leads into the map: it survives inserts of other ports, but not completeExpedition()
// for this port or another init().
const ExpeditionState* ManagerExpedition::getExpeditionState(int portId) const
{
    const auto found = states_.find(portId);
    return found == states_.end() ? nullptr : &found->second;
}
