#include "core/common/GameFunctions.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "map/settlers/SettlersController.h"
#include "tests/windows/buildings/BuildingWindowsHarness.h"
#include "windows/shop/action/WindowObjectAction.h"
#include "windows/shop/repair/WindowPortRepair.h"

using windows_test::labelsShowing;

namespace {

class ObjectActionWindows : public windows_test::ShippedGameTest
{
protected:
    static WindowObjectActionController& actions()
    {
        return WindowObjectActionController::sharedController();
    }
    static WindowPortRepairController& repairs()
    {
        return WindowPortRepairController::sharedController();
    }

    // What the island's tap handlers ask for: a deal at the object's grade, a grade action at
    // the next one.
    static WindowObjectActionView* actionView(CMapObjectStatic* object, kObjectActionType type)
    {
        actions().setTargetObject(object);
        actions().setActionType(type);
        actions().setActionLevel(object->getObjectGrade() + (type == kObjectActionGrade ? 1 : 0));
        return actions().view();
    }

    static WindowPortRepairView* repairView(CMapObjectStatic* port)
    {
        repairs().setTargetObject(port);
        return repairs().view();
    }

    // Free settlers are the members an action can take.
    static void addSettlers(int count)
    {
        for (int i = 0; i < count; ++i)
            SettlersController::sharedController().addSettler(ObjectLiveSettler::create());
    }

    void stockForRepair()
    {
        setStock("gold", 500);
        setStock("wood", 100);
        addSettlers(3);
    }
};

} // namespace

// The repair is the port's first grade: one press pays it and starts it, and the window goes;
// a second press during the closing charges nothing more.
TEST_F(ObjectActionWindows, ThePortRepairIsPaidOnce)
{
    engine::Ref<CMapObjectStatic> port = building("port", 0);
    stockForRepair();
    WindowPortRepairView* view = repairView(port);
    open(view);
    EXPECT_EQ(labelsShowing(view, "Repair").size(), 1u);
    EXPECT_EQ(labelsShowing(view, "Cost").size(), 1u);
    ASSERT_TRUE(view->getRepairButton());

    view->getRepairButton()->activate();
    EXPECT_EQ(port->getObjectGrade(), 1);
    EXPECT_EQ(port->getActiveActionType(), kObjectActiveActionGrade);
    EXPECT_EQ(resources().getAmount("gold"), 300);
    EXPECT_EQ(view->getWindowState(), kWindowStateClosing);
    view->getRepairButton()->activate();
    repairs().onRepairItemPressed();
    EXPECT_EQ(resources().getAmount("gold"), 300);
    EXPECT_EQ(port->getObjectGrade(), 1);

    screen_.seconds(0.5f);
    EXPECT_FALSE(WindowsQueueController::sharedController().activeWindowExists());
    EXPECT_EQ(repairs().getTargetObject(), nullptr);
    EXPECT_EQ(repairs().getModel().getObjectID(), 0);
}

// Short of wood the window waits behind the missing-resources popup; further presses make no
// second popup, and closing the window sends the popup away without repairing.
TEST_F(ObjectActionWindows, ARepairShortOfWoodWaitsForThePopup)
{
    engine::Ref<CMapObjectStatic> port = building("port", 0);
    stockForRepair();
    setStock("wood", 10);
    WindowPortRepairView* view = repairView(port);
    open(view);
    view->getRepairButton()->activate();
    ASSERT_TRUE(repairs().hasPendingPopup());
    EXPECT_TRUE(view->isOpen());
    EXPECT_EQ(port->getObjectGrade(), 0);
    repairs().onRepairItemPressed();
    EXPECT_TRUE(repairs().hasPendingPopup());

    view->removeWindow();
    screen_.seconds(0.5f);
    EXPECT_FALSE(repairs().hasPendingPopup());
    EXPECT_EQ(port->getObjectGrade(), 0);
    EXPECT_EQ(resources().getAmount("gold"), 500);
}

// Two taps before the queue shows the window: the second request changes nothing, so the window
// charges and starts the object it shows.
TEST_F(ObjectActionWindows, ARequestWhileAViewWaitsChangesNothing)
{
    engine::Ref<CMapObjectStatic> oak = building("old_oak", 1);
    engine::Ref<CMapObjectStatic> guild = building("trade_guildhall", 1);
    WindowObjectActionView* first = actionView(oak, kObjectActionDeal);
    WindowObjectActionView* second = actionView(guild, kObjectActionGrade);
    EXPECT_EQ(first, second);
    EXPECT_EQ(actions().getTargetObject(), oak.get());
    EXPECT_EQ(actions().getModel().getActionType(), kObjectActionDeal);
    EXPECT_EQ(actions().getModel().getActionLevel(), 1);

    engine::Ref<CMapObjectStatic> port = building("port", 0);
    engine::Ref<CMapObjectStatic> other = building("port", 0);
    WindowPortRepairView* shown = repairView(port);
    EXPECT_EQ(repairView(other), shown);
    EXPECT_EQ(repairs().getTargetObject(), port.get());
}

// The caption, title and picture follow the object's kind, the action and its level.
TEST_F(ObjectActionWindows, CaptionsFollowTheKindAndTheLevel)
{
    struct Case
    {
        const char* object;
        int grade;
        kObjectActionType type;
        const char* caption;
        const char* title; // empty: none
        const char* picture;
    };
    const Case cases[] = {
        {"old_oak", 1, kObjectActionDeal, "Fell", "", "old_oak_2.png"},
        {"boulder", 1, kObjectActionDeal, "Break up", "", "boulder_2.png"},
        {"rune_cave", 1, kObjectActionDeal, "Explore", "", "rune_cave_2.png"},
        {"poseidon", 1, kObjectActionDeal, "Explore", "", "poseidon_1_2.png"},
        {"trade_guildhall", 0, kObjectActionGrade, "Repair", "", "trade_guildhall_1.png"},
        {"trade_guildhall", 1, kObjectActionGrade, "Upgrade", "Castle, grade 2",
         "trade_guildhall_2.png"},
        {"new_year_tree", 2, kObjectActionGrade, "Use", "", "new_year_tree_3.png"},
        {"new_year_tree", 1, kObjectActionGrade, "Repair", "", "new_year_tree_2.png"},
    };
    setCurrentXPLevel(50); // above every object's level
    setCurrentGoodLevel(50);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " " + std::to_string(c.grade));
        engine::Ref<CMapObjectStatic> object = building(c.object, c.grade);
        ASSERT_TRUE(object);
        WindowObjectActionView* view = actionView(object, c.type);
        open(view);
        ASSERT_TRUE(view->getActionButton());
        EXPECT_EQ(view->getCaption(), c.caption);
        EXPECT_EQ(labelsShowing(view, c.caption).size(), 1u);
        if (*c.title) {
            EXPECT_EQ(labelsShowing(view, c.title).size(), 1u);
        }
        EXPECT_EQ(view->getPictureName(), c.picture);
        view->removeWindow();
        screen_.seconds(0.5f);
        ASSERT_EQ(actions().currentView(), nullptr);
    }
}

// An upgrade above the player's level shows the level it waits for, no button, and the whole
// plate grey; a deal short of gold brings the missing-resources popup and waits behind it.
TEST_F(ObjectActionWindows, LevelLockAndLackingGold)
{
    engine::Ref<CMapObjectStatic> barracks = building("barracks", 0);
    WindowObjectActionView* locked = actionView(barracks, kObjectActionGrade);
    open(locked);
    EXPECT_EQ(locked->getActionButton(), nullptr);
    ASSERT_TRUE(locked->getLockItem());
    EXPECT_EQ(labelsShowing(locked, "Opens at level 7").size(), 1u);
    locked->removeWindow();
    screen_.seconds(0.5f);

    engine::Ref<CMapObjectStatic> oak = building("old_oak", 1);
    setStock("gold", 0);
    setStock("food", 100);
    setStock("member", 10);
    WindowObjectActionView* view = actionView(oak, kObjectActionDeal);
    open(view);
    view->getActionButton()->activate();
    ASSERT_TRUE(actions().hasPendingPopup());
    EXPECT_TRUE(view->isOpen());
    EXPECT_FALSE(oak->getIsUnderAction());

    setStock("gold", 100);
    actions().onActionButtonPressed(); // ignored while the popup waits
    EXPECT_FALSE(oak->getIsUnderAction());
}

// With everything at hand the deal starts on the object and the window goes.
TEST_F(ObjectActionWindows, APaidDealStartsOnTheObject)
{
    engine::Ref<CMapObjectStatic> oak = building("old_oak", 1);
    setStock("gold", 100);
    setStock("food", 100);
    addSettlers(2);
    WindowObjectActionView* view = actionView(oak, kObjectActionDeal);
    open(view);
    view->getActionButton()->activate();
    EXPECT_EQ(oak->getActiveActionType(), kObjectActiveActionDeal);
    EXPECT_EQ(oak->getObjectActiveDeal(), 1);
    EXPECT_EQ(resources().getAmount("gold"), 60);
    EXPECT_EQ(view->getWindowState(), kWindowStateClosing);
    screen_.seconds(0.5f);
    EXPECT_EQ(actions().getTargetObject(), nullptr);
    EXPECT_EQ(actions().getModel().getObjectID(), 0);
}
