/*
 * Keeps the player's resource rows and, beside them, a list of the ids whose production is
 * switched on. init rebuilds that list from the stored rows, and setProductionActive edits the
 * list and then the row, by loading the row, changing the switch and saving it. A save that goes
 * through saveResourceState directly leaves the list as it was.
 */
#include "core/tables/resources/ManagerResourcesState.h"

#include <algorithm>

struct ResourceStateColumns
{
    static const RecordLayout<ResourceState>& layout()
    {
        static const RecordLayout<ResourceState> kLayout(
            "resource_idx",
            {
                {"resource_idx", &ResourceState::resourceId_},
                {"am_resource", &ResourceState::amount_},
                {"am_extra", &ResourceState::extraAmount_},
                {"production_state", &ResourceState::productionState_, kCCDataType::kSmallInt},
            });
        return kLayout;
    }
};

ManagerResourcesState::ManagerResourcesState()
    : CCStateTable(
          {"u_resource", "", {}, seedPathFor("u_resource"), kContentType::kPlayerState, true},
          ResourceStateColumns::layout())
{
    link();
}

ManagerResourcesState& ManagerResourcesState::sharedManager()
{
    return processWide<ManagerResourcesState>();
}

bool ManagerResourcesState::init()
{
    // Cleared before loading, so a repeated init does not list an id twice and a failed one leaves
    // the list empty.
    produced_.clear();
    if (!loadStoredRecords()) return false;
    for (const auto& [id, state] : storedRecords())
        if (state.getProductionState() != 0) produced_.push_back(id);
    return true;
}

bool ManagerResourcesState::loadResourceState(ResourceState& state) const
{
    if (state.getResourceID() <= 0) return false;
    const ResourceState* stored = storedRecord(state.getResourceID());
    if (!stored) return false;
    state = *stored;
    return true;
}

void ManagerResourcesState::saveResourceState(ResourceState state)
{
    if (state.getResourceID() <= 0) return;
    saveRecord(state);
}

void ManagerResourcesState::setProductionActive(int resourceId, bool active)
{
    // The fresh state has zero amounts, which stand if no row is stored yet. Loading over it keeps
    // the amounts: a stored 120 with switch 0 is saved as 120 with switch 1.
    ResourceState state(resourceId);
    loadResourceState(state);
    const auto listed = std::find(produced_.begin(), produced_.end(), resourceId);
    if (active && listed == produced_.end()) produced_.push_back(resourceId);
    if (!active && listed != produced_.end()) produced_.erase(listed);
    state.setProductionState(active ? 1 : 0);
    saveResourceState(state);
}
