#include <gtest/gtest.h>

#include "engine/base/Counters.h"
#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"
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

// A 64 x 64 window whose scene is one layer over all of it, drawn once in red.
class DirectorLayerFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!scene_.ready()) return;
        root_->addChild(layer_.get());
        scene_.runScene(*root_, 1, 0);
    }

    const Color4B red_{255, 0, 0, 255}, green_{0, 255, 0, 255}, blue_{0, 0, 255, 255};
    SceneRenderer scene_{64, 64};
    Ref<engine::Scene> root_ = engine::Scene::create();
    Ref<engine::LayerColor> layer_ = engine::LayerColor::create(red_, 64, 64);
};

// A frame that says only a corner changes draws there alone, over what the last frame left, where
// the view keeps that frame; a view that may hand back any buffer, and a new scene, draw whole.
TEST_F(DirectorLayerFrame, RedrawsOnlyWhatChangedWhereTheViewKeepsTheLastFrame)
{
    ASSERT_TRUE(scene_.ready()) << scene_.error();
    engine::Director& director = engine::Director::shared();

    layer_->setColorAndOpacity(green_);
    director.redrawOnly({0, 0, 16, 16});
    director.redrawOnly({0, 16, 16, 16}); // asks add up
    scene_.runScene(*root_, 1, 0);
    EXPECT_PRED2(near, scene_.pixel(8, 8), green_) << describe(scene_.pixel(8, 8));
    EXPECT_PRED2(near, scene_.pixel(8, 24), green_) << describe(scene_.pixel(8, 24));
    EXPECT_PRED2(near, scene_.pixel(20, 40), red_) << "the rest stays as it was";
    scene_.runScene(*root_, 1, 0);
    EXPECT_PRED2(near, scene_.pixel(20, 40), green_) << "an ask lasts one frame";

    // Two asks far apart draw each alone: what lies between them is not drawn.
    layer_->setColorAndOpacity(red_);
    director.redrawOnly({0, 0, 8, 8});
    director.redrawOnly({48, 48, 8, 8});
    scene_.runScene(*root_, 1, 0);
    EXPECT_PRED2(near, scene_.pixel(4, 4), red_) << describe(scene_.pixel(4, 4));
    EXPECT_PRED2(near, scene_.pixel(52, 52), red_) << describe(scene_.pixel(52, 52));
    EXPECT_PRED2(near, scene_.pixel(28, 28), green_) << "between the asks, as it was";
    EXPECT_PRED2(near, scene_.pixel(52, 4), green_) << describe(scene_.pixel(52, 4));
    layer_->setColorAndOpacity(green_);
    scene_.runScene(*root_, 1, 0);

    layer_->setColorAndOpacity(blue_);
    scene_.view().setKeepsLastFrame(false);
    director.redrawOnly({0, 0, 16, 16});
    scene_.runScene(*root_, 1, 0);
    scene_.view().setKeepsLastFrame(true);
    EXPECT_PRED2(near, scene_.pixel(40, 40), blue_) << describe(scene_.pixel(40, 40));

    Ref<engine::Scene> next = engine::Scene::create();
    next->addChild(engine::LayerColor::create(red_, 64, 64));
    director.redrawOnly({0, 0, 16, 16});
    scene_.runScene(*next, 1, 0);
    EXPECT_PRED2(near, scene_.pixel(40, 40), red_) << describe(scene_.pixel(40, 40));
}

// A frame asked to draw whole draws, and says so, though its update keeps the last frame or
// redraws a corner alone; the ask lasts that frame only.
TEST_F(DirectorLayerFrame, AFrameAskedWholeDrawsWhatTheUpdateWouldKeep)
{
    ASSERT_TRUE(scene_.ready()) << scene_.error();
    engine::Director& director = engine::Director::shared();
    int drawn = 0;
    int observer = 0;
    engine::NotificationCenter::shared().addObserver(&observer, engine::kNotificationAfterDraw,
                                                     [&](engine::Object*) { ++drawn; });

    struct Case
    {
        const char* name;
        Color4B colour;
        bool keep;
        bool corner;
    };
    for (const Case& c : {Case{"kept", green_, true, false}, Case{"a corner", blue_, false, true},
                          Case{"kept and a corner", red_, true, true}}) {
        layer_->setColorAndOpacity(c.colour);
        director.drawWholeNextFrame();
        if (c.keep) director.keepLastFrame();
        if (c.corner) director.redrawOnly({0, 0, 8, 8});
        drawn = 0;
        scene_.runScene(*root_, 1, 0);
        EXPECT_EQ(drawn, 1) << c.name;
        EXPECT_PRED2(near, scene_.pixel(40, 40), c.colour)
            << c.name << ": " << describe(scene_.pixel(40, 40));
    }

    layer_->setColorAndOpacity(green_);
    director.keepLastFrame();
    drawn = 0;
    scene_.runScene(*root_, 1, 0);
    EXPECT_EQ(drawn, 0) << "the ask lasted one frame";
    EXPECT_PRED2(near, scene_.pixel(40, 40), red_) << describe(scene_.pixel(40, 40));
    engine::NotificationCenter::shared().removeObserver(&observer, engine::kNotificationAfterDraw);
}

} // namespace
