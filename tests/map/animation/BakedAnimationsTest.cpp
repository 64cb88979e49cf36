/*
 * Checks the baked animation list from two sides: a fixed set of names the walkers need must be
 * found and be playable, and every entry in the list itself must yield an animation. The first
 * pass catches a name missing from the list, the second a listed name whose sheet gives no frames.
 * Both go through the shared animation manager, which needs a graphics context and the resource
 * root in place beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "map/animation/CAnimationManager.h"
#include "support/common/GLTestContext.h"

// The animation list and sheets as the bake wrote them: every walker needs all of its animations,
// since it has no other picture, and every listed animation must have frames.
TEST(BakedAnimations, EveryListedAnimationHasFramesAndEveryWalkerIsComplete)
{
    // Comes first because loading a sheet creates textures, which need a live GL context.
    testsupport::GLTestContext context(16, 16);
    ASSERT_TRUE(context.ready()) << context.error();
    engine::FileUtils::shared().setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
    // The config path is relative to the root set just above. Stopping here gives a clear message
    // where an unbaked tree would otherwise fail on every name.
    ASSERT_TRUE(engine::FileUtils::shared().isFileExist(CAnimationManager::kConfigFile))
        << "bake the resources first";
    CAnimationManager& manager = CAnimationManager::sharedManager();

    std::vector<std::string> live;
    for (const char* person : {"counselor", "princess", "hero"})
        for (const char* kind : {"_walk_bottom", "_walk_top", "_idle"})
            live.push_back(std::string(person) + kind);
    for (const char* animal : {"rabbit", "crab", "turtle", "albatross"})
        for (const char* kind : {"_walk_bottom", "_walk_top"})
            live.push_back(std::string(animal) + kind);
    live.push_back("patrick_lepricon_dance_bottom");
    for (const char* kind : {"walk_bottom",
                             "walk_top",
                             "run_bottom",
                             "run_top",
                             "build_right_back",
                             "hack",
                             "hoe_right_back",
                             "gather",
                             "dig",
                             "sit",
                             "piss",
                             "eat",
                             "lay",
                             "sneezing",
                             "catching_bee",
                             "peace",
                             "building_tired",
                             "dance_front",
                             "bow",
                             "clapping",
                             "clapping_cool"})
        live.push_back(std::string("settler_") + kind);
    // 3 people x 3 kinds + 4 animals x 2 + 1 dance + 21 settler kinds = 9 + 8 + 1 + 21 = 39.
    // Change it together with the lists above.
    ASSERT_EQ(live.size(), 39u);
    for (const std::string& name : live) {
        ASSERT_NE(manager.findInfo(name), nullptr) << name;
        engine::Animation* animation = manager.getAnimation(name);
        ASSERT_NE(animation, nullptr) << name;
        // A single frame would be a still picture, so a walker needs at least two.
        EXPECT_GT(animation->getFrames().size(), 1u) << name;
        EXPECT_GT(animation->getDelayPerUnit(), 0) << name;
    }

    // Read straight from the file, so entries absent from the names above are covered too. These
    // only have to give an animation; one frame is enough.
    const engine::Value list =
        engine::FileUtils::shared().getValueFromFile(CAnimationManager::kConfigFile);
    ASSERT_TRUE(list.isVector());
    for (const engine::Value& entry : list.asVector()) {
        const engine::Value* name = entry.asMap().find("name_admin");
        ASSERT_NE(name, nullptr);
        EXPECT_NE(manager.getAnimation(name->asString()), nullptr) << name->asString();
    }
}
