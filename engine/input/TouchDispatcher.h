#pragma once

#include <memory>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class Object;

// Whoever takes touches implements the half it needs. Targeted (one touch at a time) handlers
// claim a touch by answering true in onTouchBegan and then get its moves and its end; standard
// handlers see every touch that no swallowing claimer kept.
class TouchDelegate
{
public:
    virtual ~TouchDelegate() = default;

    virtual bool onTouchBegan(Touch* touch)
    {
        (void)touch;
        return false;
    }
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }

    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
};

// Hands touches to handlers by priority, lower number first. Among equal priorities the latest
// registered goes first, so that a popup opened over a window at the same priority is asked before
// it. Targeted handlers all come before the standard ones. A swallowing claimer keeps its touch:
// no later handler sees it again, and its moves and end go to the claimer alone (to nobody if the
// claimer leaves before the touch ends).
//
// Handlers may be added, removed or re-prioritised from inside a handler; a change takes effect
// for the next touch event. A handler that is a counted Object is held while it is called. The
// dispatcher does not look at visibility: handlers test it themselves.
class TouchDispatcher
{
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Adding a delegate that is already registered only updates its priority.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(TouchDelegate* delegate, int priority);
    bool isRegistered(const TouchDelegate* delegate) const;
    int getPriority(const TouchDelegate* delegate) const;

    // Switched off, the dispatcher drops every touch event.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

private:
    struct Handler;
    enum class Phase { kBegan, kMoved, kEnded, kCancelled };

    void dispatch(Phase phase, const std::vector<Touch*>& touches);
    void add(TouchDelegate* delegate, int priority, bool targeted, bool swallows);
    void place(std::shared_ptr<Handler> handler);
    Handler* find(const TouchDelegate* delegate) const;

    std::vector<std::shared_ptr<Handler>> handlers_; // targeted first, then by priority
    std::vector<int>
        swallowed_; // touches a claimer kept from the standard handlers, until their end
    uint64_t nextSequence_ = 0;
    bool dispatchEvents_ = true;
};

} // namespace engine
