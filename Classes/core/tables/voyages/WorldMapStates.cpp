/*
 * Moves the state of ports and enemy spots between live objects and stored records, the same way
 * for both. A save takes a snapshot of the live object with stateOf() and hands it to
 * saveRecord(); a load finds the record by object id and pushes its fields back through the
 * setters. The layouts tie each column to a record member and also serve the comparison of a
 * snapshot with a stored record. The locked flag is turned round in both directions.
 */
#include "core/tables/voyages/WorldMapStates.h"

namespace {

// Built on the first call and shared from then on, so it is ready when the constructor passes it
// to the base class. A new port field needs an entry here, a line in stateOf() and a setter call
// in loadPortState(); without the last two it would be stored as its default or never reach the
// port.
const RecordLayout<ObjectPortState>& portLayout()
{
    static const RecordLayout<ObjectPortState> kLayout(
        "port_idx", {
                        {"port_idx", &ObjectPortState::portId},
                        {"rep_grade", &ObjectPortState::repGrade},
                        {"resource_id", &ObjectPortState::resourceId},
                        {"res_amount_left", &ObjectPortState::amountLeft},
                        {"res_amount_total", &ObjectPortState::amountTotal},
                        {"refresh_time", &ObjectPortState::refreshTime},
                        {"unlocked_state", &ObjectPortState::unlockedState},
                        {"explored_flag", &ObjectPortState::explored},
                        {"deactivated_flag", &ObjectPortState::deactivated},
                    });
    return kLayout;
}

ObjectPortState stateOf(const ObjectPortStateProtocol& port)
{
    ObjectPortState state;
    state.portId = port.getObjectID();
    state.repGrade = port.getReputationGrade();
    state.resourceId = port.getResourceID();
    state.amountLeft = port.getResourceAmountLeft();
    state.amountTotal = port.getResourceAmountTotal();
    state.refreshTime = port.getLastRefreshTime();
    // Locked gives 0 and open gives 1. The load treats only 0 as locked, so a stored 2 comes back
    // as open, and the next snapshot holds 1.
    state.unlockedState = port.getIsLocked() ? 0 : 1;
    state.explored = port.getExploredFlag();
    state.deactivated = port.getDeactivatedFlag();
    return state;
}

// The spot counterpart of portLayout(): its columns must stay matched with the spot's stateOf()
// and loadState().
const RecordLayout<WorldMapSpotState>& spotLayout()
{
    static const RecordLayout<WorldMapSpotState> kLayout(
        "object_id", {
                         {"object_id", &WorldMapSpotState::objectId},
                         {"deactivation_time", &WorldMapSpotState::deactivationTime},
                         {"unlocked_state", &WorldMapSpotState::unlockedState},
                         {"explored_flag", &WorldMapSpotState::explored},
                         {"type", &WorldMapSpotState::type},
                     });
    return kLayout;
}

WorldMapSpotState stateOf(const IWorldMapSpotStateProtocol& spot)
{
    WorldMapSpotState state;
    state.objectId = spot.getObjectID();
    state.deactivationTime = spot.getDeactivationTime();
    state.unlockedState = spot.getIsLocked() ? 0 : 1;
    state.explored = spot.getExploredFlag();
    state.type = spot.getType();
    return state;
}

} // namespace

ManagerObjectPortState::ManagerObjectPortState()
    : CCStateTable({"u_port", "", {}, "", kContentType::kPlayerState, true}, portLayout())
{
    link();
}

ManagerObjectPortState& ManagerObjectPortState::sharedManager()
{
    return processWide<ManagerObjectPortState>();
}

// Compares a fresh snapshot with the given record through the layout, so a field missing from the
// layout cannot count as a change. The port must not be null, since it is dereferenced at once.
bool ManagerObjectPortState::portStateChanged(const PortState& state,
                                              const ObjectPortStateProtocol* port) const
{
    const PortState live = stateOf(*port);
    return !layout().same(state, live);
}

void ManagerObjectPortState::savePortState(ObjectPortStateProtocol* port)
{
    // A null port is ignored, and nothing is saved.
    if (!port) return;
    PortState live = stateOf(*port);
    saveRecord(live);
}

bool ManagerObjectPortState::loadPortState(ObjectPortStateProtocol* port) const
{
    if (!port) return false;
    const PortState* state = storedRecord(port->getObjectID());
    // With no record for this id the port keeps the values it already has, and the caller learns
    // of it from the false.
    if (!state) return false;
    port->setResourceID(state->resourceId);
    port->setResourceAmountLeft(state->amountLeft);
    port->setResourceAmountTotal(state->amountTotal);
    port->setReputationGrade(state->repGrade);
    port->setLastRefreshTime(state->refreshTime);
    port->setIsLocked(state->unlockedState == 0);
    port->setExploredFlag(state->explored);
    port->setDeactivatedFlag(state->deactivated);
    return true;
}

// The answer is true even when no port is open, so callers must look at the list itself. Any
// nonzero state counts as open.
bool ManagerObjectPortState::getUnlockedPortIDs(std::vector<int>& out) const
{
    out.clear();
    for (const auto& [id, state] : storedRecords()) {
        if (state.unlockedState != 0) out.push_back(id);
    }
    return true;
}

CDTWorldMapSpotState::CDTWorldMapSpotState()
    : CCStateTable({"u_world_map_spot", "", {}, "", kContentType::kPlayerState, true}, spotLayout())
{
    link();
}

CDTWorldMapSpotState& CDTWorldMapSpotState::sharedManager()
{
    return processWide<CDTWorldMapSpotState>();
}

// Works like portStateChanged(), and the spot must not be null here either.
bool CDTWorldMapSpotState::spotStateChanged(const SpotState& state,
                                            const IWorldMapSpotStateProtocol* spot) const
{
    const SpotState live = stateOf(*spot);
    return !layout().same(state, live);
}

void CDTWorldMapSpotState::saveState(IWorldMapSpotStateProtocol* spot)
{
    if (!spot) return;
    SpotState live = stateOf(*spot);
    saveRecord(live);
}

bool CDTWorldMapSpotState::loadState(IWorldMapSpotStateProtocol* spot) const
{
    if (!spot) return false;
    // The object id only serves to find the record and is not written back; the other four fields
    // are.
    const SpotState* state = storedRecord(spot->getObjectID());
    if (!state) return false;
    spot->setDeactivationTime(state->deactivationTime);
    spot->setIsLocked(state->unlockedState == 0);
    spot->setExploredFlag(state->explored);
    spot->setType(state->type);
    return true;
}
