/*
 * Stores the numbers behind the HUD's counters in maps keyed by resource id. displayed_ holds what
 * the counters show, displayedOrder_ the order in which they were added, and dropping_ the amounts
 * still on their way. Reading an unknown id gives 0 or null and adds nothing, whereas the dropping
 * setters create the entry they need.
 */
#include "interface/hud/InterfaceModel.h"

#include <algorithm>

#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"

InterfaceModel* InterfaceModel::create()
{
    return engine::createWith<InterfaceModel>();
}

void InterfaceModel::addDisplayedResource(int resourceId)
{
    // emplace succeeds only for a new id, so the order list holds each id once and matches the
    // map's keys.
    if (displayed_.emplace(resourceId, DisplayedResourceInfo(resourceId)).second)
        displayedOrder_.push_back(resourceId);
}

DisplayedResourceInfo* InterfaceModel::find(int resourceId)
{
    auto it = displayed_.find(resourceId);
    // The pointer leads into the map, where adding other counters does not move it.
    return it == displayed_.end() ? nullptr : &it->second;
}

const DisplayedResourceInfo* InterfaceModel::getDisplayedResourceInfo(int resourceId) const
{
    auto it = displayed_.find(resourceId);
    return it == displayed_.end() ? nullptr : &it->second;
}

void InterfaceModel::setDisplayedResourceAmount(int resourceId, int amount)
{
    if (DisplayedResourceInfo* info = find(resourceId)) info->setAmount(amount);
}

void InterfaceModel::setDisplayedResourceMinAmount(int resourceId, int amount)
{
    if (DisplayedResourceInfo* info = find(resourceId)) info->setMinAmount(amount);
}

void InterfaceModel::setDisplayedResourceMaxAmount(int resourceId, int amount)
{
    if (DisplayedResourceInfo* info = find(resourceId)) info->setMaxAmount(amount);
}

int InterfaceModel::getDisplayedResourceAmount(int resourceId) const
{
    const DisplayedResourceInfo* info = getDisplayedResourceInfo(resourceId);
    return info ? info->getAmount() : 0;
}

int InterfaceModel::getDisplayedResourceMinAmount(int resourceId) const
{
    const DisplayedResourceInfo* info = getDisplayedResourceInfo(resourceId);
    return info ? info->getMinAmount() : 0;
}

int InterfaceModel::getDisplayedResourceMaxAmount(int resourceId) const
{
    const DisplayedResourceInfo* info = getDisplayedResourceInfo(resourceId);
    return info ? info->getMaxAmount() : 0;
}

int InterfaceModel::getDroppingResourceAmount(int resourceId) const
{
    auto it = dropping_.find(resourceId);
    return it == dropping_.end() ? 0 : it->second;
}

void InterfaceModel::setDroppingResourceAmount(int resourceId, int amount)
{
    dropping_[resourceId] = amount;
}

void InterfaceModel::increaseDroppingResourceAmount(int resourceId, int amount)
{
    // An id not seen before starts at 0.
    dropping_[resourceId] += amount;
}

void InterfaceModel::reduceDroppingResourceAmount(int resourceId, int amount)
{
    int& left = dropping_[resourceId];
    // With 5 left, a reduction of 8 gives 0 and not -3, so a surplus cannot eat into drops added
    // later.
    left = std::max(0, left - amount);
}

bool InterfaceModel::anyResourceDropping() const
{
    // Finished drops stay in the map as zeros, so the values have to be tested; a filled map alone
    // proves nothing.
    return std::any_of(dropping_.begin(), dropping_.end(),
                       [](const auto& entry) { return entry.second > 0; });
}

int InterfaceModel::getResourceObjectID(int resourceId) const
{
    auto it = resourceObjects_.find(resourceId);
    return it == resourceObjects_.end() ? 0 : it->second;
}

void InterfaceModel::loadResourceObjects()
{
    std::vector<const ObjectInfo*> objects;
    // On failure the pairs already stored stay as they are.
    if (!ManagerObject::fetchObjectInfos(kObjectTypeResource, objects)) return;
    ManagerResources& resources = ManagerResources::sharedManager();
    for (const ObjectInfo* object : objects) {
        int resourceId = resources.getResourceID(object->adminName);
        // Names that give no positive resource id are skipped. If two objects lead to the same
        // resource, the later one wins, and it also replaces a pair set by hand.
        if (resourceId > 0) resourceObjects_[resourceId] = object->objectId;
    }
}
