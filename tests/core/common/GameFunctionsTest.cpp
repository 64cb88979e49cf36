/*
 * Checks the text forms of times and amounts, the rounding helpers, and the mapping of scene
 * points to frame pixels through a stub view.
 */
#include "core/common/GameFunctions.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/platform/GLView.h"

TEST(GameFunctions, TimesAmountsAndRounding)
{
    struct Case
    {
        int seconds;
        const char* text;
    };
    for (const Case& c : {Case{3725, "1:02:05"}, Case{600, "10:00"}, Case{59, "00:59"},
                          Case{3600, "1:00:00"}, Case{0, "00:00"}, Case{-5, "00:00"}}) {
        EXPECT_EQ(secondsToString(c.seconds), c.text) << c.seconds;
    }
    struct Amount
    {
        int amount;
        const char* text;
    };
    // Groups after the first keep their zeros, as in 1,005, and an amount of zero gives an empty
    // text.
    for (const Amount& c :
         {Amount{1500, "1,500"}, Amount{1005, "1,005"}, Amount{2000000, "2,000,000"},
          Amount{1002003, "1,002,003"}, Amount{999, "999"}, Amount{0, ""}}) {
        EXPECT_EQ(amountToStringWithCommas(c.amount), c.text) << c.amount;
    }
    // Not a ceiling: the whole number 2.0 still goes up to 3, and 2.6 goes to 4.
    EXPECT_EQ(roundUp(2.0), 3);
    EXPECT_EQ(roundUp(2.4), 3);
    EXPECT_EQ(roundUp(2.6), 4);
    EXPECT_FLOAT_EQ(lerp(2, 4, 0.25f), 2.5f);
}

namespace {

class FrameOnly : public engine::GLView
{
public:
    void swapBuffers() override {}
    bool isOpenGLReady() const override { return true; }
    void end() override {}
};

} // namespace

TEST(GameFunctions, ScenePointsBecomeFramePixelsFromTheBottomLeft)
{
    // With no view set, the point comes back unchanged.
    EXPECT_EQ(convertToScreenSpace({3, 4}), (engine::Vec2{3, 4}));
    FrameOnly view;
    view.setFrameSize(2048, 1536);
    // Fixed height makes the scale 1536 / 384 = 4, so {10, 20} becomes {40, 80}; y is not flipped.
    view.setDesignResolutionSize(683, 384, engine::ResolutionPolicy::kFixedHeight);
    engine::Director::shared().setOpenGLView(&view);
    EXPECT_EQ(convertToScreenSpace({10, 20}), (engine::Vec2{40, 80}));
    EXPECT_EQ(convertToScreenSpace({0, 384}), (engine::Vec2{0, 1536}));
    // The view lives on this stack frame, so the director must let go of it first.
    engine::Director::shared().setOpenGLView(nullptr);
}
