#pragma once

#include <string>

#include "core/data/ResBundle.h"
#include "core/tables/voyages/WorldMapStates.h"
#include "core/utils/ObserverList.h"
#include "engine/base/Object.h"

class ObjectInfo;
class CEnemySpot;

// Who waits at an enemy spot; nobody while it cools down after a battle.
enum kEnemyType : int {
    kEnemyTypeNone = 0,
    kEnemyTypePirates = 1,
    kEnemyTypeNavyFleet = 2,
};

// Told when a spot's saved state changed: its enemy, lock or cooldown.
class IEnemySpotObserver
{
public:
    virtual ~IEnemySpotObserver() = default;
    virtual void onEnemySpotUpdated(const CEnemySpot& spot) = 0;
};

// A place on the world map where pirates or a navy fleet wait to be fought. After a battle the
// spot stays empty for its cooldown, and then a new enemy, either kind with equal chance, takes
// it. An enemy is present exactly while the deactivation time is 0.
class CEnemySpot : public engine::Object, public IWorldMapSpotStateProtocol
{
public:
    static CEnemySpot* create(int objectId);
    static CEnemySpot* create(const ObjectInfo* info);
    bool init(const ObjectInfo* info);

    void loadState();
    void save();
    // A new enemy arrives.
    void refresh();
    // The enemy was beaten; the cooldown starts now.
    void completeBattle();
    // Saves and tells the observers when something changed since the last call.
    void update();
    // Whether the next update will save and report.
    bool hasChanges() const { return changed_; }

    void addObserver(IEnemySpotObserver* observer) { observers_.add(observer); }
    void removeObserver(IEnemySpotObserver* observer) { observers_.remove(observer); }

    kEnemyType getEnemyType() const { return static_cast<kEnemyType>(type_); }
    int getObjectID() const override { return objectId_; }
    int getUserLevelRequired() const { return userLevel_; }
    int getShipClassRequired() const { return shipClass_; }
    // Seconds.
    int getTimeRequired() const { return timeRequired_; }
    int getCooldown() const { return cooldown_; }
    const ResBundle& getRevenue() const { return revenue_; }
    const ResBundle& getCost() const { return cost_; }
    const ResBundle& getExtraRevenue() const { return extraRevenue_; }
    const std::string& getAdminName() const { return adminName_; }

    bool getIsLocked() const override { return locked_; }
    void setIsLocked(bool locked) override;
    int getDeactivationTime() const override { return deactivationTime_; }
    void setDeactivationTime(int time) override { deactivationTime_ = time; }
    int getExploredFlag() const override { return explored_; }
    void setExploredFlag(int flag) override { explored_ = flag; }
    int getType() const override { return type_; }
    void setType(int type) override;

private:
    CEnemySpot() = default;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);

    int type_ = kEnemyTypeNone;
    int objectId_ = 0;
    int userLevel_ = 0;
    int shipClass_ = 0;
    int timeRequired_ = 0;
    int cooldown_ = 0;
    ResBundle revenue_;
    ResBundle cost_;
    ResBundle extraRevenue_;
    std::string adminName_;
    bool changed_ = false;
    bool locked_ = false;
    int deactivationTime_ = 0;
    int explored_ = 0;
    ObserverList<IEnemySpotObserver> observers_;
};
