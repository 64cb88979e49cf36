#pragma once

namespace engine {
class Touch;
}

// The game's own touch interface, for things that do not register with the dispatcher: whoever owns
// them (the island view, a window, a slider's parent) forwards its touches, topmost first, and each
// call answers whether the handler took the touch. A handler that takes a touch's beginning
// receives the rest of it.
class ITouchHandler
{
public:
    virtual ~ITouchHandler() = default;
    virtual bool onTouchBegan(engine::Touch* touch) = 0;
    virtual bool onTouchMoved(engine::Touch* touch) = 0;
    virtual bool onTouchEnded(engine::Touch* touch) = 0;
};
