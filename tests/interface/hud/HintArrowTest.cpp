/*
 * Runs a counted and an endless hint arrow side by side in one scene and follows both through a
 * single observer. Its counter must still be zero after 30 frames and one after 160, and its
 * pointer tells which arrow ended.
 */
#include "interface/hud/HintArrow.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/common/GLTestContext.h"

#include <gtest/gtest.h>

namespace {

struct Watcher : HintArrowObserver
{
    void onEndHintArrowAnimation(HintArrow* arrow) override
    {
        ++ends;
        last = arrow;
    }
    int ends = 0;
    HintArrow* last = nullptr;
};

} // namespace

// An arrow bounces its count of times, tells its observer and fades off its parent; an endless
// one bounces on. Each direction puts its anchor on the arrow's tip.
TEST(HintArrow, BouncesItsCountThenLeavesAndEndlessOnesBounceOn)
{
    testsupport::SceneRenderer screen(256, 256);
    ASSERT_TRUE(screen.ready()) << screen.error();
    engine::FileUtils::shared().setDefaultResourceRootPath(CORVANE_BUILD_DIR "/resources/");
    // 4 is no valid direction, and create returns null for it.
    EXPECT_EQ(HintArrow::createWithDirection(static_cast<HintArrowDirection>(4)), nullptr);

    engine::Ref<engine::Scene> scene = engine::Scene::create();
    Watcher watcher;
    // These references keep the counted arrow alive after it leaves the scene, so its parent can
    // still be asked for.
    engine::Ref<HintArrow> counted = HintArrow::createWithDirection(kHintArrowPointsDown);
    engine::Ref<HintArrow> endless = HintArrow::createWithDirection(kHintArrowPointsRight);
    ASSERT_TRUE(counted && endless);
    EXPECT_EQ(counted->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(endless->getAnchorPoint(), engine::Vec2(0, 0.5f));
    counted->setBouncesCount(2);
    // Zero bounces means endless, not none.
    endless->setBouncesCount(0);
    for (HintArrow* arrow : {counted.get(), endless.get()}) {
        arrow->setObserver(&watcher);
        scene->addChild(arrow);
        arrow->startAnimation();
    }
    screen.runScene(*scene, 30);
    EXPECT_EQ(watcher.ends, 0);
    // The bounce moves the sprite inside the arrow, so the sprite's position is compared.
    const engine::Vec2 before = endless->getArrowSprite()->getPosition();
    screen.runScene(*scene, 10);
    EXPECT_NE(endless->getArrowSprite()->getPosition(), before); // it moves

    // At 60 frames a second the run totals about 2.7 s; two bounces take 1.6 s, which leaves about
    // a second for the fade.
    screen.runScene(*scene, 120); // three bounce periods of 0.8 s
    EXPECT_EQ(watcher.ends, 1);
    EXPECT_EQ(watcher.last, counted.get());
    EXPECT_EQ(counted->getParent(), nullptr);
    EXPECT_TRUE(endless->isAnimating());
    EXPECT_EQ(endless->getParent(), scene.get());
}
