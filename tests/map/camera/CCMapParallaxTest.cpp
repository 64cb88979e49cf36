#include "map/camera/CCMapParallax.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "support/common/HeadlessView.h"

using engine::Node;
using engine::Size;
using engine::Touch;
using engine::Vec2;

namespace {

// A map of 2208 x 924 points behind a 1024 x 768 window, with one background row half the map's
// width (so it must be stretched to the window) lifted above the map.
class CameraTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Node* map = Node::create();
        map->setContentSize(Size(2208, 924));
        Node* back = Node::create();
        back->setContentSize(Size(512, 200));
        camera_ = CCMapParallax::createWithLayerConfigs(
            {ParallaxLayerConfig(-1, 0.1f, std::vector<Node*>{back}),
             ParallaxLayerConfig(0, 0, std::vector<Node*>{map})});
        ASSERT_TRUE(camera_);
        camera_->setPosition(Vec2(1024, 500));
        camera_->autozoom(1, 0);
    }

    void frames(int n, float dt = 1.0f / 60)
    {
        for (int i = 0; i < n; ++i) camera_->update(dt);
    }

    // Drags one finger along the steps; answers what the last move and the release answered.
    std::pair<bool, bool> drag(const std::vector<Vec2>& steps)
    {
        Touch touch(1, Vec2(500, 400));
        camera_->handleTouchesBegan({&touch});
        bool moved = false;
        for (const Vec2& step : steps) {
            touch.moveTo(touch.getLocation() + step);
            moved = camera_->handleTouchesMoved({&touch});
            frames(1);
        }
        return {moved, camera_->handleTouchesEnded({&touch})};
    }

    testing_support::DirectorHarness director_{1024, 768};
    engine::Ref<CCMapParallax> camera_;
};

} // namespace

TEST_F(CameraTest, LayersCoverTheWindowAndTheContentKeepsCoveringIt)
{
    ASSERT_EQ(camera_->getLayers().size(), 2u);
    Node* back = camera_->getLayers()[1]->getChild();
    EXPECT_FLOAT_EQ(back->getContentSize().width, 1024); // stretched to the window
    EXPECT_FLOAT_EQ(camera_->getLayers()[0]->getParallaxRatio(), 1);
    EXPECT_FLOAT_EQ(camera_->getLayers()[1]->getParallaxRatio(), 0); // as wide as the window
    EXPECT_GT(camera_->getContentSize().height, 924);

    camera_->setPosition(Vec2(-100000, 100000));
    EXPECT_EQ(camera_->getPosition(),
              Vec2(camera_->getPositionMin().x, camera_->getPositionMax().y));
    camera_->setScale(0.01f); // below the cover scale
    EXPECT_FLOAT_EQ(camera_->getScale(), 768 / camera_->getContentSize().height);
}

TEST_F(CameraTest, ShortDragsAreTapsAndLongOnesPanPastTheDeadZone)
{
    const Vec2 start = camera_->getPosition();
    auto [moved, consumed] = drag({Vec2(20, 0)});
    EXPECT_FALSE(moved);
    EXPECT_FALSE(consumed);
    frames(30);
    EXPECT_EQ(camera_->getPosition(), start);

    std::tie(moved, consumed) =
        drag({Vec2(-10, 0), Vec2(-10, 0), Vec2(-10, 0), Vec2(-10, 0), Vec2(-10, 0)});
    EXPECT_TRUE(moved);
    EXPECT_TRUE(consumed);
    frames(120);
    EXPECT_NEAR(camera_->getPosition().x, start.x - 10, 12); // the target plus a little inertia
    EXPECT_LT(camera_->getPosition().x, start.x);
}

TEST_F(CameraTest, PinchStopsAtThreeAndSpringsBackToTwo)
{
    Touch a(1, Vec2(500, 400)), b(2, Vec2(520, 400));
    camera_->handleTouchesBegan({&a, &b});
    for (int i = 0; i < 40; ++i) {
        a.moveTo(a.getLocation() - Vec2(40, 0));
        b.moveTo(b.getLocation() + Vec2(40, 0));
        camera_->handleTouchesMoved({&a, &b});
        frames(1);
    }
    EXPECT_FLOAT_EQ(camera_->getTargetScale(), 3);
    EXPECT_GT(camera_->getScale(), 2.5f);
    camera_->handleTouchesEnded({&a, &b});
    frames(200);
    EXPECT_NEAR(camera_->getScale(), 2, 1e-3);
}

// The desktop's mouse wheel is such a pinch: fingers down one after the other, a move on the spot
// (the gesture's start), one move apart, then up.
TEST_F(CameraTest, APinchOfTwoMovesZoomsOnItsSecond)
{
    Touch a(1000, Vec2(440, 400)), b(1001, Vec2(560, 400));
    camera_->handleTouchesBegan({&a});
    camera_->handleTouchesBegan({&b});
    camera_->handleTouchesMoved({&a, &b});
    EXPECT_FLOAT_EQ(camera_->getTargetScale(), 1);
    a.moveTo(Vec2(431, 400));
    b.moveTo(Vec2(569, 400));
    EXPECT_TRUE(camera_->handleTouchesMoved({&a, &b}));
    EXPECT_GT(camera_->getTargetScale(), 1);
    camera_->handleTouchesEnded({&a});
    camera_->handleTouchesEnded({&b});
    frames(60);
    EXPECT_GT(camera_->getScale(), 1);
}

TEST_F(CameraTest, ScrollToAPointCoversTheDistanceInItsTimeSlowingEvenly)
{
    camera_->autozoom(1, 0);
    const Vec2 centre = engine::Director::shared().getVisibleSize().toVec2() / 2;
    const Vec2 world = camera_->convertToWorldSpace(Vec2(1200, 400));
    camera_->scrollToWorldPos(world, 1);
    frames(30);
    const Vec2 half = camera_->getPosition();
    frames(40);
    const Vec2 local = camera_->convertToWorldSpace(Vec2(1200, 400));
    EXPECT_NEAR(local.x, centre.x, 1);
    EXPECT_NEAR(local.y, centre.y, 1);
    // Three quarters of the way at half time, as a steady slow-down gives.
    const Vec2 total = centre - world;
    const Vec2 done = half - (camera_->getPosition() - total);
    EXPECT_NEAR(done.length() / total.length(), 0.75f, 0.03f);

    const Vec2 other = camera_->convertToWorldSpace(Vec2(900, 500));
    camera_->scrollToWorldPos(other, 0);
    EXPECT_NEAR(camera_->convertToWorldSpace(Vec2(900, 500)).x, centre.x, 1);
}

// A plain setPosition is a step the camera glides back from, towards where it was headed; a place
// stays, and a later scroll starts from it.
TEST_F(CameraTest, APlaceStaysWhereAStepGlidesBack)
{
    const Vec2 headed(1024, 500);
    camera_->placeAt(headed);
    const Vec2 elsewhere = headed + Vec2(-300, 100);
    camera_->setPosition(elsewhere);
    frames(60);
    EXPECT_NEAR(camera_->getPosition().distance(headed), 0, 1) << "a step glides back";

    camera_->placeAt(elsewhere);
    frames(60);
    EXPECT_EQ(camera_->getPosition(), elsewhere);

    const Vec2 centre = engine::Director::shared().getVisibleSize().toVec2() / 2;
    camera_->scrollToWorldPos(camera_->convertToWorldSpace(Vec2(900, 500)), 0);
    EXPECT_NEAR(camera_->convertToWorldSpace(Vec2(900, 500)).x, centre.x, 1);
    EXPECT_NEAR(camera_->convertToWorldSpace(Vec2(900, 500)).y, centre.y, 1);
}
