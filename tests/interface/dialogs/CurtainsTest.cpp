#include "interface/dialogs/CDialogCurtains.h"
#include "interface/dialogs/CDialogPopup.h"
#include "tests/interface/popups/PopupFixture.h"

using engine::Ref;
using interface_test::InterfaceHarness;
using interface_test::PopupTest;

namespace {

DialogsQueueController& dialogs()
{
    return DialogsQueueController::sharedController();
}

struct Owner : IDialogBaseDelegate
{
    void onDialogShown(int) override { ++shown; }
    void onDialogHidden(int) override { ++hidden; }
    int shown = 0, hidden = 0;
};

constexpr engine::Vec2 kMiddle{512, 384};

} // namespace

// The speakers come in from their sides between closing bars and the bubble stands beside whoever
// speaks; taps wait until the scene is still; a third speaker takes the place of the one who does
// not speak next; after the last line everything leaves, the next tap is the game's again at once,
// and the owner hears of it once.
TEST_F(PopupTest, CurtainsSceneSeatsItsSpeakersAndStepsOnTaps)
{
    Ref<interface_test::GameBeneath> game = interface_test::GameBeneath::create();
    harness().scene().addChild(game);
    const int officer = 3, princess = 2, counselor = 1;
    ASSERT_EQ(ManagerPersonage::sharedManager().getPersonageName(officer), "officer");
    Owner owner;
    Ref<CDialogBase> made = CDialogBase::create("intro_battle_began", &owner);
    Ref<CDialogCurtains> scene = dynamic_cast<CDialogCurtains*>(made.get());
    ASSERT_TRUE(scene);
    scene->addMessage("A third voice.", counselor);
    scene->addMessage("And the first again.", officer);
    EXPECT_EQ(scene->getLeftSpeaker(), officer);
    EXPECT_EQ(scene->getRightSpeaker(), princess);
    ASSERT_TRUE(scene->getLeftPortrait() && scene->getRightPortrait());
    EXPECT_LT(scene->getLeftPortrait()->getPositionX(), 0); // waiting off screen

    dialogs().addDialogToQueue(scene);
    harness().seconds(0.3f);
    InterfaceHarness::tap(kMiddle); // still coming in
    harness().seconds(0.8f);
    EXPECT_EQ(owner.shown, 1);
    EXPECT_EQ(scene->getCurrentMessageIndex(), 0);
    EXPECT_FLOAT_EQ(scene->getLeftPortrait()->getPositionX(), 0.18f * 1024);
    EXPECT_FLOAT_EQ(scene->getTopCurtain()->getPositionY(), 768 - 0.18f * 768);
    EXPECT_FLOAT_EQ(scene->getBubble()->getAnchorPoint().x, 0);
    screenshot("dialog-curtains");

    InterfaceHarness::tap(kMiddle);
    harness().seconds(0.6f);
    EXPECT_EQ(scene->getCurrentMessageIndex(), 1);
    EXPECT_FLOAT_EQ(scene->getBubble()->getAnchorPoint().x, 1); // beside the right speaker

    InterfaceHarness::tap(kMiddle);
    harness().seconds(0.6f);
    EXPECT_EQ(scene->getRightSpeaker(), counselor); // the officer speaks next, so he stays
    EXPECT_EQ(scene->getLeftSpeaker(), officer);

    InterfaceHarness::tap(kMiddle);
    harness().seconds(0.6f);
    InterfaceHarness::tap(kMiddle); // past the last line
    EXPECT_EQ(scene->getDialogState(), kDialogStateHiding);
    EXPECT_EQ(game->touches, 0); // every tap so far was the scene's
    InterfaceHarness::tap(kMiddle);
    EXPECT_EQ(game->touches, 1);
    harness().seconds(0.7f);
    EXPECT_TRUE(scene->isFinished());
    EXPECT_EQ(owner.hidden, 1);
    EXPECT_FALSE(dialogs().activeDialogExists());
}

// With a window open only the popup over windows comes; the waiting window and the curtains
// follow one at a time once the popup and the window have gone; the back key's drop of the
// curtains still ends them once.
TEST_F(PopupTest, CurtainsAndWindowsNeverShowTogether)
{
    Ref<interface_test::ProbeView> first = openWindow();
    interface_test::ProbeDelegate secondOwner;
    Ref<interface_test::ProbeView> second = interface_test::ProbeView::create(&secondOwner);
    ASSERT_TRUE(first && second);
    auto& windows = WindowsQueueController::sharedController();
    windows.addWindowToQueue(second);
    Owner curtainsOwner;
    Ref<CDialogBase> curtains = CDialogBase::create("intro_battle_began", &curtainsOwner);
    Ref<CDialogPopup> popup = CDialogPopup::create("Over the window.", 1);
    ASSERT_TRUE(curtains && popup);
    dialogs().addDialogToQueue(curtains);
    dialogs().addDialogToQueue(popup);
    harness().seconds(0.7f);
    EXPECT_EQ(dialogs().getCurrentDialog(), popup.get());

    InterfaceHarness::tap(kMiddle); // the popup's one line: it goes
    harness().seconds(0.7f);
    windows.closeCurrentWindow();
    int together = 0, secondShown = 0, curtainsShown = 0;
    for (int frame = 0; frame < 240; ++frame) {
        harness().frames(1);
        const bool window = windows.getCurrentWindow() == second.get();
        const bool scene = dialogs().getCurrentDialog() == curtains.get();
        together += window && scene;
        secondShown += window;
        curtainsShown += scene;
        if (window && second->isOpen()) windows.closeCurrentWindow();
        if (scene && curtains->getDialogState() == kDialogStateShown) break;
    }
    EXPECT_EQ(together, 0);
    EXPECT_GT(secondShown, 0);
    ASSERT_GT(curtainsShown, 0);
    EXPECT_EQ(second->getParent(), nullptr);

    EXPECT_TRUE(dialogs().removeCurrentDialog());
    EXPECT_EQ(curtainsOwner.hidden, 1);
    harness().seconds(0.7f);
    EXPECT_EQ(curtainsOwner.hidden, 1);
    EXPECT_FALSE(dialogs().removeCurrentDialog());
}
