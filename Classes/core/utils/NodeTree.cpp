/*
 * Applies one change to every node of a scene tree. Each function turns null away, then hands a
 * small visitor to the shared recursive walk.
 */
#include "core/utils/NodeTree.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"

namespace {

template <class Visit>
void eachDepthFirst(engine::Node* node, const Visit& visit)
{
    // A copy: a visit may change the tree.
    const std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) eachDepthFirst(child, visit);
    visit(node);
}

} // namespace

namespace utils {

void setOpacityRecursive(engine::Node* node, float opacity)
{
    if (!node) return;
    // Clamped before the cast, because converting a float outside the range of uint8_t is
    // undefined: 300 becomes 255 and -5 becomes 0.
    const auto value = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f));
    eachDepthFirst(node, [value](engine::Node* each) { each->setOpacity(value); });
}

void setColorRecursive(engine::Node* node, const engine::Color3B& color)
{
    if (!node) return;
    eachDepthFirst(node, [&color](engine::Node* each) { each->setColor(color); });
}

void runActionRecursive(engine::Node* node, engine::ActionInterval* action)
{
    if (!node || !action) return;
    // Each node runs its own clone; the action passed in serves only as the pattern.
    eachDepthFirst(node, [action](engine::Node* each) { each->runAction(action->clone()); });
}

} // namespace utils
