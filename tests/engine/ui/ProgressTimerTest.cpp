/*
 * Checks a progress bar three ways: by the vertices it builds, by the pixels it draws and by the
 * percentage that timed actions give it. The fixture prepares a 40 x 20 green bar that fills from
 * the left, and the tests then vary the percentage.
 */
#include "engine/ui/ProgressTimer.h"

#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::ProgressTimer;
using engine::Ref;

struct Extent
{
    float minX, maxX, minY, maxY, maxU;
};

Extent extentOf(const std::vector<engine::V3F_C4B_T2F>& vertices)
{
    // Starts inside out, so the first vertex replaces every bound. An empty list leaves the
    // minimums above the maximums.
    Extent e{1e9f, -1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& v : vertices) {
        e.minX = std::min(e.minX, v.x);
        e.maxX = std::max(e.maxX, v.x);
        e.minY = std::min(e.minY, v.y);
        e.maxY = std::max(e.maxY, v.y);
        e.maxU = std::max(e.maxU, v.u);
    }
    return e;
}

class ProgressTimerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use bar_
        // without checking it.
        ASSERT_TRUE(screen_.ready()) << screen_.error();
        bar_ = ProgressTimer::create(
            engine::Sprite::create(testsupport::writeSolid("bar.png", 40, 20, {0, 255, 0, 255})));
        ASSERT_TRUE(bar_);
        bar_->setType(ProgressTimer::Type::kBar);
        bar_->setMidpoint({0, 0});
        // The midpoint at the left edge and growth along x alone make the width follow the
        // percentage at full height.
        bar_->setBarChangeRate({1, 0});
    }

    testsupport::SceneRenderer screen_{80, 40};
    Ref<ProgressTimer> bar_;
};

TEST_F(ProgressTimerTest, BarVerticesAtNoneHalfAndFull)
{
    EXPECT_EQ(bar_->getContentSize(), engine::Size(40, 20));
    bar_->setPercentage(0);
    EXPECT_TRUE(bar_->getIndices().empty());

    bar_->setPercentage(50);
    Extent half = extentOf(bar_->getVertices());
    EXPECT_FLOAT_EQ(half.minX, 0);
    EXPECT_FLOAT_EQ(half.maxX, 20);
    EXPECT_FLOAT_EQ(half.minY, 0);
    EXPECT_FLOAT_EQ(half.maxY, 20);
    // Compared with the sprite's own right edge, as the picture need not reach u = 1 in its
    // texture.
    EXPECT_FLOAT_EQ(half.maxU, 0.5f * bar_->getSprite()->getQuad().br.u);

    bar_->setPercentage(100);
    Extent full = extentOf(bar_->getVertices());
    EXPECT_FLOAT_EQ(full.maxX, 40);
    // Two triangles.
    EXPECT_EQ(bar_->getIndices().size(), 6u);

    bar_->setPercentage(250);
    // Values outside 0..100 are clamped.
    EXPECT_EQ(bar_->getPercentage(), 100);
    bar_->setPercentage(-4);
    EXPECT_EQ(bar_->getPercentage(), 0);
}

TEST_F(ProgressTimerTest, DrawsTheFilledPartWithCascadedOpacity)
{
    Ref<engine::Node> root = engine::Node::create();
    root->setCascadeOpacityEnabled(true);
    // Both levels need this: the root passes opacity to the bar, and the bar to its sprite.
    bar_->setCascadeOpacityEnabled(true);
    bar_->setAnchorPoint({0, 0});
    // The bar spans x 10..50, so 25 % fills 10..20: x 15 is inside, x 25 outside.
    bar_->setPosition(10, 10);
    bar_->setPercentage(25);
    root->addChild(bar_);
    screen_.render(*root);
    EXPECT_EQ(screen_.pixel(15, 20), engine::Color4B(0, 255, 0, 255));
    EXPECT_EQ(screen_.pixel(25, 20), engine::Color4B(0, 0, 0, 255)); // past 25 % of 40

    root->setOpacity(128);
    screen_.render(*root);
    // Green at opacity 128 over black gives about 128; the tolerance of 2 absorbs rounding.
    EXPECT_PRED3(testsupport::nearWithin, screen_.pixel(15, 20), engine::Color4B(0, 128, 0, 255), 2)
        << testsupport::describe(screen_.pixel(15, 20));
}

TEST_F(ProgressTimerTest, ProgressActionsMoveThePercentage)
{
    bar_->setPercentage(20);
    Ref<engine::ProgressTo> to = engine::ProgressTo::create(2, 60);
    to->startWithTarget(bar_);
    // The zero step starts the clock; the next makes 1 of 2 seconds, halfway from 20 to 60.
    to->step(0);
    to->step(1);
    EXPECT_FLOAT_EQ(bar_->getPercentage(), 40);
    Ref<engine::ProgressFromTo> fromTo = engine::ProgressFromTo::create(1, 100, 0);
    Ref<engine::ProgressFromTo> copy = fromTo->clone();
    copy->startWithTarget(bar_);
    copy->step(0);
    copy->step(0.25f);
    // The copy keeps the duration and both ends. It starts from its own 100, not from the bar's
    // 40: 100 - 0.25 x 100.
    EXPECT_FLOAT_EQ(bar_->getPercentage(), 75);
}

} // namespace
