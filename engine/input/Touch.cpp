/*
 * Converts the current location through the shared director on each call.
 */
#include "engine/input/Touch.h"

#include "engine/base/Director.h"

namespace engine {

Vec2 Touch::getLocationInView() const
{
    return Director::shared().convertToUI(current_);
}

} // namespace engine
