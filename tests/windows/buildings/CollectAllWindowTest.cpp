/*
 * Tests the collect-all window from the choice of rewards to the payment. The model's choice is
 * checked on plain bundles without a window, then the controller's refusal when nothing can be
 * shown, and last the Yes button with and without crystals.
 */
#include "windows/buildings/collect/WindowCollectAll.h"

#include "core/tables/constants/ManagerDialog.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"

using windows_test::labelsShowing;

namespace {

class CollectAllWindow : public windows_test::ShippedGameTest
{
protected:
    WindowCollectAllController& collect() { return WindowCollectAllController::sharedController(); }
    int id(const char* name) { return resources().getResourceID(std::string(name)); }
};

} // namespace

// The window names the four smallest rewards in their order of amount, and never experience.
TEST_F(CollectAllWindow, NamesTheFourSmallestRewards)
{
    struct Case
    {
        std::vector<std::pair<const char*, int>> ready;
        std::vector<std::pair<const char*, int>> shown;
    };
    // In the first case 5, 10, 20 and 30 stay while 40 and 50 drop out. In the second xp is left
    // out, and wood 50 stays ahead of food 5, in the order they were added. The third leaves
    // nothing to show.
    const std::vector<Case> cases{
        {{{"wood", 50}, {"food", 5}, {"board", 30}, {"stone", 10}, {"gold", 20}, {"beer", 40}},
         {{"food", 5}, {"stone", 10}, {"gold", 20}, {"board", 30}}},
        {{{"xp", 12}, {"wood", 50}, {"food", 5}}, {{"wood", 50}, {"food", 5}}},
        {{{"xp", 12}}, {}},
    };
    for (const Case& c : cases) {
        ResBundle ready;
        for (const auto& [name, amount] : c.ready) ready.addResource(ResPack(id(name), amount));
        const ResBundle shown = WindowCollectAllModel::rewardsToShow(ready);
        // Stops here on a wrong size, since the loop below indexes the expected list by the same
        // position.
        ASSERT_EQ(shown.size(), c.shown.size());
        for (unsigned i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].getResourceID(), id(c.shown[i].first)) << i;
            EXPECT_EQ(shown[i].getResourceAmount(), c.shown[i].second) << i;
        }
    }
}

TEST_F(CollectAllWindow, NothingReadyBringsTheNoticeInstead)
{
    ResBundle ready;
    // Experience is not shown, so a bundle of it alone counts as nothing ready.
    ready.addResource(ResPack(id("xp"), 30));
    EXPECT_EQ(collect().viewFor(ready), nullptr);
    const int notice = ManagerDialog::getDialogID("info_no_revenue");
    auto& dialogs = DialogsQueueController::sharedController();
    // No frame has run since the call, so the notice may still be waiting in the queue.
    EXPECT_TRUE(dialogs.isDialogInQueue(notice) || dialogs.isDialogActive(notice));
}

// Yes pays one crystal once however often it is pressed; without crystals nothing is paid.
TEST_F(CollectAllWindow, CollectingCostsOneCrystalOnce)
{
    ResBundle ready;
    ready.addResource(ResPack(id("wood"), 20));
    setStock("crystal", 3);
    WindowCollectAllView* view = collect().viewFor(ready);
    open(view);
    EXPECT_EQ(labelsShowing(view->getRewardsNode(), "20").size(), 1u);
    view->getYesButton()->activate();
    view->getYesButton()->activate();
    // Two presses take the stock from 3 to 2, not to 1.
    EXPECT_EQ(resources().getAmount("crystal"), 2);
    screen_.seconds(0.5f);
    EXPECT_FALSE(WindowsQueueController::sharedController().activeWindowExists());

    setStock("crystal", 0);
    view = collect().viewFor(ready);
    open(view);
    view->getYesButton()->activate();
    EXPECT_EQ(resources().getAmount("crystal"), 0);
    // The press closes the window even though nothing was paid. No frames have run since, so it is
    // still closing.
    EXPECT_EQ(view->getWindowState(), kWindowStateClosing);
}
