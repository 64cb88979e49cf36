/*
 * Runs two kinds of building whose deals leave revenue to collect: places explored by workers, and
 * a festive tree that starts its own deals once fully upgraded. In both, finished work fills
 * dealRevenue_, an icon shows it, and a tap leads through beginCollect to creditCollect and later
 * collectProgressIsFinished. The credit is booked when the bar starts, and the finish only updates
 * what is seen. The explored places draw their drops by chance and wait for the player to order
 * the next deal.
 */
#include "map/objects/kinds/ObjectAnomaly.h"

#include <algorithm>
#include <cstdio>

#include "core/common/GameFunctions.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/quests/ManagerQuest.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "interface/controller/InterfaceController.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "map/utils/MapUtils.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/events/CEventController.h"
#include "voyages/quests/CQuest.h"
#include "voyages/quests/CQuestController.h"

namespace {

constexpr float kSpedUpFrameDelay = 0.25f;
constexpr float kGoInsideTime = 0.4f;

// Gives 0 to 99, to be compared with a pack's rate.
unsigned drawPercent()
{
    return engine::Random::next32() % 100;
}

} // namespace

// The comparison is exact and case-sensitive; a name outside the table gives kAnomalyKindNone,
// which later skips the exploration achievement.
kAnomalyKind ObjectAnomaly::kindForAdminName(const std::string& name)
{
    static const std::pair<const char*, kAnomalyKind> kinds[] = {
        {"rune_cave", kAnomalyKindRuneCave},
        {"destroyed_tower", kAnomalyKindDestroyedTower},
        {"destroyed_ship", kAnomalyKindDestroyedShip},
        {"mage_tower", kAnomalyKindMageTower},
        {"poseidon", kAnomalyKindPoseidon},
    };
    for (const auto& [admin, kind] : kinds)
        if (name == admin) return kind;
    return kAnomalyKindNone;
}

void ObjectAnomaly::onObjectCreated()
{
    // Set before the base runs, so that an override called from there already finds the right
    // kind.
    kind_ = kindForAdminName(getAdminName());
    CMapObjectStatic::onObjectCreated();
}

std::string ObjectAnomaly::getImageFileName() const
{
    const char* opened = "";
    // Only this kind changes its picture with the grade: poseidon_0_2.png below grade 1 and
    // poseidon_1_2.png from then on, while rune_cave gives rune_cave_2.png at any grade.
    if (kind_ == kAnomalyKindPoseidon) opened = getObjectGrade() < 1 ? "0_" : "1_";
    char name[256];
    std::snprintf(name, sizeof name, "%s_%s2.png", getAdminName().c_str(), opened);
    return name;
}

void ObjectAnomaly::onObjectLoaded()
{
    CMapObjectStatic::onObjectLoaded();
    // Revenue is shown only for an idle, unlocked place, so a running action's icon is not
    // replaced.
    if (getActiveActionType() == kObjectActiveActionNone && !isLocked()) showDealRevenue();
    // The place is always astir.
    loadDealAnimation();
    runDealAnimation();
}

void ObjectAnomaly::onObjectLocked()
{
    removeFloatingIcon();
}

void ObjectAnomaly::onObjectUnlocked()
{
    addFloatingIcon(kObjectIconNone, 0, false);
}

// The order of the checks decides what a tap means: a collect in progress swallows it, waiting
// revenue is collected if some of it fits, an idle place opens the deal window, and a running
// action offers a speed-up only if it has none yet. Every path reports the tap as handled.
bool ObjectAnomaly::handleInteraction()
{
    if (getCollectBar()) return true;
    if (getDealRevenue().empty()) {
        if (getActiveActionType() == kObjectActiveActionNone) {
            InterfaceController::sharedController()->openOneObjectActWindow(this,
                                                                            kObjectActionDeal);
        } else if (getSpeedUpParam() == 1) {
            addSpeedUpWindow();
        }
        return true;
    }
    if (checkDropOverage(getDealRevenue())) {
        showNoStorageSpacePopup();
        return true;
    }
    beginCollect(*this);
    return true;
}

void ObjectAnomaly::onUpgradeBegan()
{
    CMapObjectStatic::onUpgradeBegan();
    addFloatingIcon(kObjectIconBuild, 0, true);
}

void ObjectAnomaly::onDealBegan()
{
    CMapObjectStatic::onDealBegan();
    addFloatingIcon(kObjectIconShovel, 0, true);
}

void ObjectAnomaly::onWorkerArrived(CMapObjectLive* settler)
{
    if (!settler) return;
    CMapObjectStatic::onWorkerArrived(settler);
    // At these two kinds the worker stays visible and digs; at the others he counts as inside and
    // fades out.
    if (kind_ == kAnomalyKindDestroyedShip || kind_ == kAnomalyKindPoseidon) {
        if (ObjectLiveSettler* digger = asSettler(settler)) digger->runGarbageAnimation();
        if (getSpeedUpParam() > 1) settler->setFramesDelayFactor(kSpedUpFrameDelay);
    } else {
        setWorkersInside(true);
        settler->runAction(engine::FadeTo::create(kGoInsideTime, 0));
    }
}

void ObjectAnomaly::onUpgradeFinished()
{
    // The drop must be in dealRevenue_ before the icon is shown, since the icon is built from it.
    generateDrop(kObjectActiveActionGrade, getObjectGrade(), dealRevenue_);
    showDealRevenue();
    CQuestController::updateQuestState(kQTaskTypeUpgrade, getObjectID(), getObjectGrade(), 1);
    onActionFinished();
    // The first grade completes the building, so the stage and picture change once; later grades
    // find the stage already done.
    if (getObjectGrade() == 1 && getBuildStage() != kBuildStageDone) {
        setBuildStage(kBuildStageDone);
        updateImage(true);
    }
}

// Builds the new revenue from three sources in turn: the deal's own packs, an artefact for an
// active quest, and the drop of running events. Old contents are cleared first, and the icon is
// shown only after all three have been added.
void ObjectAnomaly::onDealFinished(int deal)
{
    auto& resources = ManagerResources::sharedManager();
    dealRevenue_.clear();
    const ResBundle& revenue =
        ManagerObject::getActionRevenue(getObjectID(), kObjectActiveActionDeal, deal);
    // The main resource is taken from the table before the draws, so it is set whichever packs
    // drop.
    dealRevenue_.setMainResourceID(revenue.getMainResourceID());
    for (unsigned i = 0; i < revenue.size(); ++i) {
        const ResPack& pack = revenue[i];
        if (!resources.isDroppableResource(pack.getResourceID())) continue;
        // Each pack has its own draw, so one deal may yield several packs or none.
        if (packDrops(pack.getRate(), drawPercent()))
            dealRevenue_.addResource(
                ResPack(pack.getResourceID(), pack.getResourceAmount(), 0, 100));
    }
    const CQuest* quest = CQuestController::sharedController().findActiveQuest(
        kQTaskTypeFindArtefact, getObjectID(), 1);
    if (quest) {
        const ResBundle& reward =
            ManagerQuestResource::sharedManager().getRevenue(quest->getQuestID());
        for (unsigned i = 0; i < reward.size(); ++i) {
            const ResPack& pack = reward[i];
            const ResourceInfo* info = resources.getResourceInfo(pack.getResourceID());
            if (!info || info->getType() != kResourceTypeArtefact) continue;
            if (packDrops(pack.getRate(), drawPercent()) && pack.getResourceID() >= 1)
                dealRevenue_.addResource(ResPack(pack.getResourceID(), 1, 0, 100));
            // Only the first artefact in the quest's reward gets a draw; hit or miss, the search
            // ends here, so a deal adds at most one.
            break;
        }
    }
    CEventController::shared().generateDealsDrop(static_cast<int>(getActionDuration()),
                                                 dealRevenue_);
    showDealRevenue();
    onActionFinished();
    // Indexed by kind_, so the entries must follow the values of kAnomalyKind; a new kind needs
    // its entry at the matching place.
    static const int explored[] = {0,
                                   kAchievementExploreRuneCave,
                                   kAchievementExploreBrokenTower,
                                   kAchievementExploreShipWreck,
                                   kAchievementExploreMageTower,
                                   kAchievementExplorePoseidon};
    if (kind_ != kAnomalyKindNone) advanceAchievement(explored[kind_], 1);
}

void ObjectAnomaly::creditCollect()
{
    countCollect();
    collectDrop(dealRevenue_);
    saveObject();
}

void ObjectAnomaly::collectProgressIsFinished()
{
    showCollectedDrop();
    removeCollectBar();
    // The icon is rebuilt from what dealRevenue_ holds after the credit, so anything left there is
    // offered again.
    showDealRevenue();
    unfadeAfterCollect(*this);
}

void ObjectAnomaly::showDealRevenue()
{
    showPendingRevenue(EmptyIcon::kIdle);
}

// --- the festive tree

void ObjectChristmasTree::onObjectLoaded()
{
    CMapObjectStatic::onObjectLoaded();
    // A deal still running gets its animation back. An idle tree shows waiting revenue first; only
    // with none waiting, and at the top grade, does it start a new deal.
    if (getActiveActionType() == kObjectActiveActionDeal) {
        loadDealAnimation();
        runDealAnimation();
    } else if (getActiveActionType() == kObjectActiveActionNone) {
        if (!getDealRevenue().empty())
            showDealRevenue();
        else if (getObjectGrade() >= getMaxGrade())
            startDeal(getObjectGrade());
    }
}

// Used both on loading and after a collect. The cost is consumed before the action starts, and
// saving comes last so that the payment and the running deal are stored together.
void ObjectChristmasTree::startDeal(int deal)
{
    consumeResources(ManagerObject::getDealCost(getObjectID(), deal));
    loadDealAnimation();
    runDealAnimation();
    startAction(kObjectActiveActionDeal, deal);
    onDealBegan();
    saveObject();
}

bool ObjectChristmasTree::handleInteraction()
{
    if (getCollectBar()) return true;
    if (!getDealRevenue().empty()) {
        beginCollect(*this);
        return true;
    }
    // A grade action under way offers one speed-up. At the top grade with nothing waiting, a tap
    // does nothing but still counts as handled.
    if (getActiveActionType() == kObjectActiveActionGrade) {
        if (getSpeedUpParam() == 1) addSpeedUpWindow();
    } else if (getObjectGrade() < getMaxGrade()) {
        InterfaceController::sharedController()->openOneObjectActWindow(this, kObjectActionGrade);
    }
    return true;
}

void ObjectChristmasTree::addSpeedUpWindow()
{
    // Only a grade action can open this window from a tap, so it shows the grade's main resource
    // rather than the deal's.
    const ResBundle& revenue = ManagerObject::getGradeRevenue(getObjectID(), getObjectGrade());
    InterfaceController::sharedController()->openSpeedUpWindow(this, revenue.getMainResourceID());
}

void ObjectChristmasTree::onDealBegan()
{
    CMapObjectStatic::onDealBegan();
    removeFloatingIcon();
}

void ObjectChristmasTree::onUpgradeBegan()
{
    CMapObjectStatic::onUpgradeBegan();
    addFloatingIcon(kObjectIconBuild, 0, true);
}

void ObjectChristmasTree::onUpgradeFinished()
{
    CMapObjectStatic::onUpgradeFinished();
    updateImage(true);
    // With nothing waiting, the upgrade ends like a finished deal of the new grade. Revenue
    // already waiting is replaced by the new grade's, not added to it.
    if (dealRevenue_.empty()) {
        CMapObjectStatic::onDealFinished(getObjectGrade());
    } else {
        dealRevenue_ = ManagerObject::getDealRevenue(getObjectID(), getObjectGrade());
        showDealRevenue();
        saveObject();
    }
}

void ObjectChristmasTree::showDealRevenue()
{
    if (dealRevenue_.empty())
        removeFloatingIcon();
    else
        addFloatingIcon(kObjectIconResource, dealRevenue_.getShownResourceID(), false);
}

void ObjectChristmasTree::creditCollect()
{
    countCollect();
    collectDrop(dealRevenue_);
    CQuestController::updateQuestState(kQTaskTypeDeal, getObjectID(), getObjectGrade(), 1);
    // Anything left after the credit keeps the tree waiting for another tap; the next deal starts
    // only once the revenue is empty.
    if (!dealRevenue_.empty())
        saveObject();
    else
        startDeal(getObjectGrade());
}

void ObjectChristmasTree::collectProgressIsFinished()
{
    unfadeAfterCollect(*this);
    showCollectedDrop();
    removeCollectBar();
    showDealRevenue();
}

bool ObjectChristmasTree::canEnterState(kMapObjectState state) const
{
    // Sale is refused outright; every other state is left to the base's rules.
    return state != kMapObjectStateSale && CMapObjectStatic::canEnterState(state);
}

std::string ObjectChristmasTree::getImageFileName() const
{
    // Until the build stage is done the previous grade's picture is used: grade 3 under
    // construction shows picture 2. The clamp keeps the number within 1 to 3, so an unfinished
    // grade 1 shows 1 and a finished grade 5 shows 3.
    int picture = getObjectGrade() - (getBuildStage() != kBuildStageDone ? 1 : 0);
    picture = std::clamp(picture, 1, 3);
    char name[256];
    std::snprintf(name, sizeof name, "%s_%d.png", getAdminName().c_str(), picture);
    return name;
}
