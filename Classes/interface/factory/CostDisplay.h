#pragma once

#include "core/data/ResBundle.h"
#include "engine/math/Geometry.h"

namespace engine {
class Node;
}

// How windows show what an action yields and what it costs.

// "Revenue: [icon] +25" for the bundle's main resource, centred on a point.
void displayMainRevenue(engine::Node* node, const ResBundle& bundle, const engine::Vec2& centre,
                        bool grayscale, bool withPlus);

// A grid of cost icons and amounts filling the rectangle from its top-left corner, in the
// resources' priority order; what the player lacks is red.
void displayActionCosts(engine::Node* node, const ResBundle& bundle, const engine::Rect& rect,
                        bool grayscale, bool skipTime, int columns);

// Whether the player lacks part of a cost: free settlers for the member resource, the stored
// amount for the rest.
bool playerLacks(int resourceId, int amount);
