/*
 * Runs a ship's build or repair as progress toward a duration, both in seconds. The kind of action
 * is derived, not stored: a start time below 1 means idle, otherwise broken_ tells repair from
 * build. Starting or loading fills these fields, advance moves the progress and informs the
 * delegates, and finishAction clears the fields and saves the row.
 */
#include "voyages/ships/Ship.h"

#include <algorithm>

#include "core/clock/Timer.h"
#include "core/common/GameFunctions.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/resources/ManagerResources.h"
#include "voyages/achievements/AchievementIDs.h"

CShip* CShip::create(int shipID, const ShipClassInfo& info, int uniqueID)
{
    return engine::createWith<CShip>(shipID, info, uniqueID);
}

bool CShip::init(int shipID, const ShipClassInfo& info, int uniqueID)
{
    if (shipID < 1) return false;
    shipId_ = shipID;
    info_ = info;
    uniqueId_ = uniqueID;
    crystalTimeUnit_ = ManagerResources::sharedManager().crystalsToTime(1);
    return true;
}

void CShip::startAction(int bundleType)
{
    const ResBundle& bundle = ManagerObjectResBundles::getResBundle(
        shipId_, static_cast<kObjectResBundleType>(bundleType), 1);
    duration_ = bundle.getResourceAmount(ManagerResources::sharedManager().getTimeResourceID());
    progress_ = 0;
    actionStartTime_ = getCurrentUnixTime();
}

void CShip::startBuild()
{
    startAction(kObjectResBundleGrade);
}

void CShip::startRepair()
{
    startAction(kObjectResBundleRepair);
}

void CShip::load()
{
    ManagerShipState::sharedManager().loadShipState(this);
    if (actionStartTime_ < 1) return;
    // startRepair and startBuild stamp the current time, so the stored start is set aside and put
    // back; otherwise loading would restart the action.
    const int storedStart = actionStartTime_;
    if (broken_ > 0)
        startRepair();
    else
        startBuild();
    actionStartTime_ = storedStart;
    // A clock set back gives 0. Progress may pass the duration here: 700 seconds of 600 leave
    // timeLeft at 0, and the next advance caps it.
    progress_ = std::max(0, getCurrentUnixTime() - storedStart);
}

void CShip::save()
{
    ManagerShipState::sharedManager().saveShipState(this);
}

double CShip::timeLeft() const
{
    return std::max(0.0, duration_ - progress_);
}

void CShip::updateTimeFactor()
{
    // Half the duration passes per second, so 600 seconds run at 300 a second and end within two.
    if (timeFactorDirty_) timeFactor_ = accelerated_ ? duration_ * 0.5 : 1.0;
}

kShipActionType CShip::getShipActionType() const
{
    if (actionStartTime_ < 1) return kShipActionIdle;
    return broken_ > 0 ? kShipActionRepair : kShipActionBuild;
}

void CShip::setAcceleratedFlag(bool accelerated)
{
    if (accelerated == accelerated_) return;
    accelerated_ = accelerated;
    timeFactorDirty_ = true;
    if (!accelerated) return;
    // The row shows the finished ship at once; on screen the action runs out its last seconds.
    const int broken = broken_;
    const int start = actionStartTime_;
    broken_ = 0;
    actionStartTime_ = 0;
    save();
    broken_ = broken;
    actionStartTime_ = start;
    advanceAchievement(kAchievementSpeedupAction, 1);
}

void CShip::finishAction()
{
    // Read the type before clearing the start time, or the ship would count as idle and stay
    // broken.
    if (getShipActionType() == kShipActionRepair) broken_ = 0;
    actionStartTime_ = 0;
    progress_ = 0;
    duration_ = 0;
    save();
}

bool CShip::advance(bool mayEnd)
{
    updateTimeFactor();
    if (getShipActionType() == kShipActionIdle) return false;
    progress_ = std::clamp(progress_ + Timer::getElapsedTime() * timeFactor_, 0.0, duration_);

    const int wholeSecondsLeft = static_cast<int>(timeLeft());
    // Part units are dropped: 150 seconds left at 60 per crystal cost 2.
    if (crystalTimeUnit_ > 0 && wholeSecondsLeft > crystalTimeUnit_)
        speedupPrice_ = static_cast<int>(static_cast<float>(wholeSecondsLeft) /
                                         static_cast<float>(crystalTimeUnit_));
    speedupPrice_ = std::max(1, speedupPrice_);

    // The fraction was cut off, so an action may end with under a second left. The ending frame
    // sends no tick; the caller learns of it from the return value.
    if (wholeSecondsLeft == 0 && mayEnd) {
        finishAction();
        return true;
    }
    delegates_.notify([this](IShipDelegate* delegate) { delegate->onEventShipTimerTick(this); });
    return false;
}
