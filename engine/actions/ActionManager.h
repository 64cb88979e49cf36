#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class Action;
class Node;

// Steps every running action once a frame, in the order the actions were run. The target and the
// action are held during a step, so an action's callback may remove its node, stop any action or
// start new ones; actions added during the pass first step on the next frame. Actions of a paused
// target wait.
class ActionManager
{
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Removes the target's actions and forgets that it was paused (a node going away).
    void forgetTarget(Node* target);

    void update(float dt);

private:
    struct Running;
    void collectGarbage();

    std::vector<std::unique_ptr<Running>> actions_;
    std::vector<std::unique_ptr<Running>> added_; // run during a pass
    std::unordered_set<const Node*> pausedTargets_;
    bool updating_ = false;
    bool hasGarbage_ = false;
};

} // namespace engine
