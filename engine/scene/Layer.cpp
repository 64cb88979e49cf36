/*
 * Keeps a layer's places in the touch and key dispatchers in step with what its setters asked for
 * and with whether it is in a running scene. The switches can be set at any time; while the layer
 * is not running they are merely remembered, and onEnter() acts on them. onExit() withdraws the
 * registrations but leaves the switches on, so a layer that comes back registers again. Separate
 * registered flags record what was handed to the dispatchers.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Director.h"

namespace engine {

Layer* Layer::create()
{
    return createWith<Layer>();
}

Layer::~Layer()
{
    unregisterTouch();
    if (keypadRegistered_) Director::shared().getKeypadDispatcher().removeDelegate(this);
}

bool Layer::init()
{
    // Scaling and rotation work about the middle, while the position still places the lower-left
    // corner. In a window of 480 by 320 at position (0, 0), the anchor offset (240, 160) is added
    // to the position and, at scale 1, taken off again.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::shared().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
        // Set by the caller because registerWithTouchDispatcher() can be overridden; an override
        // need not know about the flag.
        touchRegistered_ = true;
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchMode(TouchMode mode)
{
    if (mode == touchMode_) return;
    touchMode_ = mode;
    reregisterTouch();
}

void Layer::setTouchPriority(int priority)
{
    if (priority == touchPriority_) return;
    touchPriority_ = priority;
    // Changed in place; an unregistered layer passes the stored value when it next registers.
    if (touchRegistered_) Director::shared().getTouchDispatcher().setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (swallows == swallowsTouches_) return;
    swallowsTouches_ = swallows;
    reregisterTouch();
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher& dispatcher = Director::shared().getTouchDispatcher();
    if (touchMode_ == TouchMode::kOneByOne)
        dispatcher.addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    else
        dispatcher.addStandardDelegate(this, touchPriority_);
}

void Layer::reregisterTouch()
{
    if (!touchRegistered_) return;
    unregisterTouch();
    registerWithTouchDispatcher();
    touchRegistered_ = true;
}

void Layer::unregisterTouch()
{
    if (!touchRegistered_) return;
    Director::shared().getTouchDispatcher().removeDelegate(this);
    touchRegistered_ = false;
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    KeypadDispatcher& keypad = Director::shared().getKeypadDispatcher();
    if (enabled)
        keypad.addDelegate(this);
    else
        keypad.removeDelegate(this);
    keypadRegistered_ = enabled;
}

// Registration comes before the children enter, so that a child layer registers later than its
// parent and is asked first among equal priorities.
void Layer::onEnter()
{
    if (touchEnabled_ && !touchRegistered_) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
    if (keypadEnabled_ && !keypadRegistered_) {
        Director::shared().getKeypadDispatcher().addDelegate(this);
        keypadRegistered_ = true;
    }
    Node::onEnter();
}

void Layer::onExit()
{
    unregisterTouch();
    if (keypadRegistered_) {
        Director::shared().getKeypadDispatcher().removeDelegate(this);
        keypadRegistered_ = false;
    }
    Node::onExit();
}

} // namespace engine
