#pragma once

#include <cstddef>
#include <map>
#include <vector>

// One amount of one resource. The destination amount rides beside the amount; callers use it as a
// target or an extra. Resource id 0 means none.
class ResPack
{
public:
    ResPack() = default;
    ResPack(int resourceId, int amount, int amountDest = 0, int rate = 100)
        : resourceId_(resourceId),
          amount_(amount),
          amountDest_(amountDest),
          rate_(rate)
    {}

    int getResourceID() const { return resourceId_; }
    void setResourceID(int id) { resourceId_ = id; }
    int getResourceAmount() const { return amount_; }
    void setResourceAmount(int amount) { amount_ = amount; }
    int getResourceAmountDest() const { return amountDest_; }
    void setResourceAmountDest(int amount) { amountDest_ = amount; }
    int getRate() const { return rate_; }
    void setRate(int rate) { rate_ = rate; }

    bool operator==(const ResPack&) const = default;

private:
    int resourceId_ = 0;
    int amount_ = 0;
    int amountDest_ = 0;
    int rate_ = 100;
};

// An ordered set of resource amounts: the form of every cost, revenue, reward, drop and shortage.
// Resources keep the order in which they were first added, which is the order the interface shows.
class ResBundle
{
public:
    ResBundle() = default;
    ResBundle(const ResBundle& other);
    ResBundle& operator=(const ResBundle& other);
    ResBundle(ResBundle&&) noexcept = default;
    ResBundle& operator=(ResBundle&&) noexcept = default;

    int getMainResourceID() const { return mainResourceId_; }
    void setMainResourceID(int id) { mainResourceId_ = id; }
    // The resource that stands for a yield on its building's bubble and collect badge: the main
    // one while the bundle holds it, else the first it holds (a find that did not drop, or a
    // stored yield that lost its main mark); 0 for an empty bundle.
    int getShownResourceID() const;

    // Adds a pack: a new id is appended; a known one sums amount and destination amount and takes
    // the new rate. Ids below 1 are ignored.
    void addResource(const ResPack& pack);
    int getResourceAmount(int resourceId) const;
    bool hasResource(int resourceId) const { return packs_.count(resourceId) != 0; }

    // The resource ids in order of first addition.
    const std::vector<int>& resourceIds() const { return ids_; }
    size_t size() const { return ids_.size(); }
    bool empty() const { return ids_.empty(); }

    // The index-th pack; out of range, the constant form gives the shared default pack and the
    // other form this bundle's own empty pack.
    const ResPack& operator[](unsigned index) const;
    ResPack& operator[](unsigned index);

    // For every resource of this bundle in order: own amount minus the other's. Resources only the
    // other holds are ignored; results may be zero or negative.
    ResBundle operator-(const ResBundle& other) const;

    void clear();

    static const ResPack kEmptyPack;
    static const ResBundle kEmpty;

private:
    int mainResourceId_ = 0;
    std::vector<int> ids_;
    std::map<int, ResPack> packs_;
    ResPack emptyPack_;
};
