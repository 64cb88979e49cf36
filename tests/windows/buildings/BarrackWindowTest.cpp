#include "windows/buildings/barrack/WindowBarrack.h"

#include <climits>

#include "tests/windows/buildings/BuildingWindowsHarness.h"

using windows_test::labelsShowing;

namespace {

class BarrackWindow : public windows_test::ShippedGameTest
{
protected:
    WindowBarrackController& barracks() { return WindowBarrackController::sharedController(); }
};

} // namespace

// Each troop slot reads its stock against the limit, or the stock alone without a usable limit.
TEST_F(BarrackWindow, TroopSlotsShowStockAndLimit)
{
    auto& stock = resources();
    const int archer = stock.getResourceID("archer");
    const int swordsman = stock.getResourceID("swordsman");
    const int striker = stock.getResourceID("striker");
    stock.setResourceLimit(archer, 40);
    stock.addResource(archer, 12);
    stock.setResourceLimit(swordsman, 0);
    stock.setResourceUnlimited(striker);
    stock.addResource(striker, 7);
    engine::Ref<CMapObjectStatic> barrack = building("barracks", 1);
    WindowBarrackView* view = barracks().view(barrack);
    open(view);

    std::map<int, std::string> shown;
    for (int slot = 0; slot < WindowBarrackView::kSlotCount; ++slot) {
        if (engine::Label* label = view->getStockLabel(slot)) shown[slot] = label->getString();
    }
    EXPECT_EQ(shown[0], "12 / 40");
    EXPECT_EQ(shown[1], "0");
    EXPECT_EQ(shown[2], "7");
    // The texts are taken on opening only.
    stock.addResource(archer, 1);
    EXPECT_EQ(view->getStockLabel(0)->getString(), "12 / 40");
}

TEST_F(BarrackWindow, TheViewStaysWhateverBuildingIsAskedFor)
{
    engine::Ref<CMapObjectStatic> barrack = building("barracks", 3);
    engine::Ref<CMapObjectStatic> hut = building("hut", 1);
    engine::Ref<WindowBarrackView> view = barracks().view(barrack);
    ASSERT_TRUE(view);
    EXPECT_EQ(barracks().view(hut), view.get());
    open(view);
    // At the highest grade the strip names it and offers nothing.
    EXPECT_EQ(labelsShowing(view, "Highest grade reached").size(), 1u);
    EXPECT_EQ(view->getUpgradeButton(), nullptr);
    view->removeWindow();
    screen_.seconds(0.5f);
    EXPECT_EQ(barracks().currentView(), nullptr);
    EXPECT_NE(barracks().view(hut), view.get());
}

// The upgrade's cost in the barrack's colours, following the stock of what is produced.
TEST_F(BarrackWindow, UpgradeCostFollowsTheStock)
{
    setStock("board", 0); // grade 2 needs 120 boards
    engine::Ref<CMapObjectStatic> barrack = building("barracks", 1);
    WindowBarrackView* view = barracks().view(barrack);
    open(view);
    engine::Label* boards = view->getCostLabel(resources().getResourceID("board"));
    ASSERT_TRUE(boards);
    EXPECT_EQ(boards->getString(), "120");
    EXPECT_TRUE(windows_test::sameColour(boards->getTextColor(), kUpgradeCostColours.lacking));
    setStock("board", 120);
    EXPECT_TRUE(windows_test::sameColour(boards->getTextColor(), kUpgradeCostColours.enough));
    // A press during the closing starts no second upgrade.
    view->removeWindow();
    view->getUpgradeButton()->activate();
    EXPECT_EQ(barracks().getPendingPopup(), nullptr);
    EXPECT_EQ(barrack->getObjectGrade(), 1);
}
