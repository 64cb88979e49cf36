/*
 * Turns the wall clock into per-frame deltas that static getters hand to the rest of the game.
 * run() comes first: it registers update() with the scheduler and two handlers for the
 * application's state, and until then the getters return zero. While the clock is not paused,
 * update() passes the current time to tick(), which refreshes the elapsed and session values.
 * Resigning active adds the session to the stored play time, and becoming active starts a new
 * session.
 */
#include "core/clock/Timer.h"

#include "core/common/GameFunctions.h"
#include "core/tables/base/BaseManager.h"
#include "core/utils/Text.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Scheduler.h"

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
    // Starting at the current time keeps the first frame from measuring a gap that reaches back to
    // zero.
    lastFrame_ = sessionStart_;
    storedPlayTime_ = CCBaseManager::mainStateValue(kSessionTimeKey);
    engine::Director::shared().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this,
                                                             kUpdatePriority);
    initialized_ = true;
    clockAtStart_ = utils::clockTick();
    auto& notifications = engine::NotificationCenter::shared();
    notifications.addObserver(this, "applicationBecomeActive",
                              [this](engine::Object*) { onApplicationBecameActive(); });
    notifications.addObserver(this, "applicationResignActive",
                              [this](engine::Object*) { onApplicationBecameInactive(); });
}

void Timer::update(float)
{
    if (!paused_) tick(utils::nowTime());
}

void Timer::tick(double now)
{
    // A clock set back runs no time backwards: that frame counts as none and the game goes on
    // from the new time, so that no timer loses progress or finishes twice.
    if (now < lastFrame_) {
        engine::log("[Timer] the system clock went back by %.0f s; the game goes on from the "
                    "new time\n",
                    lastFrame_ - now);
        // Moving the start back equally keeps the session length: start 900, last frame 1000 and
        // now 400 give start 300, so the session stays at 100 and the frame counts 0.
        sessionStart_ -= lastFrame_ - now;
        lastFrame_ = now;
    }
    elapsed_ = now - lastFrame_;
    sessionTime_ = now - sessionStart_;
    lastFrame_ = now;
    setAchievementValue(kHoursPlayedAchievement, playedHours());
}

void Timer::onApplicationBecameActive()
{
    // lastFrame_ stays untouched, so the next tick still covers the time since the last one, while
    // the new session leaves the absence out.
    sessionStart_ = utils::nowTime();
}

void Timer::onApplicationBecameInactive()
{
    storedPlayTime_ += sessionTime_;
    CCBaseManager::setMainStateValue(kSessionTimeKey, static_cast<int>(storedPlayTime_));
}
