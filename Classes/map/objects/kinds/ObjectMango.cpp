#include "map/objects/kinds/ObjectMango.h"

#include <algorithm>
#include <cstdio>

#include "core/sound/SoundManager.h"
#include "core/tables/params/CDTMainState.h"
#include "interface/widgets/ProgressWidgets.h"

namespace {

constexpr const char* kUnlockedKey = "mango_unlocked";
constexpr int kHarvestSeconds = 4;
constexpr int kRipeStage = 4;

} // namespace

bool ObjectMango::initWithObjectInfo(const ObjectInfo* info)
{
    if (!CMapObjectStatic::initWithObjectInfo(info)) return false;
    unlocked_ = CDTMainState::getValueForKey(kUnlockedKey) > 0;
    return true;
}

int ObjectMango::stageForProgress(double progress, float duration)
{
    if (duration == 0) return kRipeStage;
    const double share = std::clamp(progress / duration, 0.0, 1.0);
    return 1 + static_cast<int>(share * 3);
}

std::string ObjectMango::getImageFileName() const
{
    char name[256];
    std::snprintf(name, sizeof name, "%s_%d_2.png", getAdminName().c_str(), imageStage_);
    return name;
}

void ObjectMango::update(float dt)
{
    CMapObjectStatic::update(dt);
    const int stage = stageForProgress(getActionProgressTime(), getActionDuration());
    if (stage == imageStage_) return;
    imageStage_ = stage;
    updateImage(true);
}

void ObjectMango::onDealBegan()
{
    CMapObjectStatic::onDealBegan();
    imageStage_ = 0;
}

void ObjectMango::onDealFinished(int deal)
{
    if (!unlocked_ || isLocked()) return;
    CMapObjectStatic::onDealFinished(deal);
}

void ObjectMango::showDealRevenue()
{
    showPendingRevenue(EmptyIcon::kRemoved);
}

bool ObjectMango::handleInteraction()
{
    CMapObjectStatic::handleInteraction();
    if (getCollectBar() || popupPending_) return true;
    if (getDealRevenue().empty()) {
        if (getActiveActionType() != kObjectActiveActionNone && getSpeedUpParam() == 1)
            addSpeedUpWindow();
        return true;
    }
    if (checkDropOverage(getDealRevenue())) {
        // TODO(MapUtils): showNoStorageSpacePopup()
        return true;
    }
    bounce();
    showSelection(false);
    CSoundManager::shared()->playSound(kSoundButtonPress);
    // TODO(SettlersController): with getFreeSettlersCount() below 1, queue a CPopupNoResources
    // for one unit of the member resource (this object as its delegate) instead
    onMissingResourcesPurchased();
    return true;
}

void ObjectMango::onMissingResourcesPurchased()
{
    popupPending_ = false;
    numPersonsRequired_ = 1;
    // TODO(SettlersController): hireWorkers(1, false) for this object
    removeFloatingIcon();
    addCollectBar(getDealRevenue().getMainResourceID());
    if (CollectProgressBar* bar = collectBarOf(*this)) bar->setProgressTime(kHarvestSeconds);
}

void ObjectMango::onDialogHidden(int)
{
    popupPending_ = false;
}

void ObjectMango::onWorkerArrived(CMapObjectLive* settler)
{
    if (!settler) return;
    CMapObjectStatic::onWorkerArrived(settler);
    // TODO(ObjectLiveSettler): runGatherAnimation()
    startCollectBar(*this);
}

void ObjectMango::collectProgressIsFinished()
{
    if (!unlocked_) {
        CDTMainState::setValueForKey(kUnlockedKey, 1);
        unlocked_ = true;
    }
    CMapObjectStatic::collectProgressIsFinished();
    collectDrop(dealRevenue_);
    showDealRevenue();
    if (dealRevenue_.empty())
        startDeal(1);
    else
        saveObject();
}

void ObjectMango::onObjectLoaded()
{
    CMapObjectStatic::onObjectLoaded();
    if (!unlocked_ || isLocked()) return;
    if (!dealRevenue_.empty())
        showDealRevenue();
    else if (getActiveActionType() == kObjectActiveActionNone)
        startDeal(getObjectGrade());
}

void ObjectMango::onObjectRestored()
{
    CMapObjectStatic::onObjectRestored();
    if (unlocked_ && getActiveActionType() == kObjectActiveActionNone) startDeal(getObjectGrade());
}

void ObjectMango::onUpgradeFinished()
{
    CMapObjectStatic::onUpgradeFinished();
    startDeal(1);
}

void ObjectMango::onObjectLocked()
{
    removeFloatingIcon();
    if (getObjectActiveDeal()) onActionFinished();
}

void ObjectMango::onObjectUnlocked()
{
    unlocked_ = true;
    if (dealRevenue_.empty())
        onDealFinished(1);
    else
        showDealRevenue();
}

bool ObjectMango::canEnterState(kMapObjectState state) const
{
    return !getCollectBar() && CMapObjectStatic::canEnterState(state);
}

void ObjectMango::onTutorialStepActivated(int)
{
    if (!tutorialStepFor(getObjectID()).allowed) return;
    startDeal(1);
    CMapObjectStatic::onDealFinished(1);
}

void ObjectMango::onTutorialStepCompleted(int)
{
    if (!tutorialStepFor(getObjectID()).allowed) return;
    startDeal(1);
    removeFloatingIcon();
    setIsUnderAction(false);
}
