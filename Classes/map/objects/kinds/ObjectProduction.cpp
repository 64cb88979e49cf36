/*
 * Runs the buildings that work on the player's order, the trades and the camps. A tap is answered
 * by the first state that applies: a collect under way swallows it, waiting yield is collected or
 * refused for lack of space, a running action may offer the speed-up, and only an idle building
 * opens the deal window. The shared class handles that round together with the workers, the icons
 * and the sleeping particles, and leaves the tap sound and the no-space popup to each kind. The
 * trades also let the tutorial hold back taps, freeze progress and force an action to start or
 * end. Uncollected yield waits in dealRevenue_, and the count of arrived workers restarts whenever
 * an action begins or ends.
 */
#include "map/objects/kinds/ObjectProduction.h"

#include <utility>

#include "core/common/GameFunctions.h"
#include "core/sound/SoundManager.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "interface/controller/InterfaceController.h"
#include "interface/widgets/ProgressWidgets.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "map/utils/MapUtils.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/quests/CQuestController.h"

namespace {

constexpr float kParticleInterval = 5.0f;
constexpr int kParticleZ = 150;
constexpr float kGoInsideTime = 0.3f;

// Searches the table from the top for an exact, case-sensitive match and returns the given
// fallback when the name is not listed.
template <class Kind, size_t N>
Kind lookUp(const std::pair<const char*, Kind> (&table)[N], const std::string& name, Kind none)
{
    for (const auto& [admin, kind] : table)
        if (name == admin) return kind;
    return none;
}

} // namespace

// --- what both kinds share

DealBuilding::~DealBuilding()
{
    // The particle timer's callback holds a bare pointer to this building, so it is cancelled
    // before the building is gone.
    stopIdleStateAnimation();
}

bool DealBuilding::handleInteraction()
{
    CMapObjectStatic::handleInteraction();
    if (getCollectBar()) return true;
    if (!getDealRevenue().empty()) {
        // Refused yield stays in the building, and a later tap tries again.
        if (checkDropOverage(getDealRevenue()))
            showNoSpacePopup();
        else
            beginCollect(*this);
        return true;
    }
    if (getActiveActionType() != kObjectActiveActionNone) {
        if (tutorialHoldsRunningTap()) return true;
        // The tap is used up either way; the window opens only when the speed-up parameter is 1.
        if (getSpeedUpParam() == 1) addSpeedUpWindow();
        return true;
    }
    // Played before the tutorial is asked, so a held tap is still heard.
    CSoundManager::shared()->playSound(tapSound());
    if (tutorialHoldsIdleTap()) return true;
    InterfaceController::sharedController()->openDealWindow(this);
    return true;
}

void DealBuilding::onUpgradeBegan()
{
    CMapObjectStatic::onUpgradeBegan();
    addFloatingIcon(kObjectIconBuild, 0, true);
    arrived_ = 0;
}

void DealBuilding::onDealBegan()
{
    CMapObjectStatic::onDealBegan();
    const ResBundle& revenue = ManagerObject::getDealRevenue(getObjectID(), getObjectActiveDeal());
    addFloatingIcon(kObjectIconResource, revenue.getMainResourceID(), true);
    arrived_ = 0;
}

void DealBuilding::onWorkerArrived(CMapObjectLive* settler)
{
    CMapObjectStatic::onWorkerArrived(settler);
    ++arrived_;
    if (!settler) return;
    if (getActiveActionType() == kObjectActiveActionGrade) {
        runGradeWork(*this, settler, getMiddlePoint());
    } else if (getActiveActionType() == kObjectActiveActionDeal) {
        // Hidden once the fade ends, so the settler is not left on the map as a transparent but
        // visible object.
        settler->runAction(engine::Sequence::create(
            {engine::FadeTo::create(kGoInsideTime, 0), engine::Hide::create()}));
        setWorkersInside(true);
        // Equality starts the animation once, with the last worker needed: if three are required,
        // the third arrival starts it.
        if (arrived_ == getNumPersonsRequired()) runDealAnimation();
    }
}

void DealBuilding::onUpgradeFinished()
{
    arrived_ = 0;
    CMapObjectStatic::onUpgradeFinished();
    // A building counts once, at its first grade; later upgrades add nothing.
    if (getObjectGrade() == 1) advanceAchievement(kAchievementBuildings, 1);
    addFloatingIcon(kObjectIconNone, 0, false);
}

void DealBuilding::onDealFinished(int deal)
{
    arrived_ = 0;
    CMapObjectStatic::onDealFinished(deal);
}

void DealBuilding::creditCollect()
{
    countCollect();
    collectDrop(dealRevenue_);
    // Yield that remains after the credit stays for another tap, and the achievements wait until
    // the building has been emptied.
    if (dealRevenue_.empty()) onRevenueCollected();
    // Saved after a partial collect too, so the credited part is not still stored as waiting.
    saveObject();
}

void DealBuilding::collectProgressIsFinished()
{
    showCollectedDrop();
    // handleInteraction ignores taps while the bar exists, so removing it lets the building react
    // again.
    removeCollectBar();
    showDealRevenue();
    unfadeAfterCollect(*this);
}

void DealBuilding::showDealRevenue()
{
    showPendingRevenue(EmptyIcon::kIdle);
}

void DealBuilding::startIdleStateAnimation()
{
    if (!idleParticles_) {
        idleParticles_ = engine::ParticleSystem::create("particles/zzz.plist");
        // Without the particles there is no timer either, and the floating icon stays.
        if (!idleParticles_) return;
        idleParticles_->setPositionType(engine::ParticlePositionType::kGrouped);
    } else {
        // Reached when sleep is started again without a stop in between: the same system is
        // restarted rather than a second one added.
        idleParticles_->resetSystem();
    }
    if (!idleParticles_->getParent()) addChild(idleParticles_.get(), kParticleZ);
    idleParticles_->setVisible(!isHidden());
    // A little right of the middle and three quarters up: a middle x of 100 gives 110, a height of
    // 200 gives 150.
    idleParticles_->setPosition(
        engine::Vec2(getMiddlePoint().x * 1.1f, getContentSize().height * 0.75f));
    removeFloatingIcon();
    // Restarts the effect every five seconds. The key must match the one in
    // stopIdleStateAnimation, or the timer would go on.
    schedule([this](float dt) { scheduleParticle(dt); }, "idle_particle", kParticleInterval);
}

// The sleep's letters belong to the picture: a hidden building leaves only its basement.
void DealBuilding::onHiddenStateApplied()
{
    if (idleParticles_) idleParticles_->setVisible(!isHidden());
}

void DealBuilding::stopIdleStateAnimation()
{
    // The timer is only ever set while the particles exist, so without them there is nothing to
    // cancel.
    if (!idleParticles_) return;
    idleParticles_->stopSystem();
    idleParticles_->removeFromParent();
    // Letting go of the system makes the next sleep create a new one.
    idleParticles_ = nullptr;
    unschedule("idle_particle");
}

void DealBuilding::scheduleParticle(float)
{
    if (idleParticles_) idleParticles_->resetSystem();
}

void DealBuilding::onObjectLoaded()
{
    // A stored start time without an active deal means an upgrade. A building whose first grade is
    // unfinished gives 1 - 1 = 0 and is not counted here; onUpgradeFinished counts it later.
    // Buildings in storage are left out as well.
    const bool upgrading = getObjectActionStartTime() > 0 && getObjectActiveDeal() == 0;
    const int built = getObjectGrade() - (upgrading ? 1 : 0);
    if (built > 0 && !getObjectInStorageFlag()) advanceAchievement(kAchievementBuildings, 1);
    CMapObjectStatic::onObjectLoaded();
    // A running action keeps its own icon; only an idle building shows its yield or goes to sleep.
    if (getActiveActionType() == kObjectActiveActionNone) showDealRevenue();
}

// --- trades

kProduction ObjectProduction::kindForAdminName(const std::string& name)
{
    static const std::pair<const char*, kProduction> kinds[] = {
        {"binder", kProductionBinder},
        {"brewery", kProductionBrewery},
        {"carpenter", kProductionCarpenter},
        {"coalmine", kProductionCoalmine},
        {"cotton_plant", kProductionCottonPlant},
        {"farm", kProductionFarm},
        {"fisher", kProductionFisher},
        {"jeweler", kProductionJeweler},
        {"lumberjack", kProductionLumberjack},
        {"marble_plant", kProductionMarblePlant},
        {"oremine", kProductionOremine},
        {"sawmill", kProductionSawmill},
        {"stonemason", kProductionStonemason},
        {"tailor", kProductionTailor},
    };
    return lookUp(kinds, name, kProductionNone);
}

void ObjectProduction::onObjectCreated()
{
    // Set before the base class runs, so that anything there asking for the production type gets
    // the right one.
    kind_ = kindForAdminName(getAdminName());
    CMapObjectStatic::onObjectCreated();
}

kSoundType ObjectProduction::tapSound() const
{
    // Indexed by kProduction, so the order must follow the enum: the farm is 6 and finds its sound
    // in the seventh place. A new trade needs an entry here, in the enum and in the name table.
    static const kSoundType sounds[] = {
        kSoundNone,         kSoundOpenBinder,      kSoundOpenBrewery,     kSoundOpenCarpenter,
        kSoundOpenCoalmine, kSoundOpenCottonPlant, kSoundOpenFarm,        kSoundOpenFisher,
        kSoundOpenJeweler,  kSoundOpenLumberjack,  kSoundOpenMarblePlant, kSoundOpenOremine,
        kSoundOpenSawmill,  kSoundOpenStonemason,  kSoundOpenTailor,
    };
    return sounds[kind_];
}

void ObjectProduction::showNoSpacePopup() const
{
    showNoStorageSpacePopup();
}

bool ObjectProduction::tutorialHoldsRunningTap() const
{
    const TutorialStepView step = tutorialStepFor(getObjectID());
    // While a tutorial step is active for this building, only the two speed-up steps let the tap
    // through.
    return step.active && step.task != kQTaskTypeUpgradeSpeedup &&
           step.task != kQTaskTypeDealSpeedup;
}

bool ObjectProduction::tutorialHoldsIdleTap() const
{
    const TutorialStepView step = tutorialStepFor(getObjectID());
    // An active step lets an idle tap open the deal window only if it asks for a deal and is not
    // locked.
    return step.active && (step.locked || step.task != kQTaskTypeDeal);
}

void ObjectProduction::holdForTutorial(kQTaskType startTask, bool grade)
{
    const TutorialStepView step = tutorialStepFor(getObjectID());
    // Acts only when the step is active, allowed and asks for exactly the action that has just
    // begun; otherwise the action runs on normally.
    if (!step.active || !step.allowed || step.task != startTask) return;
    CQuestController::finalizeQuest(step.questNum);
    if (grade)
        setGradeProgressFrozen(true);
    else
        setDealProgressFrozen(true);
}

void ObjectProduction::onUpgradeBegan()
{
    DealBuilding::onUpgradeBegan();
    // Comes after the shared start, so there is a begun upgrade to freeze.
    holdForTutorial(kQTaskTypeUpgradeStart, true);
}

void ObjectProduction::onDealBegan()
{
    DealBuilding::onDealBegan();
    holdForTutorial(kQTaskTypeDeal, false);
}

void ObjectProduction::onWorkerArrived(CMapObjectLive* settler)
{
    // Leaves before the shared code, so an arrival without a settler is not counted for a trade.
    if (!settler) return;
    DealBuilding::onWorkerArrived(settler);
    if (ObjectLiveSettler* worker = asSettler(settler))
        worker->setLastAnimationType(kSettlerAnimationInside);
}

void ObjectProduction::onUpgradeFinished()
{
    DealBuilding::onUpgradeFinished();
    // The deal with the same number as the new grade names the resource to activate: reaching
    // grade 3 activates the main resource of deal 3.
    const ResBundle& revenue = ManagerObject::getDealRevenue(getObjectID(), getObjectGrade());
    ManagerResources::sharedManager().setProductionActive(revenue.getMainResourceID(), true);
    if (tutorialStepFor(getObjectID()).task == kQTaskTypeUpgradeSpeedup)
        CQuestController::updateQuestState(kQTaskTypeUpgradeSpeedup, getObjectID(), 1, 1);
}

void ObjectProduction::onDealFinished(int deal)
{
    DealBuilding::onDealFinished(deal);
    const TutorialStepView step = tutorialStepFor(getObjectID());
    if (step.task != kQTaskTypeDealSpeedup) return;
    CQuestController::updateQuestState(kQTaskTypeDealSpeedup, getObjectID(), 1, 1);
    CQuestController::finalizeQuest(step.questNum);
}

void ObjectProduction::onRevenueCollected()
{
    // A farm or fisher counts twice, once among all trades and once for its own kind.
    advanceAchievement(kAchievementLootProductions, 1);
    if (kind_ == kProductionFarm) advanceAchievement(kAchievementLootFarms, 1);
    if (kind_ == kProductionFisher) advanceAchievement(kAchievementLootFishers, 1);
}

void ObjectProduction::clearStoredStart()
{
    // With no start time stored there is nothing to clear, and the save is spared.
    if (getObjectActionStartTime() <= 0) return;
    setObjectActionStartTime(0);
    saveObject();
}

// Brings the building into the state the new step needs, whatever it was doing before, by ending
// or starting actions itself.
void ObjectProduction::onTutorialStepActivated(int task)
{
    const kObjectActiveAction running = getActiveActionType();
    switch (task) {
    case kQTaskTypeDeal:
        // An upgrade still running is completed at once, since the deal window opens only on an
        // idle building.
        if (running == kObjectActiveActionGrade) onUpgradeFinished();
        break;
    case kQTaskTypeUpgradeSpeedup:
        // An upgrade already running is left as it is; otherwise one is started from zero and
        // frozen.
        if (running != kObjectActiveActionGrade) {
            restoreAction(kObjectActiveActionGrade, 1, 0);
            setGradeProgressFrozen(true);
            clearStoredStart();
        }
        break;
    case kQTaskTypeDealSpeedup:
        if (running == kObjectActiveActionNone) {
            // A tap answers waiting yield before a running action, so yield left here would keep
            // the player from the speed-up.
            dealRevenue_.clear();
            removeFloatingIcon();
            restoreAction(kObjectActiveActionDeal, 1, 0);
            saveObject();
        }
        // Outside the condition on purpose: a deal that was already running is frozen too.
        setDealProgressFrozen(true);
        break;
    case kQTaskTypeCollect:
        // Ends the deal now, so the step does not have to wait for the running time.
        if (running == kObjectActiveActionDeal) onDealFinished(1);
        break;
    default:
        break;
    }
}

// The start steps leave their action frozen, and the matching speed-up step releases it.
void ObjectProduction::onTutorialStepCompleted(int task)
{
    switch (task) {
    case kQTaskTypeUpgradeStart:
        clearStoredStart();
        setGradeProgressFrozen(true);
        break;
    case kQTaskTypeDeal:
        clearStoredStart();
        setDealProgressFrozen(true);
        break;
    case kQTaskTypeUpgradeSpeedup:
        setGradeProgressFrozen(false);
        break;
    case kQTaskTypeDealSpeedup:
        setDealProgressFrozen(false);
        break;
    default:
        break;
    }
}

// --- camps

kMilitaryType ObjectMilitary::kindForAdminName(const std::string& name)
{
    static const std::pair<const char*, kMilitaryType> kinds[] = {
        {"archer", kMilitaryArcher},   {"swordsman", kMilitarySwordsman},
        {"striker", kMilitaryStriker}, {"trooper", kMilitaryTrooper},
        {"mortar", kMilitaryMortar},
    };
    return lookUp(kinds, name, kMilitaryNone);
}

void ObjectMilitary::onObjectCreated()
{
    kind_ = kindForAdminName(getAdminName());
    CMapObjectStatic::onObjectCreated();
}

kSoundType ObjectMilitary::tapSound() const
{
    // Indexed by kMilitaryType in enum order, with the silent entry for an unknown name at 0.
    static const kSoundType sounds[] = {kSoundNone,        kSoundOpenArcher,  kSoundOpenSwordsman,
                                        kSoundOpenStriker, kSoundOpenTrooper, kSoundOpenMortar};
    return sounds[kind_];
}

void ObjectMilitary::showNoSpacePopup() const
{
    showNoBarracksSpacePopup();
}
