#include "windows/buildings/dwelling/WindowDwelling.h"

#include "engine/ui/ProgressTimer.h"
#include "interface/popups/CPopupNoResources.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"

using windows_test::labelsShowing;
using windows_test::menuItemCount;

namespace {

class DwellingWindow : public windows_test::ShippedGameTest
{
protected:
    WindowDwellingController& dwellings() { return WindowDwellingController::sharedController(); }
};

} // namespace

// The bar and the time left follow the running deal frame by frame; a deal of no length leaves
// the bar empty.
TEST_F(DwellingWindow, TheRunningDealCountsDown)
{
    engine::Ref<CMapObjectStatic> hut = building("hut", 1);
    hut->setActionDuration(55);
    hut->setActionProgressTime(10);
    WindowDwellingView* view = dwellings().view(hut);
    open(view);
    ASSERT_TRUE(view->getTimerLabel());
    EXPECT_EQ(view->getTimerLabel()->getString(), "00:45");
    EXPECT_NEAR(view->getProgressTimer()->getPercentage(), 100.0f * 10 / 55, 0.01f);
    hut->setActionProgressTime(40);
    screen_.frames(1);
    EXPECT_EQ(view->getTimerLabel()->getString(), "00:15");
    EXPECT_NEAR(view->getProgressTimer()->getPercentage(), 100.0f * 40 / 55, 0.01f);
    hut->setActionDuration(0);
    screen_.frames(1);
    EXPECT_EQ(view->getProgressTimer()->getPercentage(), 0);
    // The upgrade plate's title and its button.
    EXPECT_EQ(labelsShowing(view, "Upgrade").size(), 2u);
    EXPECT_TRUE(view->getUpgradeButton());
}

TEST_F(DwellingWindow, AtTheHighestGradeOnlyTheRentAndTheNote)
{
    engine::Ref<CMapObjectStatic> hut = building("hut", 3);
    WindowDwellingView* view = dwellings().view(hut);
    open(view);
    EXPECT_EQ(labelsShowing(view, "Highest grade reached").size(), 1u);
    EXPECT_EQ(view->getUpgradeButton(), nullptr);
    EXPECT_TRUE(view->getTimerLabel());
}

// A lack waits for the popup with the window open, and a second press starts nothing; closing
// the window sends the popup away with it.
TEST_F(DwellingWindow, ALackWaitsForThePopupAndLeavesWithTheWindow)
{
    engine::Ref<CMapObjectStatic> hut = building("hut", 1);
    setStock("gold", 1000);
    setStock("wood", 10); // grade 2 needs 30
    WindowDwellingView* view = dwellings().view(hut);
    open(view);
    view->getUpgradeButton()->activate();
    engine::Ref<CPopupNoResources> popup = dwellings().getPendingPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getMissing().at(resources().getResourceID("wood")), 20);
    view->getUpgradeButton()->activate();
    EXPECT_EQ(dwellings().getPendingPopup(), popup.get());
    EXPECT_EQ(hut->getObjectGrade(), 1);
    EXPECT_TRUE(view->isOpen());

    view->removeWindow();
    EXPECT_EQ(dwellings().getPendingPopup(), nullptr);
    screen_.seconds(1.0f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(hut->getObjectGrade(), 1);
    EXPECT_EQ(resources().getAmount("gold"), 1000);
    EXPECT_EQ(dwellings().currentView(), nullptr);
}
