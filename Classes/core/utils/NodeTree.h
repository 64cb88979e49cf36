#pragma once

#include "engine/math/Geometry.h"

namespace engine {
class ActionInterval;
class Node;
class Sprite;
} // namespace engine

// Operations on a whole tree of scene nodes, depth first, children before their parent. Main
// thread only.
namespace utils {

void setOpacityRecursive(engine::Node* node, float opacity);
void setColorRecursive(engine::Node* node, const engine::Color3B& color);
// Runs a copy of the action on every node of the tree.
void runActionRecursive(engine::Node* node, engine::ActionInterval* action);

} // namespace utils
