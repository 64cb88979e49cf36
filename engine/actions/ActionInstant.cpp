/*
 * Implements actions that do their work in a single step: step() ignores the frame time and calls
 * update(1), where each class changes the target's visibility, removes the target or runs a
 * callback. The visibility and removal actions do nothing without a target, while a callback still
 * runs and receives null.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    // Cleared at each start, so the same action can be run again.
    done_ = false;
}

void ActionInstant::step(float dt)
{
    (void)dt;
    // Set before the effect runs, so that a callback which restarts this action isn't overwritten
    // with done afterwards.
    done_ = true;
    update(1);
}

Show* Show::create()
{
    return createWith<Show>();
}

Show* Show::clone() const
{
    return create();
}

void Show::update(float t)
{
    (void)t;
    if (target_) target_->setVisible(true);
}

Hide* Hide::create()
{
    return createWith<Hide>();
}

Hide* Hide::clone() const
{
    return create();
}

void Hide::update(float t)
{
    (void)t;
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create()
{
    return createWith<ToggleVisibility>();
}

ToggleVisibility* ToggleVisibility::clone() const
{
    return create();
}

void ToggleVisibility::update(float t)
{
    (void)t;
    if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return createWith<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup)
{
    cleanup_ = cleanup;
    return true;
}

RemoveSelf* RemoveSelf::clone() const
{
    return create(cleanup_);
}

void RemoveSelf::update(float t)
{
    (void)t;
    if (target_) target_->removeFromParent(cleanup_);
}

CallFunc* CallFunc::create(Plain callback, Object* holder)
{
    WithData call;
    // An empty callback is left unwrapped: the lambda around it would count as set and get past
    // the check in execute().
    if (callback) call = [callback = std::move(callback)](Node*, void*) { callback(); };
    return createWith<CallFunc>(std::move(call), nullptr, holder);
}

CallFunc* CallFunc::create(WithNode callback, Object* holder)
{
    WithData call;
    if (callback) call = [callback = std::move(callback)](Node* node, void*) { callback(node); };
    return createWith<CallFunc>(std::move(call), nullptr, holder);
}

CallFunc* CallFunc::create(WithData callback, void* data, Object* holder)
{
    return createWith<CallFunc>(std::move(callback), data, holder);
}

bool CallFunc::init(WithData callback, void* data, Object* holder)
{
    callback_ = std::move(callback);
    data_ = data;
    holder_ = holder;
    return true;
}

CallFunc* CallFunc::clone() const
{
    // The copy shares the data pointer and the holder with this action; neither is duplicated.
    return create(callback_, data_, holder_.get());
}

void CallFunc::update(float t)
{
    (void)t;
    execute();
}

void CallFunc::execute()
{
    if (!callback_) return;
    // Copies: the callback may stop this action or drop the last reference to what it captured.
    WithData callback = callback_;
    // Keeps the holder alive until the callback returns, even if this action lets go of it
    // meanwhile.
    Ref<Object> holder = holder_;
    callback(target_, data_);
}

} // namespace engine
