#pragma once

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

// How a layer takes touches: one at a time (targeted; it claims and, by default, swallows the
// touches it answers true for), or all at once (standard; it sees every touch no claimer kept).
enum class TouchMode { kOneByOne, kAllAtOnce };

// A window-sized node that can take touches and the back key. It is placed by its lower-left
// corner whatever its anchor, unless told otherwise. Touch and keys are registered while the layer
// is in a running scene (from onEnter to onExit) and switched on; a plain layer claims nothing.
class Layer : public Node, public TouchDelegate, public KeypadDelegate
{
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    // Lower numbers are asked first.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // Whether a claimed touch is kept from the handlers after this one (targeted mode only).
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Registers with the touch dispatcher as mode, priority and swallowing say; subclasses that
    // need another registration override it.
    virtual void registerWithTouchDispatcher();

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

protected:
    ~Layer() override;

private:
    void reregisterTouch();
    void unregisterTouch();

    bool touchEnabled_ = false;
    bool touchRegistered_ = false;
    TouchMode touchMode_ = TouchMode::kAllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    bool keypadRegistered_ = false;
};

} // namespace engine
