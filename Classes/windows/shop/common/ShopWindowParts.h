#pragma once

#include <functional>
#include <string>

#include "engine/math/Geometry.h"

namespace engine {
class MenuItem;
class MenuItemSprite;
class Node;
} // namespace engine

// Pieces that the shop, the bank and the speed-up bubble share.

// The partition of a tall header, found by this tag, carries what the window shows beside its
// title (the shop's purse).
inline constexpr int kTallHeaderPartitionTag = 7101;

// The tall header of the shop and the bank: the title on its base, standing on a partition between
// two corner pieces, on the header line with its side pieces and foliage, and the window's close
// button at the top right. Null when one of its pictures is missing.
engine::Node* createTallHeader(float width, const std::string& title, std::function<void()> close);

// Gives both faces of a button made by createButton the inner width and keeps its caption and
// whatever else it carries centred.
void resizeButton(engine::MenuItemSprite& item, float innerWidth);

// The carved pieces left and right of a button on a window's bottom edge.
void addBottomDecor(engine::Node& parent, float centreX, float buttonWidth);

// Draws the node and everything under it in grey.
void greyOut(engine::Node& node);

// The picture of an object as the shop shows it: a ship's frame from its sprite sheet, else the
// building at its first finished grade, from the frame cache or from "object/". Null when none.
engine::Node* createObjectPicture(int objectId);
