/*
 * Keeps the target of a running action and implements Speed, which drives an inner action by
 * passing on every call with the time step scaled.
 */
#include "engine/actions/Action.h"

#include "engine/actions/ActionInterval.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    originalTarget_ = target_ = target;
}

void Action::stop()
{
    // originalTarget_ is kept, so getOriginalTarget() still answers after the end.
    target_ = nullptr;
}

Speed* Speed::create(ActionInterval* action, float speed)
{
    return createWith<Speed>(action, speed);
}

bool Speed::init(ActionInterval* action, float speed)
{
    if (!action) return false;
    inner_ = action;
    speed_ = speed;
    return true;
}

Speed* Speed::clone() const
{
    // The inner action is cloned too, because one action can't run on two targets at a time.
    return create(cloneOf(inner_.get()), speed_);
}

ActionInterval* Speed::getInnerAction() const
{
    return inner_.get();
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop()
{
    inner_->stop();
    Action::stop();
}

void Speed::step(float dt)
{
    // At speed 2 a frame of 0.5 seconds advances the inner action by 1; at 0 it stands still.
    inner_->step(dt * speed_);
}

bool Speed::isDone() const
{
    return inner_->isDone();
}

} // namespace engine
