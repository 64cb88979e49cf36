#pragma once

#include <string>

#include "core/data/ResBundle.h"
#include "core/tables/voyages/WorldMapStates.h"
#include "core/utils/ObserverList.h"
#include "engine/base/Object.h"

class ObjectInfo;
class CWorldMapPort;

// Told when a port's saved state changed: its stock, demand, grade, lock or service.
class IWorldMapPortObserver
{
public:
    virtual ~IWorldMapPortObserver() = default;
    virtual void onWorldMapPortUpdated(const CWorldMapPort& port) = 0;
};

// One destination of the world map: a trading port, or an event port that sells fixed goods
// until a voyage there has paid out its artefact. A port demands one of the island's produced
// resources at a time and takes a stock of it in whole shiploads; the stock is drawn afresh on a
// timer and after every voyage. The reputation grade decides which military goods a voyage must
// carry along.
class CWorldMapPort : public ObjectPortStateProtocol, public engine::Object
{
public:
    static CWorldMapPort* create(int objectId);
    static CWorldMapPort* create(const ObjectInfo* info);
    bool init(const ObjectInfo* info);

    void loadState();
    void save();
    // Saves and tells the observers when something changed since the last call.
    void update();
    // Whether a voyage to this port is stored.
    bool isBusy() const;
    // Whether the next update will save and report.
    bool hasChanges() const { return changed_; }
    void refreshPort();
    // Takes what a voyage delivered and restocks at once.
    void subtractResource(int amount);
    void deactivatePort();
    ResBundle calculateCost(int ships) const;
    ResBundle calculateRevenue(int ships) const;

    void addObserver(IWorldMapPortObserver* observer) { observers_.add(observer); }
    void removeObserver(IWorldMapPortObserver* observer) { observers_.remove(observer); }

    int getObjectID() const override { return objectId_; }
    int getReputationGrade() const override { return grade_; }
    int getResourceID() const override { return resourceId_; }
    int getResourceAmountLeft() const override { return amountLeft_; }
    int getResourceAmountTotal() const override { return amountTotal_; }
    int getLastRefreshTime() const override { return lastRefresh_; }
    bool getIsLocked() const override { return locked_; }
    int getExploredFlag() const override { return explored_; }
    int getDeactivatedFlag() const override { return deactivated_; }
    void setReputationGrade(int grade) override { grade_ = grade; }
    void setResourceID(int id) override { resourceId_ = id; }
    void setResourceAmountLeft(int amount) override { amountLeft_ = amount; }
    void setResourceAmountTotal(int amount) override { amountTotal_ = amount; }
    void setLastRefreshTime(int time) override { lastRefresh_ = time; }
    void setIsLocked(bool locked) override;
    void setExploredFlag(int flag) override { explored_ = flag; }
    void setDeactivatedFlag(int flag) override { deactivated_ = flag; }

    int getCapacityMin() const { return capacityMin_; }
    int getCapacityMax() const { return capacityMax_; }
    int getUserLevelRequired() const { return userLevel_; }
    int getShipClassRequired() const { return shipClass_; }
    // Seconds.
    int getExpeditionDuration() const { return duration_; }
    int getRepGradeLifetime() const { return gradeLifetime_; }
    float getRepGradeRiseChance() const { return riseChance_; }
    float getFoodPerShip() const { return foodPerShip_; }
    int getXPRevenuePerShip() const { return xpPerShip_; }
    int getShipCapacity() const { return shipCapacity_; }
    bool isEventPort() const { return eventPort_; }
    const ResBundle& getResources() const { return resources_; }
    const ResBundle& getExtraRevenue() const { return extraRevenue_; }
    const std::string& getAdminName() const { return adminName_; }

private:
    CWorldMapPort() = default;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);

    void drawStock();
    void chooseDemand();
    // The military goods of the current grade, present even for no ships.
    void addMilitaryGoods(ResBundle& cost, int ships) const;

    int grade_ = 1;
    int resourceId_ = 0;
    bool locked_ = false;
    int amountLeft_ = 0;
    int amountTotal_ = 0;
    int lastRefresh_ = 0;
    int explored_ = 0;
    int deactivated_ = 0;
    int capacityMin_ = 0;
    int capacityMax_ = 0;
    int objectId_ = 0;
    int userLevel_ = 0;
    int shipClass_ = 0;
    int duration_ = 0;
    int gradeLifetime_ = 0;
    float riseChance_ = 0;
    float foodPerShip_ = 0;
    int xpPerShip_ = 0;
    ResBundle resources_;
    std::string adminName_;
    ResBundle extraRevenue_;
    int shipCapacity_ = 0;
    int initialGrade_ = 0;
    bool eventPort_ = false;
    bool changed_ = false;
    ResBundle eventRevenue_;
    ResBundle eventCost_;
    ObserverList<IWorldMapPortObserver> observers_;
};
