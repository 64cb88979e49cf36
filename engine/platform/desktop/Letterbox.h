#pragma once

#include <algorithm>

#include "engine/math/Geometry.h"

namespace engine {

// Where a frame of fixed size sits in a window of another size: scaled by one factor to fit, and
// centred, with bars on two sides. Sizes and points are in pixels with y down.
struct Letterbox
{
    Size frame;
    Size window;

    float scale() const
    {
        if (frame.width <= 0 || frame.height <= 0) return 1;
        return std::min(window.width / frame.width, window.height / frame.height);
    }
    // The picture's rectangle in the window: origin at its top-left corner.
    Rect picture() const
    {
        float s = scale();
        Size shown{frame.width * s, frame.height * s};
        return Rect{(window.width - shown.width) / 2, (window.height - shown.height) / 2,
                    shown.width, shown.height};
    }
    bool isIdentity() const { return frame == window; }
    bool contains(Vec2 windowPoint) const { return picture().containsPoint(windowPoint); }
    // A window point in frame pixels, clamped to the frame.
    Vec2 toFrame(Vec2 windowPoint) const
    {
        Rect shown = picture();
        float s = scale();
        float x = (windowPoint.x - shown.origin.x) / s;
        float y = (windowPoint.y - shown.origin.y) / s;
        return Vec2{std::clamp(x, 0.0f, frame.width), std::clamp(y, 0.0f, frame.height)};
    }
};

} // namespace engine
