/*
 * Renders small scenes into a 64 x 64 frame and reads single pixels back to check stencil clipping
 * with ClippingNode and box clipping with ScissorNode. The fixture's tests hang the red layer
 * below a clip, render, and probe points on both sides of the clip's edges: red means the layer
 * got through, black is the background. One point is one pixel there and y grows upwards. The last
 * test drives the renderer directly, with a design size that differs from the frame.
 */
#include <gtest/gtest.h>

#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/sprite/Sprite.h"
#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

using engine::Color4B;
using engine::Ref;
using namespace testsupport;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};

// A red layer over the whole 64 x 64 frame, to be clipped.
class Clipping : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test renders with a scene
        // that is not ready.
        ASSERT_TRUE(scene_.ready()) << scene_.error();
        root_ = engine::Node::create();
        content_ = engine::LayerColor::create(kRed, 64, 64);
    }

    Color4B at(int x, int y) { return scene_.pixel(x, y); }

    // Declared ahead of the nodes so that it is destroyed after them: members go in reverse order,
    // and the nodes are released while the scene still exists.
    SceneRenderer scene_{64, 64};
    Ref<engine::Node> root_;
    Ref<engine::LayerColor> content_;
};

TEST_F(Clipping, StencilShowsChildrenOnlyWhereItDraws)
{
    Ref<engine::DrawNode> mask = engine::DrawNode::create();
    // Covers 16 to 48 both ways, so (32, 32) is inside while (8, 8) and (56, 32) are outside. The
    // mask's own white never appears in the picture; it only decides where the layer shows.
    mask->drawSolidRect({16, 16}, {48, 48}, engine::Color4F(1, 1, 1, 1));
    Ref<engine::ClippingNode> clip = engine::ClippingNode::create(mask.get());
    clip->addChild(content_.get());
    root_->addChild(clip.get());

    scene_.render(*root_);
    EXPECT_PRED2(near, at(32, 32), kRed);
    EXPECT_PRED2(near, at(8, 8), kBlack) << describe(at(8, 8));
    EXPECT_PRED2(near, at(56, 32), kBlack);

    clip->setInverted(true);
    scene_.render(*root_);
    EXPECT_PRED2(near, at(32, 32), kBlack);
    EXPECT_PRED2(near, at(8, 8), kRed);
}

TEST_F(Clipping, NestedStencilsIntersectAndDrawingAfterwardsIsUnclipped)
{
    // This stencil passes x up to 40 and the next one y up to 40, so both together leave the
    // square from 0 to 40. Each black probe lies outside just one of them.
    Ref<engine::DrawNode> left = engine::DrawNode::create();
    left->drawSolidRect({0, 0}, {40, 64}, engine::Color4F(1, 1, 1, 1));
    Ref<engine::DrawNode> bottom = engine::DrawNode::create();
    bottom->drawSolidRect({0, 0}, {64, 40}, engine::Color4F(1, 1, 1, 1));
    Ref<engine::ClippingNode> outer = engine::ClippingNode::create(left.get());
    Ref<engine::ClippingNode> inner = engine::ClippingNode::create(bottom.get());
    inner->addChild(content_.get());
    outer->addChild(inner.get());
    root_->addChild(outer.get());
    // Sits at 56 to 64, outside both stencils, so it is visible only if the clipping state is
    // undone after the outer node.
    Ref<engine::LayerColor> after = engine::LayerColor::create(Color4B(0, 0, 255, 255), 8, 8);
    after->setPosition(56, 56);
    root_->addChild(after.get());

    scene_.render(*root_);
    EXPECT_PRED2(near, at(20, 20), kRed);
    EXPECT_PRED2(near, at(50, 20), kBlack) << "outside the outer stencil";
    EXPECT_PRED2(near, at(20, 50), kBlack) << "outside the inner stencil";
    EXPECT_PRED2(near, at(60, 60), Color4B(0, 0, 255, 255)) << "a sibling after the clip";
}

TEST_F(Clipping, AlphaThresholdIgnoresTransparentTexels)
{
    // A stencil sprite whose left half is transparent.
    std::string path = scratchFolder() + "half.png";
    {
        std::vector<uint8_t> rgba(4 * 4 * 4, 255);
        // Clears the alpha byte of columns 0 and 1. For y = 1, x = 1 the index is (1 * 4 + 1) * 4
        // + 3 = 23.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 2; ++x) rgba[(y * 4 + x) * 4 + 3] = 0;
        engine::Image image;
        image.initWithRawData(rgba.data(), 4, 4, false);
        ASSERT_TRUE(image.saveToFile(path));
    }
    Ref<engine::Sprite> stencil = engine::Sprite::create(path);
    ASSERT_TRUE(stencil);
    // Nearest sampling keeps the border between the halves sharp, with no blended alpha values
    // around the threshold.
    stencil->getTexture()->setAliasTexParameters();
    // 4 pixels times 16, centred at 32, fill the frame; the transparent half covers x from 0 to
    // 32.
    stencil->setScale(16);
    stencil->setPosition(32, 32);
    Ref<engine::ClippingNode> clip = engine::ClippingNode::create(stencil.get());
    clip->addChild(content_.get());
    root_->addChild(clip.get());

    scene_.render(*root_);
    EXPECT_PRED2(near, at(16, 32), kRed) << "threshold 1 takes the whole quad";
    // Now only texels with enough alpha count as stencil, so the probe in the transparent half
    // turns black.
    clip->setAlphaThreshold(0.5f);
    scene_.render(*root_);
    EXPECT_PRED2(near, at(16, 32), kBlack) << describe(at(16, 32));
    EXPECT_PRED2(near, at(48, 32), kRed);
}

TEST_F(Clipping, ScissorNodeClipsToItsBoxInTheWorldAndNests)
{
    Ref<engine::ScissorNode> outer = engine::ScissorNode::create({20, 20});
    outer->setPosition(8, 8);
    outer->setScale(2); // covers 8..48 in the world
    Ref<engine::ScissorNode> inner = engine::ScissorNode::create({64, 10});
    // The outer scale applies to the offset and the size: x starts at 8 - 4 * 2 = 0 and is 64 * 2
    // = 128 wide, y starts at 8 and is 10 * 2 = 20 high.
    inner->setPosition(-4, 0); // 0..128 x 8..28 in the world, cut to the outer box
    inner->addChild(content_.get());
    // Puts the layer at -8 to 120 across and 0 to 128 up, larger than both boxes, so the edges
    // seen come from the scissors and not from the layer.
    content_->setPosition(-4, -4);
    outer->addChild(inner.get());
    root_->addChild(outer.get());

    scene_.render(*root_);
    EXPECT_PRED2(near, at(10, 10), kRed);
    EXPECT_PRED2(near, at(46, 26), kRed);
    EXPECT_PRED2(near, at(50, 20), kBlack) << "right of the outer box";
    EXPECT_PRED2(near, at(20, 30), kBlack) << "above the inner box";
    EXPECT_PRED2(near, at(4, 4), kBlack);

    // With both boxes off, the layer reaches (60, 60), which lay outside either clip before.
    outer->setClippingEnabled(false);
    inner->setClippingEnabled(false);
    scene_.render(*root_);
    EXPECT_PRED2(near, at(60, 60), kRed);
}

} // namespace

namespace {

// With a design size of half the frame every point is two pixels, the scissor box too.
TEST(ClippingInDesignPoints, ScissorScalesWithTheDesignResolution)
{
    SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    Ref<engine::ScissorNode> box = engine::ScissorNode::create({8, 8});
    box->setPosition(8, 8);
    box->addChild(engine::LayerColor::create(kRed, 32, 32));
    engine::Renderer& renderer = scene.renderer();
    // 32 design points over 64 pixels give a factor of two, so the box from 8 to 16 points covers
    // pixels 16 to 32. The layer in it reaches further, to pixel 80, so the cut is the scissor's
    // work.
    renderer.beginFrame({32, 32}, {0, 0, 64, 64});
    renderer.clear(engine::Color4F(0, 0, 0, 1));
    box->visit(renderer, glm::mat4(1.0f), engine::kTransformDirty);
    renderer.endFrame();
    // The probes sit one pixel or so to each side of the edges at 16 and 32. A box left in points
    // would end at pixel 16 and turn this one black.
    EXPECT_PRED2(near, scene.pixel(17, 17), kRed);
    EXPECT_PRED2(near, scene.pixel(31, 31), kRed);
    EXPECT_PRED2(near, scene.pixel(33, 20), kBlack) << describe(scene.pixel(33, 20));
    EXPECT_PRED2(near, scene.pixel(15, 20), kBlack);
}

} // namespace
