/*
 * Routes touch events to targeted handlers, which take touches one by one, and then to standard
 * handlers, which get the rest as a group. A targeted handler that returns true from onTouchBegan
 * claims the id, and later phases of that touch reach it only through the claim. If it also
 * swallows, the touch is kept from the handlers behind it until it ends. dispatch() depends on the
 * order that place() maintains. Delegates are not held between calls, so they must be removed
 * before they die.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Containers.h"
#include "engine/base/Object.h"

namespace engine {

struct TouchDispatcher::Handler
{
    TouchDelegate* delegate = nullptr;
    Object* holder = nullptr; // the delegate as a counted object, or null
    int priority = 0;
    uint64_t sequence = 0;
    bool targeted = false;
    bool swallows = false;
    bool removed = false;
    std::vector<int> claimed; // ids of the touches this handler claimed

    bool claims(int id) const
    {
        return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
    }
    void unclaim(int id) { std::erase(claimed, id); }
};

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority,
                                          bool swallowsTouches)
{
    add(delegate, priority, true, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority)
{
    add(delegate, priority, false, false);
}

void TouchDispatcher::add(TouchDelegate* delegate, int priority, bool targeted, bool swallows)
{
    if (!delegate) return;
    // Adding a delegate again changes its priority alone; its kind and swallowing stay as first
    // registered.
    if (find(delegate)) {
        setPriority(delegate, priority);
        return;
    }
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->holder = dynamic_cast<Object*>(delegate);
    handler->priority = priority;
    handler->sequence = nextSequence_++;
    handler->targeted = targeted;
    handler->swallows = swallows;
    place(std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    // A running dispatch walks a copy that shares these handlers, so the flag is what stops it
    // from calling this one.
    for (const auto& handler : handlers_)
        if (handler->delegate == delegate) handler->removed = true;
    eraseThenDestroy(handlers_, [](const auto& handler) { return handler->removed; });
}

void TouchDispatcher::removeAllDelegates()
{
    for (const auto& handler : handlers_) handler->removed = true;
    handlers_.clear();
}

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority)
{
    auto found = std::find_if(handlers_.begin(), handlers_.end(), [delegate](const auto& handler) {
        return handler->delegate == delegate;
    });
    if (found == handlers_.end()) return;
    // The same Handler is moved, so its claims and sequence survive a priority change in the
    // middle of a touch. The slot left behind is null and place() would dereference it while
    // searching, so it is erased first.
    std::shared_ptr<Handler> handler = std::move(*found);
    handlers_.erase(found);
    handler->priority = priority;
    place(std::move(handler));
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    return find(delegate) != nullptr;
}

int TouchDispatcher::getPriority(const TouchDelegate* delegate) const
{
    const Handler* handler = find(delegate);
    // Zero is also a valid priority; isRegistered() tells the two cases apart.
    return handler ? handler->priority : 0;
}

TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* delegate) const
{
    for (const auto& handler : handlers_)
        if (handler->delegate == delegate) return handler.get();
    return nullptr;
}

// Targeted before standard; lower priority first; among equals the latest registered first. The
// list stays in that order, each handler put in its place: an island registers a thousand of
// them as it is assembled, and sorting the whole list again at each one showed in its frame.
void TouchDispatcher::place(std::shared_ptr<Handler> handler)
{
    const auto before = [](const auto& a, const auto& b) {
        if (a->targeted != b->targeted) return a->targeted;
        if (a->priority != b->priority) return a->priority < b->priority;
        return a->sequence > b->sequence;
    };
    // insert() takes the handler by rvalue reference, so it is still whole when upper_bound()
    // reads it, whichever argument is evaluated first.
    handlers_.insert(std::upper_bound(handlers_.begin(), handlers_.end(), handler, before),
                     std::move(handler));
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches)
{
    dispatch(Phase::kBegan, touches);
}

void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches)
{
    dispatch(Phase::kMoved, touches);
}

void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches)
{
    dispatch(Phase::kEnded, touches);
}

void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches)
{
    dispatch(Phase::kCancelled, touches);
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& touches)
{
    // Events that arrive while dispatchEvents_ is off are dropped, ends included; a claim left
    // over that way is cleared when its id begins again.
    if (!dispatchEvents_ || touches.empty()) return;
    // A copy of the list: handlers change it while they are called. A handler removed meanwhile is
    // marked, and skipped.
    const std::vector<std::shared_ptr<Handler>> handlers = handlers_;
    std::vector<Touch*> unswallowed = touches;

    if (phase == Phase::kBegan) // an id comes back only after its end; forget stale claims
        for (Touch* touch : touches) {
            for (const auto& handler : handlers) handler->unclaim(touch->getID());
            std::erase(swallowed_, touch->getID());
        }

    for (Touch* touch : touches) {
        const int id = touch->getID();
        for (const auto& handler : handlers) {
            // Targeted handlers come first in the list, so the first standard one ends the walk.
            if (!handler->targeted) break;
            if (handler->removed) continue;
            Ref<Object> hold(handler->holder);
            bool took = false;
            switch (phase) {
            case Phase::kBegan:
                took = handler->delegate->onTouchBegan(touch);
                // A handler removed during its own call gets no claim, but its answer still counts
                // for swallowing below.
                if (took && !handler->removed) handler->claimed.push_back(id);
                break;
            case Phase::kMoved:
                took = handler->claims(id);
                if (took) handler->delegate->onTouchMoved(touch);
                break;
            case Phase::kEnded:
                took = handler->claims(id);
                if (took) {
                    // The claim goes before the call, so a dispatch started from inside it no
                    // longer finds one.
                    handler->unclaim(id);
                    handler->delegate->onTouchEnded(touch);
                }
                break;
            case Phase::kCancelled:
                took = handler->claims(id);
                if (took) {
                    handler->unclaim(id);
                    handler->delegate->onTouchCancelled(touch);
                }
                break;
            }
            // Ends the walk for this touch in whichever phase; only the beginning records the id,
            // and later phases find it in swallowed_.
            if (took && handler->swallows) {
                if (phase == Phase::kBegan) swallowed_.push_back(id);
                break;
            }
        }
        // Tested by id and not by took, so a touch stays hidden from standard handlers even after
        // the handler that swallowed it is removed. With touches 1 and 2 down and 1 swallowed,
        // they get only 2.
        const bool kept = std::find(swallowed_.begin(), swallowed_.end(), id) != swallowed_.end();
        if (kept) std::erase(unswallowed, touch);
        // The id is released only after its last event has been filtered, so standard handlers do
        // not see the end of a touch whose beginning was kept from them.
        if (kept && (phase == Phase::kEnded || phase == Phase::kCancelled))
            std::erase(swallowed_, id);
    }

    if (unswallowed.empty()) return;
    for (const auto& handler : handlers) {
        // The flag matters here too, because a targeted handler may have removed a standard one
        // during the first walk.
        if (handler->targeted || handler->removed) continue;
        Ref<Object> hold(handler->holder);
        switch (phase) {
        case Phase::kBegan:
            handler->delegate->onTouchesBegan(unswallowed);
            break;
        case Phase::kMoved:
            handler->delegate->onTouchesMoved(unswallowed);
            break;
        case Phase::kEnded:
            handler->delegate->onTouchesEnded(unswallowed);
            break;
        case Phase::kCancelled:
            handler->delegate->onTouchesCancelled(unswallowed);
            break;
        }
    }
}

} // namespace engine
