#include <gtest/gtest.h>

#include "engine/base/Counters.h"
#include "engine/base/Director.h"
#include "engine/render/LayerColor.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

using engine::Color4B;
using engine::Ref;
using namespace testsupport;

namespace {

// The director's frame: it clears, draws the running scene through the renderer, runs the
// sprite's animation and answers an asynchronous load, one frame after another.
TEST(DirectorFrame, DrawsTheSceneRunsAnimationsAndAnswersAsyncLoads)
{
    SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    const std::string red = writeSolid("red.png", 4, 4, {255, 0, 0, 255});
    const std::string green = writeSolid("green.png", 4, 4, {0, 255, 0, 255});
    Ref<engine::Scene> root = engine::Scene::create();
    Ref<engine::Sprite> sprite = engine::Sprite::create(red);
    sprite->setScale(8);
    sprite->setPosition(32, 32);
    root->addChild(sprite.get());
    Ref<engine::Animation> flash = engine::Animation::create();
    flash->addSpriteFrameWithName(red);
    flash->addSpriteFrameWithName(green);
    flash->setDelayPerUnit(0.1f);
    sprite->runAction(engine::Animate::create(flash.get()));

    Ref<engine::Texture2D> arrived;
    engine::TextureCache::shared().addImageAsync(writeQuadrants("q.png", 4),
                                                 [&](engine::Texture2D* t) { arrived = t; });

    scene.runScene(*root, 1, 0);
    EXPECT_PRED2(near, scene.pixel(32, 32), Color4B(255, 0, 0, 255))
        << describe(scene.pixel(32, 32));
    EXPECT_PRED2(near, scene.pixel(2, 2), Color4B(0, 0, 0, 255)) << "cleared";
    scene.runScene(*root, 2, 0.07f);
    EXPECT_PRED2(near, scene.pixel(32, 32), Color4B(0, 255, 0, 255))
        << describe(scene.pixel(32, 32));
    for (int i = 0; i < 100 && !arrived; ++i) scene.runScene(*root, 1, 0.01f);
    EXPECT_TRUE(arrived);

    const auto before = engine::CounterSnapshot::take();
    scene.runScene(*root, 3, 0.5f);
    const auto spent = engine::CounterSnapshot::take() - before;
    EXPECT_EQ(spent.drawCalls, 3u);
    EXPECT_EQ(spent.textureUploads, 0u);
}

// A frame that says only a corner changes draws there alone, over what the last frame left, where
// the view keeps that frame; a view that may hand back any buffer, and a new scene, draw whole.
TEST(DirectorFrame, RedrawsOnlyWhatChangedWhereTheViewKeepsTheLastFrame)
{
    SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    Ref<engine::Scene> root = engine::Scene::create();
    Ref<engine::LayerColor> layer = engine::LayerColor::create(red, 64, 64);
    root->addChild(layer.get());
    scene.runScene(*root, 1, 0);
    engine::Director& director = engine::Director::shared();

    layer->setColorAndOpacity(green);
    director.redrawOnly({0, 0, 16, 16});
    director.redrawOnly({0, 16, 16, 16}); // asks add up
    scene.runScene(*root, 1, 0);
    EXPECT_PRED2(near, scene.pixel(8, 8), green) << describe(scene.pixel(8, 8));
    EXPECT_PRED2(near, scene.pixel(8, 24), green) << describe(scene.pixel(8, 24));
    EXPECT_PRED2(near, scene.pixel(20, 40), red) << "the rest stays as it was";
    scene.runScene(*root, 1, 0);
    EXPECT_PRED2(near, scene.pixel(20, 40), green) << "an ask lasts one frame";

    // Two asks far apart draw each alone: what lies between them is not drawn.
    layer->setColorAndOpacity(red);
    director.redrawOnly({0, 0, 8, 8});
    director.redrawOnly({48, 48, 8, 8});
    scene.runScene(*root, 1, 0);
    EXPECT_PRED2(near, scene.pixel(4, 4), red) << describe(scene.pixel(4, 4));
    EXPECT_PRED2(near, scene.pixel(52, 52), red) << describe(scene.pixel(52, 52));
    EXPECT_PRED2(near, scene.pixel(28, 28), green) << "between the asks, as it was";
    EXPECT_PRED2(near, scene.pixel(52, 4), green) << describe(scene.pixel(52, 4));
    layer->setColorAndOpacity(green);
    scene.runScene(*root, 1, 0);

    layer->setColorAndOpacity(blue);
    scene.view().setKeepsLastFrame(false);
    director.redrawOnly({0, 0, 16, 16});
    scene.runScene(*root, 1, 0);
    scene.view().setKeepsLastFrame(true);
    EXPECT_PRED2(near, scene.pixel(40, 40), blue) << describe(scene.pixel(40, 40));

    Ref<engine::Scene> next = engine::Scene::create();
    next->addChild(engine::LayerColor::create(red, 64, 64));
    director.redrawOnly({0, 0, 16, 16});
    scene.runScene(*next, 1, 0);
    EXPECT_PRED2(near, scene.pixel(40, 40), red) << describe(scene.pixel(40, 40));
}

} // namespace
