/*
 * Holds the frame list with a cached sum of its delay units, from which the loop duration is
 * computed. Code that changes the list must update that sum too, as setFrames and addSpriteFrame
 * do.
 */
#include "engine/sprite/Animation.h"

#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create()
{
    return createWith<Animation>(std::vector<AnimationFrame>{}, 0.f, 1u);
}

Animation* Animation::create(const std::vector<AnimationFrame>& frames, float delayPerUnit,
                             unsigned loops)
{
    return createWith<Animation>(frames, delayPerUnit, loops);
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned loops)
{
    std::vector<AnimationFrame> units;
    units.reserve(frames.size());
    // Null entries are dropped, so the result may have fewer frames than the input.
    for (SpriteFrame* frame : frames)
        if (frame) units.push_back({frame, 1});
    return create(units, delay, loops);
}

bool Animation::init(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned loops)
{
    setFrames(frames);
    delayPerUnit_ = delayPerUnit;
    loops_ = loops;
    return true;
}

void Animation::setFrames(std::vector<AnimationFrame> frames)
{
    frames_ = std::move(frames);
    // Units 1, 1 and 2 sum to 4; at 0.5 seconds per unit one loop lasts 2 seconds.
    totalDelayUnits_ = 0;
    for (const AnimationFrame& frame : frames_) totalDelayUnits_ += frame.delayUnits;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return;
    frames_.push_back({frame, 1});
    totalDelayUnits_ += 1;
}

bool Animation::addSpriteFrameWithName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    // A name unknown to the frame cache is tried as an image, which becomes a frame of its own.
    if (!frame) frame = SpriteFrame::createWithTexture(TextureCache::shared().addImage(name));
    if (!frame) return false;
    addSpriteFrame(frame);
    return true;
}

Animation* Animation::clone() const
{
    // The copy has its own list, but its entries refer to the same SpriteFrame objects.
    Animation* copy = create(frames_, delayPerUnit_, loops_);
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

} // namespace engine
