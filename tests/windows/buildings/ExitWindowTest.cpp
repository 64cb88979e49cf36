/*
 * Drives the exit window through the shared windows queue: a test takes the view from the
 * controller, queues it, lets the harness run time forward, then activates menu items or taps the
 * screen. Buttons are found by walking the node tree and counting a menu's children, so a change
 * in how the window groups its buttons breaks the search. Whether the game ends is read from the
 * director after one more frame.
 */
#include "engine/ui/Menu.h"
#include "tests/interface/InterfaceHarness.h"
#include "windows/buildings/exit/WindowExitGame.h"

using interface_test::InterfaceHarness;

namespace {

// The answers of the exit window's row, left to right.
std::vector<engine::MenuItem*> answers(CWindowView& view)
{
    std::vector<engine::MenuItem*> found;
    // The lambda calls itself, so it needs a named std::function captured by reference. A menu of
    // two items is taken as the row; a menu of one, such as the header's, is passed over.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (dynamic_cast<engine::Menu*>(child) && child->getChildrenCount() == 2) {
                for (engine::Node* item : child->getChildren())
                    found.push_back(static_cast<engine::MenuItem*>(item));
            }
            walk(child);
        }
    };
    walk(&view);
    return found;
}

} // namespace

TEST(ExitWindow, CancelClosesItAndTheBackKeyOpensAFreshOne)
{
    InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    auto& exit = WindowExitGameController::sharedController();
    // The reference keeps the closed view alive, so its parent can still be read and the later
    // view cannot reuse its address.
    engine::Ref<WindowExitGameView> first = exit.view();
    ASSERT_TRUE(first);
    EXPECT_EQ(exit.view(), first.get());
    WindowsQueueController::sharedController().addWindowToQueue(first);
    harness.seconds(0.4f);
    ASSERT_TRUE(first->isOpen());
    EXPECT_FLOAT_EQ(first->getMaxScale(), 1.2f); // 768 pixels high

    auto buttons = answers(*first);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_LT(buttons[0]->getPositionX(), buttons[1]->getPositionX());
    buttons[0]->activate(); // "no"
    harness.seconds(0.4f);
    EXPECT_EQ(exit.currentView(), nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_FALSE(WindowsQueueController::sharedController().activeWindowExists());
    harness.frames(1);
    EXPECT_FALSE(engine::Director::shared().isEnded());

    WindowExitGameView* second = exit.view();
    EXPECT_NE(second, first.get());
}

TEST(ExitWindow, ConfirmEndsTheGameOnlyOnceOpen)
{
    InterfaceHarness harness;
    auto& exit = WindowExitGameController::sharedController();
    WindowExitGameView* view = exit.view();
    ASSERT_TRUE(view);
    auto buttons = answers(*view);
    ASSERT_EQ(buttons.size(), 2u);
    WindowsQueueController::sharedController().addWindowToQueue(view);
    // Eight frames leave the window still opening; the 0.3 seconds further down let it finish.
    harness.frames(8);
    buttons[1]->activate(); // during the opening: only the click
    harness.frames(1);
    EXPECT_FALSE(engine::Director::shared().isEnded());
    harness.seconds(0.3f);
    buttons[1]->activate();
    harness.frames(1);
    EXPECT_TRUE(engine::Director::shared().isEnded());
    // Both presses click, the ignored one included.
    EXPECT_EQ(harness.soundCount("button_press"), 2);
}

// The header's close button sits in a menu above the window's own layer, so a real tap on it
// reaches it and closes the window; a tap on the body does nothing.
TEST(ExitWindow, TheHeaderCloseButtonTakesARealTap)
{
    InterfaceHarness harness;
    WindowExitGameView* view = WindowExitGameController::sharedController().view();
    ASSERT_TRUE(view);
    WindowsQueueController::sharedController().addWindowToQueue(view);
    harness.seconds(0.4f);
    engine::MenuItem* close = nullptr;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (dynamic_cast<engine::Menu*>(child) && child->getChildrenCount() == 1)
                close = static_cast<engine::MenuItem*>(child->getChildren().front());
            walk(child);
        }
    };
    walk(view);
    ASSERT_TRUE(close);
    const engine::Size size = close->getContentSize();
    // Taps take world coordinates, so the button's local centre is converted, and only after the
    // wait, when the window has finished opening.
    const engine::Vec2 centre = close->convertToWorldSpace({size.width / 2, size.height / 2});

    // The body is tapped first, while the window can still prove that it stayed open.
    InterfaceHarness::tap({512, 380});
    EXPECT_TRUE(view->isOpen());
    InterfaceHarness::tap(centre);
    EXPECT_EQ(view->getWindowState(), kWindowStateClosing);
    harness.seconds(0.3f);
    EXPECT_FALSE(WindowsQueueController::sharedController().activeWindowExists());
}
