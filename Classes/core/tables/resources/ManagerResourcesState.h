#pragma once

#include <vector>

#include "core/tables/base/RecordTable.h"
#include "core/tables/resources/ResourceInfo.h"
#include "core/utils/Singleton.h"

// The player's amounts, extra amounts and production switches (table "u_resource"), mirrored in
// memory and written through only when a value changed.
class ManagerResourcesState : public CCStateTable<ResourceState>
{
public:
    static ManagerResourcesState& sharedManager();

    bool init() override;

    // Copies the stored values into a state that names a resource; false when none is stored.
    bool loadResourceState(ResourceState& state) const;
    void saveResourceState(ResourceState state);
    void setProductionActive(int resourceId, bool active);
    const std::vector<int>& getProducedResourceIDs() const { return produced_; }

private:
    ManagerResourcesState();
    friend ManagerResourcesState& processWide<ManagerResourcesState>();

    std::vector<int> produced_;
};
