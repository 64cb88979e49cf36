#pragma once

#include <map>
#include <vector>

#include "engine/base/Object.h"

// What one HUD counter shows: its amount and, for a bar, the range the bar spans.
class DisplayedResourceInfo
{
public:
    DisplayedResourceInfo() = default;
    explicit DisplayedResourceInfo(int id) : id_(id) {}

    int getID() const { return id_; }
    void setID(int id) { id_ = id; }
    int getAmount() const { return amount_; }
    void setAmount(int amount) { amount_ = amount; }
    int getMinAmount() const { return minAmount_; }
    void setMinAmount(int amount) { minAmount_ = amount; }
    int getMaxAmount() const { return maxAmount_; }
    void setMaxAmount(int amount) { maxAmount_ = amount; }

private:
    int id_ = 0;
    int amount_ = 0;
    int minAmount_ = 0;
    int maxAmount_ = 0;
};

// The HUD's data. A counter may lag behind the player's real amount while collected drops still
// fly to it, so the model keeps what each counter shows apart from what is still on its way, and
// the levels the counters have reached apart from those the amounts already call for.
class InterfaceModel : public engine::Object
{
public:
    static InterfaceModel* create();
    bool init() { return true; }

    int getCurrentLevelXP() const { return currentLevelXP_; }
    int getCurrentLevelGood() const { return currentLevelGood_; }
    int getExpectedLevelXP() const { return expectedLevelXP_; }
    int getExpectedLevelGood() const { return expectedLevelGood_; }
    void setCurrentLevelXP(int level) { currentLevelXP_ = level; }
    void setCurrentLevelGood(int level) { currentLevelGood_ = level; }
    void setExpectedLevelXP(int level) { expectedLevelXP_ = level; }
    void setExpectedLevelGood(int level) { expectedLevelGood_ = level; }

    // Adds a counter once; a second call for the same resource changes nothing.
    void addDisplayedResource(int resourceId);
    bool isResourceDisplayed(int resourceId) const { return displayed_.count(resourceId) > 0; }
    const std::vector<int>& getDisplayedResourceIDs() const { return displayedOrder_; }

    // Ignored for a resource without a counter.
    void setDisplayedResourceAmount(int resourceId, int amount);
    void setDisplayedResourceMinAmount(int resourceId, int amount);
    void setDisplayedResourceMaxAmount(int resourceId, int amount);

    const DisplayedResourceInfo* getDisplayedResourceInfo(int resourceId) const;
    // 0 for a resource without a counter.
    int getDisplayedResourceAmount(int resourceId) const;
    int getDisplayedResourceMinAmount(int resourceId) const;
    int getDisplayedResourceMaxAmount(int resourceId) const;

    int getDroppingResourceAmount(int resourceId) const;
    void setDroppingResourceAmount(int resourceId, int amount);
    void increaseDroppingResourceAmount(int resourceId, int amount);
    // Never below 0.
    void reduceDroppingResourceAmount(int resourceId, int amount);
    // True while any collected amount is still on its way to a counter.
    bool anyResourceDropping() const;

    // The object under which quests count the collection of a resource; 0 for none.
    int getResourceObjectID(int resourceId) const;
    void setResourceObjectID(int resourceId, int objectId)
    {
        resourceObjects_[resourceId] = objectId;
    }
    // Maps each resource to the design object of kind "resource" that bears its name.
    void loadResourceObjects();

private:
    DisplayedResourceInfo* find(int resourceId);

    int currentLevelXP_ = 0;
    int currentLevelGood_ = 0;
    int expectedLevelXP_ = 0;
    int expectedLevelGood_ = 0;
    std::map<int, DisplayedResourceInfo> displayed_;
    std::vector<int> displayedOrder_;
    std::map<int, int> dropping_;
    std::map<int, int> resourceObjects_;
};
