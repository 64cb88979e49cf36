#pragma once

namespace engine {
class Touch;
}

// Something on the island that the map view hands touches to, topmost first. A handler that
// answers true to a touch's beginning receives the rest of it.
class ITouchHandler
{
public:
    virtual ~ITouchHandler() = default;
    virtual bool onTouchBegan(engine::Touch* touch) = 0;
    virtual bool onTouchMoved(engine::Touch* touch) = 0;
    virtual bool onTouchEnded(engine::Touch* touch) = 0;
};
