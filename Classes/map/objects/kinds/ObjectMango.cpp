/*
 * Runs the growth and harvest of the fruit tree. A timed deal drives the picture stage, its
 * revenue is the ripe fruit, and a tap sends a settler whose arrival starts the harvest bar. When
 * the harvest is credited, an emptied bundle starts the next growth. The unlocked_ flag and the
 * area lock together keep ordinary deals from bearing fruit, and the tutorial handlers go around
 * that check.
 */
#include "map/objects/kinds/ObjectMango.h"

#include <algorithm>
#include <cstdio>

#include "core/sound/SoundManager.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/resources/ManagerResources.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/widgets/ProgressWidgets.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "map/settlers/SettlersController.h"
#include "map/utils/MapUtils.h"

namespace {

constexpr const char* kUnlockedKey = "mango_unlocked";
constexpr int kHarvestSeconds = 4;
constexpr int kRipeStage = 4;

} // namespace

ObjectMango::~ObjectMango()
{
    if (!popup_) return;
    // The popup calls back through its delegate, so it is detached before hiding; otherwise
    // onDialogHidden could reach an object that is being destroyed.
    popup_->setDelegate(nullptr);
    popup_->hideDialog();
}

bool ObjectMango::initWithObjectInfo(const ObjectInfo* info)
{
    if (!CMapObjectStatic::initWithObjectInfo(info)) return false;
    unlocked_ = CDTMainState::getValueForKey(kUnlockedKey) > 0;
    return true;
}

int ObjectMango::stageForProgress(double progress, float duration)
{
    // A duration of 0 means no action is running, and it would also be a division by zero.
    if (duration == 0) return kRipeStage;
    const double share = std::clamp(progress / duration, 0.0, 1.0);
    // Growth is cut into thirds: 30 of 60 seconds gives 1 + 1 = 2, and a full share gives 1 + 3 =
    // 4, the ripe stage. The clamp keeps progress beyond the duration at 4.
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
    // The picture is loaded again only when the stage changes, not on every frame.
    if (stage == imageStage_) return;
    imageStage_ = stage;
    updateImage(true);
}

void ObjectMango::onDealBegan()
{
    CMapObjectStatic::onDealBegan();
    // stageForProgress never returns 0, so the next update is sure to see a change and refresh the
    // picture.
    imageStage_ = 0;
}

void ObjectMango::onDealFinished(int deal)
{
    // Returning here skips the base call, so a finished deal gives no fruit while the tree is not
    // yet opened or its area is locked.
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
    // A harvest under way or an open offer swallows the tap, so a second settler is not hired for
    // the same fruit.
    if (getCollectBar() || popup_) return true;
    if (getDealRevenue().empty()) {
        if (getActiveActionType() != kObjectActiveActionNone && getSpeedUpParam() == 1)
            addSpeedUpWindow();
        return true;
    }
    // Storage is checked before anyone is hired or any offer is made.
    if (checkDropOverage(getDealRevenue())) {
        showNoStorageSpacePopup();
        return true;
    }
    bounce();
    showSelection(false);
    CSoundManager::shared()->playSound(kSoundButtonPress);
    if (SettlersController::sharedController().getFreeSettlersCount() >= 1) {
        // A free settler takes the same path as a purchased one, so hiring is written in one
        // place.
        onMissingResourcesPurchased();
        return true;
    }
    // Nobody is free to pick the fruit: one settler is offered for crystals.
    ResBundle settler;
    const int member = ManagerResources::sharedManager().getMemberResourceID();
    settler.setMainResourceID(member);
    settler.addResource(ResPack(member, 1, 0, 100));
    popup_ = CPopupNoResources::create(settler, this);
    if (popup_) DialogsQueueController::sharedController().addDialogToQueue(popup_.get());
    return true;
}

void ObjectMango::onMissingResourcesPurchased()
{
    popup_ = nullptr;
    numPersonsRequired_ = 1;
    hireWorkers(1, false);
    removeFloatingIcon();
    addCollectBar(getDealRevenue().getShownResourceID());
    // The bar gets its time here but starts only in onWorkerArrived, so the walk to the tree is
    // not part of the 4 seconds.
    if (CollectProgressBar* bar = collectBarOf(*this)) bar->setProgressTime(kHarvestSeconds);
}

void ObjectMango::onDialogHidden(int)
{
    popup_ = nullptr;
}

void ObjectMango::onWorkerArrived(CMapObjectLive* settler)
{
    if (!settler) return;
    CMapObjectStatic::onWorkerArrived(settler);
    if (ObjectLiveSettler* picker = asSettler(settler)) picker->runGatherAnimation();
    startCollect(*this);
}

void ObjectMango::creditCollect()
{
    // The first harvest stores the key that initWithObjectInfo reads back. The flag must be set
    // before the next deal starts, because onDealFinished refuses to finish one without it.
    if (!unlocked_) {
        CDTMainState::setValueForKey(kUnlockedKey, 1);
        unlocked_ = true;
    }
    countCollect();
    collectDrop(dealRevenue_);
    // Fruit still in the bundle is saved and stays on the tree, and nothing new grows until it is
    // gone.
    if (dealRevenue_.empty())
        startDeal(1);
    else
        saveObject();
}

void ObjectMango::collectProgressIsFinished()
{
    showCollectedDrop();
    removeCollectBar();
    showDealRevenue();
}

void ObjectMango::onObjectLoaded()
{
    CMapObjectStatic::onObjectLoaded();
    // A tree that may not bear yet is left idle, without icon or deal.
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
    // Set first, since onDealFinished returns early while it is false.
    unlocked_ = true;
    if (dealRevenue_.empty())
        onDealFinished(1);
    else
        showDealRevenue();
}

bool ObjectMango::canEnterState(kMapObjectState state) const
{
    // The tree cannot be moved or otherwise edited while a harvest bar is on it.
    return !getCollectBar() && CMapObjectStatic::canEnterState(state);
}

void ObjectMango::onTutorialStepActivated(int)
{
    if (!tutorialStepFor(getObjectID()).allowed) return;
    startDeal(1);
    // Calls the base directly, because this class's own onDealFinished would refuse before the
    // first harvest. The step thus has ripe fruit at once.
    CMapObjectStatic::onDealFinished(1);
}

void ObjectMango::onTutorialStepCompleted(int)
{
    if (!tutorialStepFor(getObjectID()).allowed) return;
    startDeal(1);
    removeFloatingIcon();
    setIsUnderAction(false);
}
