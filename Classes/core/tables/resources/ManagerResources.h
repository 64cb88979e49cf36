#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/tables/base/BaseManager.h"
#include "core/tables/resources/ResourceInfo.h"
#include "core/utils/ObserverList.h"
#include "core/utils/Singleton.h"

// Where every cost, revenue, reward and drop ends: the resource kinds of table "resource", the
// player's amounts (kept by ManagerResourcesState), the limits that the storage buildings set, the
// overflow parked as extra amounts, the conversions to crystals, gold and time, and the listeners
// of each resource. Limits live in memory only and are rebuilt from the buildings at every start.
//
// Pack results carry the queried id, the computed amount, destination 0 and rate 100; bundle
// results keep the argument's main id and, in its order, only the packs above 0.
class ManagerResources : public CCBaseManager
{
public:
    static ManagerResources& sharedManager();

    bool init() override;

    // --- look-ups
    const ResourceInfo* getResourceInfo(int id) const;
    const ResourceInfo* getResourceInfo(const std::string& adminName) const;
    int getResourceID(const std::string& adminName) const;
    const std::string& getResourceAdminName(int id) const;
    int getTimeResourceID();
    int getCrystalResourceID();
    int getMemberResourceID();
    int getGoodResourceID();
    int getXPResourceID();
    int getGoldResourceID();
    bool isCurrency(int id);
    bool isDynamicResource(int id) const { return typeOf(id) == kResourceTypeProduced; }
    bool isMilitaryResource(int id) const { return typeOf(id) == kResourceTypeMilitary; }
    bool isStaticResource(int id) const { return typeOf(id) == kResourceTypeStatic; }
    bool isDroppableResource(int id) const
    {
        return isDynamicResource(id) || isMilitaryResource(id);
    }
    bool isConsumableResource(int id) const;
    bool checkResourceType(int id, int typeId) const;
    bool resourceAvailable(int id) const;
    bool selectResourcesByType(kResourceType type, std::vector<const ResourceInfo*>& out,
                               int lowestPriority, int highestPriority) const;
    void sortByPriority(const std::vector<int>& ids, std::vector<int>& out) const;
    const std::vector<int>& getProducedResourceIDs() const;
    const std::vector<int>& getLocallyProducedResourceIDs() const { return localProduction_; }

    // --- amounts
    int getAmount(int id) const;
    int getAmount(const std::string& adminName) const
    {
        return getAmount(getResourceID(adminName));
    }
    int getExtraAmount(int id) const;
    ResPack getShortage(int id, int amount) const;
    ResPack getShortage(const ResPack& pack) const;
    ResBundle getShortage(const ResBundle& bundle) const;
    ResPack getOverage(int id, int amount) const;
    ResPack getOverage(const ResPack& pack) const;
    ResBundle getOverage(const ResBundle& bundle) const;
    // Returns the part that did not fit under the limit.
    ResPack addResource(int id, int amount);
    ResPack addResource(const ResPack& pack)
    {
        return addResource(pack.getResourceID(), pack.getResourceAmount());
    }
    ResBundle addResources(const ResBundle& bundle);
    // Returns the part that was missing.
    ResPack subtractResource(int id, int amount);
    ResPack subtractResource(const ResPack& pack)
    {
        return subtractResource(pack.getResourceID(), pack.getResourceAmount());
    }
    ResBundle subtractResources(const ResBundle& bundle);
    void addExtraResource(int id, int amount);
    void addExtraResource(const ResPack& pack)
    {
        addExtraResource(pack.getResourceID(), pack.getResourceAmount());
    }
    void addExtraResource(const ResBundle& bundle);
    // Shrinks the extra amount by the room under the limit; the caller credits what moved.
    int useExtraResource(int id);
    void setProductionActive(int id, bool active);

    // --- limits
    void increaseResourceLimit(int id, int delta);
    void decreaseResourceLimit(int id, int delta);
    void setResourceLimit(int id, int limit);
    void setResourceUnlimited(int id) { setResourceLimit(id, kUnlimitedResource); }

    // --- conversions
    float resourceToCrystals(int id, int amount) const;
    float resourceToCrystals(const ResPack& pack) const
    {
        return resourceToCrystals(pack.getResourceID(), pack.getResourceAmount());
    }
    float resourcesToCrystals(const ResBundle& bundle) const;
    int crystalsToTime(float crystals);
    int crystalsToGold(float crystals);
    float resourceToGold(int id, int amount);
    float resourceToGold(const ResPack& pack)
    {
        return resourceToGold(pack.getResourceID(), pack.getResourceAmount());
    }
    float resourcesToGold(const ResBundle& bundle);
    float goldToResource(int id, float gold);

    // --- listeners
    void addListener(IResourcesListener* listener, int id);
    void addListener(IResourcesListener* listener, const ResBundle& bundle);
    void removeListener(IResourcesListener* listener);
    void removeListener(IResourcesListener* listener, int id);
    void removeAllListeners() { listeners_.clear(); }

private:
    ManagerResources();
    friend ManagerResources& processWide<ManagerResources>();

    kResourceType typeOf(int id) const;
    ResourceInfo* findInfo(int id);
    int namedID(int& cache, const char* name);
    void moveExcessToExtra(ResourceInfo& info);
    void tellAmount(int id, int amount, int oldAmount);
    void tellLimit(int id, int limit);

    std::map<std::string, int> ids_;
    std::map<int, ResourceInfo> infos_;
    std::map<int, ObserverList<IResourcesListener>> listeners_;
    std::vector<int> localProduction_;
    std::map<int, kResourceType> kinds_;
    int timeId_ = -1, crystalId_ = -1, memberId_ = -1, goodId_ = -1, xpId_ = -1, goldId_ = -1;
};

// Same resources with the same amounts, in any order (main id, destinations and rates aside).
bool resourcesBundlesEqual(const ResBundle& a, const ResBundle& b);
