#pragma once

#include "engine/base/Object.h"

namespace engine {

class Node;

inline constexpr int kActionTagInvalid = -1;

// Something that changes a node over time. The action manager starts it on its target, steps it
// every frame with the frame's dt, and drops it once it is done. An action runs on one target at a
// time; clone() gives a fresh copy to run elsewhere.
class Action : public Object
{
public:
    bool init() { return true; }
    virtual Action* clone() const = 0;

    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t in 0..1 (interval actions) or performs the instant (t = 1).
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return target_; }
    // The node the action was run on; a wrapped action's target may differ.
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    // A copy of an inner action, of the inner action's own type.
    template <class T>
    static T* cloneOf(const T* action)
    {
        return static_cast<T*>(action->clone());
    }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kActionTagInvalid;
};

// An action with a length in seconds (0 for instants).
class FiniteTimeAction : public Action
{
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

protected:
    float duration_ = 0;
};

class ActionInterval;

// Runs another action faster or slower.
class Speed : public Action
{
public:
    static Speed* create(ActionInterval* action, float speed);
    bool init(ActionInterval* action, float speed);
    Speed* clone() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    ActionInterval* getInnerAction() const;

private:
    Ref<ActionInterval> inner_;
    float speed_ = 1;
};

} // namespace engine
