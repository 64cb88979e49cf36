/*
 * Checks that opacity, colour and actions given to the root of a three-level chain of nodes also
 * arrive at its child and grandchild. The setters work on a tree outside a scene, while the fade
 * needs the root inside the director's running scene, whose main loop moves time on.
 */
#include "core/utils/NodeTree.h"

#include <gtest/gtest.h>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

TEST(NodeTree, OpacityColourAndActionsReachEveryNode)
{
    const engine::Ref<engine::Node> root = engine::Node::create();
    engine::Node* child = engine::Node::create();
    engine::Node* grandchild = engine::Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    const engine::Node* all[] = {root.get(), child, grandchild};

    // The fraction is cut off, not rounded: 127.6 becomes 127.
    utils::setOpacityRecursive(root, 127.6f);
    utils::setColorRecursive(root, {10, 20, 30});
    for (const engine::Node* node : all) {
        EXPECT_EQ(node->getOpacity(), 127);
        EXPECT_EQ(node->getColor(), (engine::Color3B{10, 20, 30}));
    }

    auto& director = engine::Director::shared();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(0);
    scene->addChild(root);
    utils::runActionRecursive(root, engine::FadeTo::create(0.5f, 0));
    utils::runActionRecursive(nullptr, engine::FadeTo::create(0.5f, 0));
    // The steps add up to 0.55 s, just past the 0.5 s fade.
    director.mainLoop(0.25f);
    director.mainLoop(0.3f);
    for (const engine::Node* node : all) EXPECT_EQ(node->getOpacity(), 0);
}
