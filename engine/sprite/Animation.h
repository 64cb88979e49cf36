#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

// One picture of an animation and how many delay units it stays.
struct AnimationFrame
{
    Ref<SpriteFrame> spriteFrame;
    float delayUnits = 1;
};

// A sequence of sprite frames. Each frame lasts its delay units times the delay per unit, which
// may be changed at any time; clone() gives an independent copy to change without touching the
// original (the animation cache hands out shared ones).
class Animation : public Object
{
public:
    static Animation* create();
    static Animation* create(const std::vector<AnimationFrame>& frames, float delayPerUnit,
                             unsigned loops = 1);
    // Every frame one unit long.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned loops = 1);

    bool init(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame);
    // Null, keeping the animation as it is, when no frame or file has that name.
    bool addSpriteFrameWithName(const std::string& name);

    const std::vector<AnimationFrame>& getFrames() const { return frames_; }
    void setFrames(std::vector<AnimationFrame> frames);
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    float getTotalDelayUnits() const { return totalDelayUnits_; }
    // One loop, in seconds.
    float getDuration() const { return totalDelayUnits_ * delayPerUnit_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    Animation* clone() const;

protected:
    Animation() = default;

private:
    std::vector<AnimationFrame> frames_;
    float delayPerUnit_ = 0;
    float totalDelayUnits_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* createBy(Init, Args&&...);
};

} // namespace engine
