/*
 * Advances one voyage along its duration and derives its remaining time, its progress and the
 * crystal price of finishing it. Each update refreshes the speed first, then moves the progress
 * and last tells the delegates. The duration must be set beforehand, as the accelerated speed, the
 * upper limit and the progress all depend on it.
 */
#include "voyages/expeditions/Expedition.h"

#include <algorithm>

#include "core/clock/Timer.h"
#include "core/tables/resources/ManagerResources.h"

CExpedition* CExpedition::create(int portID)
{
    return engine::createWith<CExpedition>(portID);
}

bool CExpedition::init(int portID)
{
    portId_ = portID;
    crystalTimeUnit_ = ManagerResources::sharedManager().crystalsToTime(1);
    return true;
}

double CExpedition::timeLeft() const
{
    return std::max(0.0, duration_ - progressTime_);
}

double CExpedition::getProgress() const
{
    return duration_ != 0 ? progressTime_ / duration_ : 0;
}

void CExpedition::setAcceleratedFlag(bool accelerated)
{
    if (accelerated == accelerated_) return;
    accelerated_ = accelerated;
    timeFactorDirty_ = true;
}

void CExpedition::updateTimeFactor()
{
    // An accelerated voyage of 3600 seconds gets factor 1800, so even its whole length passes in 2
    // seconds.
    if (timeFactorDirty_) timeFactor_ = accelerated_ ? duration_ * 0.5 : 1.0;
}

void CExpedition::update(float)
{
    updateTimeFactor();
    const double before = progressTime_;
    progressTime_ =
        std::clamp(progressTime_ + Timer::getElapsedTime() * timeFactor_, 0.0, duration_);

    const int wholeSecondsLeft = static_cast<int>(timeLeft());
    // With 60 seconds to a crystal, 3599 seconds left cost 59, as the fraction is dropped.
    if (crystalTimeUnit_ > 0 && wholeSecondsLeft > crystalTimeUnit_)
        speedupPrice_ = static_cast<int>(static_cast<float>(wholeSecondsLeft) /
                                         static_cast<float>(crystalTimeUnit_));
    speedupPrice_ = std::max(1, speedupPrice_);

    if (progressTime_ != before && !delegates_.empty())
        delegates_.notify(
            [this](IExpeditionDelegate* delegate) { delegate->onExpeditionTimerTick(this); });
}
