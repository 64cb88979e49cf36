#pragma once

#include "engine/math/Geometry.h"
#include "interface/factory/WindowParts.h"

namespace engine {
class MenuItemSprite;
class Node;
class Sprite;
} // namespace engine

// The voyage windows that list ports or enemies on the world map share one body: dark red cloth
// under a wooden frame, with one big button hanging from its lower edge.

// Dark red cloth of the size under a wooden frame without its own background; the cloth is the
// window's body. Null when its art is missing.
engine::Sprite* createClothBody(const engine::Size& size);

// A green button under the body's lower edge (by the share of its own height), in a menu of its
// own, with the carved ends at its sides. The menu is the button's parent. Null when the button's
// art is missing.
engine::MenuItemSprite* addBottomButton(engine::Node& body, const ButtonSpec& look, float drop);
