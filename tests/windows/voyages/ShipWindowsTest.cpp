/*
 * Runs one long test over a single prepared world: a finished voyage, two unplaced buildings and
 * some ready ships are set up first, because the windows opened later read them. Queued windows
 * then go one at a time through a table of factories, and the ship popup follows in its build and
 * repair forms. World state carries over from step to step, so the order of the setup matters.
 */
#include <functional>

#include "engine/base/Director.h"
#include "tests/windows/voyages/ShipWindowsFixture.h"
#include "voyages/worldmap/EnemySpot.h"
#include "windows/shop/storage/WindowShipStorage.h"
#include "windows/shop/storage/WindowStorage.h"
#include "windows/voyages/revenue/WindowExpeditionRevenue.h"
#include "windows/voyages/ship/CWindowShip.h"

using shipwin_test::ShipWindowsTest;

namespace {

// Edges count as inside: a box exactly as wide as the screen, from 0 to its width, still passes.
bool insideScreen(const engine::Node& node)
{
    const engine::Rect box = node.getBoundingBox();
    const engine::Size screen = engine::Director::shared().getWinSize();
    return box.getMinX() >= 0 && box.getMaxX() <= screen.width && box.getMinY() >= 0 &&
           box.getMaxY() <= screen.height;
}

} // namespace

// Each window of the fleet and the warehouse builds from the shipped world, opens inside the
// screen, and leaves nothing behind once closed; its picture goes to the build's screenshots.
TEST_F(ShipWindowsTest, EveryWindowOpensAndCloses)
{
    const CWorldMapPort* port = freePort();
    ASSERT_TRUE(port);
    // Sends one ship out and moves time on by 24 hours, leaving the voyage uncollected for the
    // expedition revenue window.
    ASSERT_TRUE(finishedVoyage(*port));
    const int portId = port->getObjectID();
    const int spotId = ManagerObject::getObjectID(std::string("pirate_cove"));
    ASSERT_TRUE(worldmap_test::ChartHarness::map().getEnemySpotWithID(spotId));
    engine::Ref<CMapObjectStatic> harbour = building("port", 2);
    engine::Ref<CMapObjectStatic> storage = building("storage", 1);
    ASSERT_TRUE(harbour && storage);
    // May hold fewer than two ids, as building stops at the first refusal; only the first is used
    // below.
    const std::vector<int> ships = readyShips(shipKind(*port), 2);
    ASSERT_FALSE(ships.empty());

    // Factories delay each view until its turn, after the previous window has closed.
    const struct
    {
        const char* name;
        std::function<CWindowView*()> view;
    } windows[] = {
        {"shipyard", [&] { return WindowShipStorageController::sharedController().view(harbour); }},
        {"warehouse",
         [] { return WindowStorageController::sharedController().createView(nullptr); }},
        {"warehouse-storage",
         [&] { return WindowStorageController::sharedController().createView(storage); }},
        {"battle-revenue",
         [&] { return WindowExpeditionRevenueController::sharedController().view(spotId); }},
        {"expedition-revenue",
         [&] { return WindowExpeditionRevenueController::sharedController().view(portId); }},
    };
    auto& queue = WindowsQueueController::sharedController();
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        // The reference keeps the view alive after closing, so its parent can still be checked.
        engine::Ref<CWindowView> view = open(window.view());
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->isOpen());
        EXPECT_TRUE(insideScreen(*view->getBackground()));
        harness_.seconds(1);
        shoot(window.name);
        queue.closeCurrentWindow();
        harness_.seconds(0.6f);
        EXPECT_FALSE(queue.activeWindowExists());
        EXPECT_EQ(view->getParent(), nullptr);
    }

    // Id 0 gives the build popup, a real ship's id the repair one.
    for (int uniqueId : {0, ships.front()}) {
        const int kind = shipKind(*port);
        engine::Ref<CWindowShip> popup = CWindowShip::create(kind, uniqueId);
        ASSERT_TRUE(popup);
        ASSERT_TRUE(queue.addPopupWindow(popup));
        harness_.seconds(0.5f);
        EXPECT_TRUE(insideScreen(*popup->getFrame()));
        shoot(uniqueId ? "ship-repair" : "ship-build");
        // No frames run before the check, so the popup must detach within close itself.
        popup->close();
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}
