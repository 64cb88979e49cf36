#include "windows/voyages/port/CWindowEventPort.h"

#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "voyages/worldmap/WorldMapController.h"
#include "voyages/worldmap/WorldMapPort.h"

using windows_test::labelsShowing;

namespace {

class EventPortWindow : public windows_test::ShippedGameTest
{
protected:
    void SetUp() override
    {
        windows_test::ShippedGameTest::SetUp();
        WorldMapController::sharedController()->initialize();
    }
    CWindowEventPortController& ports() { return CWindowEventPortController::sharedController(); }
};

} // namespace

// The plate prices a voyage with one ship; the button closes the window (the configuration
// window comes next); a port the chart does not know opens nothing.
TEST_F(EventPortWindow, ShowsTheVoyageForOneShipAndLeadsOn)
{
    EXPECT_EQ(ports().view(-5), nullptr);
    const int harbour = ManagerObject::getObjectID(std::string("easter_harbour"));
    CWorldMapPort* port = WorldMapController::sharedController()->getPortWithID(harbour);
    ASSERT_TRUE(port);
    CWindowEventPortView* view = ports().view(harbour);
    open(view);
    const ResBundle cost = port->calculateCost(1);
    ASSERT_FALSE(cost.empty());
    EXPECT_FALSE(labelsShowing(view, std::to_string(cost[0].getResourceAmount())).empty());

    ASSERT_TRUE(view->getMainButton());
    view->getMainButton()->activate();
    view->getMainButton()->activate();
    EXPECT_EQ(view->getWindowState(), kWindowStateClosing);
    screen_.seconds(0.5f);
    EXPECT_EQ(ports().currentView(), nullptr);
}
