/*
 * Runs the shared windows queue through adding, pushing, pausing, locking and closing, with frames
 * of simulated time between the steps. Each test builds a harness first, then probes whose
 * delegate records the calls its view makes, so both the state on screen and the history can be
 * checked. Windows open and close over time, so a check on the finished state follows a
 * harness.seconds call. The queue is a single shared controller, reached through one helper.
 */
#include "tests/interface/InterfaceHarness.h"
#include "tests/interface/ProbeWindow.h"

using engine::Ref;
using engine::Vec2;
using interface_test::InterfaceHarness;
using interface_test::ProbeDelegate;
using interface_test::ProbeView;

namespace {

WindowsQueueController& queue()
{
    return WindowsQueueController::sharedController();
}

// The delegate is declared before the view because members are built in that order and destroyed
// in reverse: the view gets the address of a finished delegate, and the probe lets go of the view
// first.
struct Probe
{
    Probe() : view(ProbeView::create(&delegate)) {}
    ProbeDelegate delegate;
    Ref<ProbeView> view;
};

} // namespace

TEST(WindowsQueue, ShowsQueuedWindowsOneAfterAnotherAndEachOnce)
{
    InterfaceHarness harness;
    Probe a, b;
    queue().addWindowToQueue(a.view);
    queue().addWindowToQueue(b.view);
    queue().addWindowToQueue(a.view); // already waiting
    harness.seconds(0.5f);
    EXPECT_TRUE(a.view->isOpen());
    EXPECT_EQ(b.view->getParent(), nullptr);
    queue().addWindowToQueue(a.view); // current
    EXPECT_EQ(queue().getCurrentWindow(), a.view.get());

    queue().closeCurrentWindow();
    harness.seconds(0.5f);
    EXPECT_EQ(a.view->getParent(), nullptr);
    EXPECT_TRUE(b.view->isOpen());
    // The current window is not counted as waiting, so the queue is empty while b is still open.
    EXPECT_TRUE(queue().queueEmpty());
    // Opening records "bo" and closing adds "ce", so one "boce" means a single full round despite
    // three adds.
    EXPECT_EQ(a.delegate.calls, "boce");
    EXPECT_EQ(harness.soundCount("window_open"), 2);
}

TEST(WindowsQueue, APausedQueueHoldsWaitingWindowsButTheCurrentOneStillCloses)
{
    InterfaceHarness harness;
    Probe a, b;
    queue().addWindowToQueue(a.view);
    harness.seconds(0.4f);
    queue().addWindowToQueue(b.view);
    queue().pauseQueueProcessing();
    // The pause comes before the close, so b's turn arrives while the queue is held. Resuming
    // alone must then open it, with no second add.
    queue().closeCurrentWindow();
    harness.seconds(0.6f);
    EXPECT_FALSE(queue().activeWindowExists());
    EXPECT_EQ(b.view->getParent(), nullptr);
    queue().resumeQueueProcessing();
    harness.seconds(0.4f);
    EXPECT_TRUE(b.view->isOpen());
}

// A window pushed over another: the covered one stays on screen out of reach of touches, and
// comes back without opening again once the pushed one has closed.
TEST(WindowsQueue, APushedWindowCoversTheCurrentOneUntilItCloses)
{
    InterfaceHarness harness;
    Probe below, above;
    queue().addWindowToQueue(below.view);
    harness.seconds(0.4f);
    int hiddenPresses = 0;
    engine::MenuCallback hidden = below.view->buttonAction([&] { ++hiddenPresses; });

    queue().pushWindow(above.view);
    harness.seconds(0.4f);
    EXPECT_EQ(queue().getCurrentWindow(), above.view.get());
    EXPECT_TRUE(below.view->isCovered());
    // The callback is called directly, past any touch handling, so the action itself has to refuse
    // while its window is covered.
    hidden(nullptr);
    EXPECT_EQ(hiddenPresses, 0);

    above.view->removeWindow();
    harness.seconds(0.5f);
    EXPECT_EQ(queue().getCurrentWindow(), below.view.get());
    EXPECT_FALSE(below.view->isCovered());
    EXPECT_EQ(below.delegate.calls, "bo"); // not reopened
    hidden(nullptr);
    EXPECT_EQ(hiddenPresses, 1);
    // One sound for each window opened; uncovering the lower one must not add a third.
    EXPECT_EQ(harness.soundCount("window_open"), 2);
}

// The window that closed is the one that leaves, even when it is not the current one.
TEST(WindowsQueue, AClosingWindowThatIsNotCurrentLeavesAloneAndTheCurrentOneStays)
{
    InterfaceHarness harness;
    Probe below, above;
    queue().addWindowToQueue(below.view);
    harness.seconds(0.4f);
    // No frame runs between this call and the push, so the lower window is still closing when it
    // stops being current.
    below.view->removeWindow();     // starts closing...
    queue().pushWindow(above.view); // ...while another is pushed over it
    harness.seconds(0.5f);
    EXPECT_EQ(below.view->getParent(), nullptr);
    EXPECT_EQ(queue().getCurrentWindow(), above.view.get());
    EXPECT_TRUE(above.view->isOpen());
    EXPECT_TRUE(queue().queueEmpty());
}

TEST(WindowsQueue, PushingAWaitingWindowTakesItOutOfTheList)
{
    InterfaceHarness harness;
    Probe a, b;
    queue().addWindowToQueue(a.view);
    harness.seconds(0.4f);
    queue().addWindowToQueue(b.view);
    queue().pushWindow(b.view);
    harness.seconds(0.4f);
    b.view->removeWindow();
    harness.seconds(0.5f);
    EXPECT_EQ(queue().getCurrentWindow(), a.view.get());
    EXPECT_TRUE(queue().queueEmpty());
    // An entry left in the waiting list could open b a second time and lengthen this record.
    EXPECT_EQ(b.delegate.calls, "boce");
}

TEST(WindowsQueue, ALockedWindowIgnoresTheHeaderCloseButton)
{
    InterfaceHarness harness;
    Probe a;
    queue().addWindowToQueue(a.view);
    harness.seconds(0.4f);
    queue().lockCurrentWindow();
    queue().onCloseItemPressed();
    EXPECT_TRUE(a.view->isOpen());
    queue().unlockCurrentWindow();
    queue().onCloseItemPressed();
    // Checked before any frame runs: the press changes the state at once, and the closing itself
    // takes time.
    EXPECT_EQ(a.view->getWindowState(), kWindowStateClosing);
    harness.seconds(0.3f);
}

TEST(WindowsQueue, PopupsRideAboveTheWindows)
{
    InterfaceHarness harness;
    EXPECT_FALSE(queue().addPopupWindow(nullptr));
    Ref<engine::Node> popup = engine::Node::create();
    EXPECT_TRUE(queue().addPopupWindow(popup));
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    queue().removePopupWindow(popup);
    // The test's own Ref keeps the popup alive after its removal, so its parent can still be read.
    EXPECT_EQ(popup->getParent(), nullptr);
}
