/*
 * Builds a window-sized scene whose middle anchor leaves its placement alone, since position
 * ignores the anchor.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Director.h"

namespace engine {

Scene* Scene::create()
{
    return createWith<Scene>();
}

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::shared().getWinSize());
    return true;
}

} // namespace engine
