/*
 * Builds one scene of 256 x 192 points from a gradient, shapes, sprites, two kinds of clipping and
 * a render texture, then saves the frame and checks some pixels. The off-screen target is filled
 * in a frame of its own before the scene is rendered. The picture is written before the pixel
 * checks, so it is there to look at when one of them fails.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

using engine::Color4B;
using engine::Color4F;
using engine::Ref;
using namespace testsupport;

namespace {

// One scene with every kind of drawing, written to build/screenshots/render-showcase.png for a
// person to look at; the pixels checked are those where the features meet.
TEST(Showcase, EveryDrawingFeatureInOneScene)
{
    SceneRenderer scene(256, 192);
    ASSERT_TRUE(scene.ready()) << scene.error();
    const std::string quadrants = writeQuadrants("q.png", 16);
    Ref<engine::Node> root = engine::Node::create();

    root->addChild(
        engine::LayerGradient::create(Color4B(250, 214, 140, 255), Color4B(64, 170, 190, 255)));
    // back() is the gradient just added; it needs a size, as create was given none.
    root->getChildren().back()->setContentSize({256, 192});

    auto* shapes = engine::DrawNode::create();
    const engine::Vec2 hull[] = {{10, 10}, {90, 10}, {100, 40}, {50, 60}, {0, 40}};
    shapes->drawPolygon(hull, 5, Color4F(0.55f, 0.27f, 0.07f, 0.8f), 2, Color4F(0.3f, 0.1f, 0, 1));
    shapes->drawSegment({110, 20}, {180, 50}, 3, Color4F(1, 1, 1, 0.7f));
    shapes->drawDot({230, 30}, 12, Color4F(1, 0.9f, 0.2f, 1));
    shapes->drawLine({0, 70.5f}, {256, 70.5f}, Color4F(0, 0, 0, 1));
    root->addChild(shapes);

    // From left to right the sprites turn further, fade from opacity 255 to 95, and drop in z from
    // 5 to 1, so where neighbours meet the left one is on top.
    for (int i = 0; i < 5; ++i) {
        auto* sprite = engine::Sprite::create(quadrants);
        sprite->setPosition(24.f + i * 30, 100);
        sprite->setRotation(i * 15.f);
        sprite->setScale(1.5f);
        sprite->setOpacity(static_cast<uint8_t>(255 - i * 40));
        sprite->setFlippedX(i % 2);
        if (i == 4) sprite->setColor({255, 160, 160});
        root->addChild(sprite, 5 - i);
    }

    // The dot lies at the mask's origin, so the clipping node's position, (200, 110), is the
    // centre of the circle. The 64 x 64 sprite reaches (230, 140), but that is about 42 from the
    // centre and the radius is 24.
    auto* mask = engine::DrawNode::create();
    mask->drawDot({0, 0}, 24, Color4F(1, 1, 1, 1));
    auto* clip = engine::ClippingNode::create(mask);
    clip->setPosition(200, 110);
    auto* clipped = engine::Sprite::create(quadrants);
    clipped->setScale(4);
    clip->addChild(clipped);
    root->addChild(clip);

    auto* window = engine::ScissorNode::create({60, 30});
    window->setPosition(10, 150);
    auto* wide = engine::LayerColor::create(Color4B(160, 30, 40, 255), 200, 60);
    window->addChild(wide);
    root->addChild(window);

    Ref<engine::RenderTexture> target = engine::RenderTexture::create(48, 32);
    Ref<engine::Sprite> stamp = engine::Sprite::create(quadrants);
    stamp->setPosition(24, 16);
    stamp->setScale(1.8f);
    engine::Renderer& renderer = scene.renderer();
    renderer.beginFrame({256, 192}, {0, 0, 256, 192});
    target->beginWithClear(renderer, Color4F(0.1f, 0.2f, 0.5f, 1));
    stamp->visit(renderer, glm::mat4(1.0f), engine::kTransformDirty);
    target->end();
    renderer.endFrame();
    // Puts (3, 3) of the target at (103, 143). The stamp, 28.8 wide around x = 24, starts at 9.6,
    // so the clear colour shows there: 0.1, 0.2 and 0.5 times 255 are 26, 51 and 128.
    target->setPosition(100, 140);
    root->addChild(target.get());

    scene.render(*root);
    const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(scene.savePng(folder + "render-showcase.png"));

    EXPECT_PRED2(near, scene.pixel(230, 30), Color4B(255, 230, 51, 255)) << "the dot";
    EXPECT_PRED2(near, scene.pixel(40, 160), Color4B(160, 30, 40, 255)) << "inside the scissor";
    EXPECT_FALSE(near(scene.pixel(100, 160), Color4B(160, 30, 40, 255))) << "beside it";
    EXPECT_FALSE(near(scene.pixel(230, 140), kTopRight)) << "outside the clipping circle";
    EXPECT_PRED2(near, scene.pixel(103, 143), Color4B(26, 51, 128, 255))
        << "the render texture's clear colour, " << describe(scene.pixel(103, 143));
}

} // namespace
