/*
 * Tests a touch against a node's own rectangle, after converting its location to node space.
 */
#include "map/objects/base/CMapObject.h"

#include "engine/input/Touch.h"

bool CMapObject::touchInContent(engine::Touch* touch) const
{
    const engine::Rect content(engine::Vec2(), getContentSize());
    return content.containsPoint(convertToNodeSpace(touch->getLocation()));
}
