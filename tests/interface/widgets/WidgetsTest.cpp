/*
 * Steps small interface widgets through time and checks what they report, where they stand and
 * which pixels they draw. Tests that need frames build an InterfaceHarness, hang the widget on its
 * scene or on the shared window queue, and advance frames or seconds; the slider tests call the
 * widget directly. The window queue, the focus controller and the game timer are shared objects
 * that outlive a test. In the drawing tests a frame must pass between a change and the pixel
 * check.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/clock/Timer.h"
#include "core/common/GameFunctions.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/LayerColor.h"
#include "engine/sprite/Sprite.h"
#include "interface/widgets/ProgressWidgets.h"
#include "interface/widgets/Shaders.h"
#include "interface/widgets/ShadowLayer.h"
#include "interface/widgets/Slider.h"
#include "interface/widgets/UIBadgeNode.h"
#include "support/common/TestPictures.h"
#include "tests/interface/InterfaceHarness.h"

using engine::Ref;
using engine::Size;
using engine::Vec2;
using interface_test::InterfaceHarness;

namespace {

// Counts finish reports. Both bars of the test share one owner, so a total of 1 also shows that
// the bar without a picture never reported.
struct Finished : CollectProgressBarDelegate
{
    void collectProgressIsFinished() override { ++count; }
    int count = 0;
};

engine::Node* box(float w, float h)
{
    engine::Node* node = engine::Node::create();
    node->setContentSize({w, h});
    node->setAnchorPoint({0.5f, 0.5f});
    return node;
}

// A focus shadow faded in over a white screen, both gone again with the fixture.
struct ShadowOverWhite
{
    // The shadow is drawn above the white, and its opacity is set to 0 before show() so that the
    // fade starts from nothing. The 0.6 seconds let it reach 128, which the tests assert before
    // they read pixels.
    ShadowOverWhite(InterfaceHarness& harness, float wide, float high)
        : white(engine::LayerColor::create({255, 255, 255, 255}, wide, high)),
          shadow(CShadowLayer::create())
    {
        harness.scene().addChild(white.get(), -1);
        shadow->setOpacity(0);
        harness.scene().addChild(shadow.get(), 1);
        shadow->show();
        harness.seconds(0.6f);
    }
    // The tests declare this object after the harness, so it is destroyed first and both nodes
    // leave a scene that still exists.
    ~ShadowOverWhite()
    {
        shadow->removeFromParent(true);
        white->removeFromParent(true);
    }
    Ref<engine::LayerColor> white;
    Ref<CShadowLayer> shadow;
};

} // namespace

// With a half-second pop and a 2-second fill, 1.5 seconds leave about 1 second of filling, near 50
// percent. Another 1.2 seconds make 2.7, past the 2.5 needed, so the bar has reported and left its
// parent. The bar created without a picture is started too, but stays at 0 and keeps its parent.
TEST(CollectProgressBar, FillsOnTheGameClockAfterItsPopAndThenLeaves)
{
    InterfaceHarness harness;
    // Kept outside the lambda so that the second run continues from the time the first one
    // reached.
    double now = 0;
    // The game clock of each frame, a sixtieth of a second apart.
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Timer::sharedTimer()->tick(now += 1.0 / 60);
            harness.frames(1);
        }
    };
    Finished owner;
    Ref<engine::Node> parent = engine::Node::create();
    Ref<CollectProgressBar> bar =
        CollectProgressBar::create("interface/icons/floating_icon_bg.png", &owner);
    ASSERT_TRUE(bar);
    Ref<CollectProgressBar> still = CollectProgressBar::create(nullptr, &owner);
    ASSERT_TRUE(still);
    bar->setProgressTime(2);
    parent->addChild(bar);
    parent->addChild(still);
    WindowsQueueController::sharedController().addPopupWindow(parent);
    bar->startProgress();
    still->startProgress();
    run(1.5f); // 0.5 s pop, then about a second of filling
    EXPECT_GT(bar->getPercentage(), 35);
    EXPECT_LT(bar->getPercentage(), 65);
    EXPECT_EQ(owner.count, 0);
    run(1.2f);
    EXPECT_EQ(owner.count, 1);
    EXPECT_EQ(bar->getParent(), nullptr);
    EXPECT_EQ(still->getPercentage(), 0);
    EXPECT_EQ(still->getParent(), parent.get());
    WindowsQueueController::sharedController().removePopupWindow(parent);
}

// setValue() leaves the label alone and the next frame brings it up to date, so getText() read
// straight after a change gives the old text. Here the 4 is never shown.
TEST(UIBadgeNode, RelabelsOnceWhenDrawnHoweverOftenTheValueChanges)
{
    InterfaceHarness harness;
    Ref<CUIBadgeNode> badge = CUIBadgeNode::create(3);
    ASSERT_TRUE(badge);
    WindowsQueueController::sharedController().addPopupWindow(badge);
    harness.frames(1);
    EXPECT_EQ(badge->getText(), "3");
    badge->setValue(4);
    badge->setValue(12);
    EXPECT_EQ(badge->getText(), "3");
    harness.frames(1);
    EXPECT_EQ(badge->getText(), "12");
    WindowsQueueController::sharedController().removePopupWindow(badge);
}

// 1.5 is held to 1 and reported. The second 1.5 and the 1.0 come to the value already set, so the
// listener hears nothing more.
TEST(Slider, ClampsAndReportsOnlyRealChanges)
{
    Ref<CSlider> slider = CSlider::create(box(100, 10), box(10, 10), kSliderModeHorizontal);
    ASSERT_TRUE(slider);
    EXPECT_EQ(CSlider::create(nullptr, box(1, 1), kSliderModeVertical), nullptr);
    std::vector<float> heard;
    slider->setOnProgressFunc([&](float p) { heard.push_back(p); });
    slider->setProgress(1.5f);
    slider->setProgress(1.5f);
    slider->setProgress(1.0f);
    EXPECT_EQ(heard, std::vector<float>{1.0f});
    // The second child is the knob: at full progress it stands at 1 x 100 along the bar and at
    // half the bar's height of 10.
    EXPECT_EQ(slider->getChildren()[1]->getPosition(), Vec2(100, 5));
}

TEST(Slider, DragsByTheKnobTapsOnTheBarAndIgnoresMovedTapsAndHiddenTouches)
{
    Ref<CSlider> slider = CSlider::create(box(100, 10), box(10, 10), kSliderModeHorizontal);
    slider->setPosition(50, 5); // the bar spans 0..100 in the scene
    slider->setProgress(0.5f);
    engine::Touch drag(1, {50, 5});
    ASSERT_TRUE(slider->onTouchBegan(&drag)); // on the knob
    // Once the knob is held only the distance along the bar counts: y = 40 is far off the bar, yet
    // x = 75 of 100 gives 0.75.
    drag.moveTo({75, 40});
    EXPECT_TRUE(slider->onTouchMoved(&drag));
    EXPECT_FLOAT_EQ(slider->getProgress(), 0.75f);
    EXPECT_TRUE(slider->onTouchEnded(&drag));

    // The knob now covers 70 to 80, so this touch lands on the bare bar; released without moving,
    // it sets 20 / 100 = 0.2.
    engine::Touch tap(2, {20, 5});
    ASSERT_TRUE(slider->onTouchBegan(&tap));
    EXPECT_TRUE(slider->onTouchEnded(&tap));
    EXPECT_FLOAT_EQ(slider->getProgress(), 0.2f);

    // One point of movement spoils a tap. The unchanged 0.2 also shows that pressing the bar sets
    // nothing by itself; the jump waits for the release.
    engine::Touch moved(3, {90, 5});
    ASSERT_TRUE(slider->onTouchBegan(&moved));
    moved.moveTo({91, 5});
    slider->onTouchMoved(&moved);
    slider->onTouchEnded(&moved);
    EXPECT_FLOAT_EQ(slider->getProgress(), 0.2f);

    slider->setVisible(false);
    engine::Touch hidden(4, {20, 5});
    EXPECT_FALSE(slider->onTouchBegan(&hidden));
}

// Repeated requests return one pointer, the same one the shared cache holds under its key. Pure
// red must come out equal in all three colour channels, at about 0.299 x 255 = 76.
TEST(Shaders, GreyIsBuiltOnceAndDrawsInGrey)
{
    InterfaceHarness harness;
    engine::GLProgram* grey = shaders::getGrayscaleShader();
    ASSERT_TRUE(grey);
    EXPECT_EQ(shaders::getGrayscaleShader(), grey);
    EXPECT_EQ(engine::GLProgramCache::shared().get(shaders::kGrayscaleKey), grey);
    Ref<engine::GLProgram> water = shaders::getWaterShader();
    EXPECT_TRUE(water);

    auto* red =
        engine::Sprite::create(testsupport::writeSolid("red.png", 64, 64, {255, 0, 0, 255}));
    ASSERT_TRUE(red);
    red->setGLProgram(grey);
    red->setPosition(100, 100);
    WindowsQueueController::sharedController().addPopupWindow(red);
    harness.frames(1);
    const engine::Color4B pixel = harness.screen().pixel(100, 100);
    EXPECT_TRUE(testsupport::nearWithin(pixel, {76, 76, 76, 255}, 4))
        << testsupport::describe(pixel);
}

TEST(FocusController, ShowsOneShadowAtATimeAndGlidesItsHole)
{
    InterfaceHarness harness;
    auto& focus = CFocusController::sharedController();
    CShadowLayer* map = focus.getShadowLayer(kFocusModeMap);
    CShadowLayer* top = focus.getShadowLayer(kFocusModeWindows);
    ASSERT_TRUE(map && top);
    EXPECT_EQ(focus.getShadowLayer(kFocusModeNone), nullptr);
    EXPECT_EQ(top->getTouchPriority(), -179);
    EXPECT_EQ(map->getTouchPriority(), -149);
    WindowsQueueController::sharedController().addPopupWindow(map);
    WindowsQueueController::sharedController().addPopupWindow(top);

    focus.hideFocus();
    EXPECT_EQ(focus.getActiveFocusMode(), kFocusModeNone);
    focus.showFocus(kFocusModeMap);
    harness.seconds(0.25f);
    const uint8_t halfway = map->getOpacity();
    // By the check 0.65 seconds have passed since the first call but only 0.4 since this one; the
    // running fade goes on and reaches its full 128.
    focus.showFocus(kFocusModeMap); // no restart of the fade
    harness.seconds(0.4f);
    EXPECT_GT(halfway, 0);
    EXPECT_EQ(map->getOpacity(), 128);

    // Both glides share the same half second, so halfway the radius is 25 of 50 and x is 250
    // between 200 and 300. A frame at 60 a second moves x by 3.3 and the radius by 1.7, so the
    // tolerances allow not quite two frames.
    focus.setFocusPos({200, 200});
    focus.setFocusRadius(0);
    focus.scaleFocus(50, 0.5f);
    focus.moveFocus({300, 200}, 0.5f);
    harness.seconds(0.25f);
    EXPECT_NEAR(map->getCurrentFocusRadius(), 25, 3);
    EXPECT_NEAR(map->getCurrentFocusPos().x, 250, 6);
    // Replaces the glide to 50 that is still running, which would have left the radius near 27
    // after this frame.
    focus.scaleFocus(10, 0); // jumps on the next frame
    harness.frames(1);
    EXPECT_EQ(map->getCurrentFocusRadius(), 10);

    focus.showFocus(kFocusModeWindows);
    harness.seconds(0.6f);
    EXPECT_FALSE(map->isVisible());
    EXPECT_TRUE(top->isVisible());
    // The controller is shared, so the focus is not left on for whatever runs next.
    focus.hideFocus();
}

// A shadow holds every touch but its hint's while it shows; fading out, it holds none, so the
// taps that follow the end of a hint reach the game.
TEST(FocusController, AFadingShadowTakesNoTouch)
{
    InterfaceHarness harness;
    Ref<interface_test::GameBeneath> game = interface_test::GameBeneath::create();
    harness.scene().addChild(game);
    auto& focus = CFocusController::sharedController();
    CShadowLayer* map = focus.getShadowLayer(kFocusModeMap);
    ASSERT_TRUE(map);
    WindowsQueueController::sharedController().addPopupWindow(map);
    focus.showFocus(kFocusModeMap);
    harness.seconds(0.6f);
    InterfaceHarness::tap({100, 100});
    EXPECT_EQ(game->touches, 0);
    focus.hideFocus();
    // Enough frames for the fade-out to begin, too few to end it. Were the shadow already gone,
    // the second tap would get through anyway and prove nothing.
    harness.frames(2);
    ASSERT_TRUE(map->isVisible()); // still fading
    InterfaceHarness::tap({100, 100});
    EXPECT_EQ(game->touches, 1);
}

// The radius is multiplied by the content scale, here 50 x 2 = 100 pixels, and by a factor for the
// width: 1 at 1024 and 1.5 at 1920. It is still 1.5 at 4000, so the growth has a limit.
TEST(ShadowLayer, TheHoleRadiusGrowsWithWideScreensInPixels)
{
    EXPECT_FLOAT_EQ(CShadowLayer::radiusInPixels(50, 2, 1920), 150);
    EXPECT_FLOAT_EQ(CShadowLayer::radiusInPixels(50, 2, 1024), 100);
    EXPECT_FLOAT_EQ(CShadowLayer::radiusInPixels(50, 2, 4000), 150);
}

// Behind a window the shadow has no hole: it darkens the screen with the plain colour program, the
// same pixels as its own program would give, and only a hole brings the per-pixel distance back.
TEST(ShadowLayer, DrawsThePlainColourUntilAHoleOpens)
{
    InterfaceHarness harness(64, 64);
    ASSERT_TRUE(harness.ready());
    const ShadowOverWhite scene(harness, 64, 64);
    CShadowLayer* shadow = scene.shadow.get();
    ASSERT_EQ(shadow->getOpacity(), 128);

    std::vector<engine::GLProgram*> programs;
    // The callback refers to a local vector, while the harness was declared earlier and lives
    // longer, so the observer is taken off before the test ends.
    harness.screen().renderer().setBatchObserver(
        [&](const engine::RenderState& batch, const engine::V3F_C4B_T2F*, size_t, const uint16_t*,
            size_t) { programs.push_back(batch.program); });
    struct Case
    {
        float radius;
        bool ownProgram;
        engine::Color4B centre, corner;
    };
    // White under a black shadow of opacity 128 gives 255 x (1 - 128 / 255) = 127.
    const engine::Color4B shaded{127, 127, 127, 255}, clear{255, 255, 255, 255};
    for (const Case& c : {Case{0, false, shaded, shaded}, Case{20, true, clear, shaded},
                          Case{0, false, shaded, shaded}}) {
        SCOPED_TRACE(c.radius);
        shadow->setFocusPos({32, 32});
        shadow->setFocusRadius(c.radius);
        // Without this, the hole's program from the second case would still be found in the third,
        // which checks that closing the hole brings the plain one back.
        programs.clear();
        harness.frames(1);
        EXPECT_EQ(shadow->hasHole(), c.radius > 0);
        const bool ownDrawn =
            std::find(programs.begin(), programs.end(), shadow->getGLProgram()) != programs.end();
        EXPECT_EQ(ownDrawn, c.ownProgram);
        EXPECT_TRUE(testsupport::near(harness.screen().pixel(32, 32), c.centre))
            << int(harness.screen().pixel(32, 32).r);
        EXPECT_TRUE(testsupport::near(harness.screen().pixel(2, 2), c.corner))
            << int(harness.screen().pixel(2, 2).r);
    }
    harness.screen().renderer().setBatchObserver(nullptr);
}

// With a hole, only a square around it takes the hole's program; the bands around the square darken
// every other pixel exactly once, so the picture is the one quad's, also where the square is cut by
// the screen's edge or lies beyond it.
TEST(ShadowLayer, CutsItsHoleInASquareAndDarkensTheRestOnce)
{
    constexpr int kWide = 160, kHigh = 120;
    InterfaceHarness harness(kWide, kHigh);
    ASSERT_TRUE(harness.ready());
    const ShadowOverWhite scene(harness, kWide, kHigh);
    CShadowLayer* shadow = scene.shadow.get();
    ASSERT_EQ(shadow->getOpacity(), 128);

    float holeArea = 0;
    harness.screen().renderer().setBatchObserver([&](const engine::RenderState& batch,
                                                     const engine::V3F_C4B_T2F* vertices,
                                                     size_t count, const uint16_t*, size_t) {
        if (batch.program != shadow->getGLProgram()) return;
        // Vertices come four to a quad, the first and last at opposite corners, so the differences
        // are its width and height.
        for (size_t i = 0; i + 3 < count; i += 4)
            holeArea +=
                std::abs((vertices[i + 3].x - vertices[i].x) * (vertices[i + 3].y - vertices[i].y));
    });
    const engine::Color4B shaded{127, 127, 127, 255}, clear{255, 255, 255, 255};
    const auto& director = engine::Director::shared();
    for (const Vec2 centre : {Vec2{70, 50}, Vec2{8, 110}, Vec2{-200, 60}}) {
        SCOPED_TRACE(testing::Message() << centre.x << ", " << centre.y);
        shadow->setFocusPos(centre);
        shadow->setFocusRadius(12);
        // The observer adds areas up, so the sum starts at zero and covers a single frame.
        holeArea = 0;
        harness.frames(1);
        const float radius =
            CShadowLayer::radiusInPixels(12, director.getContentScaleFactor(), kWide);
        const Vec2 hole = convertToScreenSpace(centre);
        // Allows 3 pixels of margin on each side of the hole. A radius of 12 pixels gives 30 x 30
        // = 900 of the screen's 19200, so one quad over the whole screen would fail.
        EXPECT_LE(holeArea, (2 * radius + 6) * (2 * radius + 6));
        int wrong = 0;
        for (int y = 0; y < kHigh; ++y)
            for (int x = 0; x < kWide; ++x) {
                const float d = std::hypot(x + 0.5f - hole.x, y + 0.5f - hole.y);
                // For a radius of 12 this skips distances between 10.4 and 13, measured from the
                // pixel's centre.
                if (d > 0.95f * radius - 1 && d < radius + 1) continue; // the soft rim
                const engine::Color4B expected = d < radius ? clear : shaded;
                // Adds 1 per mismatch, so a bad picture gives one failure. A pixel darkened twice
                // would be about 63 instead of 127.
                wrong += !testsupport::near(harness.screen().pixel(x, y), expected);
            }
        EXPECT_EQ(wrong, 0);
    }
    harness.screen().renderer().setBatchObserver(nullptr);
}

TEST(ProgressBar, FillsFromFifteenToFullOverItsTimeAndLeaves)
{
    InterfaceHarness harness;
    struct Heard : ProgressBarDelegate
    {
        void progressBarChanged(float percentage) override { values.push_back(percentage); }
        std::vector<float> values;
    } heard;
    auto picture = [] {
        return engine::Sprite::create(testsupport::writeSolid("bar.png", 40, 8, {0, 200, 0, 255}));
    };
    Ref<ProgressBar> bar = ProgressBar::create();
    bar->setProgressSprite(picture());
    bar->setProgressTimerSprite(picture());
    bar->setProgressIconSprite(picture());
    bar->setProgressTime(5);
    // Set before createProgressBar() so that the opening report of 15 cannot be missed.
    bar->setProgressBarDelegate(&heard);
    bar->createProgressBar(true);
    WindowsQueueController::sharedController().addPopupWindow(bar);
    harness.seconds(6.5f);
    ASSERT_EQ(heard.values.size(), 6u);
    EXPECT_FLOAT_EQ(heard.values.front(), 15);
    EXPECT_NEAR(heard.values.back(), 100, 0.01);
    EXPECT_EQ(bar->getParent(), nullptr);
}
