#include <algorithm>
#include <cmath>
#include <vector>

#include "core/clock/Timer.h"
#include "engine/base/Clock.h"
#include "interface/dialogs/CDialogPopup.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "tests/interface/InterfaceHarness.h"
#include "tests/interface/ProbeWindow.h"

using engine::Ref;
using interface_test::InterfaceHarness;

namespace {

// What a dialog's owner heard, in order: +id when shown, -id when hidden.
struct Listener : IDialogBaseDelegate
{
    void onDialogShown(int dialogId) override { heard.push_back(dialogId); }
    void onDialogHidden(int dialogId) override { heard.push_back(-dialogId); }
    std::vector<int> heard;
};

DialogsQueueController& queue()
{
    return DialogsQueueController::sharedController();
}

constexpr engine::Vec2 kMiddle{512, 384};

} // namespace

// A popup comes at the queue's next step, shows in half a second, goes on a tap and leaves the
// queue; the one behind it comes only after that.
TEST(DialogQueue, ShowsDialogsOneAfterTheOtherAndEachTellsItsOwner)
{
    InterfaceHarness harness;
    Listener listener;
    Ref<CDialogPopup> first = CDialogPopup::create("First", 0);
    Ref<CDialogPopup> second = CDialogPopup::create("Second", 0);
    ASSERT_TRUE(first && second);
    first->setDelegate(&listener);
    queue().addDialogToQueue(first);
    queue().addDialogToQueue(second);
    EXPECT_FALSE(queue().queueEmpty());

    harness.seconds(0.2f);
    EXPECT_EQ(queue().getCurrentDialog(), first.get());
    EXPECT_EQ(first->getDialogState(), kDialogStateShowing);
    InterfaceHarness::tap(kMiddle); // not yet shown: ignored
    harness.seconds(0.6f);
    EXPECT_EQ(first->getDialogState(), kDialogStateShown);
    EXPECT_EQ(listener.heard, std::vector<int>{0});

    InterfaceHarness::tap(kMiddle);
    EXPECT_EQ(first->getDialogState(), kDialogStateHiding);
    harness.seconds(0.3f);
    EXPECT_EQ(queue().getCurrentDialog(), first.get()); // still hiding: the second waits
    harness.seconds(0.4f);
    EXPECT_EQ(listener.heard, (std::vector<int>{0, -0}));
    EXPECT_TRUE(first->isFinished());
    EXPECT_EQ(first->getParent(), nullptr);
    harness.seconds(0.2f);
    EXPECT_EQ(queue().getCurrentDialog(), second.get());
    EXPECT_TRUE(queue().queueEmpty());
    EXPECT_EQ(harness.soundCount("tip_show"), 2);
    EXPECT_EQ(harness.soundCount("tip_hide"), 1);
}

// A dialog dropped before it has hidden still ends once; hiding it afterwards changes nothing.
// A dialog hidden while it waits leaves the queue unseen.
TEST(DialogQueue, ADroppedOrWithdrawnDialogEndsExactlyOnce)
{
    InterfaceHarness harness;
    Listener listener;
    Ref<CDialogPopup> shown = CDialogPopup::create("Shown", 0);
    Ref<CDialogPopup> waiting = CDialogPopup::create("Waiting", 0);
    shown->setDelegate(&listener);
    waiting->setDelegate(&listener);
    queue().addDialogToQueue(shown);
    queue().addDialogToQueue(waiting);
    harness.seconds(0.8f);
    ASSERT_EQ(shown->getDialogState(), kDialogStateShown);

    waiting->hideDialog();
    EXPECT_TRUE(queue().queueEmpty());
    EXPECT_TRUE(queue().removeCurrentDialog());
    EXPECT_FALSE(queue().removeCurrentDialog());
    shown->hideDialog();
    harness.seconds(1);
    EXPECT_EQ(listener.heard, (std::vector<int>{0, 0, 0})); // shown, then two ends, once each
    EXPECT_EQ(std::count(listener.heard.begin(), listener.heard.end(), 0), 3);
    EXPECT_FALSE(queue().activeDialogExists());
}

// Disabling hides the dialog on screen and takes no new one; pausing lets the current one run.
TEST(DialogQueue, DisablingHidesAndPausingHoldsBack)
{
    InterfaceHarness harness;
    Ref<CDialogPopup> first = CDialogPopup::create("First", 0);
    Ref<CDialogPopup> second = CDialogPopup::create("Second", 0);
    queue().addDialogToQueue(first);
    harness.seconds(0.8f);
    queue().disable();
    EXPECT_FALSE(first->isVisible());
    InterfaceHarness::tap(kMiddle); // a disabled popup claims nothing
    EXPECT_EQ(first->getDialogState(), kDialogStateShown);
    queue().enable();
    EXPECT_TRUE(first->isVisible());

    queue().pauseQueueProcessing();
    queue().addDialogToQueue(second);
    InterfaceHarness::tap(kMiddle);
    harness.seconds(1);
    EXPECT_TRUE(first->isFinished());
    EXPECT_FALSE(queue().activeDialogExists());
    EXPECT_TRUE(queue().isDialogInQueue(second->getDialogID()));
    queue().resumeQueueProcessing();
    harness.seconds(0.2f);
    EXPECT_EQ(queue().getCurrentDialog(), second.get());
}

// Without hide by tap a popup stays on its last message and takes only taps on its bubble.
TEST(DialogPopup, StaysOnItsLastMessageWhenTapsDoNotHideIt)
{
    InterfaceHarness harness;
    Ref<CDialogPopup> popup = CDialogPopup::create("One", 0);
    popup->addMessage("Two", 0);
    popup->setHideByTap(false);
    queue().addDialogToQueue(popup);
    harness.seconds(0.8f);
    EXPECT_TRUE(popup->onTouchBegan(nullptr)); // more follow: every touch is claimed
    InterfaceHarness::tap(kMiddle);
    EXPECT_EQ(popup->getCurrentMessageIndex(), 1);
    EXPECT_EQ(popup->getTextLabel()->getString(), "Two");

    harness.seconds(0.5f);
    InterfaceHarness::tap({1000, 700}); // far from the bubble: not claimed
    EXPECT_EQ(popup->getCurrentMessageIndex(), 1);
    const engine::Rect bubble = popup->getBubble()->getBoundingBox();
    InterfaceHarness::tap({bubble.getMidX(), bubble.getMidY()});
    harness.seconds(1);
    EXPECT_EQ(popup->getDialogState(), kDialogStateShown);
    EXPECT_FALSE(popup->isFinished());
    EXPECT_EQ(CDialogPopup::create("", 0), nullptr);
}

// Texts that overflow the smallest bubble are relaid in a shape between 2:1 and 1.4:1.
TEST(SpeechBubble, OverflowingTextsTakeAFlatterShapeTheLongerTheyAre)
{
    EXPECT_EQ(speechLineWidth({100, 50}), 0);
    EXPECT_EQ(speechLineWidth({60, 20}), 0);
    struct Case
    {
        engine::Size label;
        float ratio;
    };
    for (const Case& c : {Case{{101, 50}, 1.4f * (1 - 5000 / 5050.0f) + 2.0f * 5000 / 5050.0f},
                          Case{{400, 100}, 1.4f * (1 - 0.125f) + 2.0f * 0.125f},
                          Case{{4000, 100}, 1.4f * (1 - 0.0125f) + 2.0f * 0.0125f}}) {
        const float area = c.label.width * c.label.height;
        EXPECT_NEAR(speechLineWidth(c.label), std::sqrt(area * c.ratio), 1e-3f);
    }

    InterfaceHarness harness;
    engine::Ref<engine::Label> label = createSpeechLabel(
        "one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
        "fifteen sixteen seventeen eighteen nineteen twenty",
        100);
    const engine::Size bubble = fitSpeechLabel(*label);
    EXPECT_GT(bubble.width, bubble.height);
    EXPECT_LT(bubble.width / bubble.height, 2.2f);
}

namespace {

// A full-screen dialog that does not sit over windows, as the story dialogs do.
class StoryDialog : public CDialogBase
{
public:
    static StoryDialog* create()
    {
        auto* dialog = new StoryDialog();
        dialog->init();
        dialog->addMessage("Story", 0);
        dialog->autorelease();
        return dialog;
    }
    void onEnter() override
    {
        CDialogBase::onEnter();
        showDialog();
    }
    void updateDialog() override {}
};

} // namespace

// With a window open a story dialog keeps its place while a popup behind it goes first; the story
// comes once the window has closed, and then holds the next window back.
TEST(DialogQueue, WhileAWindowIsOpenOnlyPopupsComeAndAStoryHoldsWindowsBack)
{
    InterfaceHarness harness;
    interface_test::ProbeDelegate windowDelegate;
    Ref<interface_test::ProbeView> window = interface_test::ProbeView::create(&windowDelegate);
    auto& windows = WindowsQueueController::sharedController();
    windows.addWindowToQueue(window);
    harness.seconds(0.2f);
    ASSERT_TRUE(windows.activeWindowExists());

    Ref<StoryDialog> story = StoryDialog::create();
    Ref<CDialogPopup> popup = CDialogPopup::create("Tip", 0);
    queue().addDialogToQueue(story);
    queue().addDialogToQueue(popup);
    harness.seconds(0.2f);
    EXPECT_EQ(queue().getCurrentDialog(), popup.get());
    EXPECT_TRUE(queue().isDialogInQueue(story->getDialogID()));
    EXPECT_TRUE(queue().removeCurrentDialog());

    windows.closeCurrentWindow();
    harness.seconds(1);
    ASSERT_FALSE(windows.activeWindowExists());
    EXPECT_EQ(queue().getCurrentDialog(), story.get());

    interface_test::ProbeDelegate nextDelegate;
    Ref<interface_test::ProbeView> next = interface_test::ProbeView::create(&nextDelegate);
    windows.addWindowToQueue(next);
    harness.seconds(0.3f);
    EXPECT_FALSE(windows.activeWindowExists());
    story->hideDialog();
    harness.seconds(0.8f);
    EXPECT_TRUE(windows.activeWindowExists());
}

// With an auto-step time the messages move on every three seconds of game time, without a tap.
TEST(DialogPopup, AutoStepAdvancesOnTheGameClock)
{
    engine::ManualClock clock;
    InterfaceHarness harness;
    Timer::run();
    Ref<CDialogPopup> popup = CDialogPopup::create("One", 0);
    popup->addMessage("Two", 0);
    popup->addMessage("Three", 0);
    popup->setAutoStepTime(3);
    queue().addDialogToQueue(popup);
    auto play = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            clock.advance(1.0 / 60);
            harness.frames(1);
        }
    };
    play(2.8f);
    EXPECT_EQ(popup->getCurrentMessageIndex(), 0);
    play(0.4f);
    EXPECT_EQ(popup->getCurrentMessageIndex(), 1);
    EXPECT_EQ(popup->getTextLabel()->getString(), "Two");
    play(3);
    EXPECT_EQ(popup->getCurrentMessageIndex(), 2);
}
