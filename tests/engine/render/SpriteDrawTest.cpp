/*
 * Draws sprites into a 64 x 64 frame and compares single pixels, to cover placing, flipping,
 * tinting, fading, draw order, tiling and failed loads. The SpriteDraw tests start from a fixture
 * with one enlarged picture under root_, render a scene and read it back through at. The last test
 * leaves the fixture aside and drives the renderer itself, from beginFrame and clear through visit
 * to endFrame, since it depends on what comes first in a frame.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

using engine::Color4B;
using engine::Ref;
using engine::Sprite;
using namespace testsupport;

namespace {

// A 64 x 64 frame with a quadrant picture scaled to 32 x 32 points in its middle, so that each
// quadrant covers 16 x 16 pixels around (24, 40), (40, 40), (24, 24) and (40, 24).
class SpriteDraw : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp makes GoogleTest skip the test body, so the tests use the
        // members unchecked.
        ASSERT_TRUE(scene_.ready()) << scene_.error();
        root_ = engine::Node::create();
        sprite_ = Sprite::create(writeQuadrants("quadrants.png", 8));
        ASSERT_TRUE(sprite_);
        // Without smoothing, the enlarged quadrants keep hard edges and a sampled pixel holds one
        // pure colour.
        sprite_->getTexture()->setAliasTexParameters();
        sprite_->setPosition(32, 32);
        sprite_->setScale(4);
        root_->addChild(sprite_.get());
    }

    Color4B at(int x, int y) { return scene_.pixel(x, y); }

    SceneRenderer scene_{64, 64};
    Ref<engine::Node> root_;
    Ref<Sprite> sprite_;
};

TEST_F(SpriteDraw, ShowsThePictureUprightAtItsPosition)
{
    scene_.render(*root_);
    EXPECT_PRED2(near, at(24, 40), kTopLeft) << describe(at(24, 40));
    EXPECT_PRED2(near, at(40, 40), kTopRight) << describe(at(40, 40));
    EXPECT_PRED2(near, at(24, 24), kBottomLeft) << describe(at(24, 24));
    EXPECT_PRED2(near, at(40, 24), kBottomRight) << describe(at(40, 24));
    // Outside the sprite: the background.
    EXPECT_PRED2(near, at(8, 8), Color4B(0, 0, 0, 255));
    EXPECT_PRED2(near, at(56, 56), Color4B(0, 0, 0, 255));
    scene_.savePng(scratchFolder() + "sprite.png");
}

TEST_F(SpriteDraw, FlipsMirrorThePictureOnly)
{
    struct Case
    {
        bool x, y;
        Color4B topLeft;
    };
    for (const Case& c : {Case{false, false, kTopLeft}, Case{true, false, kTopRight},
                          Case{false, true, kBottomLeft}, Case{true, true, kBottomRight}}) {
        // Both flags are set in each case, so none inherits a flip from the case before.
        sprite_->setFlippedX(c.x);
        sprite_->setFlippedY(c.y);
        scene_.render(*root_);
        EXPECT_PRED2(near, at(24, 40), c.topLeft) << c.x << c.y << describe(at(24, 40));
        EXPECT_EQ(sprite_->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
        // 8 points times 4 is 32, centred on 32: from 16 to 48. A flip changes which part of the
        // picture lands at (24, 40), not the box or the anchor.
        EXPECT_EQ(sprite_->getBoundingBox(), engine::Rect(16, 16, 32, 32));
    }
}

TEST_F(SpriteDraw, OpacityAndTintScaleTheColour)
{
    sprite_->setOpacity(128);
    scene_.render(*root_);
    // This quadrant is white, so over black each channel is 255 * 128 / 255 = 128, while the frame
    // itself stays opaque.
    EXPECT_PRED3(nearWithin, at(40, 24), Color4B(128, 128, 128, 255), 2) << describe(at(40, 24));

    // Opacity goes back to full first, so that the tint is checked alone.
    sprite_->setOpacity(255);
    sprite_->setColor({255, 0, 0});
    scene_.render(*root_);
    EXPECT_PRED2(near, at(40, 24), Color4B(255, 0, 0, 255)) << describe(at(40, 24));
    EXPECT_PRED2(near, at(40, 40), Color4B(0, 0, 0, 255)) << "green tinted red is black";
}

TEST_F(SpriteDraw, CascadingOpacityOfAColourLayerFadesItsChildren)
{
    Ref<engine::LayerColor> layer = engine::LayerColor::create(Color4B(0, 0, 255, 255), 64, 64);
    layer->setCascadeOpacityEnabled(true);
    // SetUp put the sprite under root_, so it leaves there before it joins the layer. sprite_
    // keeps it alive in between.
    sprite_->removeFromParent();
    layer->addChild(sprite_.get());
    root_->addChild(layer.get());
    layer->setOpacity(0);
    scene_.render(*root_);
    EXPECT_PRED2(near, at(40, 24), Color4B(0, 0, 0, 255)) << describe(at(40, 24));
    EXPECT_PRED2(near, at(4, 4), Color4B(0, 0, 0, 255)) << describe(at(4, 4));

    // The sprite's own opacity was never changed, so raising the layer's is enough to bring it
    // back.
    layer->setOpacity(255);
    scene_.render(*root_);
    EXPECT_PRED2(near, at(40, 24), kBottomRight);
    EXPECT_PRED2(near, at(4, 4), Color4B(0, 0, 255, 255));
}

TEST_F(SpriteDraw, ChildrenDrawByZThenArrival)
{
    // Two solid sprites over the whole middle: which one shows tells the order.
    const std::string redFile = writeSolid("red.png", 4, 4, {255, 0, 0, 255});
    const std::string greenFile = writeSolid("green.png", 4, 4, {0, 255, 0, 255});
    struct Case
    {
        int redZ, greenZ;
        bool greenAsChildOfRed;
        Color4B expected;
    };
    const Case cases[] = {
        {0, 0, false, {0, 255, 0, 255}}, // equal z: the later one on top
        {1, 0, false, {255, 0, 0, 255}}, // higher z on top, whatever the order
        {0, -1, true, {255, 0, 0, 255}}, // negative z: behind the parent
        {0, 0, true, {0, 255, 0, 255}},  // a child draws over its parent
    };
    for (const Case& c : cases) {
        Ref<engine::Node> root = engine::Node::create();
        Ref<Sprite> red = Sprite::create(redFile);
        Ref<Sprite> green = Sprite::create(greenFile);
        red->setScale(8);
        red->setPosition(32, 32);
        root->addChild(red.get(), c.redZ);
        if (c.greenAsChildOfRed) {
            // In the parent's space (2, 2) is the middle of the 4 x 4 red sprite. The child takes
            // on the parent's scale of 8, so it covers the same 32 x 32 pixels without a scale of
            // its own.
            green->setPosition(2, 2);
            red->addChild(green.get(), c.greenZ);
        } else {
            green->setScale(8);
            green->setPosition(32, 32);
            root->addChild(green.get(), c.greenZ);
        }
        scene_.render(*root);
        EXPECT_PRED2(near, at(32, 32), c.expected)
            << c.redZ << " " << c.greenZ << " " << c.greenAsChildOfRed;
    }
}

TEST_F(SpriteDraw, RepeatingTextureTilesARectangleLargerThanIt)
{
    // Core OpenGL ES 2.0 lets a texture repeat only when both sides are powers of two, as the 8 x
    // 8 picture's are.
    sprite_->getTexture()->setRepeat(true);
    // Twice the texture each way: four copies of the picture, each 16 x 16 pixels.
    sprite_->setTextureRect({0, 0, 16, 16});
    // Half the fixture's scale for twice the size: the sprite still covers 16 to 48 each way.
    sprite_->setScale(2);
    scene_.render(*root_);
    EXPECT_EQ(sprite_->getContentSize(), engine::Size(16, 16));
    for (int copyX : {0, 16})
        for (int copyY : {0, 16}) {
            // Within a 16-pixel copy, (4, 12) is in the upper left quadrant and (12, 4) in the
            // lower right. For copyX 16 and copyY 0 the first is pixel (36, 28).
            EXPECT_PRED2(near, at(16 + copyX + 4, 16 + copyY + 12), kTopLeft) << copyX << copyY;
            EXPECT_PRED2(near, at(16 + copyX + 12, 16 + copyY + 4), kBottomRight) << copyX << copyY;
        }
}

TEST_F(SpriteDraw, SpriteWithoutTextureDrawsNothingAndMissingFilesGiveNull)
{
    Ref<Sprite> empty = Sprite::create();
    ASSERT_TRUE(empty);
    root_->removeAllChildren();
    root_->addChild(empty.get());
    scene_.render(*root_);
    EXPECT_PRED2(near, at(32, 32), Color4B(0, 0, 0, 255));

    EXPECT_EQ(Sprite::create(scratchFolder() + "nowhere.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nowhere.png"), nullptr);
    const std::string junk = writeText("junk.png", "not a picture at all");
    EXPECT_EQ(Sprite::create(junk), nullptr);
    EXPECT_FALSE(empty->setTexture(junk));
    // A load that failed must leave no entry under its key.
    EXPECT_EQ(engine::TextureCache::shared().getTextureForKey(junk), nullptr);
}

} // namespace

// A frame's clear waits for what is drawn first and is left out only under one quad that
// replaces every pixel; whatever else comes first still finds the frame cleared. The target
// starts white each time, so that a clear left out where it was owed shows.
TEST(FrameClear, IsLeftOutOnlyUnderOneQuadThatReplacesTheWholeFrame)
{
    SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    Ref<Sprite> quad = Sprite::create(writeSolid("grey.png", 4, 4, {100, 100, 100, 255}));
    ASSERT_TRUE(quad);
    quad->setPosition(32, 32);
    // half is the grey at opacity 128: 100 * 128 / 255 is about 50. Blending adds what shows
    // through from below, which is nothing over black; over the starting white it would be 50 +
    // 127 = 177, so a clear left out there shows.
    const Color4B black(0, 0, 0, 255), grey(100, 100, 100, 255), half(50, 50, 50, 255);
    struct Case
    {
        const char* what;
        float points; // the quad's side; 0 draws nothing
        engine::BlendFunc blend;
        uint8_t opacity;
        bool scissor; // the lower left quarter only
        Color4B middle, corner;
    };
    const Case cases[] = {
        {"replacing the whole frame", 64, engine::BlendFunc::REPLACE, 255, false, grey, grey},
        {"replacing it at half opacity", 64, engine::BlendFunc::REPLACE, 128, false, half, half},
        {"replacing a part of it", 32, engine::BlendFunc::REPLACE, 255, false, grey, black},
        {"blending over the whole frame", 64, engine::BlendFunc::ALPHA_PREMULTIPLIED, 128, false,
         half, half},
        {"replacing it within a scissor", 64, engine::BlendFunc::REPLACE, 255, true, grey, black},
        {"drawing nothing", 0, engine::BlendFunc::REPLACE, 255, false, black, black},
    };
    const auto sameColour = [](Color4B actual, Color4B expected) {
        expected.a = actual.a; // the target may have no alpha of its own
        return nearWithin(actual, expected, 2);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The picture is 4 wide: 64 points need scale 16, and 32 points need 8.
        quad->setScale(c.points / 4);
        quad->setBlendFunc(c.blend);
        quad->setOpacity(c.opacity);
        engine::Renderer& renderer = scene.renderer();
        renderer.beginFrame({64, 64}, {0, 0, 64, 64});
        renderer.clear(engine::Color4F(black));
        // Pushed after the clear, so the clear still owes the whole frame: the corner must turn
        // black though the quad is cut to the lower left 32 x 32.
        if (c.scissor) renderer.pushScissor({0, 0, 32, 32});
        if (c.points > 0) quad->visit(renderer, glm::mat4(1.0f), engine::kTransformDirty);
        if (c.scissor) renderer.popScissor();
        renderer.endFrame();
        glFinish();
        // (32, 32) is just outside that scissor, so the middle of the scissored quarter is read
        // instead.
        const Color4B middle = scene.pixel(c.scissor ? 16 : 32, c.scissor ? 16 : 32);
        EXPECT_PRED2(sameColour, middle, c.middle) << describe(middle);
        EXPECT_PRED2(sameColour, scene.pixel(60, 60), c.corner) << describe(scene.pixel(60, 60));
    }
}
