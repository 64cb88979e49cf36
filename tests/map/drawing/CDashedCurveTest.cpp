#include "map/drawing/CDashedCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/base/Counters.h"
#include "engine/scene/Scene.h"
#include "support/common/GLTestContext.h"

using engine::Color4B;
using engine::Ref;
using engine::Vec2;
using namespace testsupport;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// A straight line from x = 0 to 100 whose dash steps (6 long, a 0.5 rim each side, gap 3) are
// exactly 10 apart: ten steps starting at 0, 10, ... 90, ending at 100.
DashedCurveConfig straightLine()
{
    DashedCurveConfig config;
    config.color = kRed;
    config.thickness = 4;
    config.length = 6;
    config.gap = 3;
    config.points = {{0, 0}, {50, 0}, {100, 0}};
    return config;
}

class DashedCurve : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(context_.ready()) << context_.error(); }
    GLTestContext context_{16, 16};
};

} // namespace

TEST(DashedCurveSmoothing, SamplesQuadraticPiecesThroughTheMidpoints)
{
    std::vector<Vec2> out;
    EXPECT_FALSE(CDashedCurve::generateCurvePoints({{0, 0}, {10, 0}}, out));

    ASSERT_TRUE(CDashedCurve::generateCurvePoints({{0, 0}, {30, 30}, {60, 0}, {90, 30}}, out));
    // P0; the first piece from P0 by control P1 to the midpoint (45, 15); the last piece from
    // there by control P2 to P3; then P3 again.
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out[0], Vec2(0, 0));
    EXPECT_EQ(out[1], Vec2(0, 0));
    EXPECT_NEAR(out[2].x, 55.f / 3, 1e-4); // (1-t)^2 P0 + 2t(1-t) P1 + t^2 E at t = 1/3
    EXPECT_NEAR(out[2].y, 15, 1e-4);
    EXPECT_EQ(out[4], Vec2(45, 15));
    EXPECT_EQ(out[5], Vec2(45, 15));
    EXPECT_NEAR(out[7].x, 45.f / 9 + 2 * 60.f * (2.f / 9) + 90 * (4.f / 9), 1e-3); // t = 2/3
    EXPECT_EQ(out[8], Vec2(90, 30));
    EXPECT_EQ(out[9], Vec2(90, 30));
}

TEST_F(DashedCurve, RefusesBadConfigsAndSizesItsSteps)
{
    DashedCurveConfig twoPoints = straightLine();
    twoPoints.points.pop_back();
    EXPECT_EQ(CDashedCurve::createWithConfig(twoPoints), nullptr);
    DashedCurveConfig invisible = straightLine();
    invisible.color.a = 0;
    EXPECT_EQ(CDashedCurve::createWithConfig(invisible), nullptr);

    struct Case
    {
        float border;
        unsigned verticesPerStep;
        size_t dashesPerStep;
    };
    for (const Case& c : {Case{-2, 20, 1}, Case{0, 20, 1}, Case{1, 40, 2}}) {
        DashedCurveConfig config = straightLine();
        config.borderWidth = c.border;
        config.borderColor = kBlue;
        config.gap = 3 - 2 * std::max(0.f, c.border); // keep the steps 10 apart
        Ref<CDashedCurve> curve = CDashedCurve::createWithConfig(config);
        ASSERT_TRUE(curve) << c.border;
        EXPECT_EQ(curve->getDashStepCount(), 10u) << c.border;
        EXPECT_EQ(curve->getVerticesPerStep(), c.verticesPerStep) << c.border;
        EXPECT_EQ(curve->getDashes().size(), 10 * c.dashesPerStep) << c.border;
        EXPECT_EQ(curve->getVertices().size(), 10 * c.verticesPerStep) << c.border;
        // A new curve is drawn whole.
        EXPECT_EQ(curve->getProgress(), 1);
        EXPECT_EQ(curve->getIndexCountToDraw(), 10 * c.verticesPerStep / 4 * 6) << c.border;
        EXPECT_EQ(curve->getExtremePoint(), Vec2(100, 0));
        EXPECT_FLOAT_EQ(curve->getTotalLength(), 100);
    }
}

TEST_F(DashedCurve, ProgressDrawsWholeStepsAndThePartOfTheFrontOne)
{
    Ref<CDashedCurve> curve = CDashedCurve::createWithConfig(straightLine());
    ASSERT_TRUE(curve);
    const auto& v = curve->getVertices();
    // The first dash, whole: its body runs from 0.5 to 6.5, 2 either side of the line.
    EXPECT_EQ(v[0].x, 0.5f);
    EXPECT_EQ(v[0].y, -2.f);
    EXPECT_EQ(v[1].x, 6.5f);
    EXPECT_EQ(v[4].color, kRed);
    EXPECT_EQ(v[6].color, Color4B(0, 0, 0, 0)); // the rim fades out

    curve->setProgress(0.35f);
    EXPECT_EQ(curve->getIndexCountToDraw(), 4u * 30);
    for (size_t d = 0; d < 10; ++d)
        EXPECT_FLOAT_EQ(curve->getDashes()[d]->getProgress(), d == 3 ? 0.5f : 1.f) << d;
    EXPECT_EQ(v[3 * 20 + 1].x, 33.5f); // the fourth dash ends halfway along its body
    EXPECT_NEAR(curve->getExtremePoint().x, 35, 1e-4);
    EXPECT_EQ(curve->getExtremePointAngle(), 0);
    EXPECT_NEAR(curve->getProgressAtPos({35, 0}), 0.35f, 1e-6);
    EXPECT_EQ(curve->getProgressAtPos({250, 0}), 1);

    // The dashes beyond the front are left as they were and simply not drawn.
    curve->setProgress(0);
    EXPECT_EQ(curve->getIndexCountToDraw(), 0u);
    curve->setProgress(0.2f);
    EXPECT_EQ(curve->getIndexCountToDraw(), 2u * 30);
    EXPECT_EQ(curve->getExtremePoint(), Vec2(20, 0));
    EXPECT_EQ(curve->getDashes()[3]->getProgress(), 0.5f);
}

TEST_F(DashedCurve, RunsByItselfForwardsAndBackwardsOverItsDuration)
{
    Ref<CDashedCurve> curve = CDashedCurve::createWithConfig(straightLine());
    ASSERT_TRUE(curve);
    curve->setStatic(false);
    curve->update(1);
    EXPECT_EQ(curve->getProgress(), 1) << "with no duration nothing moves";

    curve->setDuration(2);
    EXPECT_FLOAT_EQ(curve->getCurveSpeed(), 0.2f);
    curve->setProgress(0);
    curve->update(0.5f);
    EXPECT_FLOAT_EQ(curve->getProgress(), 0.25f);
    EXPECT_FALSE(curve->isDone());
    curve->setSpeedFactor(-2); // only its size counts
    curve->update(0.5f);
    EXPECT_FLOAT_EQ(curve->getProgress(), 0.75f);
    curve->update(5);
    EXPECT_EQ(curve->getProgress(), 1);
    EXPECT_TRUE(curve->isDone());

    // Reversed, it shrinks back from where it stands.
    curve->setReversed(true);
    EXPECT_FALSE(curve->isDone());
    curve->setSpeedFactor(1);
    curve->update(0.5f);
    EXPECT_FLOAT_EQ(curve->getProgress(), 0.75f);
    curve->update(3);
    EXPECT_EQ(curve->getProgress(), 0);
    EXPECT_TRUE(curve->isDone());

    curve->setStatic(true);
    curve->setReversed(false);
    curve->update(1);
    EXPECT_EQ(curve->getProgress(), 0);
}

// Red dashes 10 long over blue borders 2 wide, steps 19 apart from x = 10 along y = 32.
TEST(DashedCurveDrawing, DrawsBorderedDashesUpToTheProgressInOneCall)
{
    SceneRenderer scene(128, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    DashedCurveConfig config;
    config.color = kRed;
    config.thickness = 8;
    config.length = 10;
    config.gap = 4;
    config.borderColor = kBlue;
    config.borderWidth = 2;
    config.points = {{10, 32}, {64, 32}, {118, 32}};
    Ref<engine::Node> root = engine::Node::create();
    Ref<CDashedCurve> curve = CDashedCurve::createWithConfig(config);
    ASSERT_TRUE(curve);
    ASSERT_EQ(curve->getDashStepCount(), 6u);
    root->addChild(curve.get());

    const auto before = engine::CounterSnapshot::take();
    scene.render(*root);
    EXPECT_EQ((engine::CounterSnapshot::take() - before).drawCalls, 1u);
    EXPECT_PRED2(near, scene.pixel(17, 32), kRed) << describe(scene.pixel(17, 32));
    EXPECT_PRED2(near, scene.pixel(17, 37), kBlue) << describe(scene.pixel(17, 37));
    EXPECT_PRED2(near, scene.pixel(17, 40), kBlack) << "beyond the border";
    EXPECT_PRED2(near, scene.pixel(27, 32), kBlack) << "in the gap";
    EXPECT_PRED2(near, scene.pixel(112, 32), kRed) << "the last dash";

    // Half the curve, at half opacity over black: the border shows through the dash.
    curve->setProgress(0.5f);
    curve->setOpacity(128);
    scene.render(*root);
    EXPECT_PRED2(near, scene.pixel(55, 32), Color4B(128, 0, 64, 255))
        << describe(scene.pixel(55, 32));
    EXPECT_PRED2(near, scene.pixel(93, 32), kBlack) << "beyond the front";

    // A curve of routes as the world map shows them, for looking at.
    DashedCurveConfig route = config;
    route.points = {{8, 8}, {30, 60}, {70, 4}, {100, 56}, {124, 30}};
    route.color = {250, 235, 200, 255};
    route.borderColor = {90, 50, 20, 200};
    route.thickness = 4;
    route.length = 7;
    route.borderWidth = 1;
    Ref<CDashedCurve> shown = CDashedCurve::createWithConfig(route);
    ASSERT_TRUE(shown);
    shown->setProgress(0.8f);
    root->addChild(shown.get());
    scene.setBackground({40, 120, 160, 255});
    scene.render(*root);
    const std::string folder = std::string(CORVANE_BUILD_DIR) + "/screenshots/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(scene.savePng(folder + "dashed-curve.png"));
}

// In a running scene the scheduler drives the curve: a route of one second is half drawn after
// half a second.
TEST(DashedCurveDrawing, GrowsOnTheSchedulerInARunningScene)
{
    SceneRenderer scene(64, 64);
    ASSERT_TRUE(scene.ready()) << scene.error();
    Ref<engine::Scene> running = engine::Scene::create();
    Ref<CDashedCurve> curve = CDashedCurve::createWithConfig(straightLine());
    ASSERT_TRUE(curve);
    curve->setDuration(1);
    curve->setProgress(0);
    curve->setStatic(false);
    running->addChild(curve.get());
    scene.runScene(*running, 30, 1.f / 60);
    EXPECT_NEAR(curve->getProgress(), 0.5f, 0.02f);
    EXPECT_NEAR(curve->getExtremePoint().x, 50, 2);
}
