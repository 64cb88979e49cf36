#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "map/controller/MapController.h"
#include "map/view/MapModel.h"
#include "tests/windows/voyages/ShipWindowsFixture.h"
#include "voyages/worldmap/EnemySpot.h"
#include "windows/voyages/revenue/WindowExpeditionRevenue.h"

using shipwin_test::ShipWindowsTest;

namespace {

WindowExpeditionRevenueController& revenue()
{
    return WindowExpeditionRevenueController::sharedController();
}

// Draws the values in turn, again from the first when they run out.
void scriptRolls(std::vector<uint32_t> values)
{
    engine::Random::setSource(
        [values, next = size_t(0)]() mutable { return values[next++ % values.size()]; });
}

class RevenueWindowTest : public ShipWindowsTest
{
protected:
    void TearDown() override { engine::Random::setSource({}); }
};

} // namespace

// However the result window is closed, and however often in a row, the voyage's revenue is
// credited once and the voyage is completed.
TEST_F(RevenueWindowTest, CollectsOnceWhicheverWayItCloses)
{
    setStock("gold", 10000);
    const struct
    {
        const char* name;
        std::function<void(WindowExpeditionRevenueView&)> close;
    } ways[] = {
        {"collect twice",
         [](WindowExpeditionRevenueView& view) {
             view.getCollectItem()->activate();
             view.getCollectItem()->activate();
         }},
        {"header close, then collect",
         [](WindowExpeditionRevenueView& view) {
             WindowsQueueController::sharedController().onCloseItemPressed();
             view.getCollectItem()->activate();
         }},
        {"tap outside, twice",
         [](WindowExpeditionRevenueView&) {
             worldmap_test::ChartHarness::tap({3, 3});
             worldmap_test::ChartHarness::tap({3, 3});
         }},
    };
    const int gold = resourceId("gold");
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const CWorldMapPort* port = freePort();
        ASSERT_TRUE(port);
        const int portId = port->getObjectID();
        ASSERT_TRUE(finishedVoyage(*port));
        engine::Ref<WindowExpeditionRevenueView> view = revenue().view(portId);
        ASSERT_TRUE(open(view));
        ASSERT_TRUE(view->isOpen());
        const int paid = revenue().getModel().getExpeditionRevenue().getResourceAmount(gold);
        ASSERT_GT(paid, 0);
        const int before = resources().getAmount(gold);
        way.close(*view);
        harness_.seconds(1);
        EXPECT_EQ(resources().getAmount(gold), before + paid);
        EXPECT_TRUE(view->hasCollected());
        EXPECT_FALSE(view->getParent());
        EXPECT_FALSE(ExpeditionController::sharedController()->getExpedition(portId));
        EXPECT_FALSE(WindowsQueueController::sharedController().activeWindowExists());
    }
}

// A second result arriving while the first window still waits in the queue, or stands open, pays
// the first at once; the first window then leaves (unseen when it waited) without paying again.
TEST_F(RevenueWindowTest, ASecondResultPaysTheFirstOnce)
{
    setStock("gold", 10000);
    const int gold = resourceId("gold");
    const CWorldMapPort* first = freePort();
    ASSERT_TRUE(first && finishedVoyage(*first));
    const CWorldMapPort* second = freePort();
    ASSERT_TRUE(second && second != first && finishedVoyage(*second));
    auto& queue = WindowsQueueController::sharedController();
    const int start = resources().getAmount(gold);

    engine::Ref<WindowExpeditionRevenueView> earlier = revenue().view(first->getObjectID());
    ASSERT_TRUE(earlier);
    EXPECT_EQ(revenue().view(first->getObjectID()), earlier); // the same voyage: the same window
    const int firstPay = revenue().getModel().getExpeditionRevenue().getResourceAmount(gold);
    queue.addWindowToQueue(earlier);
    engine::Ref<WindowExpeditionRevenueView> later = revenue().view(second->getObjectID());
    ASSERT_TRUE(later);
    const int secondPay = revenue().getModel().getExpeditionRevenue().getResourceAmount(gold);
    EXPECT_TRUE(earlier->hasCollected());
    EXPECT_EQ(resources().getAmount(gold), start + firstPay);
    EXPECT_FALSE(ExpeditionController::sharedController()->getExpedition(first->getObjectID()));
    EXPECT_TRUE(queue.queueEmpty());

    queue.addWindowToQueue(later);
    harness_.seconds(0.6f);
    ASSERT_EQ(queue.getCurrentWindow(), later.get());

    // Now a third result while the second stands open: the second pays and closes, once.
    const CWorldMapPort* third = freePort();
    ASSERT_TRUE(third && third != second && finishedVoyage(*third));
    ASSERT_TRUE(later->isOpen());
    const int before = resources().getAmount(gold);
    engine::Ref<WindowExpeditionRevenueView> last = revenue().view(third->getObjectID());
    ASSERT_TRUE(last);
    const int thirdPay = revenue().getModel().getExpeditionRevenue().getResourceAmount(gold);
    EXPECT_EQ(resources().getAmount(gold), before + secondPay);
    queue.addWindowToQueue(last);
    harness_.seconds(1.2f);
    EXPECT_FALSE(later->getParent());
    EXPECT_EQ(resources().getAmount(gold), before + secondPay);
    ASSERT_EQ(queue.getCurrentWindow(), last.get());
    last->getCollectItem()->activate();
    harness_.seconds(1);
    EXPECT_EQ(resources().getAmount(gold), before + secondPay + thirdPay);
    EXPECT_FALSE(queue.activeWindowExists());
    EXPECT_FALSE(earlier->isOpen());
}

// An id that is no port, event port or enemy spot, and a port with no voyage, open nothing and
// leave the last result as it was.
TEST_F(RevenueWindowTest, NoWindowWithoutAResult)
{
    const CWorldMapPort* port = freePort();
    ASSERT_TRUE(port);
    const int shipKindId = shipKind(*port);
    EXPECT_FALSE(revenue().view(port->getObjectID()));
    EXPECT_FALSE(revenue().view(shipKindId));
    EXPECT_FALSE(revenue().view(0));
    EXPECT_EQ(revenue().getModel().getPortID(), 0);
    EXPECT_TRUE(revenue().getModel().getExpeditionRevenue().empty());
}

// A battle's chance pack (two crystals at 30 %) is rolled once per unit and comes whole when any
// roll succeeds; the sure reward always comes, and the spot's cost is shown.
TEST_F(RevenueWindowTest, BattleExtrasComeWholeOnAnySuccessfulRoll)
{
    const int spotId = ManagerObject::getObjectID(std::string("pirate_cove"));
    const CEnemySpot* spot = worldmap_test::ChartHarness::map().getEnemySpotWithID(spotId);
    ASSERT_TRUE(spot);
    const int crystal = resourceId("crystal");
    ASSERT_EQ(spot->getExtraRevenue().getResourceAmount(crystal), 2);
    const struct
    {
        std::vector<uint32_t> rolls;
        int crystals;
    } cases[] = {
        {{99, 99}, 0}, {{99, 29}, 2}, {{29, 99}, 2}, {{30, 30}, 0}, {{130, 199}, 0}, {{229, 0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rolls));
        scriptRolls(c.rolls);
        engine::Ref<CWindowView> view = revenue().view(spotId);
        ASSERT_TRUE(view);
        const WindowExpeditionRevenueModel& model = revenue().getModel();
        EXPECT_TRUE(model.isBattle());
        EXPECT_EQ(model.getEnemyKind(), spot->getEnemyType());
        EXPECT_EQ(model.getExpeditionRevenue().getResourceAmount(crystal), c.crystals);
        const ResBundle& sure = spot->getRevenue();
        for (unsigned i = 0; i < sure.size(); ++i)
            EXPECT_EQ(model.getExpeditionRevenue().getResourceAmount(sure[i].getResourceID()),
                      sure[i].getResourceAmount());
        EXPECT_EQ(model.getExpeditionCost().size(), spot->getCost().size());
        engine::Random::setSource({});
        open(view);
        WindowsQueueController::sharedController().closeCurrentWindow();
        harness_.seconds(0.6f);
        ASSERT_FALSE(view->getParent());
    }
}

// The road of a player whose ship is back: the ship sails in from the open sea and moors at the
// island's port, the result window opens for its port, and a tap on Collect pays it and completes
// the voyage, which takes the ship off the island. A second call while one ship is in changes
// nothing.
TEST_F(RevenueWindowTest, AReturnedShipMoorsAndItsResultIsCollected)
{
    MapController* map = MapController::sharedController();
    ASSERT_TRUE(map && map->getView());
    map->loadScene();
    harness_.scene().addChild(map->getView(), 0);
    harness_.frames(2);
    ASSERT_TRUE(MapController::sceneLoaded());

    const CWorldMapPort* port = freePort();
    ASSERT_TRUE(port && finishedVoyage(*port));
    const int portId = port->getObjectID();
    map->acceptArrivedShip(portId);
    ObjectShip* ship = map->getModel()->getArrivedShip();
    ASSERT_TRUE(ship);
    EXPECT_EQ(ship->getPortID(), portId);
    map->acceptArrivedShip(portId);
    EXPECT_EQ(map->getModel()->getArrivedShip(), ship);

    auto& queue = WindowsQueueController::sharedController();
    harness_.seconds(3);
    EXPECT_FALSE(queue.activeWindowExists()); // still under way
    harness_.seconds(4);
    auto* view = dynamic_cast<WindowExpeditionRevenueView*>(queue.getCurrentWindow());
    ASSERT_TRUE(view);
    EXPECT_EQ(revenue().getModel().getPortID(), portId);
    harness_.seconds(0.6f);
    shoot("expedition-revenue-island");

    const int gold = resourceId("gold");
    const int paid = revenue().getModel().getExpeditionRevenue().getResourceAmount(gold);
    const int before = resources().getAmount(gold);
    worldmap_test::ChartHarness::tap(
        worldmap_test::ChartHarness::onScreen(*view->getCollectItem()));
    harness_.seconds(1.5f);
    EXPECT_EQ(resources().getAmount(gold), before + paid);
    EXPECT_FALSE(ExpeditionController::sharedController()->getExpedition(portId));
    EXPECT_FALSE(map->getModel()->getArrivedShip());
    EXPECT_FALSE(queue.activeWindowExists());
}

// What a battle cost and what it brought both stand whole, each amount with its sign, within a
// second of the window opening: a result read then shows nothing faint or missing.
TEST_F(RevenueWindowTest, EveryAmountStandsWholeWithinASecondOfOpening)
{
    const int spotId = ManagerObject::getObjectID(std::string("pirate_cove"));
    engine::Ref<WindowExpeditionRevenueView> view = revenue().view(spotId);
    ASSERT_TRUE(view);
    ASSERT_TRUE(open(view));
    harness_.seconds(1);
    const WindowExpeditionRevenueModel& model = revenue().getModel();
    using Type = WindowExpeditionRevenueView::kResPackType;
    for (const auto& [type, bundle, sign] :
         {std::tuple{Type::kResPackCost, model.getExpeditionCost(), "-"},
          std::tuple{Type::kResPackRevenue, model.getExpeditionRevenue(), "+"}}) {
        ASSERT_FALSE(bundle.empty());
        for (int id : bundle.resourceIds()) {
            SCOPED_TRACE(testing::Message() << "resource " << id << " shown as " << sign);
            const engine::Label* amount = view->getAmountLabel(type, id);
            ASSERT_TRUE(amount);
            EXPECT_EQ(amount->getString(), sign + std::to_string(bundle.getResourceAmount(id)));
            EXPECT_EQ(amount->getDisplayedOpacity(), 255);
            const engine::Node* icon = view->getIcon(type, id);
            ASSERT_TRUE(icon);
            EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
        }
    }
}
