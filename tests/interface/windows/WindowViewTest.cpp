/*
 * Takes probe windows through opening, open, closing and closed, and checks what taps, buttons and
 * repeated close requests do in each state. Windows enter through the shared queue, and the tests
 * advance a few frames to catch a state in passing or a few tenths of a second to let it finish.
 * The delegate's string of calls records the order of its callbacks: "bo" once a window stands
 * open, "boce" once it has closed.
 */
#include "interface/common/UIStyle.h"
#include "tests/interface/InterfaceHarness.h"
#include "tests/interface/ProbeWindow.h"

using engine::Ref;
using engine::Vec2;
using interface_test::InterfaceHarness;
using interface_test::ProbeDelegate;
using interface_test::ProbeView;

namespace {

const Vec2 kCentre{512, 384};
// At the opening scale of 1.2 the body measures 288 x 144 around the centre, 368 to 656 across and
// 312 to 456 up, so this point is inside at either size.
const Vec2 kInside{600, 400}; // within the 240 x 120 body
const Vec2 kOutside{100, 100};

// The delegate is declared before the view because members are built in that order and destroyed
// in reverse: it exists when the view is created with its address and outlives the view's
// reference.
struct OpenWindow
{
    explicit OpenWindow(InterfaceHarness& harness, bool withBody = true)
        : view(ProbeView::create(&delegate, withBody))
    {
        WindowsQueueController::sharedController().addWindowToQueue(view);
        harness.seconds(0.4f);
    }
    ProbeDelegate delegate;
    Ref<ProbeView> view;
};

} // namespace

TEST(WindowView, OpensToItsBodysScaleAndClosesOnceWithItsSounds)
{
    InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    ProbeDelegate delegate;
    Ref<ProbeView> view = ProbeView::create(&delegate);
    WindowsQueueController::sharedController().addWindowToQueue(view);
    harness.frames(8); // the queue step, then part of the opening
    EXPECT_EQ(view->getWindowState(), kWindowStateOpening);
    EXPECT_LT(view->getBackground()->getScale(), 1.2f);
    // The request is dropped, not kept for later: the window still ends up open and no closing
    // call is heard.
    view->removeWindow(); // ignored while opening
    harness.seconds(0.3f);
    EXPECT_EQ(view->getWindowState(), kWindowStateOpen);
    EXPECT_FLOAT_EQ(view->getBackground()->getScale(), 1.2f);
    EXPECT_EQ(delegate.calls, "bo");

    view->removeWindow();
    // Must have no effect of its own: one closing, one close sound and no repeated letters in the
    // calls.
    view->removeWindow(); // a second press during the closing
    harness.seconds(0.3f);
    EXPECT_EQ(delegate.calls, "boce");
    EXPECT_EQ(view->closings, 1);
    EXPECT_EQ(view->getWindowState(), kWindowStateClosed);
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(harness.soundCount("window_open"), 1);
    EXPECT_EQ(harness.soundCount("window_close"), 1);
}

TEST(WindowView, ATapClosesOnlyWhenItBothStartsAndEndsOutsideTheBody)
{
    struct Case
    {
        Vec2 from, to;
        bool closes;
    };
    for (const Case& c : {Case{kOutside, kOutside, true}, Case{kInside, kOutside, false},
                          Case{kOutside, kInside, false}, Case{kInside, kInside, false}}) {
        InterfaceHarness harness;
        OpenWindow window(harness);
        InterfaceHarness::drag(c.from, c.to);
        EXPECT_EQ(window.view->getWindowState() == kWindowStateClosing, c.closes)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        // Closes the windows that the drag left open, so that the shared queue is free for the
        // next case; for one already closing the call changes nothing.
        window.view->removeWindow();
        harness.seconds(0.3f);
    }
}

TEST(WindowView, TapsOutsideAreIgnoredWhileLockedNotAllowedOrOpening)
{
    InterfaceHarness harness;
    {
        OpenWindow window(harness);
        window.view->setViewLocked(true);
        InterfaceHarness::tap(kOutside);
        EXPECT_TRUE(window.view->isOpen());
        // The lock is lifted before the second setting is tried, so each is shown to stop the tap
        // by itself.
        window.view->setViewLocked(false);
        window.view->setCloseByTapOutside(false);
        InterfaceHarness::tap(kOutside);
        EXPECT_TRUE(window.view->isOpen());
        window.view->removeWindow();
        harness.seconds(0.3f);
    }
    ProbeDelegate delegate;
    Ref<ProbeView> opening = ProbeView::create(&delegate);
    WindowsQueueController::sharedController().addWindowToQueue(opening);
    harness.frames(8);
    InterfaceHarness::tap(kOutside);
    harness.seconds(0.3f);
    EXPECT_TRUE(opening->isOpen());
}

// An open window holds every touch; one on its way out leaves them to what it uncovers, so the
// player's next tap is not lost to it.
TEST(WindowView, AClosingWindowLetsTapsThroughToTheGame)
{
    InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    Ref<interface_test::GameBeneath> game = interface_test::GameBeneath::create();
    harness.scene().addChild(game);
    OpenWindow open(harness);
    InterfaceHarness::tap(kInside);
    EXPECT_EQ(game->touches, 0);
    open.view->removeWindow();
    // Two frames keep the window within its closing, and the assertion makes sure the next tap
    // meets it there rather than after it has gone.
    harness.frames(2);
    ASSERT_EQ(open.view->getWindowState(), kWindowStateClosing);
    InterfaceHarness::tap(kInside);
    EXPECT_EQ(game->touches, 1);
}

// Without a body there is nothing to animate or to tap beside: the outer rectangle is the whole
// screen, yet a tap at its centre closes the window. The full "boce" is there right after the tap,
// with no time advanced.
TEST(WindowView, AWindowWithoutBodyOpensAtOnceAndAnyTapClosesIt)
{
    InterfaceHarness harness;
    OpenWindow window(harness, false);
    EXPECT_TRUE(window.view->isOpen());
    EXPECT_EQ(window.view->getOuterRect(), engine::Rect(0, 0, 1024, 768));
    InterfaceHarness::tap(kCentre);
    EXPECT_EQ(window.delegate.calls, "boce");
}

// buttonAction() wraps the handler: the click sounds on each of the three presses, but the handler
// runs only for the one made while the window is open.
TEST(WindowView, ButtonsActOnlyWhileTheWindowIsOpenButAlwaysClick)
{
    InterfaceHarness harness;
    ProbeDelegate delegate;
    Ref<ProbeView> view = ProbeView::create(&delegate);
    int pressed = 0;
    engine::MenuCallback press = view->buttonAction([&] { ++pressed; });
    press(nullptr); // closed
    WindowsQueueController::sharedController().addWindowToQueue(view);
    harness.frames(8);
    press(nullptr); // opening
    harness.seconds(0.3f);
    press(nullptr); // open
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(harness.soundCount("button_press"), 3);
    view->removeWindow();
    harness.seconds(0.3f);
}

// The scale is 1536 / height held between 1 and 1.2. A height of 1440 gives 1.067, 720 would give
// 2.13 and is cut to 1.2, and 2048 would give 0.75 and is raised to 1.
TEST(WindowScale, FollowsTheFrameHeightWithinItsBounds)
{
    struct Case
    {
        float height, scale;
    };
    for (const Case& c : {Case{1536, 1.0f}, Case{1280, 1.2f}, Case{1440, 1536.0f / 1440},
                          Case{720, 1.2f}, Case{2048, 1.0f}}) {
        EXPECT_FLOAT_EQ(windowScaleForFrameHeight(c.height), c.scale) << c.height;
    }
}

// A body that would reach past the screen at its scale opens smaller: here a 200 x 600 body
// with a 100-point header above it, 700 points in all, fits a 768-pixel screen only below 1.1.
TEST(WindowView, ABodyTallerThanTheScreenOpensSmallerToStayInView)
{
    InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    ProbeDelegate delegate;
    Ref<ProbeView> view = ProbeView::create(&delegate);
    engine::Node* body = view->getBackground();
    body->setContentSize({200, 600});
    // The header sits above the body's own 600 points, so the body's size alone does not tell how
    // high the window reaches. It is added before the window is queued, so the opening can take it
    // into account.
    engine::Node* header = engine::Node::create();
    header->setContentSize({200, 100});
    header->setPosition(0, 600);
    body->addChild(header);
    WindowsQueueController::sharedController().addWindowToQueue(view);
    harness.seconds(0.4f);
    ASSERT_TRUE(view->isOpen());
    const float scale = body->getScale();
    EXPECT_LT(scale, 1.2f);
    // The content size is unscaled, so it is multiplied by the scale the header inherits from the
    // body; the converted origin already includes it.
    const engine::Rect header_on_screen(header->convertToWorldSpace({0, 0}),
                                        header->getContentSize() * scale);
    EXPECT_LE(header_on_screen.getMaxY(), 768.0f);
    EXPECT_GE(body->convertToWorldSpace({0, 0}).y, 0.0f);
    // A lower bound as well, since a needlessly tiny body would pass the two checks above.
    EXPECT_GT(header_on_screen.getMaxY(), 740.0f) << "as large as fits, not smaller";
}
