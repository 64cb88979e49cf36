/*
 * Advances one bob phase and one visibility scale, the shared motion behind the floating icons.
 * Map state events only start a change: hide() and show() set the direction and the progress
 * already made, and update() carries the scale to its end over later ticks.
 */
#include "map/icons/FloatingIconsController.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kUpdatePriority = -1;

} // namespace

FloatingIconsController& FloatingIconsController::sharedController()
{
    return processWide<FloatingIconsController>();
}

FloatingIconsController::FloatingIconsController()
{
    // The lambda keeps a bare this, so the destructor has to unschedule under the same key.
    engine::Director::shared().getScheduler().scheduleUpdate(
        [this](float dt) { update(dt); }, static_cast<const void*>(this), kUpdatePriority);
    MapStateController::addObserver(this);
}

FloatingIconsController::~FloatingIconsController()
{
    MapStateController::removeObserver(this);
    engine::Director::shared().getScheduler().unscheduleUpdate(static_cast<const void*>(this));
}

void FloatingIconsController::update(float dt)
{
    const float top = floatingTime_;
    if (phase_ >= top && direction_ == 1) {
        phase_ = top;
        direction_ = -1;
    } else if (phase_ <= 0 && direction_ == -1) {
        phase_ = 0;
        direction_ = 1;
    }
    phase_ = std::clamp(phase_ + dt * static_cast<float>(direction_), 0.0f, top);
    // With a floating time of 1 and an amplitude of 1.5, y runs from 1.5 * 0.5 = 0.75 at phase 0
    // to 1.5 * -1.5 = -2.25 at phase 1.
    offset_ = amplitude_ * (std::cos(kPi * phase_) - top * 0.5f);

    if (visibility_ != kVisibilityHiding && visibility_ != kVisibilityShowing) return;
    if (duration_ <= 0) {
        const bool hiding = visibility_ == kVisibilityHiding;
        visibilityScale_ = hiding ? 0.0f : 1.0f;
        visibility_ = hiding ? kVisibilityHidden : kVisibilityShown;
        return;
    }
    elapsed_ = std::clamp(elapsed_ + dt, 0.0f, duration_);
    if (visibility_ == kVisibilityHiding) {
        const float t = elapsed_ / duration_;
        visibilityScale_ = std::cos(t * kPi / 2);
        if (t >= 1) {
            visibilityScale_ = 0;
            visibility_ = kVisibilityHidden;
        }
    } else {
        // Counts down from 1 to 0, so the cosine grows: 0.15 s into a 0.3 s show, t is 0.5 and the
        // scale about 0.71.
        const float t = 1 - elapsed_ / duration_;
        visibilityScale_ = std::cos(t * kPi / 2);
        if (t <= 0) {
            visibilityScale_ = 1;
            visibility_ = kVisibilityShown;
        }
    }
}

void FloatingIconsController::hide(bool immediately)
{
    if (visibility_ != kVisibilityShowing && visibility_ != kVisibilityShown) return;
    duration_ = immediately ? 0.0f : hideDuration_;
    // A turn midway takes only the time that is left: at scale 0.5 a 0.3 s hide starts with 0.15 s
    // already spent.
    elapsed_ = (1 - visibilityScale_) * duration_;
    visibility_ = kVisibilityHiding;
    // A zero duration makes this update settle the state as hidden at scale 0 before hide()
    // returns.
    if (immediately) update(1.0f);
}

void FloatingIconsController::show()
{
    if (visibility_ != kVisibilityHiding && visibility_ != kVisibilityHidden) return;
    duration_ = showDuration_;
    elapsed_ = visibilityScale_ * duration_;
    visibility_ = kVisibilityShowing;
}

void FloatingIconsController::onMapStateActivated(kMapState state)
{
    if (state != kMapStateNone) hide(false);
}

void FloatingIconsController::onMapStateDeactivated(kMapState)
{
    show();
}
