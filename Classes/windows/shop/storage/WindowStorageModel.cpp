/*
 * Gathers the entries of the warehouse window and answers for the amounts behind them.
 * loadWarehouseItems() rebuilds items_ and storedStates_ together, so after a load a building's
 * amount equals the number of its stored ids. Later reads and changes of an amount find their
 * entry through findItem(), and a real change is passed on to the observer.
 */
#include "windows/shop/storage/WindowStorageModel.h"

#include <algorithm>
#include <climits>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"

void WindowStorageModel::setResourceIDs(const std::vector<int>& ids)
{
    auto& resources = ManagerResources::sharedManager();
    const int gold = resources.getGoldResourceID();
    const int crystal = resources.getCrystalResourceID();
    resourceIds_.clear();
    for (int id : ids)
        if (id != gold && id != crystal) resourceIds_.push_back(id);
}

void WindowStorageModel::loadWarehouseItems()
{
    items_.clear();
    storedStates_.clear();
    auto& resources = ManagerResources::sharedManager();
    std::vector<int> extras;
    for (kResourceType type : {kResourceTypeProduced, kResourceTypeMilitary}) {
        std::vector<const ResourceInfo*> infos;
        resources.selectResourcesByType(type, infos, INT_MIN, INT_MAX);
        for (const ResourceInfo* info : infos)
            if (resources.getExtraAmount(info->getID()) > 0) extras.push_back(info->getID());
    }
    // The two types are collected one after the other, so only this sort mixes them: 5 and 12
    // produced with 8 military become 5, 8, 12.
    std::sort(extras.begin(), extras.end());
    for (int id : extras) {
        const ResourceInfo* info = resources.getResourceInfo(id);
        auto item = std::make_unique<CWarehouseItem>();
        item->setType(kWarehouseItemExtraResource);
        item->setID(id);
        item->setNameAdmin(info->getNameAdmin());
        item->setName(getLocalizedText(info->getLocaleKeyID(), ""));
        item->setAmount(resources.getExtraAmount(id));
        items_.push_back(std::move(item));
    }

    // Keyed by object id, the map both merges the copies and yields the entries in ascending
    // order.
    std::map<int, std::unique_ptr<CWarehouseItem>> buildings;
    for (const auto& [uniqueId, state] :
         ManagerMapObjectState::sharedManager().getStoragedObjectStates()) {
        const int objectId = state->getObjectID();
        const ObjectInfo* info = ManagerObject::getObjectInfo(objectId);
        // A kind the tables don't know is skipped before either container is touched, so the two
        // stay in step.
        if (!info) continue;
        storedStates_[objectId].push_back(uniqueId);
        auto& item = buildings[objectId];
        // Copies 4 and 9 of one kind make a single entry: the first creates it with amount 1, the
        // second raises it to 2, and both ids are kept.
        if (item) {
            item->setAmount(item->getAmount() + 1);
            continue;
        }
        item = std::make_unique<CWarehouseItem>();
        item->setType(kWarehouseItemBuilding);
        item->setID(objectId);
        item->setNameAdmin(info->adminName);
        item->setName(getObjectLocalizedName(objectId, ""));
        item->setAmount(1);
    }
    for (auto& [objectId, item] : buildings) items_.push_back(std::move(item));
}

CWarehouseItem* WindowStorageModel::findItem(int type, int id) const
{
    // Type and id are matched together, as a building and a resource may share a number.
    for (const auto& item : items_)
        if (item->getType() == type && item->getID() == id) return item.get();
    return nullptr;
}

int WindowStorageModel::getWarehouseItemAmount(int type, int id) const
{
    const CWarehouseItem* item = findItem(type, id);
    return item ? item->getAmount() : 0;
}

void WindowStorageModel::updateWarehouseItemAmount(int type, int id, int amount)
{
    CWarehouseItem* item = findItem(type, id);
    if (!item || item->getAmount() == amount) return;
    // Set before the observer is told, so that it can read the new amount back. An entry that
    // reaches 0 stays in the list until the next load.
    item->setAmount(amount);
    if (observer_) observer_->onWarehouseItemAmountChanged(type, id, amount);
}

const std::vector<int>& WindowStorageModel::getStoredStates(int objectId) const
{
    // A static empty list, so that the returned reference stays valid for a kind with no copies.
    static const std::vector<int> none;
    auto found = storedStates_.find(objectId);
    return found == storedStates_.end() ? none : found->second;
}
