/*
 * Turns the progress of an interval action into sprite frame changes. Setting up fixes the total
 * duration and the start share of each frame; starting resets the per-run state; each update then
 * finds the frame for the current share and touches the sprite only when that frame differs from
 * the last one shown.
 */
#include "engine/sprite/Animate.h"

#include "engine/sprite/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation)
{
    return createWith<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    if (!animation) return false;
    animation_ = animation;
    const float loopDuration = animation->getDuration();
    if (!initWithDuration(loopDuration * static_cast<float>(animation->getLoops()))) return false;
    splitTimes_.clear();
    float units = 0;
    const float total = animation->getTotalDelayUnits();
    for (const AnimationFrame& frame : animation->getFrames()) {
        // Delay units 1, 1 and 2 give starts of 0, 0.25 and 0.5.
        splitTimes_.push_back(total > 0 ? units / total : 0);
        units += frame.delayUnits;
    }
    return true;
}

Animate* Animate::clone() const
{
    return create(animation_->clone());
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    // Left null unless restoring was asked for, and stop() takes null as nothing to restore.
    originalFrame_ =
        sprite && animation_->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
    shownFrame_ = -1;
    executedLoops_ = 0;
}

void Animate::stop()
{
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && originalFrame_)
        sprite->setSpriteFrame(originalFrame_.get());
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const unsigned loops = animation_->getLoops();
    // Progress within the current loop; a new loop starts again from the first frame.
    if (t < 1) {
        const float scaled = t * static_cast<float>(loops);
        const auto loop = static_cast<unsigned>(scaled);
        // With 2 loops, t = 0.6 scales to 1.2: loop 1, share 0.2. At t = 1 this block is skipped,
        // so the run ends on the last frame instead of wrapping to the first.
        if (loop > executedLoops_) {
            executedLoops_ = loop;
            shownFrame_ = -1;
        }
        t = scaled - static_cast<float>(loop);
    }
    int index = 0;
    for (size_t i = 0; i < splitTimes_.size(); ++i)
        if (splitTimes_[i] <= t) index = static_cast<int>(i);
    if (index == shownFrame_) return;
    shownFrame_ = index;
    sprite->setSpriteFrame(frames[static_cast<size_t>(index)].spriteFrame.get());
}

} // namespace engine
