#include "windows/buildings/deal/WindowDeal.h"

#include "core/tables/quests/ManagerQuest.h"
#include "interface/popups/CPopupNoResources.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "map/settlers/SettlersController.h"
#include "support/common/TableFixture.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/tutorial/TutorialController.h"
#include "windows/shop/bank/WindowBank.h"

using windows_test::labelsShowing;
using windows_test::menuItemCount;
using windows_test::sameColour;

namespace {

class DealWindow : public windows_test::ShippedGameTest
{
protected:
    WindowDealController& deals() { return WindowDealController::sharedController(); }
};

} // namespace

// A grade 2 workshop: deals 1 and 2 can start, 3 and 4 wait for their grades; the plates stand
// 1 2 over 3 4; the strip offers grade 3.
TEST_F(DealWindow, ShowsLockedDealsAndTheNextGrade)
{
    engine::Ref<CMapObjectStatic> lumberjack = building("lumberjack", 2);
    ASSERT_TRUE(lumberjack);
    WindowDealView* view = deals().view(lumberjack);
    open(view);

    for (int deal = 3; deal <= 4; ++deal) {
        engine::Sprite* plate = view->getWindowDealPlate(deal - 1);
        EXPECT_EQ(labelsShowing(plate, "Needs grade " + std::to_string(deal)).size(), 1u);
        EXPECT_EQ(menuItemCount(plate), 0) << "deal " << deal;
    }
    for (int deal = 1; deal <= 2; ++deal) {
        engine::Sprite* plate = view->getWindowDealPlate(deal - 1);
        EXPECT_EQ(labelsShowing(plate, "Start").size(), 1u);
        EXPECT_EQ(menuItemCount(plate), 2) << "the button and the cover of deal " << deal;
    }
    const engine::Vec2 first = view->getWindowDealPlate(0)->getPosition();
    EXPECT_LT(first.x, view->getWindowDealPlate(1)->getPositionX());
    EXPECT_FLOAT_EQ(first.y, view->getWindowDealPlate(1)->getPositionY());
    EXPECT_GT(first.y, view->getWindowDealPlate(2)->getPositionY());
    EXPECT_FLOAT_EQ(first.x, view->getWindowDealPlate(2)->getPositionX());

    EXPECT_EQ(labelsShowing(view->getUpgradePlate(), "Upgrade to grade 3").size(), 1u);
    EXPECT_TRUE(view->getUpgradeButton());
    // The next grade's duration is shown as a time, not as a number of seconds.
    EXPECT_TRUE(labelsShowing(view->getUpgradePlate(), "960").empty());
}

TEST_F(DealWindow, AtTheHighestGradeTheStripOnlySaysSo)
{
    engine::Ref<CMapObjectStatic> lumberjack = building("lumberjack", 4);
    WindowDealView* view = deals().view(lumberjack);
    open(view);
    EXPECT_EQ(labelsShowing(view->getUpgradePlate(), "Highest grade reached").size(), 1u);
    EXPECT_EQ(view->getUpgradeButton(), nullptr);
    EXPECT_EQ(menuItemCount(view->getUpgradePlate()), 0);
}

// The same building gives the same window; another building's window replaces it, and the one
// that never came on screen is withdrawn from the queue.
TEST_F(DealWindow, OneWindowPerBuilding)
{
    engine::Ref<CMapObjectStatic> first = building("lumberjack", 1);
    engine::Ref<CMapObjectStatic> second = building("fisher", 1);
    auto& queue = WindowsQueueController::sharedController();
    engine::Ref<WindowDealView> view = deals().view(first);
    ASSERT_TRUE(view);
    EXPECT_EQ(deals().view(first), view.get());
    queue.addWindowToQueue(view);

    engine::Ref<WindowDealView> other = deals().view(second);
    ASSERT_TRUE(other);
    EXPECT_NE(other.get(), view.get());
    EXPECT_EQ(deals().getTarget(), second.get());
    queue.addWindowToQueue(other);
    screen_.seconds(0.5f);
    EXPECT_EQ(queue.getCurrentWindow(), other.get());
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_TRUE(other->isOpen());
}

// With nothing lacking the building starts the deal at once and the window goes; a second press
// while it closes starts nothing more. (A hut's deals cost only time.)
TEST_F(DealWindow, ADealWithNothingLackingStartsOnce)
{
    engine::Ref<CMapObjectStatic> hut = building("hut", 2);
    WindowDealView* view = deals().view(hut);
    open(view);
    auto buttons = windows_test::menuItems(view->getWindowDealPlate(1));
    ASSERT_EQ(buttons.size(), 2u);
    buttons[1]->activate();
    EXPECT_EQ(hut->getActiveActionType(), kObjectActiveActionDeal);
    EXPECT_EQ(hut->getObjectActiveDeal(), 2);
    EXPECT_EQ(view->getWindowState(), kWindowStateClosing);
    hut->setObjectActiveDeal(0);
    buttons[0]->activate();
    windows_test::menuItems(view->getWindowDealPlate(0))[0]->activate();
    EXPECT_EQ(hut->getObjectActiveDeal(), 0);
    screen_.seconds(0.5f);
    EXPECT_FALSE(WindowsQueueController::sharedController().activeWindowExists());
    EXPECT_EQ(deals().getTarget(), nullptr);
}

// What is lacking is offered in the popup and the window waits behind it; a deal press while
// the popup is up closes the window and starts nothing.
TEST_F(DealWindow, ALackWaitsForThePopup)
{
    engine::Ref<CMapObjectStatic> lumberjack = building("lumberjack", 2);
    setStock("food", 1);
    setStock("member", 10);
    WindowDealView* view = deals().view(lumberjack);
    open(view);
    deals().onEventExecuteDeal(1);
    ASSERT_TRUE(deals().getPendingPopup());
    EXPECT_EQ(deals().getPendingPopup()->getMissing().at(resources().getResourceID("food")), 2);
    EXPECT_TRUE(view->isOpen());
    EXPECT_FALSE(lumberjack->getIsUnderAction());

    deals().onEventExecuteDeal(1);
    EXPECT_EQ(view->getWindowState(), kWindowStateClosing);
    screen_.seconds(0.5f);
    EXPECT_EQ(resources().getAmount("food"), 1);
    EXPECT_FALSE(lumberjack->getIsUnderAction());
    EXPECT_EQ(deals().getPendingPopup(), nullptr);
}

// The upgrade's produced resources follow the stock while the window is open.
TEST_F(DealWindow, UpgradeCostTurnsFromRedToGoldAsTheStockRises)
{
    engine::Ref<CMapObjectStatic> lumberjack = building("lumberjack", 1);
    setStock("wood", 5); // grade 2 needs 22 wood
    WindowDealView* view = deals().view(lumberjack);
    open(view);
    engine::Label* wood = view->getCostLabel(resources().getResourceID("wood"));
    ASSERT_TRUE(wood);
    EXPECT_EQ(wood->getString(), "22");
    EXPECT_TRUE(sameColour(wood->getTextColor(), kDealStripColours.lacking));
    resources().addResource(resources().getResourceID("wood"), 17);
    EXPECT_TRUE(sameColour(wood->getTextColor(), kDealStripColours.enough));
    EXPECT_EQ(view->getCostLabel(resources().getTimeResourceID()), nullptr);
}

// Buying the lack in the popup pays its crystals once, logs the exchange, starts the deal and
// closes the popup and the window together; with crystals short both close, the bank opens and
// nothing is paid.
// (45 food at 0.05 a unit: 2 crystals; a worker stands free.)
TEST_F(DealWindow, BuyingTheLackStartsTheDealAndClosesBoth)
{
    const int food = resources().getResourceID("food");
    const int crystal = resources().getCrystalResourceID();
    const int price = CPopupNoResources::shownPrice(food, 45);
    SettlersController::sharedController().addSettler(ObjectLiveSettler::create());
    struct Case
    {
        int crystals;
        bool started;
    };
    for (const Case c : {Case{price - 1, false}, Case{price + 3, true}}) {
        SCOPED_TRACE(c.crystals);
        engine::Ref<CMapObjectStatic> lumberjack = building("lumberjack", 4);
        setStock("food", 0);
        setStock("crystal", c.crystals);
        engine::Ref<WindowDealView> view = deals().view(lumberjack);
        open(view.get());
        deals().onEventExecuteDeal(4);
        screen_.seconds(0.7f);
        engine::Ref<CPopupNoResources> popup = deals().getPendingPopup();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->getMissing(), (std::map<int, int>{{food, 45}}));
        EXPECT_EQ(labelsShowing(popup.get(), "x45").size(), 1u);
        engine::MenuItem* buy = popup->getBuyItem(food);
        ASSERT_TRUE(buy);
        buy->activate();
        screen_.seconds(0.7f);

        EXPECT_TRUE(popup->isFinished());
        EXPECT_EQ(deals().getPendingPopup(), nullptr);
        EXPECT_FALSE(view->getParent()) << "the deal window has gone";
        // Short of crystals, the bank takes its place.
        WindowsQueueController& queue = WindowsQueueController::sharedController();
        const CWindowView* bank = WindowBankController::sharedController().currentView();
        EXPECT_EQ(bank != nullptr, !c.started);
        EXPECT_EQ(queue.getCurrentWindow(), bank);
        screen_.seconds(0.5f);
        queue.closeCurrentWindow();
        screen_.seconds(0.5f);
        EXPECT_EQ(lumberjack->getIsUnderAction(), c.started);
        EXPECT_EQ(lumberjack->getObjectActiveDeal(), c.started ? 4 : 0);
        EXPECT_EQ(resources().getAmount(crystal), c.started ? 3 : c.crystals);
        EXPECT_EQ(resources().getAmount(food), 0); // bought, then taken by the deal
    }
    Json::Value rows;
    ASSERT_TRUE(CDataBaseManager::shared()->makeQuery(
        "SELECT name_receive, am_receive, am_spend FROM u_stat_exchange", &rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["name_receive"].asString(), "food");
    EXPECT_EQ(rows[0]["am_receive"].asString(), "45");
    EXPECT_EQ(rows[0]["am_spend"].asString(), std::to_string(price));
}

// The tutorial's arrow points at the woodcutter's first job from the left; at every point of its
// bounce it leaves the job's yield, picture and name in view.
TEST_F(DealWindow, TheHintArrowLeavesTheYieldInView)
{
    TableTest::loadShippedQuests();
    constexpr int kWoodcuttersFirstWork = 7;
    std::vector<const QTaskInfo*> tasks;
    ManagerQTask::sharedManager().fetchQTaskInfos(
        ManagerQuest::sharedManager().getQuestID(kWoodcuttersFirstWork), tasks);
    ASSERT_EQ(tasks.size(), 1u);
    TutorialController::activateTutorialStep(kWoodcuttersFirstWork, tasks.front()->getID());
    engine::Ref<CMapObjectStatic> lumberjack = building("lumberjack", 1);
    ASSERT_TRUE(lumberjack);
    ASSERT_FALSE(TutorialController::objectLocked(lumberjack->getObjectID()));
    WindowDealView* view = deals().view(lumberjack);
    open(view);
    engine::Sprite* plate = view->getWindowDealPlate(0);
    HintArrow* arrow = nullptr;
    for (engine::Node* child : plate->getChildren())
        if (auto* found = dynamic_cast<HintArrow*>(child)) arrow = found;
    ASSERT_NE(arrow, nullptr);
    engine::Rect reach = arrow->getBoundingBox();
    const float bounce = 0.25f * reach.size.width; // it swings back by a quarter of its length
    reach.origin.x -= bounce;
    reach.size.width += bounce;

    int shown = 0;
    for (engine::Node* child : plate->getChildren()) {
        const bool words = dynamic_cast<engine::Label*>(child) != nullptr;
        const bool picture = dynamic_cast<engine::Sprite*>(child) != nullptr;
        if (child == arrow || !(words || picture) || child->getPositionX() > reach.getMaxX())
            continue; // the button and the costs stand right of the arrow's tip
        ++shown;
        EXPECT_FALSE(reach.intersectsRect(child->getBoundingBox()))
            << (words ? static_cast<engine::Label*>(child)->getString() : "a picture");
    }
    EXPECT_GE(shown, 4) << "the name, the picture, the yield's word, icon and amount";
}
