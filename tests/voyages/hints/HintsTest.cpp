/*
 * Checks how the hint controller builds a chain of steps from a task, when it moves on, which
 * numbers ask for a hint, which touches pass, and how arrows and popups are tied to it. The tests
 * reach one shared controller, so its chain, touch targets and popup are state that lasts from
 * call to call. A chain is started by activateHint, walked by advanceHintChain or a jump, and
 * ended by completeActiveHintChain. The table-backed tests use one seeded voyage task and one
 * upgrade task; the arrow and popup tests need only a scene.
 */
#include <string>
#include <vector>

#include "core/common/GameFunctions.h"
#include "core/tables/constants/ManagerConstant.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/quests/ManagerQuest.h"
#include "engine/input/Touch.h"
#include "engine/ui/Menu.h"
#include "interface/common/ITouchHandler.h"
#include "voyages/hints/CHintController.h"
#include "voyages/quests/CQTask.h"

#include "interface/InterfaceHarness.h"
#include "support/common/TableFixture.h"

namespace {

// These must equal the idx values seeded in SetUp: tasks 20 and 21, objects 100 and 300.
enum : int {
    kPortTask = 20,
    kUpgradeTask = 21,
    kCastle = 100,
    kPort = 300,
};

// Records the steps the chain moves to.
struct ChainListener : IHintChainObserver
{
    // Kept in order of arrival, so a whole walk can be compared at once; a refused advance leaves
    // no entry.
    std::vector<int> steps;
    void onHintChainAdvanced(const CHintChainStep& step) override
    {
        steps.push_back(step.getHintType());
    }
};

struct ArrowListener : HintArrowObserver
{
    int ended = 0;
    void onEndHintArrowAnimation(HintArrow*) override { ++ended; }
};

// A voyage task to a world-map port and an upgrade of the castle to grade 3.
class HintsTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // Rows elsewhere point here by rec_type_idx: task 20 carries 3, task_run_expedition, which
        // the tests read back as kQTaskTypeRunExpedition.
        seed("rec_type", dict("idx=1;name_admin=StaticBuilds") +
                             dict("idx=2;name_admin=external_port") +
                             dict("idx=3;name_admin=task_run_expedition") +
                             dict("idx=4;name_admin=task_upgrade"));
        seed("object", dict("idx=100;name_admin=castle;rec_type_idx=1") +
                           dict("idx=300;name_admin=harbour;rec_type_idx=2"));
        // The am_units=2 of the voyage task is what getObjectsCount() returns in the first test.
        seed("qtask", dict("idx=20;quest_idx=10;rec_type_idx=3;am_units=2;ind_required=10") +
                          dict("idx=21;quest_idx=11;rec_type_idx=4;am_units=1;ind_required=10"));
        seed("qtask_object", dict("qtask_idx=20;object_idx=300;act_num=1") +
                                 dict("qtask_idx=21;object_idx=100;act_num=3"));
        CDTMainState::shared();
        ManagerConstant::sharedManager();
        ManagerObject::sharedManager();
        ManagerMapObjectState::sharedManager();
        ManagerQTaskObject::sharedManager();
        ManagerQTask::sharedManager();
        CCBaseManager::loadManagers();
        CCBaseManager::initManagers();
    }

    static engine::Ref<CQTask> task(int id)
    {
        return CQTask::create(ManagerQTask::sharedManager().getQTaskInfo(id));
    }

    // Bound while the fixture is constructed, so the controller is fetched before SetUp seeds or
    // loads a table.
    CHintController& hints = CHintController::sharedController();
};

} // namespace

// The tutorial's first voyage walks ten steps; only the current step's type moves it on.
TEST_F(HintsTest, TutorialVoyageChainAdvancesOnlyFromItsCurrentStep)
{
    // Locked on purpose, so that the check after activateHint can tell that starting the tutorial
    // voyage unlocks the map.
    setWorldMapLocked(true);
    ChainListener listener;
    hints.addObserver(&listener);
    engine::Ref<CQTask> voyage = task(kPortTask);
    ASSERT_TRUE(voyage);
    hints.activateHint(voyage.get(), true);
    EXPECT_FALSE(worldMapLocked());
    EXPECT_EQ(hints.getChain().size(), 10u);
    EXPECT_EQ(hints.getObjectsCount(), 2);
    EXPECT_EQ(hints.getHintedObjectIDs(), std::vector<int>{kPort});

    // Selecting a port is not the current step, so the call returns the step that stays current
    // and the listener hears nothing.
    EXPECT_EQ(hints.advanceHintChain(kHintTypeSelectPort), kHintTypeOpenWorldMap);
    EXPECT_TRUE(listener.steps.empty());
    EXPECT_EQ(hints.advanceHintChain(kHintTypeOpenWorldMap), kHintTypeWorldMapIntro);
    EXPECT_EQ(hints.getCurrentHintStep().getHintMode(), kHintModePopup);
    // Each value names the step being finished, not the one to go to; the five calls lead from the
    // intro to kHintTypeSelectExpedition.
    for (kHintType step : {kHintTypeWorldMapIntro, kHintTypeSelectPort, kHintTypeExpeditionConfig,
                           kHintTypeLoadShip, kHintTypeRunExpedition})
        hints.advanceHintChain(step);
    EXPECT_EQ(CHintController::getCurrentHintType(), kHintTypeSelectExpedition);

    // The first argument must match the current step or the jump is ignored; the second is the
    // step to land on.
    hints.jumpForwardToHintStep(kHintTypeSpeedupExpedition, kHintTypeExpeditionList); // not current
    EXPECT_EQ(CHintController::getCurrentHintType(), kHintTypeSelectExpedition);
    hints.jumpForwardToHintStep(kHintTypeSelectExpedition, kHintTypeExpeditionList);
    EXPECT_EQ(CHintController::getCurrentHintType(), kHintTypeExpeditionList); // 13 skipped

    hints.resetHint(); // held by the chain
    EXPECT_EQ(hints.getQTaskType(), kQTaskTypeRunExpedition);
    EXPECT_EQ(hints.advanceHintChain(kHintTypeExpeditionList), kHintTypeFinal);
    EXPECT_EQ(hints.advanceHintChain(kHintTypeFinal), kHintTypeNone);
    EXPECT_EQ(CHintController::getCurrentHintType(), kHintTypeNone);
    // Ten steps give nine entries: the starting step is not reported, 13 is jumped over, and the
    // end of the chain reports 0. That 12 precedes 11 shows that the chain's own order counts, not
    // the numeric value.
    EXPECT_EQ(listener.steps, (std::vector<int>{2, 3, 7, 8, 9, 12, 11, 14, 0}));

    // Walking off the last step is not the same as completing: it is after this call that the
    // tutorial flag, task type and object ids must read as cleared.
    hints.completeActiveHintChain();
    EXPECT_FALSE(hints.getTutorialModeFlag());
    EXPECT_EQ(hints.getQTaskType(), kQTaskTypeNone);
    EXPECT_TRUE(hints.getHintedObjectIDs().empty());
}

TEST_F(HintsTest, PlainVoyageAndEnemyChainsAndNoSpaceHints)
{
    // The temporary task lives only to the end of this statement, so its raw pointer is good
    // afterwards only for a holder of its own reference. Without the tutorial flag the same task
    // yields five steps instead of ten.
    hints.activateHint(task(kPortTask).get(), false);
    EXPECT_EQ(hints.getChain().size(), 5u);
    // The no-space popup's hint waits while a chain runs.
    hints.activateHint(kQTaskTypeUpgrade, kCastle, -1, 1);
    EXPECT_EQ(hints.getQTaskType(), kQTaskTypeRunExpedition);

    // The running chain has to be completed first, or the next hint would be held back like the
    // one above.
    hints.completeActiveHintChain();
    hints.activateHint(kQTaskTypeUpgrade, kCastle, 2, 1);
    EXPECT_EQ(hints.getHintedObjectIDs(), std::vector<int>{kCastle});
    EXPECT_EQ(hints.getActionNumber(), 2);
    hints.activateHint(kQTaskTypeUpgrade, 999, 2, 1); // no design record: ids stay
    EXPECT_EQ(hints.getHintedObjectIDs(), std::vector<int>{kCastle});
}

TEST_F(HintsTest, NeedHintComparesTheNumberAsTheTaskKindAsks)
{
    // An upgrade builds no chain, yet it sets what needHint compares with: the castle and the
    // number 3.
    hints.activateHint(task(kUpgradeTask).get(), false);
    EXPECT_TRUE(hints.getChain().empty());
    // Without exact, numbers up to 3 ask for the hint, so 2 and 3 pass and 4 does not; with exact
    // only 3 passes. The port fails at 1 because it is not the hinted object. As a 32-bit unsigned
    // value -1 is 4294967295, far above 3.
    const struct
    {
        int object;
        int number;
        bool exact;
        bool expected;
    } cases[] = {
        {kCastle, 2, false, true},   {kCastle, 3, false, true}, {kCastle, 4, false, false},
        {kCastle, 3, true, true},    {kCastle, 2, true, false}, {kPort, 1, false, false},
        {kCastle, -1, false, false}, // compared unsigned: -1 is the largest
    };
    for (const auto& c : cases)
        EXPECT_EQ(hints.needHint(c.object, c.number, c.exact), c.expected)
            << c.object << " " << c.number << " " << c.exact;
}

namespace {

// A handler that takes every touch it is offered.
struct Greedy : ITouchHandler
{
    int began = 0, ended = 0;
    // The comma operator counts the touch and then yields true, which claims it wherever it lies.
    bool onTouchBegan(engine::Touch*) override { return ++began, true; }
    bool onTouchMoved(engine::Touch*) override { return true; }
    bool onTouchEnded(engine::Touch*) override { return ++ended, true; }
};

} // namespace

// While the focus shadow is up each registered target serves one touch; the rest are swallowed.
TEST_F(HintsTest, EachAllowedTargetServesOneTouch)
{
    // Declared before the item, whose callback holds a reference to it, so the counter outlives
    // that callback.
    int presses = 0;
    engine::Ref<engine::MenuItem> item =
        engine::MenuItem::create([&presses](engine::MenuItem*) { ++presses; });
    item->setContentSize({40, 40});
    // With the anchor and the menu both at the origin, the item covers 100 to 140 on each axis:
    // {120, 120} is its centre and {10, 10} misses it.
    item->setAnchorPoint({0, 0});
    item->setPosition(100, 100);
    engine::Ref<engine::Menu> menu = engine::Menu::create({item.get()});
    menu->setPosition(0, 0);
    // Registering a target twice keeps one entry; a second entry would let it serve two touches.
    hints.addTouchHandler(item.get());
    hints.addTouchHandler(item.get());
    EXPECT_EQ(hints.touchTargetsCount(), 1u);

    engine::Touch outside(1, {10, 10});
    // A miss does not use the target up, as the next touch shows.
    EXPECT_FALSE(hints.processTouchBegan(&outside));
    hints.processTouchEnded(&outside);
    EXPECT_EQ(presses, 0);

    engine::Touch on(2, {120, 120});
    EXPECT_TRUE(hints.processTouchBegan(&on));
    hints.processTouchEnded(&on);
    EXPECT_EQ(presses, 1);
    engine::Touch again(3, {120, 120});
    // Same point as before, but the item has served its touch, so this one is swallowed and its
    // end presses nothing.
    EXPECT_FALSE(hints.processTouchBegan(&again));
    hints.processTouchEnded(&again);
    EXPECT_EQ(presses, 1);

    Greedy greedy;
    hints.addTouchHandler(&greedy);
    EXPECT_TRUE(hints.processTouchBegan(&again));
    hints.processTouchEnded(&again);
    EXPECT_FALSE(hints.processTouchBegan(&again));
    EXPECT_EQ(greedy.ended, 1);
}

// Arrows on screen are the hint's: ending the hint fades every one of them away.
TEST(HintArrowTest, ArrowsInTheSceneBelongToTheHint)
{
    interface_test::InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    CHintController& hints = CHintController::sharedController();
    engine::Ref<HintArrow> bounded = HintArrow::createWithDirection(kHintArrowRight);
    engine::Ref<HintArrow> endless = HintArrow::createWithDirection(kHintArrowDown);
    ASSERT_TRUE(bounded && endless);
    ArrowListener listener;
    bounded->setObserver(&listener);
    bounded->setBouncesCount(2);
    // Zero means no limit: this arrow still bounces after ten more seconds, while the one given
    // two bounces has gone.
    endless->setBouncesCount(0);
    harness.scene().addChild(bounded.get());
    harness.scene().addChild(endless.get());
    // Neither arrow was handed to the controller; being in the scene is enough for it to count
    // them.
    EXPECT_EQ(hints.getHintObjects().size(), 2u);
    bounded->startAnimation();
    endless->startAnimation();

    // The listed moves take 0.2 + 2 * 0.8 = 1.8 s, which leaves 0.9 s for the rise and the fade.
    harness.seconds(2.7f); // 0.2 s down, two bounces of 0.8 s, a last rise and the fade
    EXPECT_EQ(listener.ended, 1);
    // The test's own reference keeps the arrow alive once the scene drops it, so it can still be
    // asked for its parent.
    EXPECT_EQ(bounded->getParent(), nullptr);
    EXPECT_EQ(hints.getHintObjects().size(), 1u);

    harness.seconds(10);
    EXPECT_TRUE(endless->isAnimating());
    hints.removeHintObjects();
    // Removal is a fade, not an instant detach, so time must pass before the parent is null.
    harness.seconds(0.5f);
    EXPECT_EQ(endless->getParent(), nullptr);
    EXPECT_TRUE(hints.getHintObjects().empty());
}

TEST(HintPopupTest, OnlyOnePopupIsAttachedAtATime)
{
    interface_test::InterfaceHarness harness;
    ASSERT_TRUE(harness.ready());
    CHintController& hints = CHintController::sharedController();
    engine::Ref<CDialogPopup> first = CDialogPopup::create("Sail west.", 0);
    engine::Ref<CDialogPopup> second = CDialogPopup::create("Then north.", 0);
    ASSERT_TRUE(first && second);
    hints.attachPopupDialog(first.get(), kHintModeAction);
    // The second attach is refused while the first popup is up: second keeps its hide-by-tap
    // setting, whereas first lost it and has the controller as its delegate.
    hints.attachPopupDialog(second.get(), kHintModeAction);
    EXPECT_EQ(hints.getAttachedPopup(), first.get());
    EXPECT_FALSE(first->getHideByTap());
    EXPECT_TRUE(second->getHideByTap());
    EXPECT_EQ(first->getDelegate(), &hints);

    hints.completeActiveHintChain(); // no chain: the popup still goes
    EXPECT_EQ(hints.getAttachedPopup(), nullptr);
}
