/*
 * Keeps the list of running actions, steps them in update() and stops and drops them when they are
 * done or removed. Removal happens in two parts: an entry is first marked, then erased by
 * collectGarbage() once no pass is under way. Queries and removals look through both actions_ and
 * added_ and skip marked entries, so a removed action is gone for callers at once.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Containers.h"
#include "engine/scene/Node.h"

namespace engine {

// The action is kept alive by the entry, but the target is a plain pointer, so forgetTarget() has
// to be called before a node goes away.
struct ActionManager::Running
{
    Ref<Action> action;
    Node* target = nullptr;
    bool removed = false;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    // Comes before the check for duplicates, so it takes effect even if the action is already
    // running. Passing false does not resume a paused target.
    if (paused) pausedTargets_.insert(target);
    for (const auto* list : {&actions_, &added_})
        for (const auto& running : *list)
            if (!running->removed && running->action == action) return; // already running
    auto running = std::make_unique<Running>();
    running->action = action;
    running->target = target;
    // Started at once, even for a paused target or during a pass; only the stepping waits.
    action->startWithTarget(target);
    (updating_ ? added_ : actions_).push_back(std::move(running));
}

void ActionManager::removeAction(Action* action)
{
    for (const auto* list : {&actions_, &added_})
        for (const auto& running : *list)
            if (!running->removed && running->action == action) {
                // Marked before stop(), so that a removal made from inside stop() does not find
                // this action again.
                running->removed = true;
                hasGarbage_ = true;
                // Keeps the action alive through stop(), which may lead to a nested
                // collectGarbage() that destroys the entry.
                Ref<Action> hold(running->action);
                hold->stop();
                collectGarbage();
                return;
            }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    for (const auto* list : {&actions_, &added_})
        for (const auto& running : *list)
            if (!running->removed && running->target == target &&
                running->action->getTag() == tag) {
                removeAction(running->action.get());
                // Only the first match is removed, and the loop must end here because the list may
                // have been changed.
                return;
            }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    // Collected first and stopped after the loops, since stop() may call back into the manager and
    // change the lists.
    std::vector<Ref<Action>> stopped;
    for (const auto* list : {&actions_, &added_})
        for (const auto& running : *list)
            if (!running->removed && running->target == target) {
                running->removed = true;
                stopped.push_back(running->action);
            }
    if (stopped.empty()) return;
    hasGarbage_ = true;
    for (const Ref<Action>& action : stopped) action->stop();
    collectGarbage();
}

void ActionManager::removeAllActions()
{
    std::vector<Ref<Action>> stopped;
    for (const auto* list : {&actions_, &added_})
        for (const auto& running : *list)
            if (!running->removed) {
                running->removed = true;
                stopped.push_back(running->action);
            }
    hasGarbage_ = true;
    for (const Ref<Action>& action : stopped) action->stop();
    collectGarbage();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (const auto* list : {&actions_, &added_})
        for (const auto& running : *list)
            if (!running->removed && running->target == target && running->action->getTag() == tag)
                return running->action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    size_t count = 0;
    for (const auto* list : {&actions_, &added_})
        for (const auto& running : *list)
            if (!running->removed && running->target == target) ++count;
    return count;
}

size_t ActionManager::getNumberOfRunningActions() const
{
    size_t count = 0;
    for (const auto* list : {&actions_, &added_})
        for (const auto& running : *list)
            if (!running->removed) ++count;
    return count;
}

void ActionManager::pauseTarget(Node* target)
{
    // A set, not a count: one resume undoes any number of pauses.
    pausedTargets_.insert(target);
}

void ActionManager::resumeTarget(Node* target)
{
    pausedTargets_.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    return pausedTargets_.count(target) != 0;
}

void ActionManager::forgetTarget(Node* target)
{
    removeAllActionsFromTarget(target);
    // The set holds plain addresses; one left behind could make a later node at the same address
    // start out paused.
    pausedTargets_.erase(target);
}

void ActionManager::update(float dt)
{
    updating_ = true;
    // By index: during the pass new actions wait in added_ and removed ones are only marked.
    for (size_t i = 0; i < actions_.size(); ++i) {
        // This reference stays valid through the step, as nothing is erased from or added to
        // actions_ while updating_ is set.
        Running& running = *actions_[i];
        if (running.removed || isTargetPaused(running.target)) continue;
        Ref<Node> holdTarget(running.target);
        Ref<Action> holdAction(running.action);
        holdAction->step(dt);
        // If the step removed the action, the removal has already stopped it, so it is not stopped
        // twice.
        if (!running.removed && holdAction->isDone()) {
            running.removed = true;
            hasGarbage_ = true;
            holdAction->stop();
        }
    }
    // Has to be cleared first, or collectGarbage() would return without erasing.
    updating_ = false;
    collectGarbage();
    for (auto& running : added_)
        if (!running->removed) actions_.push_back(std::move(running));
    added_.clear();
}

void ActionManager::collectGarbage()
{
    // During a pass hasGarbage_ stays set, so the call at the end of update() does the work.
    if (updating_ || !hasGarbage_) return;
    // Cleared before erasing, so a removal caused by an action's destruction can set it again
    // without being overwritten.
    hasGarbage_ = false;
    auto removed = [](const auto& running) { return running->removed; };
    eraseThenDestroy(actions_, removed);
    eraseThenDestroy(added_, removed);
}

} // namespace engine
