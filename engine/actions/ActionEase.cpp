/*
 * Bends the progress of an interval action: update() sends t through the subclass's ease() and
 * hands the result to the inner action's update(). The inner action is started and stopped along
 * with the wrapper but is never stepped here, so the wrapper's clock alone sets the pace. The
 * curves are pure functions of t and, for some, a rate.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas with the same steepness, each shifted to its own low point; the lows rise through
// 0, 0.75, 0.9375 and 0.984375. As 7.5625 is 2.75 squared, the first reaches 1 at t = 1 / 2.75.
// For t = 0.5 the second applies: t becomes about -0.0455 and the result is 0.7656.
float bounceOut(float t)
{
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

} // namespace

bool ActionEase::init(ActionInterval* action)
{
    if (!action) return false;
    inner_ = action;
    // Taking over the inner action's duration makes the wrapper last as long as the action would
    // alone.
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    inner_->update(ease(t));
}

bool EaseRateAction::init(ActionInterval* action, float rate)
{
    rate_ = rate;
    return ActionEase::init(action);
}

// create() and clone() are the same for every curve.
#define ENGINE_DEFINE_EASE(Name)                                                                   \
    Name* Name::create(ActionInterval* action)                                                     \
    {                                                                                              \
        return createWith<Name>(action);                                                           \
    }                                                                                              \
    Name* Name::clone() const                                                                      \
    {                                                                                              \
        return create(cloneOf(inner_.get()));                                                      \
    }

// As above, with the rate carried into the copy as well.
#define ENGINE_DEFINE_RATE_EASE(Name)                                                              \
    Name* Name::create(ActionInterval* action, float rate)                                         \
    {                                                                                              \
        return createWith<Name>(action, rate);                                                     \
    }                                                                                              \
    Name* Name::clone() const                                                                      \
    {                                                                                              \
        return create(cloneOf(inner_.get()), rate_);                                               \
    }

ENGINE_DEFINE_RATE_EASE(EaseIn)
ENGINE_DEFINE_RATE_EASE(EaseOut)
ENGINE_DEFINE_RATE_EASE(EaseInOut)
ENGINE_DEFINE_EASE(EaseSineIn)
ENGINE_DEFINE_EASE(EaseSineOut)
ENGINE_DEFINE_EASE(EaseSineInOut)
ENGINE_DEFINE_EASE(EaseBounceIn)
ENGINE_DEFINE_EASE(EaseBounceOut)
ENGINE_DEFINE_EASE(EaseBackIn)
ENGINE_DEFINE_EASE(EaseBackOut)
ENGINE_DEFINE_EASE(EaseElasticOut)
ENGINE_DEFINE_EASE(EaseExponentialOut)

#undef ENGINE_DEFINE_EASE
#undef ENGINE_DEFINE_RATE_EASE

float EaseIn::ease(float t) const
{
    return std::pow(t, rate_);
}

float EaseOut::ease(float t) const
{
    // The rate must not be zero here, as it divides. At rate 2, t = 0.25 gives 0.5.
    return std::pow(t, 1 / rate_);
}

float EaseInOut::ease(float t) const
{
    // Doubling t lets each half run its own power curve, and both meet at 0.5. At rate 2, t = 0.25
    // gives 0.125 and t = 0.75 gives 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1 - 0.5f * std::pow(2 - t, rate_);
}

float EaseSineIn::ease(float t) const
{
    return 1 - std::cos(t * kPi / 2);
}

float EaseSineOut::ease(float t) const
{
    return std::sin(t * kPi / 2);
}

float EaseSineInOut::ease(float t) const
{
    return -0.5f * (std::cos(kPi * t) - 1);
}

float EaseBounceIn::ease(float t) const
{
    // The bounce-out curve turned around in both time and value, so the small bounces come first.
    return 1 - bounceOut(1 - t);
}

float EaseBounceOut::ease(float t) const
{
    return bounceOut(t);
}

float EaseBackIn::ease(float t) const
{
    // Dips below zero before it rises: t = 0.5 gives about -0.088, so the inner action must cope
    // with progress outside 0..1.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

float EaseBackOut::ease(float t) const
{
    // Shifting t to -1..0 mirrors the back-in curve; t = 0.5 gives about 1.088.
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float EaseElasticOut::ease(float t) const
{
    // The ends are returned exactly, since the formula would still be about 0.0005 above 1 at t =
    // 1.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float s = kElasticPeriod / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) + 1;
}

float EaseExponentialOut::ease(float t) const
{
    // Without the special case the curve would stop at 1 - 1/1024 and the inner action would never
    // quite reach its end.
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

} // namespace engine
