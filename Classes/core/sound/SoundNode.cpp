/*
 * Ties one looping sound to a node's life in the scene: entering starts the loop and the per-frame
 * update, which turns the distance to the listening point into a volume, and leaving stops both.
 */
#include "core/sound/SoundNode.h"

#include "core/sound/SoundManager.h"
#include "engine/base/Director.h"

CSoundNode* CSoundNode::create(kSoundType type)
{
    return engine::createWith<CSoundNode>(type);
}

bool CSoundNode::init(kSoundType type)
{
    if (!Node::init()) return false;
    type_ = type;
    // The node spans the visible screen with its centre at its position.
    setContentSize(engine::Director::shared().getVisibleSize());
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void CSoundNode::onEnter()
{
    Node::onEnter();
    CSoundManager::shared()->playSound(type_, true, 0);
    scheduleUpdate();
}

void CSoundNode::onExit()
{
    CSoundManager::shared()->stopSound(type_);
    unscheduleUpdate();
    Node::onExit();
}

void CSoundNode::update(float)
{
    // The exact comparison holds because the field starts from this same constant; any other
    // radius turns the distance volume on.
    if (sourceRadius_ == std::numeric_limits<float>::max()) return;
    CSoundManager* sound = CSoundManager::shared();
    const float distance = sound->getLocatorPos().distance(convertToWorldSpaceAR({0, 0}));
    sound->setSoundVolume(type_, soundSourceVolume(distance, sourceRadius_, attenuationDistance_,
                                                   sound->getDistanceFactor()));
}
