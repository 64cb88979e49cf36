/*
 * Draws into off-screen targets and checks the pixels that come back, whether through readPixel,
 * newImage, a saved PNG or the target's own sprite shown in the frame. Each test makes its
 * SceneRenderer first and goes on only if that is ready. Drawing into the target then happens
 * between the renderer's beginFrame and endFrame, either as begin, visit and end or as one render
 * call. Colours are given straight but stored premultiplied, so the expected pixels are the
 * multiplied ones.
 */
#include <gtest/gtest.h>

#include "engine/render/ClippingNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

using engine::Color4B;
using engine::Ref;
using namespace testsupport;

namespace {

TEST(RenderTexture, ClearsDrawsASpriteAndReadsItBack)
{
    SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    Ref<engine::RenderTexture> target = engine::RenderTexture::create(16, 16);
    ASSERT_TRUE(target);
    Ref<engine::Sprite> sprite = engine::Sprite::create(writeQuadrants("q.png", 8));
    sprite->getTexture()->setAliasTexParameters();
    // The 8 x 8 picture is centred on (8, 8) and so covers 4 to 12 each way: (5, 10) lies in its
    // upper left quadrant, (10, 5) in its lower right, and (0, 0) outside.
    sprite->setPosition(8, 8);

    engine::Renderer& renderer = scene.renderer();
    renderer.beginFrame({64, 64}, {0, 0, 64, 64});
    target->clear(renderer, engine::Color4F(0, 1, 0, 0.5f));
    // Green 1 times alpha 0.5 is stored as 128. The read comes while the frame is still open, so
    // the clear must have reached the target without waiting for endFrame.
    EXPECT_PRED2(near, target->readPixel(0, 0), Color4B(0, 128, 0, 128))
        << describe(target->readPixel(0, 0));
    // begin keeps what the target holds, unlike beginWithClear: the green must still be at (0, 0)
    // afterwards.
    target->begin(renderer);
    sprite->visit(renderer, glm::mat4(1.0f), engine::kTransformDirty);
    target->end();
    renderer.endFrame();

    // Pixels count from the bottom left; the picture's top-left quadrant is up there.
    EXPECT_PRED2(near, target->readPixel(5, 10), kTopLeft) << describe(target->readPixel(5, 10));
    EXPECT_PRED2(near, target->readPixel(10, 5), kBottomRight);
    EXPECT_PRED2(near, target->readPixel(0, 0), Color4B(0, 128, 0, 128)) << "outside the sprite";
    // The image reads from the top.
    engine::Image image = target->newImage();
    ASSERT_EQ(image.getWidth(), 16);
    // Row 5 from the top is row 16 - 1 - 5 = 10 from the bottom, the same pixel as readPixel(5,
    // 10).
    const uint8_t* topLeft = image.pixelAt(5, 5);
    EXPECT_PRED2(near, Color4B(topLeft[0], topLeft[1], topLeft[2], topLeft[3]), kTopLeft);
}

// The target's own sprite shows its texture upright in the scene, and a target drawn inside a
// frame hands back the screen's framebuffer, view-port and clipping.
TEST(RenderTexture, NestsInsideAFrameAndShowsUprightThroughItsSprite)
{
    SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    Ref<engine::RenderTexture> target = engine::RenderTexture::create(32, 32);
    Ref<engine::Sprite> sprite = engine::Sprite::create(writeQuadrants("q.png", 8));
    sprite->getTexture()->setAliasTexParameters();
    sprite->setScale(4);
    // Scaled to 32 x 32 and centred on (16, 16), the picture fills the target, one 16 x 16
    // quadrant in each corner.
    sprite->setPosition(16, 16);

    engine::Renderer& renderer = scene.renderer();
    renderer.beginFrame({64, 64}, {0, 0, 64, 64});
    renderer.pushScissor({0, 0, 64, 32});
    target->beginWithClear(renderer, engine::Color4F(0, 0, 0, 0));
    sprite->visit(renderer, glm::mat4(1.0f), engine::kTransformDirty);
    target->end();
    EXPECT_EQ(renderer.getTargetSize(), engine::Size(64, 64));
    // The target's sprite spans 16 to 48 each way in the scene, so (24, 40) would show the top
    // left quadrant if the scissor, pushed before the target was begun, did not end at y = 32.
    target->setPosition(16, 16);
    target->visit(renderer, glm::mat4(1.0f), engine::kTransformDirty);
    renderer.popScissor();
    renderer.endFrame();

    EXPECT_PRED2(near, scene.pixel(24, 24), kBottomLeft) << describe(scene.pixel(24, 24));
    EXPECT_PRED2(near, scene.pixel(40, 24), kBottomRight);
    EXPECT_PRED2(near, scene.pixel(24, 40), Color4B(0, 0, 0, 0)) << "scissored away";
}

TEST(RenderTexture, SavesAPngThatLoadsBackAsTheSamePixels)
{
    SceneRenderer scene(32, 32);
    ASSERT_TRUE(scene.ready()) << scene.error();
    Ref<engine::RenderTexture> target = engine::RenderTexture::create(8, 8);
    // Covers only the left half of the 8 x 8 target; the right half keeps the transparent clear.
    Ref<engine::LayerColor> layer = engine::LayerColor::create(Color4B(255, 0, 0, 128), 4, 8);
    engine::Renderer& renderer = scene.renderer();
    renderer.beginFrame({32, 32}, {0, 0, 32, 32});
    target->clear(renderer, engine::Color4F(0, 0, 0, 0));
    target->render(renderer, layer.get());
    renderer.endFrame();
    const std::string path = scratchFolder() + "target.png";
    ASSERT_TRUE(target->saveToFile(path));

    engine::Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path));
    // Stored premultiplied, written straight, read back premultiplied again.
    const uint8_t* p = loaded.pixelAt(1, 1);
    EXPECT_PRED2(near, Color4B(p[0], p[1], p[2], p[3]), Color4B(128, 0, 0, 128))
        << describe(Color4B(p[0], p[1], p[2], p[3]));
    p = loaded.pixelAt(6, 1);
    EXPECT_EQ(p[3], 0);
}

} // namespace

namespace {

// Screenshots draw clipped views into a target: its stencil must clip as the screen's does.
TEST(RenderTexture, ClipsWithItsOwnStencil)
{
    SceneRenderer scene(32, 32);
    ASSERT_TRUE(scene.ready()) << scene.error();
    Ref<engine::RenderTexture> target = engine::RenderTexture::create(16, 16);
    // The mask is half as wide as the red layer it clips: x = 4 shows red, x = 12 the opaque black
    // of the clear.
    auto* mask = engine::LayerColor::create(Color4B(255, 255, 255, 255), 8, 16);
    Ref<engine::ClippingNode> clip = engine::ClippingNode::create(mask);
    clip->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255), 16, 16));
    engine::Renderer& renderer = scene.renderer();
    renderer.beginFrame({32, 32}, {0, 0, 32, 32});
    target->clear(renderer, engine::Color4F(0, 0, 0, 1));
    target->render(renderer, clip.get());
    renderer.endFrame();
    EXPECT_PRED2(near, target->readPixel(4, 8), Color4B(255, 0, 0, 255))
        << describe(target->readPixel(4, 8));
    EXPECT_PRED2(near, target->readPixel(12, 8), Color4B(0, 0, 0, 255))
        << describe(target->readPixel(12, 8));
}

} // namespace
