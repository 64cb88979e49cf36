#include "windows/buildings/castle/WindowCastle.h"

#include <map>

#include "map/settlers/ObjectLiveSettler.h"
#include "map/settlers/SettlersController.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"

using windows_test::labelsShowing;
using windows_test::sameColour;

namespace {

// The shipped castle's grade 2 needs two huts of grade 1.
class CastleWindow : public windows_test::ShippedGameTest
{
protected:
    WindowCastleController& castles() { return WindowCastleController::sharedController(); }

    engine::Ref<CMapObjectStatic> savedHut(bool building)
    {
        engine::Ref<CMapObjectStatic> hut = windows_test::ShippedGameTest::building("hut", 1);
        if (building) hut->setObjectActionStartTime(1000); // its first construction runs
        hut->saveObject();
        return hut;
    }

    static bool allColoured(const WindowCastleView& view, const engine::Color4B& colour)
    {
        if (view.getDependencyLabels().empty()) return false;
        for (const auto& label : view.getDependencyLabels())
            if (!sameColour(label->getTextColor(), colour)) return false;
        return true;
    }
};

} // namespace

// One hut stands and one is still going up: the requirement is not met, a press brings the
// dialog and no upgrade; the moment the second hut is finished the requirement turns gold,
// without reopening the window.
TEST_F(CastleWindow, TheRequirementFollowsTheIsland)
{
    savedHut(false);
    engine::Ref<CMapObjectStatic> second = savedHut(true);
    engine::Ref<CMapObjectStatic> castle = building("castle", 1);
    castles().setTargetObject(castle);
    WindowCastleView* view = castles().view();
    open(view);
    EXPECT_EQ(labelsShowing(view, "Needs grade 1").size(), 1u);
    EXPECT_EQ(labelsShowing(view, "x2").size(), 1u);
    EXPECT_TRUE(allColoured(*view, kUpgradeCostColours.lacking));

    view->getExecuteButton()->activate();
    EXPECT_TRUE(castles().getDependencyDialog());
    EXPECT_EQ(castle->getObjectGrade(), 1);
    EXPECT_TRUE(view->isOpen());

    second->setObjectActionStartTime(0);
    second->saveObject();
    ManagerMapObjectState::sharedManager().update(0);
    EXPECT_TRUE(allColoured(*view, kUpgradeCostColours.enough));
    EXPECT_TRUE(castles().getModel().getCompliedFlag());
}

// Once met, the castle's cost goes through the costed action; the window closes and no longer
// hears the island.
TEST_F(CastleWindow, AMetRequirementLeadsToTheCost)
{
    savedHut(false);
    savedHut(false);
    engine::Ref<CMapObjectStatic> castle = building("castle", 1);
    castles().setTargetObject(castle);
    WindowCastleView* view = castles().view();
    open(view);
    EXPECT_TRUE(allColoured(*view, kUpgradeCostColours.enough));
    setStock("gold", 0);
    setStock("board", 100);
    setStock("stone", 80);
    view->getExecuteButton()->activate();
    EXPECT_EQ(castles().getDependencyDialog(), nullptr);
    EXPECT_TRUE(castles().hasPendingDialog()); // the missing-resources popup
    view->removeWindow();
    screen_.seconds(0.5f);
    EXPECT_FALSE(castles().hasPendingDialog());
    EXPECT_EQ(castles().getTargetObject(), nullptr);
    savedHut(false);
    ManagerMapObjectState::sharedManager().update(0); // no tracker left to reach the closed window
}

TEST_F(CastleWindow, AtTheHighestGradeOnlyTheNote)
{
    engine::Ref<CMapObjectStatic> castle = building("castle", 5);
    castles().setTargetObject(castle);
    WindowCastleView* view = castles().view();
    open(view);
    EXPECT_EQ(labelsShowing(view, "Highest grade reached").size(), 1u);
    EXPECT_EQ(view->getExecuteButton(), nullptr);
    EXPECT_TRUE(view->getDependencyLabels().empty());
}

// With the requirement met and the cost in stock, a double tap starts one upgrade: the castle
// goes up exactly one grade and the cost is taken once.
TEST_F(CastleWindow, ADoubleTapRaisesTheCastleByOneGrade)
{
    savedHut(false);
    savedHut(false);
    engine::Ref<CMapObjectStatic> castle = building("castle", 1);
    castles().setTargetObject(castle);
    const ResBundle cost = ManagerObject::getGradeCost(castle->getObjectID(), 2);
    std::map<int, int> stock;
    for (int id : cost.resourceIds()) {
        if (!resources().isConsumableResource(id)) continue;
        stock[id] = cost.getResourceAmount(id) + 100;
        setStock(resources().getResourceAdminName(id).c_str(), stock[id]);
    }
    // Free settlers are the members the work takes.
    for (int i = 0; i < cost.getResourceAmount(resources().getMemberResourceID()); ++i)
        SettlersController::sharedController().addSettler(ObjectLiveSettler::create());
    WindowCastleView* view = castles().view();
    open(view);
    view->getExecuteButton()->activate();
    view->getExecuteButton()->activate();
    EXPECT_FALSE(castles().hasPendingDialog());
    screen_.seconds(0.5f);
    EXPECT_EQ(castle->getObjectGrade(), 2);
    EXPECT_EQ(castle->getActiveActionType(), kObjectActiveActionGrade);
    for (const auto& [id, held] : stock)
        EXPECT_EQ(resources().getAmount(id), held - cost.getResourceAmount(id)) << id;
    EXPECT_FALSE(WindowsQueueController::sharedController().activeWindowExists());
}
