#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an interval action with its progress bent by an easing curve. Every curve maps 0 to 0 and
// 1 to 1; back and elastic curves overshoot in between.
class ActionEase : public ActionInterval
{
public:
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

    // The curve itself, exposed so that it can be checked without a node.
    virtual float ease(float t) const = 0;

protected:
    Ref<ActionInterval> inner_;
};

// Easing with a rate: in is t^rate, out is t^(1/rate), in-out is in then out, each on half.
class EaseRateAction : public ActionEase
{
public:
    bool init(ActionInterval* action, float rate);
    float getRate() const { return rate_; }

protected:
    float rate_ = 2;
};

// Declares an easing class with its create() and clone().
#define ENGINE_DECLARE_EASE(Name)                                                                  \
    class Name : public ActionEase                                                                 \
    {                                                                                              \
    public:                                                                                        \
        static Name* create(ActionInterval* action);                                               \
        Name* clone() const override;                                                              \
        float ease(float t) const override;                                                        \
    };

#define ENGINE_DECLARE_RATE_EASE(Name)                                                             \
    class Name : public EaseRateAction                                                             \
    {                                                                                              \
    public:                                                                                        \
        static Name* create(ActionInterval* action, float rate);                                   \
        Name* clone() const override;                                                              \
        float ease(float t) const override;                                                        \
    };

ENGINE_DECLARE_RATE_EASE(EaseIn)
ENGINE_DECLARE_RATE_EASE(EaseOut)
ENGINE_DECLARE_RATE_EASE(EaseInOut)
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseBounceIn)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseElasticOut)
ENGINE_DECLARE_EASE(EaseExponentialOut)

#undef ENGINE_DECLARE_EASE
#undef ENGINE_DECLARE_RATE_EASE

} // namespace engine
