#include "core/clock/Timer.h"

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/base/BaseManager.h"
#include "core/utils/Text.h"

namespace {

const char* kSessionTimeKey = "session_time";

} // namespace

Timer* Timer::sharedTimer()
{
    static Timer* shared = new Timer();
    return shared;
}

void Timer::run()
{
    Timer* timer = sharedTimer();
    if (!timer->initialized_) timer->initialize();
    timer->paused_ = false;
}

double Timer::getElapsedTime()
{
    return sharedTimer()->elapsed_;
}

double Timer::getSessionTime()
{
    return sharedTimer()->sessionTime_;
}

void Timer::initialize()
{
    sessionStart_ = utils::nowTime();
    lastFrame_ = sessionStart_;
    storedPlayTime_ = CCBaseManager::mainStateValue(kSessionTimeKey);
    // TODO(Scheduler): schedule update() every frame at kUpdatePriority.
    initialized_ = true;
    clockAtStart_ = utils::clockTick();
    // TODO(NotificationCenter): observe "applicationBecomeActive" and "applicationResignActive".
}

void Timer::update(float)
{
    if (!paused_) tick(utils::nowTime());
}

void Timer::tick(double now)
{
    elapsed_ = now - lastFrame_;
    sessionTime_ = now - sessionStart_;
    lastFrame_ = now;
    setAchievementValue(kHoursPlayedAchievement, playedHours());
}

void Timer::onApplicationBecameActive()
{
    sessionStart_ = utils::nowTime();
}

void Timer::onApplicationBecameInactive()
{
    storedPlayTime_ += sessionTime_;
    CCBaseManager::setMainStateValue(kSessionTimeKey, static_cast<int>(storedPlayTime_));
}
