#pragma once

#include <limits>

#include "core/sound/SoundTypes.h"
#include "engine/scene/Node.h"

// An invisible node on the map that keeps its kind's loop playing while it is in the scene, and
// sets the loop's volume each frame from its distance to the listening point and the camera zoom.
// With the default radius (the largest float) it leaves the volume alone.
class CSoundNode : public engine::Node
{
public:
    static CSoundNode* create(kSoundType type);

    virtual kSoundType getSoundType() const { return type_; }
    virtual float getSourceRadius() const { return sourceRadius_; }
    virtual void setSourceRadius(float radius) { sourceRadius_ = radius; }
    virtual float getAttenuationDistance() const { return attenuationDistance_; }
    virtual void setAttenuationDistance(float distance) { attenuationDistance_ = distance; }
    using Node::init;
    virtual bool init(kSoundType type);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    kSoundType type_ = kSoundNone;
    float sourceRadius_ = std::numeric_limits<float>::max();
    float attenuationDistance_ = 0;
};
