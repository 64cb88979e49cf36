#include <string>
#include <vector>

#include "core/common/GameFunctions.h"
#include "core/tables/params/CDTMainState.h"
#include "engine/base/Random.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/widgets/ShadowLayer.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "voyages/traders/GuildTradeTutorial.h"
#include "voyages/traders/TradersModel.h"
#include "windows/voyages/trade/WindowConfirmSendShip.h"
#include "windows/voyages/trade/WindowFillTradeShip.h"
#include "windows/voyages/trade/WindowWaitTradeShip.h"

using windows_test::labelsShowing;

namespace {

// The shipped traders at a first start's island (food and wood produced, so two goods, six
// crates), with the currencies unlimited as the HUD makes them.
class TradeWindows : public windows_test::ShippedGameTest
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        InterfaceController::sharedController();
        for (const char* name : {"gold", "good", "xp", "crystal", "food", "wood"})
            resources().setResourceUnlimited(id(name));
    }

    // The traders in port with a normal request, the tutorial behind the player.
    void arrive()
    {
        CDTMainState::setValueForKey("traders_tutorial_started", 1);
        CDTMainState::setValueForKey("traders_tutorial_completed", 1);
        traders().startTraders();
        ASSERT_EQ(traders().getState(), kTradersStateInPort);
    }

    WindowFillTradeShipView* openFill()
    {
        WindowFillTradeShipView* view = fill().view();
        open(view);
        return view;
    }

    static int id(const char* name) { return resources().getResourceID(std::string(name)); }
    static CTradersModel& traders() { return *CTradersModel::shared(); }
    static WindowFillTradeShipController& fill()
    {
        return WindowFillTradeShipController::sharedController();
    }
    static WindowWaitTradeShipController& wait()
    {
        return WindowWaitTradeShipController::sharedController();
    }
    static WindowConfirmSendShipController& confirm()
    {
        return WindowConfirmSendShipController::sharedController();
    }
    static WindowsQueueController& queue() { return WindowsQueueController::sharedController(); }
    static std::vector<CTradePack> packs()
    {
        std::vector<CTradePack> out;
        traders().fetchTradePacks(out);
        return out;
    }
    void shoot(const std::string& name)
    {
        screen_.screen().savePng(std::string(CORVANE_BUILD_DIR) + "/screenshots/window-" + name +
                                 ".png");
    }
    // Picks the crate in the grid and presses load on the detail plate.
    static void load(WindowFillTradeShipView& view, unsigned index)
    {
        view.getPackCell(index)->getItem()->activate();
        view.getInfoNode()->getLoadItem()->activate();
    }
};

} // namespace

// Each trade window builds from the shipped game, opens inside the screen and leaves once closed.
TEST_F(TradeWindows, EveryTradeWindowOpensAndCloses)
{
    arrive();
    const struct
    {
        const char* name;
        std::function<CWindowView*()> view;
    } windows[] = {
        {"fill-trade-ship", [] { return fill().view(); }},
        {"confirm-send-ship", [] { return confirm().view(); }},
        {"wait-trade-ship",
         [] {
             traders().completeTradeRequest();
             return wait().view();
         }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        engine::Ref<CWindowView> view = window.view();
        open(view);
        const engine::Rect body = view->getBackground()->getBoundingBox();
        EXPECT_GE(body.getMinX(), 0);
        EXPECT_LE(body.getMaxX(), 1024);
        EXPECT_GE(body.getMinY(), 0);
        EXPECT_LE(body.getMaxY(), 768);
        screen_.seconds(0.5f);
        shoot(window.name);
        queue().closeCurrentWindow();
        screen_.seconds(0.5f);
        EXPECT_FALSE(queue().activeWindowExists());
        EXPECT_EQ(view->getParent(), nullptr);
    }
}

// Loading a crate takes its goods and pays its price once, however often load is pressed; the
// cell is ticked and faded, the detail plate goes, and the traders keep the crate as loaded.
TEST_F(TradeWindows, LoadingTakesTheGoodsPaysThePriceAndTicksTheCell)
{
    arrive();
    setStock("food", 500);
    setStock("wood", 500);
    WindowFillTradeShipView* view = openFill();
    ASSERT_EQ(view->getPackCellCount(), 6u);
    CTradePackInfoNode* info = view->getInfoNode();
    EXPECT_FALSE(info->isVisible());

    const CTradePack crate = packs()[0];
    const int gold = resources().getGoldResourceID();
    const int goldBefore = resources().getAmount(gold);
    view->getPackCell(0)->getItem()->activate();
    ASSERT_TRUE(info->isVisible());
    EXPECT_EQ(info->getNeedLabel()->getString(), std::to_string(crate.amount));
    EXPECT_EQ(info->getHaveLabel()->getString(), "500");
    EXPECT_EQ(labelsShowing(info->getRewardRow(), std::to_string(crate.price)).size(), 1u);
    screen_.frames(1);
    shoot("fill-trade-ship-picked");

    info->getLoadItem()->activate();
    info->getLoadItem()->activate();
    EXPECT_EQ(resources().getAmount(crate.resourceId), 500 - crate.amount);
    EXPECT_EQ(resources().getAmount(gold), goldBefore + crate.price);
    EXPECT_TRUE(packs()[0].loaded);
    EXPECT_EQ(CDTMainState::getValueForKey("trade_pack0_loaded"), 1);
    CTradePackItemNode* cell = view->getPackCell(0);
    EXPECT_TRUE(cell->getCheckMark()->isVisible());
    EXPECT_FALSE(cell->getAmountLabel()->isVisible());
    EXPECT_EQ(cell->getPicture()->getOpacity(), 180);
    EXPECT_FALSE(info->isVisible());
    screen_.seconds(0.5f);
    shoot("fill-trade-ship-loaded");

    // A loaded crate picked again shows no plate; another one's "have" is red when short.
    cell->getItem()->activate();
    EXPECT_FALSE(info->isVisible());
    setStock(resources().getResourceAdminName(packs()[3].resourceId).c_str(), 1);
    view->getPackCell(3)->getItem()->activate();
    EXPECT_TRUE(windows_test::sameColour(info->getHaveLabel()->getTextColor(), kLackingInk));
    EXPECT_GT(info->getHaveLabel()->getOutlineSize(), 0);
}

// Short of the goods, the crystals popup is offered and holds the window's loading; closing it
// loads nothing.
TEST_F(TradeWindows, ShortGoodsAreOfferedForCrystalsFirst)
{
    arrive();
    setStock("food", 0);
    setStock("wood", 0);
    WindowFillTradeShipView* view = openFill();
    const int gold = resources().getGoldResourceID();
    const int goldBefore = resources().getAmount(gold);
    load(*view, 0);
    ASSERT_TRUE(fill().isBusy());
    CPopupNoResources* popup = fill().getHeldDialog();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getMissing().at(packs()[0].resourceId), packs()[0].amount);
    load(*view, 1); // ignored while the popup waits
    screen_.seconds(1);
    popup->close();
    screen_.seconds(1);
    EXPECT_FALSE(fill().isBusy());
    EXPECT_FALSE(packs()[0].loaded);
    EXPECT_FALSE(packs()[1].loaded);
    EXPECT_EQ(resources().getAmount(gold), goldBefore);
}

// Sending with crates still empty asks first; "no" leaves the request as it was, "yes" sends the
// traders off without their bonus. A full load sends at once and pays it.
TEST_F(TradeWindows, SendingAsksUnlessFullAndOnlyAFullLoadPaysTheBonus)
{
    arrive();
    setStock("food", 5000);
    setStock("wood", 5000);
    WindowFillTradeShipView* view = openFill();
    load(*view, 0);
    const int gold = resources().getGoldResourceID();
    const int goldAfterLoad = resources().getAmount(gold);
    view->getSendItem()->activate();
    screen_.seconds(1);
    EXPECT_FALSE(fill().currentView());
    WindowConfirmSendShipView* question = confirm().currentView();
    ASSERT_TRUE(question);
    ASSERT_TRUE(question->isOpen());
    question->getNoButton()->activate();
    screen_.seconds(1);
    EXPECT_EQ(traders().getState(), kTradersStateInPort);
    EXPECT_TRUE(packs()[0].loaded);

    // Opened again, the ticked crate is still ticked; the question's yes before it stands open
    // does nothing.
    view = openFill();
    EXPECT_TRUE(view->getPackCell(0)->getCheckMark()->isVisible());
    view->getSendItem()->activate();
    question = confirm().currentView();
    ASSERT_TRUE(question);
    question->getYesButton()->activate();
    EXPECT_EQ(traders().getState(), kTradersStateInPort);
    screen_.seconds(1);
    question->getYesButton()->activate();
    EXPECT_EQ(traders().getState(), kTradersStateOnTheWay);
    EXPECT_EQ(resources().getAmount(gold), goldAfterLoad);
    screen_.seconds(1);

    // The next visit, loaded in full.
    traders().accelerate();
    view = openFill();
    const size_t count = view->getPackCellCount();
    int prices = 0;
    for (unsigned i = 0; i < count; ++i) {
        prices += packs()[i].price;
        load(*view, i);
    }
    ASSERT_TRUE(traders().isAllLoaded());
    const int before = resources().getAmount(gold);
    engine::Random::setSource([] { return uint32_t{0}; }); // every roll wins
    view->getSendItem()->activate();
    engine::Random::setSource(nullptr);
    EXPECT_EQ(traders().getState(), kTradersStateOnTheWay);
    EXPECT_EQ(resources().getAmount(gold),
              before + traders().getBaseReward().getResourceAmount(gold));
    EXPECT_GT(prices, 0);
    screen_.seconds(1);
    EXPECT_FALSE(queue().activeWindowExists());
    EXPECT_FALSE(confirm().currentView());
}

// A window queued behind another one closes as it opens when the traders have left meanwhile,
// and loads nothing for the request that replaced theirs.
TEST_F(TradeWindows, TradersWhoLeftWhileTheWindowWaitedCloseIt)
{
    arrive();
    setStock("food", 500);
    setStock("wood", 500);
    open(confirm().view()); // something in front
    engine::Ref<WindowFillTradeShipView> view = fill().view();
    queue().addWindowToQueue(view.get());
    traders().completeTradeRequest();
    const int gold = resources().getAmount(resources().getGoldResourceID());
    queue().closeCurrentWindow();
    screen_.seconds(1.5f);
    EXPECT_FALSE(fill().currentView());
    load(*view, 0);
    EXPECT_EQ(resources().getAmount(resources().getGoldResourceID()), gold);
    EXPECT_FALSE(packs()[0].loaded);
}

// The speed-up is priced by the rounded crystals for the seconds left, at least one.
TEST(WaitTradeShipPrice, RoundsTheCrystalsForTheTimeLeft)
{
    const struct
    {
        double left, crystalTime;
        int price;
    } cases[] = {{89, 60, 1},   {90, 60, 2}, {60, 60, 1},   {30, 60, 1},
                 {600, 60, 10}, {100, 0, 1}, {629, 60, 10}, {630, 60, 11}};
    for (const auto& c : cases)
        EXPECT_EQ(WindowWaitTradeShipModel::speedUpPrice(c.left, c.crystalTime), c.price)
            << c.left << " / " << c.crystalTime;
}

// The wait window counts down, names each wanted good once, keeps its button at least 180 wide,
// and brings the traders for its price; short of crystals it pays nothing.
TEST_F(TradeWindows, WaitWindowCountsDownAndBringsTheTraders)
{
    arrive();
    traders().completeTradeRequest();
    ASSERT_EQ(traders().getState(), kTradersStateOnTheWay);
    WindowWaitTradeShipView* view = wait().view();
    open(view);
    EXPECT_EQ(view->getModel()->getResourcesName().size(), 2u);
    EXPECT_EQ(view->getTimeLabel()->getString(),
              secondsToString(static_cast<int>(traders().getTimer())));
    const CrystalPriceButton& button = view->getSpeedUpButton();
    EXPECT_GE(button.getNormalFace()->getInnerWidth(), WindowWaitTradeShipView::kMinButtonContent);
    EXPECT_EQ(button.getPriceLabel()->getString(),
              "x" + std::to_string(WindowWaitTradeShipModel::speedUpPrice(
                        traders().getTimer(), wait().getCrystalTime())));

    setStock("crystal", 0);
    button.getItem()->activate();
    screen_.seconds(1);
    EXPECT_EQ(traders().getState(), kTradersStateOnTheWay);
    EXPECT_FALSE(wait().currentView());
    ASSERT_TRUE(queue().activeWindowExists()); // the bank
    queue().closeCurrentWindow();
    screen_.seconds(1);

    setStock("crystal", 100);
    view = wait().view();
    open(view);
    const int price = view->getShownPrice();
    ASSERT_GE(price, 1);
    view->getSpeedUpButton().getItem()->activate();
    view->getSpeedUpButton().getItem()->activate();
    EXPECT_EQ(resources().getAmount("crystal"), 100 - price);
    EXPECT_EQ(traders().getState(), kTradersStateInPort);
    screen_.seconds(1);
    EXPECT_FALSE(wait().currentView());
}

// The guild's tutorial walks through the window step by step: an arrow on each control in turn,
// each the only one that takes a tap, until the ship has sailed and the guild was asked again.
TEST_F(TradeWindows, GuildTutorialLeadsThroughTheWindow)
{
    CGuildTradeTutorialController& tutorial = *CGuildTradeTutorialController::shared();
    traders().startTraders();
    ASSERT_TRUE(traders().tutorialRunning());
    ASSERT_EQ(packs().size(), 1u);
    screen_.seconds(0.5f);
    EXPECT_TRUE(tutorial.active());
    EXPECT_EQ(tutorial.getStep(), kGuildTutorialStepGuild);
    auto& dialogs = DialogsQueueController::sharedController();

    WindowFillTradeShipView* view = openFill();
    EXPECT_EQ(tutorial.getStep(), kGuildTutorialStepPack);
    CTradePackItemNode* cell = view->getPackCell(0);
    ASSERT_TRUE(cell->getHintArrow());
    EXPECT_TRUE(cell->getHintArrow()->isEndless());
    EXPECT_EQ(CFocusController::sharedController().getActiveFocusMode(), kFocusModeWindows);
    screen_.seconds(1);
    shoot("fill-trade-ship-tutorial");

    cell->getItem()->activate();
    EXPECT_EQ(tutorial.getStep(), kGuildTutorialStepLoad);
    EXPECT_FALSE(cell->getHintArrow());
    EXPECT_TRUE(view->getInfoNode()->getHintArrow());
    view->getInfoNode()->getLoadItem()->activate();
    EXPECT_TRUE(packs()[0].loaded);
    EXPECT_EQ(tutorial.getStep(), kGuildTutorialStepTimer);
    EXPECT_TRUE(view->getHintArrow());

    // The explanations of the timer and the bonus end as the player closes them.
    for (EGuildTutorialStep step : {kGuildTutorialStepTimer, kGuildTutorialStepReward}) {
        EXPECT_EQ(tutorial.getStep(), step);
        screen_.seconds(1.5f);
        ASSERT_TRUE(dialogs.activeDialogExists());
        dialogs.removeCurrentDialog();
        screen_.seconds(0.5f);
    }
    EXPECT_EQ(tutorial.getStep(), kGuildTutorialStepSend);
    view->getSendItem()->activate();
    EXPECT_EQ(traders().getState(), kTradersStateOnTheWay);
    EXPECT_EQ(tutorial.getStep(), kGuildTutorialStepWait);
    screen_.seconds(1);

    // The cycle waits for the tutorial; the wait window ends it.
    screen_.seconds(1);
    EXPECT_TRUE(traders().isWaitingForTutorial());
    open(wait().view());
    EXPECT_TRUE(traders().isTutorialCompleted());
    EXPECT_FALSE(tutorial.active());
    EXPECT_EQ(CDTMainState::getValueForKey("traders_tutorial_completed"), 1);
}
