#pragma once

#include <climits>
#include <string>

// The kinds of resource, bound to rec-type constants at start-up.
enum kResourceType {
    kResourceTypeNone = 0,
    kResourceTypeProduced = 1,
    kResourceTypeArtefact = 2,
    kResourceTypeStatic = 3,
    kResourceTypeMilitary = 4,
    kResourceTypeEvent = 5,
    kResourceTypeRanking = 6,
};

constexpr int kUnlimitedResource = INT_MAX;

// The design record of one resource. The limit is no column: it starts at load and follows the
// storage buildings at run time.
class ResourceInfo
{
public:
    int getID() const { return id; }
    int getLimit() const { return limit; }
    int getPriority() const { return priority; }
    int getTypeID() const { return typeId; }
    kResourceType getType() const { return type; }
    double getCrystalRate() const { return crystalRate; }
    int getLocaleKeyID() const { return localeKeyId; }
    int getEventID() const { return eventId; }
    const std::string& getNameAdmin() const { return nameAdmin; }

    int id = 0;
    int limit = 0;
    int priority = 0;
    int typeId = 0;
    kResourceType type = kResourceTypeNone;
    double crystalRate = 0;
    int localeKeyId = 0;
    int eventId = 0;
    std::string nameAdmin;
};

// The player's state of one resource, as stored in "u_resource".
class ResourceState
{
public:
    ResourceState() = default;
    explicit ResourceState(int resourceId) : resourceId_(resourceId) {}

    int getResourceID() const { return resourceId_; }
    void setResourceID(int id) { resourceId_ = id; }
    int getProductionState() const { return productionState_; }
    void setProductionState(int state) { productionState_ = state; }
    int getAmount() const { return amount_; }
    void setAmount(int amount) { amount_ = amount; }
    int getExtraAmount() const { return extraAmount_; }
    void setExtraAmount(int amount) { extraAmount_ = amount; }

    bool operator==(const ResourceState&) const = default;

private:
    friend struct ResourceStateColumns;
    int resourceId_ = 0;
    int amount_ = 0;
    int extraAmount_ = 0;
    int productionState_ = 0;
};

// Told of every amount change of the resources it listens to (also when the amount stayed the
// same), and of their limit changes.
class IResourcesListener
{
public:
    virtual ~IResourcesListener() = default;
    virtual void onResourceAmountChanged(int resourceId, int amount, int oldAmount) = 0;
    virtual void onResourceLimitChanged(int resourceId, int limit) = 0;
};
