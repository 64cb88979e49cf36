#pragma once

#include <string>

#include "core/data/ResBundle.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// What a plate about a destination on the chart (a port or an enemy) shows.
struct DestinationSpec
{
    // The picture in the left frame and the name under it; no picture leaves the frame empty.
    engine::Sprite* picture = nullptr;
    std::string name;
    // The class of ship the destination asks for: its kind fills the right frame.
    int shipClass = 0;
    // What a voyage there may bring (chance items), costs, and surely brings.
    ResBundle chance;
    ResBundle cost;
    ResBundle revenue;
};

// The plate of a destination, size W by H: two picture frames at the ends (the destination and
// the ship it needs) over a red cloth panel holding the chance items, the cost (red where the
// player lacks it) and the revenue. Null when the picture frame's art is missing.
engine::Node* createDestinationPlate(const engine::Size& size, const DestinationSpec& plan);

// The height a window of such plates needs: the picture frame's and 1.3 times a frame's lower
// border; 0 when the art is missing.
float destinationPlateHeight();
