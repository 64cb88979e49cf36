/*
 * Holds the state of one voyage and the interface through which its clock is watched.
 * ExpeditionController creates the voyage, fills in duration, ships, cost and revenue, and drives
 * it by update until end marks it as arrived. Speeding up changes the factor by which elapsed time
 * counts, not the duration. The overrides expose port, start time, weight, ships and the
 * accelerated flag to code that knows only ExpeditionStateProtocol.
 */
#pragma once

#include <vector>

#include "core/data/ResBundle.h"
#include "core/tables/voyages/ManagerExpedition.h"
#include "core/utils/ObserverList.h"
#include "engine/base/Object.h"

class CExpedition;

// Watches the timer of one running voyage.
class IExpeditionDelegate
{
public:
    virtual ~IExpeditionDelegate() = default;
    // Called from update only when the progress moved, so a voyage that has reached its duration
    // falls silent.
    virtual void onExpeditionTimerTick(const CExpedition* expedition) = 0;
};

// One voyage of up to four ships to a port and back, keyed by the port. It runs on the game clock;
// bought crystals make the rest finish within about two seconds.
class CExpedition : public engine::Object, public ExpeditionStateProtocol
{
public:
    static CExpedition* create(int portID);
    bool init(int portID);

    // The argument is ignored; the step is Timer::getElapsedTime times the factor.
    void update(float);
    // Sets a mark only; the controller reads it to announce an arrival once.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }
    double timeLeft() const;
    // 0..1 of the voyage done; 0 for a voyage without a duration.
    double getProgress() const;
    // Takes a share of the duration, so the duration must be set first: 0.25 of 3600 seconds gives
    // 900. A share above 1 is cut back by the next update.
    void setProgress(float progress) { progressTime_ = progress * duration_; }
    double getProgressTime() const { return progressTime_; }
    void updateTimeFactor();
    void attachShip(int uniqueID) { ships_.push_back(uniqueID); }

    int getPortID() const override { return portId_; }
    int getExpeditionStartTime() const override { return startTime_; }
    void setExpeditionStartTime(int time) override { startTime_ = time; }
    double getExpeditionDuration() const { return duration_; }
    void setExpeditionDuration(double seconds) { duration_ = seconds; }
    int getExpeditionWeight() const override { return weight_; }
    void setExpeditionWeight(int weight) override { weight_ = weight; }
    double getTimeFactor() const { return timeFactor_; }
    // Returns a copy, so changing the result does not alter the voyage.
    std::vector<int> getAttachedShips() const override { return ships_; }
    void setAttachedShips(const std::vector<int>& ships) override { ships_ = ships; }
    bool getAcceleratedFlag() const override { return accelerated_; }
    void setAcceleratedFlag(bool accelerated) override;
    // Kept so that a tutorial voyage can be charged for it on collection.
    const ResPack& getAccelerationCostCharged() const { return speedupCharged_; }
    void setAccelerationCostCharged(const ResPack& price) { speedupCharged_ = price; }
    bool getTutorialFlag() const { return tutorial_; }
    void setTutorialFlag(bool tutorial) { tutorial_ = tutorial; }
    int getSpeedupPrice() const { return speedupPrice_; }
    const ResBundle& getCost() const { return cost_; }
    void setCost(ResBundle cost) { cost_ = std::move(cost); }
    const ResBundle& getRevenue() const { return revenue_; }
    void setRevenue(ResBundle revenue) { revenue_ = std::move(revenue); }

    void addDelegate(IExpeditionDelegate* delegate) { delegates_.add(delegate); }
    void removeDelegate(IExpeditionDelegate* delegate) { delegates_.remove(delegate); }

private:
    CExpedition() = default;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);

    int portId_ = 0;
    int startTime_ = 0;
    double duration_ = 0;
    int weight_ = 0;
    // Seconds of the voyage that pass per second of the clock.
    double timeFactor_ = 1.0;
    std::vector<int> ships_;
    bool accelerated_ = false;
    ResPack speedupCharged_;
    bool tutorial_ = false;
    ResBundle cost_;
    ResBundle revenue_;
    bool ended_ = false;
    double progressTime_ = 0;
    // True from the start, so that the first update works out the factor even if the accelerated
    // flag was never changed.
    bool timeFactorDirty_ = true;
    int crystalTimeUnit_ = 0;
    // Crystals to finish the rest, never below 1.
    int speedupPrice_ = 1;
    ObserverList<IExpeditionDelegate> delegates_;
};
