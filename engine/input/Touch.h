#pragma once

#include "engine/math/Geometry.h"

namespace engine {

// One finger (or the mouse) on the screen, in points with y up. The id stays the same while the
// finger is down; the start location is where it came down. A plain value: handlers may copy it and
// hand it on.
class Touch
{
public:
    Touch() = default;
    Touch(int id, Vec2 location)
        : id_(id),
          start_(location),
          previous_(location),
          current_(location)
    {}

    int getID() const { return id_; }
    Vec2 getLocation() const { return current_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return current_ - previous_; }
    // The location in interface coordinates (points, y down from the top).
    Vec2 getLocationInView() const;

    // Moves the touch; the old location becomes the previous one.
    void moveTo(Vec2 location)
    {
        previous_ = current_;
        current_ = location;
    }

private:
    int id_ = 0;
    Vec2 start_;
    Vec2 previous_;
    Vec2 current_;
};

} // namespace engine
