#include <gtest/gtest.h>

#include "interface/controller/InterfaceController.h"
#include "interface/popups/CPopupNoSpace.h"
#include "map/controller/MapController.h"
#include "online/android/DeviceInfo.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "voyages/tutorial/TutorialController.h"

namespace {

// The back key on the shipped game, with the island marked ready.
class BackKeyTest : public windows_test::ShippedGameTest
{
protected:
    static WindowsQueueController& windows() { return WindowsQueueController::sharedController(); }
    static DialogsQueueController& dialogs() { return DialogsQueueController::sharedController(); }
    void back()
    {
        online::onBackKey();
        screen_.seconds(0.7f);
    }
};

} // namespace

// Nothing before the island is ready; then each press closes the topmost thing, a dialog over a
// window first, and with nothing open it asks whether to leave.
TEST_F(BackKeyTest, ClosesTheTopmostThingElseAsksToLeave)
{
    back();
    EXPECT_FALSE(windows().activeWindowExists());

    MapController::sharedController()->setIsReady(true);
    back();
    ASSERT_TRUE(windows().activeWindowExists()); // the exit window
    CWindowView* exit = windows().getCurrentWindow();

    engine::Ref<CPopupNoSpace> popup = CPopupNoSpace::create(kStorageTypeWarehouse);
    ASSERT_TRUE(popup);
    dialogs().addDialogToQueue(popup);
    screen_.seconds(0.7f);
    ASSERT_TRUE(dialogs().activeDialogExists());

    back();
    EXPECT_FALSE(dialogs().activeDialogExists());
    EXPECT_EQ(windows().getCurrentWindow(), exit);
    back();
    EXPECT_FALSE(windows().activeWindowExists());

    // During a tutorial step the key does nothing, even with a window open.
    back();
    ASSERT_TRUE(windows().activeWindowExists());
    TutorialController::activateTutorialStep(2, 1);
    ASSERT_TRUE(TutorialController::active());
    back();
    EXPECT_TRUE(windows().activeWindowExists());
}
