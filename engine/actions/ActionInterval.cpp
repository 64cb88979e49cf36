/*
 * Steps actions that spread over time, turning elapsed time into a progress t from 0 to 1 that
 * each class's update() applies to the target node. The node's starting values are read in
 * startWithTarget(), so an action can be started again from wherever the node then is. Sequence,
 * Spawn and Repeat hold inner actions and drive them through update() with a progress they work
 * out themselves, while RepeatForever passes real time to its inner action's step(). Whichever
 * container starts an inner action also stops it, and checks target_ after a call that may have
 * stopped the container itself.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Null entries are dropped here, so the containers can use each held action without a check.
std::vector<Ref<FiniteTimeAction>> heldActions(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<Ref<FiniteTimeAction>> held;
    for (FiniteTimeAction* action : actions)
        if (action) held.emplace_back(action);
    return held;
}

std::vector<FiniteTimeAction*> clonedActions(const std::vector<Ref<FiniteTimeAction>>& actions)
{
    std::vector<FiniteTimeAction*> clones;
    for (const auto& action : actions)
        clones.push_back(static_cast<FiniteTimeAction*>(action->clone()));
    return clones;
}

float lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

// Rounds to the nearest value instead of cutting off: 255 to 0 at t = 0.5 gives 127.5, which
// becomes 128. The limits are long because std::clamp needs the same type as lround returns.
uint8_t lerpByte(uint8_t from, uint8_t to, float t)
{
    return static_cast<uint8_t>(std::clamp(std::lround(lerp(from, to, t)), 0L, 255L));
}

// The four weights add up to 1, so t = 0 gives a and t = 1 gives d. With points 0, 0, 100, 100 and
// t = 0.5 the result is 37.5 + 12.5 = 50.
float bezierAt(float a, float b, float c, float d, float t)
{
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

} // namespace

// --- ActionInterval

bool ActionInterval::initWithDuration(float duration)
{
    // A negative duration counts as zero, so step() goes straight to t = 1.
    duration_ = std::max(duration, 0.0f);
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    // Without this flag an action of zero duration would count as done before its first step,
    // since 0 >= 0.
    started_ = false;
}

void ActionInterval::step(float dt)
{
    started_ = true;
    // Not clamped, only t is: RepeatForever reads the time past the end from here.
    elapsed_ += dt;
    const float t =
        duration_ > 0 ? static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)) : 1;
    update(t);
}

// --- Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createWith<Sequence>(actions);
}

// Stores running totals: durations 1, 0 and 2 give ends 1, 1 and 3, and a duration of 3. An empty
// list has zero duration and is done after one step.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    actions_ = heldActions(actions);
    float end = 0;
    for (const auto& action : actions_) ends_.push_back(end += action->getDuration());
    return initWithDuration(end);
}

Sequence* Sequence::clone() const
{
    return create(clonedActions(actions_));
}

// Starts no inner action yet. Each is started in update() when its turn comes, so that it reads
// the node as the previous ones left it.
void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    // Only the action under way can be started and not yet stopped. Clearing the flag afterwards
    // keeps a second stop() from reaching it again.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Finishes every action whose end has been reached, in order, then advances the one under way.
// Any of them may stop the sequence (a call that removes the node): then nothing more runs.
void Sequence::update(float t)
{
    const double now = static_cast<double>(t) * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        // With ends 1, 1 and 3 and now = 2, the third action starts at 1 and gets (2 - 1) / (3 -
        // 1) = 0.5.
        const float start = current_ == 0 ? 0 : ends_[current_ - 1];
        const float end = ends_[current_];
        // At t = 1 everything is finished, whatever rounding did to now. An action of no length
        // has its end at its start, which now has already reached, so it never gets to the
        // division.
        if (t < 1 && now < end) {
            action->update(static_cast<float>((now - start) / (end - start)));
            return;
        }
        action->update(1);
        // The sequence was stopped from inside the call, and its stop() has already stopped this
        // action.
        if (!target_) return;
        action->stop();
        currentStarted_ = false;
        ++current_;
    }
}

// --- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createWith<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    actions_ = heldActions(actions);
    float longest = 0;
    for (const auto& action : actions_) longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const
{
    return create(clonedActions(actions_));
}

// All inner actions start together, before any is updated, so they all read the node's state from
// the same moment.
void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (const auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop()
{
    // The size check covers a stop before the first start, when finished_ is still empty.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    // Marking all as finished also makes an update() pass under way skip the rest, if one of the
    // inner actions caused this stop.
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

// Each action runs on its own length: with lengths 1 and 3 and t = 0.5, now is 1.5, so the first
// finishes and the second gets 0.5. One of no length finishes on the first update, without a
// division.
void Spawn::update(float t)
{
    const double now = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const float length = action->getDuration();
        if (t < 1 && now < length) {
            action->update(static_cast<float>(now / length));
            continue;
        }
        action->update(1);
        if (!target_) return;
        action->stop();
        finished_[i] = true;
    }
}

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return createWith<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    // The other methods use inner_ without a check, so a null action has to fail here.
    if (!action) return false;
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const
{
    return create(cloneOf(inner_.get()), times_);
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With zero times the inner action is never started, and stop() and update() leave it alone
    // too.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop()
{
    // Once started, the inner action is under way exactly while runs remain. Setting completed_ to
    // times_ then turns later calls of stop() and update() into no work on it.
    if (completed_ < times_) inner_->stop();
    completed_ = times_;
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (completed_ >= times_) return;
    // Progress counted in runs of the inner action.
    const double runs = t >= 1 ? times_ : static_cast<double>(t) * times_;
    // One update may finish several runs: with 3 times and t = 0.5, runs is 1.5, so the first run
    // ends, the second starts and gets 0.5. If the inner action has no length, all runs happen in
    // the first step.
    while (completed_ < times_ && runs >= completed_ + 1) {
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        // A fresh start makes the inner action read the node again, so a repeated MoveBy goes on
        // from where the last run ended.
        if (++completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_) inner_->update(static_cast<float>(runs - completed_));
}

// --- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return createWith<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action)
{
    if (!action) return false;
    inner_ = action;
    return true;
}

RepeatForever* RepeatForever::clone() const
{
    return create(cloneOf(inner_.get()));
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    inner_->stop();
    Action::stop();
}

// Restarts the inner action once it is done, carrying over the time past its end; at most one
// restart a frame, so an action of no length runs once a frame.
void RepeatForever::step(float dt)
{
    inner_->step(dt);
    // The inner step may have stopped this action; restarting then would leave the inner action
    // running with no owner.
    if (!target_ || !inner_->isDone()) return;
    // Must be read before the restart, which sets the elapsed time to zero. With a duration of 1
    // and 1.15 elapsed, the new run begins with a step of 0.15.
    const float over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    if (over > 0 && inner_->getDuration() > 0) inner_->step(over);
}

// --- DelayTime

DelayTime* DelayTime::create(float duration)
{
    return createWith<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const
{
    return create(duration_);
}

// --- MoveBy, MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return createWith<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const
{
    return create(duration_, delta_);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Computed from the start each time rather than added up, so rounding does not build up: from x =
// 10 with a delta of 100, t = 0.25 gives 35. Other changes to the position during the action are
// overwritten.
void MoveBy::update(float t)
{
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createWith<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    end_ = position;
    // The real delta depends on where the node is, so it stays zero until startWithTarget().
    return MoveBy::init(duration, Vec2::ZERO);
}

MoveTo* MoveTo::clone() const
{
    return create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target)
{
    // Has to come first, as it sets the start_ that the delta is taken from.
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

// --- ScaleTo, ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return createWith<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createWith<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const
{
    return create(duration_, endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t)
{
    if (!target_) return;
    const float x = startX_ + deltaX_ * t;
    const float y = startY_ + deltaY_ * t;
    // An even scale is set with one call; otherwise each axis is set on its own.
    if (x == y) {
        target_->setScale(x);
    } else {
        target_->setScaleX(x);
        target_->setScaleY(y);
    }
}

ScaleBy* ScaleBy::create(float duration, float scale)
{
    return createWith<ScaleBy>(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    return createWith<ScaleBy>(duration, scaleX, scaleY);
}

ScaleBy* ScaleBy::clone() const
{
    return create(duration_, endX_, endY_);
}

// Here endX_ and endY_ hold factors, and the deltas the base has just worked out are replaced. A
// start scale of 2 with a factor of 1.5 gives a delta of 1, ending at 3.
void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

// --- RotateTo, RotateBy

RotateTo* RotateTo::create(float duration, float degrees)
{
    return createWith<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees)
{
    end_ = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const
{
    return create(duration_, end_);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    delta_ = std::fmod(end_, 360.0f) - start_;
    // From 350 to 10 the difference is -340, which becomes 20, so the node turns forward through
    // 360 and ends at 370, the same direction as 10.
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t)
{
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    return createWith<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees)
{
    delta_ = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const
{
    return create(duration_, delta_);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Not wrapped to one turn, and neither is the delta, so 720 degrees makes two full turns.
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- FadeTo, FadeIn, FadeOut

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    return createWith<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity)
{
    to_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const
{
    return create(duration_, to_);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

// Starts from the node's current opacity, not from 0: a node that is already opaque shows no
// change.
FadeIn* FadeIn::create(float duration)
{
    return createWith<FadeIn>(duration, uint8_t{255});
}

FadeIn* FadeIn::clone() const
{
    return create(duration_);
}

FadeOut* FadeOut::create(float duration)
{
    return createWith<FadeOut>(duration, uint8_t{0});
}

FadeOut* FadeOut::clone() const
{
    return create(duration_);
}

// --- TintTo

TintTo* TintTo::create(float duration, const Color3B& color)
{
    return createWith<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color)
{
    to_ = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const
{
    return create(duration_, to_);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t)
{
    if (!target_) return;
    target_->setColor(
        {lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

// --- BezierBy, BezierTo

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    return createWith<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config)
{
    config_ = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const
{
    return create(duration_, config_);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// The first curve point is a zero offset, so the path begins at the start position. t is the
// curve's parameter, not a distance, so the speed along the path can vary.
void BezierBy::update(float t)
{
    if (!target_) return;
    const Vec2 offset{
        bezierAt(0, config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x, t),
        bezierAt(0, config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y, t)};
    target_->setPosition(start_ + offset);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return createWith<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config)
{
    // Kept apart because config_ is overwritten with relative points on each start; clone() has to
    // pass on these.
    absolute_ = config;
    return BezierBy::init(duration, config);
}

BezierTo* BezierTo::clone() const
{
    return create(duration_, absolute_);
}

void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    // Taken afresh from the absolute points on each start: with the node at x = 10, an end at 110
    // becomes an offset of 100.
    config_ = {absolute_.controlPoint1 - start_, absolute_.controlPoint2 - start_,
               absolute_.endPosition - start_};
}

} // namespace engine
