#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction
{
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

class Show : public ActionInstant
{
public:
    static Show* create();
    Show* clone() const override;
    void update(float t) override;
};

class Hide : public ActionInstant
{
public:
    static Hide* create();
    Hide* clone() const override;
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant
{
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    void update(float t) override;
};

// Removes the target from its parent, by default with clean-up.
class RemoveSelf : public ActionInstant
{
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    RemoveSelf* clone() const override;
    void update(float t) override;

private:
    bool cleanup_ = true;
};

// Calls a function. The callback may take the target node, or the target and a data pointer given
// at creation; `holder`, when given, is kept alive for as long as the action exists, for a callback
// that captures it. A CallFunc may be held and run again; execute() is what subclasses override.
class CallFunc : public ActionInstant
{
public:
    using Plain = std::function<void()>;
    using WithNode = std::function<void(Node*)>;
    using WithData = std::function<void(Node*, void*)>;

    static CallFunc* create(Plain callback, Object* holder = nullptr);
    static CallFunc* create(WithNode callback, Object* holder = nullptr);
    static CallFunc* create(WithData callback, void* data, Object* holder = nullptr);
    bool init(WithData callback, void* data, Object* holder);
    CallFunc* clone() const override;

    void update(float t) override;
    virtual void execute();

    void* getData() const { return data_; }
    void setData(void* data) { data_ = data; }

private:
    WithData callback_;
    void* data_ = nullptr;
    Ref<Object> holder_;
};

} // namespace engine
