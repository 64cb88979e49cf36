/*
 * Keeps a house in a loop of rent: startDeal runs the deal of the current grade, the finished deal
 * leaves its rent in dealRevenue_, a tap collects it, and creditCollect starts the next deal.
 * Whether dealRevenue_ is empty steers nearly every step, since a filled bundle means rent is
 * waiting and no new deal may start. An upgrade interrupts the loop and feeds back into it through
 * onUpgradeFinished. Tutorial steps can block taps, freeze the building progress or finish an
 * action early.
 */
#include "map/objects/kinds/ObjectDwelling.h"

#include <cstdlib>

#include "core/common/GameFunctions.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Clock.h"
#include "interface/controller/InterfaceController.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "map/settlers/SettlersController.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/quests/CQuestController.h"

int ObjectDwelling::selectRandomResource()
{
    auto& resources = ManagerResources::sharedManager();
    const std::vector<int>& produced = resources.getProducedResourceIDs();
    // Guards the modulo below, which would divide by zero on an empty list.
    if (produced.empty()) return resources.getResourceID("food");
    srand48(static_cast<long>(engine::Clock::unixSeconds()));
    // lrand48 gives no negative numbers, so the remainder is a valid index: a draw of 13 over 5
    // entries picks index 3.
    return produced[static_cast<size_t>(lrand48()) % produced.size()];
}

void ObjectDwelling::inviteResidents()
{
    auto& settlers = SettlersController::sharedController();
    // The same count is used by onObjectRemoved to send residents away, so both must keep asking
    // for it in the same way.
    const int residents = settlers.getNumSettlersForBuild(getObjectID());
    for (int i = 0; i < residents; ++i)
        if (ObjectLiveSettler* resident = settlers.inviteSettler(kSettlerTypeResident))
            resident->checkMapObjectsQueue();
}

void ObjectDwelling::startDeal(int deal)
{
    consumeResources(ManagerObject::getDealCost(getObjectID(), deal));
    loadDealAnimation();
    startAction(kObjectActiveActionDeal, deal);
    onDealBegan();
    // Saved last, so that the stored object already has the deal running and its cost paid.
    saveObject();
}

bool ObjectDwelling::handleInteraction()
{
    // The hint arrow stays: the tutorial points at the house through several taps.
    if (getCollectBar()) return true;
    if (getActiveActionType() == kObjectActiveActionGrade) {
        const TutorialStepView step = tutorialStepFor(getObjectID());
        // While a tutorial step is active for this house, only the speed-up step lets the tap
        // through to the window.
        if (step.active && step.task != kQTaskTypeUpgradeSpeedup) return true;
        if (getSpeedUpParam() == 1) addSpeedUpWindow();
        return true;
    }
    if (getDealRevenue().empty()) {
        const TutorialStepView step = tutorialStepFor(getObjectID());
        // With no rent waiting a tap leads to the upgrade window, but an active tutorial step
        // holds it back unless that step is unlocked and is the deal step.
        if (step.active && (step.locked || step.task != kQTaskTypeDeal)) return true;
        InterfaceController::sharedController()->openUpgradeWindow(this);
        return true;
    }
    beginCollect(*this);
    return true;
}

void ObjectDwelling::addSpeedUpWindow()
{
    const ResBundle& revenue = ManagerObject::getGradeRevenue(getObjectID(), getObjectGrade());
    InterfaceController::sharedController()->openSpeedUpWindow(this, revenue.getMainResourceID());
}

void ObjectDwelling::onDealBegan()
{
    CMapObjectStatic::onDealBegan();
    removeFloatingIcon();
}

void ObjectDwelling::showDealRevenue()
{
    showPendingRevenue(EmptyIcon::kRemoved);
}

void ObjectDwelling::creditCollect()
{
    countCollect();
    collectDrop(dealRevenue_);
    CQuestController::updateQuestState(kQTaskTypeDeal, getObjectID(), getObjectGrade(), 1);
    advanceAchievement(kAchievementLootDwellings, 1);
    // What collectDrop leaves in the bundle decides what follows: if anything remains it is saved
    // and can be collected by a later tap, otherwise the next deal starts at once.
    if (!dealRevenue_.empty())
        saveObject();
    else
        startDeal(getObjectGrade());
}

void ObjectDwelling::collectProgressIsFinished()
{
    unfadeAfterCollect(*this);
    showCollectedDrop();
    removeCollectBar();
    // Comes after the bar is gone, and shows either the rent that is still left or no icon at all.
    showDealRevenue();
}

void ObjectDwelling::onUpgradeBegan()
{
    CMapObjectStatic::onUpgradeBegan();
    addFloatingIcon(kObjectIconBuild, 0, true);
    const TutorialStepView step = tutorialStepFor(getObjectID());
    if (step.active && step.allowed && step.task == kQTaskTypeUpgradeStart) {
        CQuestController::finalizeQuest(step.questNum);
        // The progress stays frozen until onTutorialStepCompleted reports the speed-up step, so
        // the building cannot finish before the player is shown how to hurry it.
        setGradeProgressFrozen(true);
    }
}

void ObjectDwelling::onWorkerArrived(CMapObjectLive* settler)
{
    if (!settler) return;
    CMapObjectStatic::onWorkerArrived(settler);
    if (getActiveActionType() == kObjectActiveActionGrade)
        runGradeWork(*this, settler, getMiddlePoint());
}

void ObjectDwelling::onUpgradeFinished()
{
    CMapObjectStatic::onUpgradeFinished();
    const int grade = getObjectGrade();
    // Only the first grade brings residents and counts as a new building; later grades change the
    // rent alone.
    if (grade == 1) {
        inviteResidents();
        advanceAchievement(kAchievementBuildings, 1);
    }
    // A house without waiting rent finishes a deal of the new grade immediately, so the upgrade
    // pays at once. Rent that was already waiting is replaced by the new grade's amount, not added
    // to it.
    if (dealRevenue_.empty()) {
        onDealFinished(grade);
    } else {
        dealRevenue_ = ManagerObject::getDealRevenue(getObjectID(), grade);
        showDealRevenue();
        saveObject();
    }
}

void ObjectDwelling::onObjectLoaded()
{
    // A house taken out of the warehouse starts paying once it is placed.
    if (getObjectInStorageFlag()) return CMapObjectStatic::onObjectLoaded();
    // A start time without an active deal means a grade is being built, and the grade number
    // already includes it. A new house at grade 1 gives 1 - 1 = 0 and is not counted, while one
    // going from 1 to 2 gives 2 - 1 = 1 and is.
    const bool upgrading = getObjectActionStartTime() > 0 && getObjectActiveDeal() == 0;
    if (getObjectGrade() - (upgrading ? 1 : 0) > 0) advanceAchievement(kAchievementBuildings, 1);
    CMapObjectStatic::onObjectLoaded();
    // Waiting rent is shown, an idle house starts a deal, and an action that is still running is
    // left to finish.
    if (!dealRevenue_.empty())
        showDealRevenue();
    else if (getActiveActionType() == kObjectActiveActionNone)
        startDeal(getObjectGrade());
}

void ObjectDwelling::onObjectRemoved()
{
    CMapObjectStatic::onObjectRemoved();
    auto& settlers = SettlersController::sharedController();
    const int residents = settlers.getNumSettlersForBuild(getObjectID());
    for (int i = 0; i < residents; ++i) settlers.banishResident();
}

void ObjectDwelling::onObjectRestored()
{
    CMapObjectStatic::onObjectRestored();
    // Starting a deal over a running action would charge its cost again, so only an idle house
    // gets one.
    if (getActiveActionType() == kObjectActiveActionNone) startDeal(getObjectGrade());
    inviteResidents();
}

void ObjectDwelling::clearStoredStart()
{
    // Nothing is written when no start time is stored.
    if (getObjectActionStartTime() <= 0) return;
    setObjectActionStartTime(0);
    saveObject();
}

void ObjectDwelling::onTutorialStepActivated(int task)
{
    if (task == kQTaskTypeDeal) {
        // The deal step needs rent to collect, so whichever action is running is finished on the
        // spot; both ways leave through the usual handlers.
        if (getActiveActionType() == kObjectActiveActionGrade)
            onUpgradeFinished();
        else if (getActiveActionType() == kObjectActiveActionDeal)
            onDealFinished(getObjectActiveDeal());
    } else if (task == kQTaskTypeUpgradeSpeedup) {
        if (getActiveActionType() != kObjectActiveActionGrade) {
            // The step needs a grade under construction. Old rent is dropped before one is
            // restored, so that onUpgradeFinished later takes its empty branch and finishes a
            // fresh deal.
            dealRevenue_.clear();
            restoreAction(kObjectActiveActionGrade, 1, 0);
        }
        setGradeProgressFrozen(true);
        clearStoredStart();
    }
}

void ObjectDwelling::onTutorialStepCompleted(int task)
{
    if (task == kQTaskTypeUpgradeStart) {
        clearStoredStart();
        setGradeProgressFrozen(true);
    } else if (task == kQTaskTypeUpgradeSpeedup) {
        setGradeProgressFrozen(false);
    }
}
