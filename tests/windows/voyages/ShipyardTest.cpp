#include <functional>

#include "core/helpers/GlobalHelpers.h"
#include "interface/common/UIStyle.h"
#include "interface/windows/WindowFrame.h"
#include "tests/windows/voyages/ShipWindowsFixture.h"
#include "windows/buildings/common/BuildingWindowParts.h"
#include "windows/shop/bank/WindowBank.h"
#include "windows/shop/storage/WindowShipStorage.h"

using shipwin_test::ShipWindowsTest;

namespace {

WindowShipStorageController& shipyard()
{
    return WindowShipStorageController::sharedController();
}

class ShipyardTest : public ShipWindowsTest
{
protected:
    void SetUp() override
    {
        ShipWindowsTest::SetUp();
        port_ = building("port", 2);
        ASSERT_TRUE(port_);
    }

    WindowShipStorageView* openShipyard()
    {
        return static_cast<WindowShipStorageView*>(open(shipyard().view(port_)));
    }

    // The kind with no ship yet, whose row is among the first the list builds.
    int emptyKind() const
    {
        for (int kind : shipyard().getModel().getShipIDs())
            if (shipyard().getModel().getUniqueShipIDs(kind).empty()) return kind;
        return 0;
    }

    engine::Ref<CMapObjectStatic> port_;
};

} // namespace

// A kind without ships shows four empty berths counted "(0/4)"; a ship whose build starts while
// the window is open takes the first berth and the count becomes "(1/4)".
TEST_F(ShipyardTest, BerthsCountTheKindsShips)
{
    WindowShipStorageView* view = openShipyard();
    ASSERT_TRUE(view);
    const int kind = emptyKind();
    ASSERT_GT(kind, 0);
    const auto* berths = view->getBerths(kind);
    ASSERT_TRUE(berths);
    ASSERT_EQ(berths->size(), 4u);
    for (const auto& berth : *berths) {
        EXPECT_EQ(berth.uniqueId, 0);
        ASSERT_TRUE(berth.frame);
        EXPECT_EQ(berth.frame->getFrameEvent(), kShipFrameEventBuild);
    }
    const std::string name = getObjectLocalizedName(kind, "");
    ASSERT_TRUE(view->getRowHeader(kind));
    EXPECT_EQ(view->getRowHeader(kind)->getString(), name + " (0/4)");

    addSettlers(3);
    const int uniqueId = CShipsController::sharedController()->buildShip(kind);
    ASSERT_GT(uniqueId, 0);
    harness_.frames(2);
    EXPECT_EQ((*berths)[0].uniqueId, uniqueId);
    EXPECT_EQ((*berths)[0].frame->getUniqueShipID(), uniqueId);
    EXPECT_EQ((*berths)[1].uniqueId, 0);
    EXPECT_EQ(view->getRowHeader(kind)->getString(), name + " (1/4)");
}

// A tap on a berth selects its row, as any tap on a list row does; the row stays clear, its
// plates and name plate in sight, and no colour fills it.
TEST_F(ShipyardTest, ATappedRowShowsNoColour)
{
    WindowShipStorageView* view = openShipyard();
    ASSERT_TRUE(view);
    CScrollListView* list = view->getList();
    ASSERT_TRUE(list);
    CScrollListCell* cell = list->cellAtRow(0);
    ASSERT_TRUE(cell);
    const int kind = shipyard().getModel().getShipIDs().front();
    ASSERT_TRUE(view->getBerths(kind) && !view->getBerths(kind)->empty());
    const CShipFrame& plate = *view->getBerths(kind)->front().frame;
    worldmap_test::ChartHarness::tap(plate.convertToWorldSpace(
        {plate.getContentSize().width / 2, plate.getContentSize().height * 0.7f}));
    harness_.frames(2);
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(cell->getDisplayedOpacity(), 0);
}

// Short of crystals, either speed-up closes the shipyard and opens the bank; nothing is charged
// and the timer runs on.
TEST_F(ShipyardTest, ShortOfCrystalsGoesToTheBank)
{
    const CWorldMapPort* port = freePort();
    ASSERT_TRUE(port);
    addSettlers(3);
    const int building = CShipsController::sharedController()->buildShip(shipKind(*port));
    ASSERT_GT(building, 0);
    setStock("crystal", 1);
    const struct
    {
        const char* name;
        std::function<void()> press;
    } speedups[] = {
        {"ship", [&] { shipyard().onEventSpeedupShipAction(building, 5); }},
        {"voyage", [&] { shipyard().onEventSpeedupExpedition(port->getObjectID(), 5); }},
    };
    auto& queue = WindowsQueueController::sharedController();
    for (const auto& speedup : speedups) {
        SCOPED_TRACE(speedup.name);
        engine::Ref<WindowShipStorageView> view = openShipyard();
        ASSERT_TRUE(view);
        speedup.press();
        harness_.seconds(1);
        EXPECT_FALSE(view->getParent());
        EXPECT_TRUE(dynamic_cast<WindowBankView*>(queue.getCurrentWindow()));
        EXPECT_EQ(resources().getAmount(resourceId("crystal")), 1);
        EXPECT_GT(CShipsController::sharedController()->getShip(building)->timeLeft(), 0);
        queue.closeCurrentWindow();
        harness_.seconds(0.6f);
        ASSERT_FALSE(queue.activeWindowExists());
    }
}

// While the build popup is up, the plates do nothing: no second popup, no voyage, no closing.
TEST_F(ShipyardTest, PlatesWaitForTheShipPopup)
{
    WindowShipStorageView* view = openShipyard();
    ASSERT_TRUE(view);
    const int kind = emptyKind();
    shipyard().onEventBuildShip(kind);
    engine::Ref<CWindowShip> popup = shipyard().getShipPopup();
    ASSERT_TRUE(popup);
    shipyard().onEventBuildShip(kind);
    EXPECT_EQ(shipyard().getShipPopup(), popup.get());
    shipyard().onEventSelectShip(1);
    shipyard().onEventAcceptShip(1);
    shipyard().onUpgradeButtonPressed();
    harness_.seconds(0.5f);
    EXPECT_TRUE(view->isOpen());
    popup->close();
    EXPECT_FALSE(shipyard().getShipPopup());
    // Closing the window closes a popup that is still up.
    shipyard().onEventBuildShip(kind);
    popup = shipyard().getShipPopup();
    ASSERT_TRUE(popup && popup->getParent());
    view->removeWindow();
    harness_.seconds(0.5f);
    EXPECT_FALSE(popup->getParent());
    EXPECT_FALSE(shipyard().getShipPopup());
}

// Under the list the next grade is offered with its cost, or, at the port's highest grade, only
// the note that says so.
TEST_F(ShipyardTest, TheStripOffersTheNextGradeUntilTheLast)
{
    WindowShipStorageView* view = openShipyard();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->getUpgradeItem());
    const ResBundle& cost = ManagerObject::getGradeCost(port_->getObjectID(), 3);
    EXPECT_EQ(view->getCostLabels().size(),
              cost.size() - (cost.hasResource(resources().getTimeResourceID()) ? 1 : 0));
    // The cost row (its icons and amounts lie at depth 1 on the strip) stands inside the strip's
    // border: its first icon is not half under the edge.
    WindowFrame* border = nullptr;
    for (engine::Node* child : view->getUpgradePlate()->getChildren())
        if (auto* frame = dynamic_cast<WindowFrame*>(child)) border = frame;
    ASSERT_TRUE(border);
    int pieces = 0;
    for (engine::Node* child : view->getUpgradePlate()->getChildren()) {
        if (child->getLocalZOrder() != 1) continue;
        ++pieces;
        EXPECT_GE(child->getBoundingBox().getMinX(), border->getInnerRect().getMinX());
    }
    EXPECT_EQ(pieces, static_cast<int>(2 * cost.size()));
    view->removeWindow();
    harness_.seconds(0.6f);

    port_->setObjectGrade(port_->getMaxGrade());
    view = openShipyard();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->getUpgradeItem());
    EXPECT_EQ(view->getCostLabels().size(), 0u);
    const std::string note = text("label_max_level", "window_ship_storage");
    ASSERT_FALSE(note.empty());
    bool shown = false;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node)) shown |= label->getString() == note;
        for (engine::Node* child : node->getChildren()) walk(child);
    };
    walk(view->getUpgradePlate());
    EXPECT_TRUE(shown);
}

// The upgrade is the port's next grade as a costed action: short of gold, the missing-resources
// popup comes and the window waits; with everything at hand the port starts its next grade and
// the shipyard closes.
TEST_F(ShipyardTest, TheUpgradeIsACostedAction)
{
    const ResBundle cost = ManagerObject::getGradeCost(port_->getObjectID(), 3);
    ASSERT_FALSE(cost.empty());
    for (int id : cost.resourceIds())
        if (id != resources().getTimeResourceID())
            setStock(resources().getResourceAdminName(id).c_str(), 100000);
    addSettlers(10);
    setStock("gold", 0);
    engine::Ref<WindowShipStorageView> view = openShipyard();
    ASSERT_TRUE(view);
    shipyard().onUpgradeButtonPressed();
    harness_.seconds(0.5f);
    EXPECT_TRUE(shipyard().isBusy());
    EXPECT_TRUE(DialogsQueueController::sharedController().activeDialogExists());
    EXPECT_EQ(port_->getObjectGrade(), 2);
    EXPECT_TRUE(view->isOpen());

    view->removeWindow(); // closing sends the popup away
    harness_.seconds(0.6f);
    EXPECT_FALSE(shipyard().isBusy());
    setStock("gold", 100000);
    view = openShipyard();
    ASSERT_TRUE(view);
    shipyard().onUpgradeButtonPressed();
    harness_.seconds(0.6f);
    EXPECT_EQ(port_->getObjectGrade(), 3);
    EXPECT_FALSE(view->getParent());
}
