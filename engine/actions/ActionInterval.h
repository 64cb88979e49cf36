#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"

namespace engine {

// An action spread over a duration. Each step adds dt to the elapsed time and applies
// elapsed / duration (clamped to 0..1); a zero duration completes on its first step.
class ActionInterval : public FiniteTimeAction
{
public:
    bool initWithDuration(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_ && started_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    double elapsed_ = 0;   // double, so that n steps of 1/n seconds add up to the full duration
    bool started_ = false; // stepped at least once since the start
};

// Runs actions one after the other. Instants inside run when their turn comes.
class Sequence : public ActionInterval
{
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<float> ends_; // cumulative end time of each action
    size_t current_ = 0;      // the first action not yet finished
    bool currentStarted_ = false;
};

// Runs actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval
{
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs an action a number of times.
class Repeat : public ActionInterval
{
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Ref<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
};

// Runs an interval action again and again until it is stopped.
class RepeatForever : public Action
{
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    RepeatForever* clone() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    Ref<ActionInterval> inner_;
};

class DelayTime : public ActionInterval
{
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
};

class MoveBy : public ActionInterval
{
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 start_;
};

class MoveTo : public MoveBy
{
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval
{
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

// Scales by a factor of the scale at the start.
class ScaleBy : public ScaleTo
{
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;
};

// Turns to an angle in degrees, clockwise, the short way round.
class RotateTo : public ActionInterval
{
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0;
    float start_ = 0;
    float delta_ = 0;
};

class RotateBy : public ActionInterval
{
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_ = 0;
    float start_ = 0;
};

// Changes the opacity through the node's setOpacity, so that nodes forwarding it see every step.
class FadeTo : public ActionInterval
{
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t to_ = 255;
    uint8_t from_ = 255;
};

class FadeIn : public FadeTo
{
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

class FadeOut : public FadeTo
{
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

class TintTo : public ActionInterval
{
public:
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_;
    Color3B from_;
};

// A cubic Bezier path: two control points and an end.
struct BezierConfig
{
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Follows a cubic Bezier curve whose points are relative to the start position.
class BezierBy : public ActionInterval
{
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig config_;
    Vec2 start_;
};

// As BezierBy, with the control points and end in the parent's coordinates.
class BezierTo : public BezierBy
{
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;

private:
    BezierConfig absolute_;
};

} // namespace engine
