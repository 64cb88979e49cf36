#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

// Plays an animation on a sprite: over the animation's duration times its loops, shows each frame
// for its share of the time. When the animation asks for it, the frame the sprite showed before
// comes back at the end. On a target that is not a sprite it does nothing.
class Animate : public ActionInterval
{
public:
    // Null for a null animation.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    Animate* clone() const override;

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Ref<Animation> animation_;
    std::vector<float> splitTimes_; // where each frame starts, as a share of one loop
    Ref<SpriteFrame> originalFrame_;
    int shownFrame_ = -1;
    unsigned executedLoops_ = 0;
};

} // namespace engine
