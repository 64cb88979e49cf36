#pragma once

#include <vector>

#include "core/tables/ships/ManagerShipState.h"
#include "core/utils/ObserverList.h"
#include "engine/base/Object.h"

// One ship class of the main parameters: how much a ship carries and how long it may sail before
// it breaks.
struct ShipClassInfo
{
    int classNum = 0;
    int capacity = 0;
    // Seconds.
    int maxTravelTime = 0;
};

class CShip;

// Watches the build or repair timer of one ship.
class IShipDelegate
{
public:
    virtual ~IShipDelegate() = default;
    virtual void onEventShipTimerTick(const CShip* ship) = 0;
};

// What a ship is doing on its own timer.
enum kShipActionType : int {
    kShipActionIdle = 0,
    kShipActionRepair = 1,
    kShipActionBuild = 2,
};

// One of the player's ships. Its build and repair run on the game clock, so a stay in the
// background is made good in the first frame back; a crystal speed-up lets the rest finish within
// about two seconds while the stored row already shows the finished ship, so a restart in those
// seconds loses nothing that was paid for.
class CShip : public engine::Object, public ShipStateProtocol
{
public:
    static CShip* create(int shipID, const ShipClassInfo& info, int uniqueID);
    bool init(int shipID, const ShipClassInfo& info, int uniqueID);

    // Advances the running action by the game clock's last frame. When mayEnd is false an action
    // that is due stays due and ends in a later frame. Answers whether the action ended.
    bool advance(bool mayEnd);
    void update(float) { advance(true); }

    void startBuild();
    void startRepair();
    // Restores the stored row, and a build or repair that was running, with the time that passed.
    void load();
    void save();

    double timeLeft() const;
    void updateTimeFactor();
    kShipActionType getShipActionType() const;

    double getActionDuration() const { return duration_; }
    double getProgress() const { return progress_; }
    double getTimeFactor() const { return timeFactor_; }
    bool getAcceleratedFlag() const { return accelerated_; }
    void setAcceleratedFlag(bool accelerated);
    int getSpeedupPrice() const { return speedupPrice_; }
    int getCapacity() const { return info_.capacity; }
    int getMaxTravelTime() const { return info_.maxTravelTime; }
    int getClass() const { return info_.classNum; }

    int getShipID() const override { return shipId_; }
    int getUniqueID() const override { return uniqueId_; }
    int getBrokenFlag() const override { return broken_; }
    int getExpeditionID() const override { return expeditionId_; }
    int getTravelTime() const override { return travelTime_; }
    int getActionStartTime() const override { return actionStartTime_; }
    void setBrokenFlag(int broken) override { broken_ = broken; }
    void setExpeditionID(int id) override { expeditionId_ = id; }
    void setTravelTime(int seconds) override { travelTime_ = seconds; }
    void setActionStartTime(int time) override { actionStartTime_ = time; }
    void setUniqueID(int id) override { uniqueId_ = id; }

    void addDelegate(IShipDelegate* delegate) { delegates_.add(delegate); }
    void removeDelegate(IShipDelegate* delegate) { delegates_.remove(delegate); }

private:
    CShip() = default;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);

    // Duration from the time resource of the ship kind's bundle of that kind, at grade 1.
    void startAction(int bundleType);
    void finishAction();

    int shipId_ = 0;
    int uniqueId_ = 0;
    ShipClassInfo info_;
    int broken_ = 0;
    int expeditionId_ = 0;
    int travelTime_ = 0;
    int actionStartTime_ = 0;
    double duration_ = 0;
    double progress_ = 0;
    double timeFactor_ = 1.0;
    bool accelerated_ = false;
    bool timeFactorDirty_ = true;
    int crystalTimeUnit_ = 0;
    int speedupPrice_ = 1;
    ObserverList<IShipDelegate> delegates_;
};
