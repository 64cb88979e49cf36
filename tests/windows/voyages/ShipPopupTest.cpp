#include "core/tables/objects/ObjectBundles.h"
#include "engine/base/Director.h"
#include "tests/windows/voyages/ShipWindowsFixture.h"
#include "voyages/hints/CHintController.h"
#include "windows/voyages/ship/CWindowShip.h"

using shipwin_test::ShipWindowsTest;
using worldmap_test::ChartHarness;

namespace {

class Opener : public IWindowShipDelegate
{
public:
    void onWindowShipClosed() override { ++closed; }
    int closed = 0;
};

class ShipPopupTest : public ShipWindowsTest
{
protected:
    void SetUp() override
    {
        ShipWindowsTest::SetUp();
        const CWorldMapPort* port = freePort();
        ASSERT_TRUE(port);
        kind_ = shipKind(*port);
    }

    // Every resource of the cost plentiful, so nothing is missing.
    void affordAll(const ResBundle& cost)
    {
        for (int id : cost.resourceIds())
            if (id != resources().getTimeResourceID())
                setStock(resources().getResourceAdminName(id).c_str(), 100000);
        addSettlers(3);
    }

    engine::Ref<CWindowShip> show(int uniqueId)
    {
        engine::Ref<CWindowShip> popup = CWindowShip::create(kind_, uniqueId);
        if (!popup) return popup;
        popup->setDelegate(&opener_);
        WindowsQueueController::sharedController().addPopupWindow(popup);
        harness_.seconds(0.4f);
        return popup;
    }

    int ships() const
    {
        int count = 0;
        for (const auto& [id, ship] : CShipsController::sharedController()->getShips())
            count += ship->getShipID() == kind_;
        return count;
    }

    int kind_ = 0;
    Opener opener_;
};

} // namespace

// The build is paid once the fleet has taken it, only once however fast the button is pressed,
// and the popup then goes and tells its opener.
TEST_F(ShipPopupTest, BuildPaysOnceAndCloses)
{
    engine::Ref<CWindowShip> popup = show(0);
    ASSERT_TRUE(popup);
    const ResBundle cost = popup->getPendingCost();
    ASSERT_FALSE(cost.empty());
    affordAll(cost);
    const int gold = resourceId("gold");
    const int before = resources().getAmount(gold);
    const int shipsBefore = ships();
    popup->onExecuteItemPressed();
    popup->onExecuteItemPressed();
    harness_.seconds(0.3f);
    EXPECT_EQ(ships(), shipsBefore + 1);
    EXPECT_EQ(resources().getAmount(gold), before - cost.getResourceAmount(gold));
    EXPECT_EQ(opener_.closed, 1);
    EXPECT_FALSE(popup->getParent());
}

// With gold short, the missing-resources popup comes and the button does nothing while it is up;
// no ship is built and nothing is paid.
TEST_F(ShipPopupTest, ShortageHoldsTheButton)
{
    engine::Ref<CWindowShip> popup = show(0);
    ASSERT_TRUE(popup);
    affordAll(popup->getPendingCost());
    setStock("gold", 0);
    const int shipsBefore = ships();
    popup->onExecuteItemPressed();
    harness_.seconds(0.5f);
    EXPECT_TRUE(popup->isWaitingForPurchase());
    EXPECT_TRUE(DialogsQueueController::sharedController().activeDialogExists());
    popup->onExecuteItemPressed();
    EXPECT_EQ(ships(), shipsBefore);
    EXPECT_EQ(opener_.closed, 0);
    EXPECT_TRUE(popup->getParent());
    popup->close();
    EXPECT_FALSE(popup->isWaitingForPurchase());
    harness_.seconds(0.5f);
    EXPECT_EQ(ships(), shipsBefore);
}

// Only a tap that both starts and ends outside the frame closes the popup, and the window under it
// hears none of them.
TEST_F(ShipPopupTest, OnlyATapWhollyOutsideCloses)
{
    engine::Ref<CWindowShip> popup = show(0);
    ASSERT_TRUE(popup);
    const engine::Vec2 inside = ChartHarness::onScreen(*popup->getFrame()) + engine::Vec2(0, 10);
    const engine::Vec2 outside(4, 4);
    ChartHarness::drag(inside, outside);
    ChartHarness::drag(outside, inside);
    ChartHarness::tap(inside);
    EXPECT_TRUE(popup->getParent());
    EXPECT_EQ(opener_.closed, 0);
    ChartHarness::tap(outside);
    EXPECT_FALSE(popup->getParent());
    EXPECT_EQ(opener_.closed, 1);
}

// While the hint asks for a ship repair, the repair popup points at its button; a build popup
// never does.
TEST_F(ShipPopupTest, RepairHintPointsAtTheButton)
{
    const std::vector<int> fleet = readyShips(kind_, 1);
    ASSERT_EQ(fleet.size(), 1u);
    CHintController::sharedController().activateHint(kQTaskTypeRepair, kind_, 1, 1);
    ASSERT_EQ(CHintController::sharedController().getQTaskType(), kQTaskTypeRepair);
    engine::Ref<CWindowShip> repair = show(fleet[0]);
    ASSERT_TRUE(repair);
    EXPECT_TRUE(repair->isRepair());
    EXPECT_TRUE(repair->getHintArrow());
    repair->close();
    engine::Ref<CWindowShip> build = show(0);
    ASSERT_TRUE(build);
    EXPECT_FALSE(build->getHintArrow());
    EXPECT_FALSE(CWindowShip::create(999999, 0));
}
