/*
 * Moves values between live ships, seen through ShipStateProtocol, and the stored rows keyed by
 * unique id. Loading copies four changing values from the row into the ship, and saving compares
 * the same four and skips the write when they match. A ship with id 0 counts as new and takes over
 * its row's id after a successful save, so that later loads and saves find that row.
 */
#include "core/tables/ships/ManagerShipState.h"

#include <algorithm>

#include "core/tables/objects/ManagerObject.h"

namespace {

const RecordLayout<ShipState>& shipLayout()
{
    static const RecordLayout<ShipState> kLayout(
        "idx", {
                   {"idx", &ShipState::uniqueId},
                   {"object_idx", &ShipState::objectId},
                   {"broken_flag", &ShipState::broken},
                   {"expedition_id", &ShipState::expeditionId},
                   {"travel_time", &ShipState::travelTime},
                   {"action_start_time", &ShipState::actionStartTime},
               });
    return kLayout;
}

ShipState stateOf(const ShipStateProtocol& ship)
{
    ShipState state;
    state.uniqueId = ship.getUniqueID();
    state.objectId = ship.getShipID();
    state.broken = ship.getBrokenFlag();
    state.expeditionId = ship.getExpeditionID();
    state.travelTime = ship.getTravelTime();
    state.actionStartTime = ship.getActionStartTime();
    return state;
}

} // namespace

ManagerShipState::ManagerShipState()
    : CCStateTable({"u_ship", "", {}, seedPathFor("u_ship"), kContentType::kPlayerState, true},
                   shipLayout())
{
    link();
}

ManagerShipState& ManagerShipState::sharedManager()
{
    return processWide<ManagerShipState>();
}

bool ManagerShipState::init()
{
    return loadStoredRecords(
        [](const ShipState& state) { return ManagerObject::getObjectInfo(state.objectId); });
}

// The design object is not compared, so a difference in it alone causes no write. A further value
// added to the row needs a comparison here too, or a change to it alone would not be saved.
bool ManagerShipState::shipStateChanged(const ShipState& state, const ShipStateProtocol* ship) const
{
    return state.broken != ship->getBrokenFlag() || state.expeditionId != ship->getExpeditionID() ||
           state.travelTime != ship->getTravelTime() ||
           state.actionStartTime != ship->getActionStartTime();
}

bool ManagerShipState::loadShipState(ShipStateProtocol* ship) const
{
    if (!ship) return false;
    const ShipState* state = storedRecord(ship->getUniqueID());
    if (!state) return false;
    ship->setBrokenFlag(state->broken);
    ship->setExpeditionID(state->expeditionId);
    ship->setTravelTime(state->travelTime);
    ship->setActionStartTime(state->actionStartTime);
    return true;
}

void ManagerShipState::saveShipState(ShipStateProtocol* ship)
{
    if (!ship) return;
    const ShipState* stored = storedRecord(ship->getUniqueID());
    if (stored && !shipStateChanged(*stored, ship)) return;
    // A full copy is saved, not just the values that differ.
    ShipState live = stateOf(*ship);
    // Noted before saveRecord, which puts the new id into live; afterwards the id no longer tells
    // a new ship from a stored one.
    const bool isNew = live.uniqueId == 0;
    // A ship whose insert failed keeps id 0 and is inserted again at its next save.
    if (saveRecord(live) && isNew) ship->setUniqueID(live.uniqueId);
}

// Walks all stored ships on each call; broken ships and those on an expedition count too.
int ManagerShipState::getShipsCount(int objectId) const
{
    const auto& states = storedRecords();
    return static_cast<int>(std::count_if(states.begin(), states.end(), [&](const auto& entry) {
        return entry.second.objectId == objectId;
    }));
}
