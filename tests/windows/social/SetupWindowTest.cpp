#include "engine/base/Director.h"
#include "engine/platform/UserDefaults.h"
#include "interface/controller/InterfaceController.h"
#include "interface/widgets/Slider.h"
#include "interface/windows/CWindowConnectionError.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "windows/social/setup/WindowSetup.h"

using engine::Vec2;

namespace {

// The settings window on the shipped texts, opened the way the HUD's options open it.
class SetupWindow : public windows_test::ShippedGameTest
{
protected:
    WindowSetupView* openSetup()
    {
        InterfaceController::sharedController()->clickSetup();
        WindowSetupView* shown = WindowSetupController::sharedController().currentView();
        if (!shown) return nullptr;
        screen_.seconds(0.5f);
        return shown->isOpen() ? shown : nullptr;
    }

    // A point of the slider's bar, as a share of its width, in scene points.
    static Vec2 onBar(CSlider* slider, float share)
    {
        const engine::Size size = slider->getContentSize();
        return slider->convertToWorldSpace(Vec2(size.width * share, size.height / 2));
    }

    static Vec2 centreOf(engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }

    // A tap that lifts where it came down, with no move between.
    static void tapInPlace(Vec2 at)
    {
        engine::Touch touch(1, at);
        std::vector<engine::Touch*> touches{&touch};
        auto& dispatcher = engine::Director::shared().getTouchDispatcher();
        dispatcher.touchesBegan(touches);
        dispatcher.touchesEnded(touches);
    }

    static float storedMusic()
    {
        return engine::UserDefaults::shared().getFloatForKey("music_volume", -1);
    }
};

} // namespace

// The window builds inside the screen with both sliders, the three switches unticked, no
// support line for a player the server has not numbered, and leaves nothing behind once closed.
TEST_F(SetupWindow, OpensFromTheHudAndDrawsItsBody)
{
    engine::Ref<WindowSetupView> view = openSetup();
    ASSERT_TRUE(view);
    expectInsideTheScreen(*view);
    for (int network = 0; network < WindowSetupView::kNetworkCount; ++network) {
        auto kind = static_cast<WindowSetupView::kNetwork>(network);
        ASSERT_TRUE(view->getSwitch(kind));
        EXPECT_TRUE(view->getSwitch(kind)->isEnabled());
        EXPECT_FALSE(view->getCheckMark(kind)->isVisible());
    }
    EXPECT_FLOAT_EQ(view->getMusicSlider()->getProgress(), CSettings::shared().getMusicVolume());
    EXPECT_EQ(view->getSupportLabel(), nullptr);
    EXPECT_FALSE(windows_test::labelsShowing(view.get(), "Privacy Policy").empty());
    EXPECT_FALSE(windows_test::labelsShowing(view.get(), "Terms of Service").empty());

    const engine::Color4B inside = screen_.screen().pixel(512, 384);
    const engine::Color4B beside = screen_.screen().pixel(20, 20);
    EXPECT_FALSE(testsupport::near(inside, beside)) << testsupport::describe(inside);
    saveScreenshot("setup");

    WindowsQueueController::sharedController().closeCurrentWindow();
    screen_.seconds(0.5f);
    EXPECT_EQ(WindowSetupController::sharedController().currentView(), nullptr);
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(view->referenceCount(), 1u);
}

// Dragging a knob changes its volume at once; the user defaults are written only when the window
// has closed. Neither a tap nor a drag on a slider closes the window, a tap outside the frame does.
TEST_F(SetupWindow, SlidersSetVolumesAtOnceAndSaveThemOnClose)
{
    WindowSetupView* view = openSetup();
    ASSERT_TRUE(view);
    const float before = storedMusic();

    CSlider* music = view->getMusicSlider();
    interface_test::InterfaceHarness::drag(onBar(music, music->getProgress()), onBar(music, -0.5f));
    EXPECT_FLOAT_EQ(CSettings::shared().getMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(storedMusic(), before);

    // The effects slider sits below the music one: a drag of its knob must reach it.
    CSlider* effects = view->getEffectsSlider();
    interface_test::InterfaceHarness::drag(onBar(effects, effects->getProgress()),
                                           onBar(effects, 1.5f));
    EXPECT_FLOAT_EQ(CSettings::shared().getEffectsVolume(), 1.0f);
    tapInPlace(onBar(effects, 0.5f));
    EXPECT_FLOAT_EQ(CSettings::shared().getEffectsVolume(), 0.5f);
    screen_.seconds(0.5f);
    EXPECT_TRUE(view->isOpen());

    interface_test::InterfaceHarness::tap({10, 10});
    screen_.seconds(0.5f);
    EXPECT_EQ(WindowSetupController::sharedController().currentView(), nullptr);
    EXPECT_FLOAT_EQ(storedMusic(), 0.0f);
}

// A switch stays disabled from its press until the settings report a change; a login that
// finishes while the window is open ticks the box and turns the switch into a disconnect one.
TEST_F(SetupWindow, SwitchesFollowTheSettingsWhileOpen)
{
    WindowSetupView* view = openSetup();
    ASSERT_TRUE(view);
    engine::MenuItem* twitter = view->getSwitch(WindowSetupView::kNetworkTwitter);
    interface_test::InterfaceHarness::tap(centreOf(twitter));
    EXPECT_FALSE(twitter->isEnabled());
    screen_.seconds(1.0f); // no answer: a failed login leaves it so
    EXPECT_FALSE(twitter->isEnabled());
    EXPECT_TRUE(view->isOpen());

    CSettings::shared().twDidLogin();
    screen_.frames(2);
    EXPECT_TRUE(twitter->isEnabled());
    EXPECT_TRUE(view->getCheckMark(WindowSetupView::kNetworkTwitter)->isVisible());
    EXPECT_FALSE(view->getCheckMark(WindowSetupView::kNetworkGPlus)->isVisible());

    CSettings::shared().gpDidLogin();
    CSettings::shared().twDidLogout();
    screen_.frames(2);
    EXPECT_TRUE(view->getCheckMark(WindowSetupView::kNetworkGPlus)->isVisible());
    EXPECT_FALSE(view->getCheckMark(WindowSetupView::kNetworkTwitter)->isVisible());

    WindowsQueueController::sharedController().closeCurrentWindow();
    screen_.seconds(0.5f);
    EXPECT_EQ(WindowSetupController::sharedController().currentView(), nullptr);
}

// Offline (the device has not reported a connection), the Facebook switch brings the connection
// notice over the window; a tap outside its frame sends the notice away and leaves the window.
TEST_F(SetupWindow, OfflineASwitchBringsTheConnectionNotice)
{
    WindowSetupView* view = openSetup();
    ASSERT_TRUE(view);
    const auto notices = [this] {
        int count = 0;
        windows_test::walk(&screen_.scene(), [&](engine::Node* node) {
            count += dynamic_cast<CWindowConnectionError*>(node) != nullptr;
        });
        return count;
    };
    EXPECT_EQ(notices(), 0);
    interface_test::InterfaceHarness::tap(
        centreOf(view->getSwitch(WindowSetupView::kNetworkFacebook)));
    screen_.frames(2);
    EXPECT_EQ(notices(), 1);
    interface_test::InterfaceHarness::tap({4, 4});
    screen_.frames(2);
    EXPECT_EQ(notices(), 0);
    EXPECT_TRUE(view->isOpen());
}
