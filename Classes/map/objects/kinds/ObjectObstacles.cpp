/*
 * Clears obstacles from the map in two ways. A small one is paid for by a tap, worked when the
 * settler arrives and credited when its bar fills, while a big one runs a timed deal bought in a
 * window. Both end by setting cleared_, and the next update removes the object through disappear,
 * so it is not taken away in the middle of its own callbacks. Subclasses supply only the
 * differences: pictures, sounds, animations and achievements.
 */
#include "map/objects/kinds/ObjectObstacles.h"

#include "core/common/GameFunctions.h"
#include "core/sound/SoundManager.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "map/controller/MapController.h"
#include "map/objects/kinds/BuildingParts.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "map/utils/MapUtils.h"
#include "voyages/quests/CQuestController.h"

namespace {

constexpr int kCollectBarZ = 100;
constexpr float kSpedUpFrameDelay = 0.25f;
constexpr const char* kShovelIcon = "interface/icons/icon_shovel.png";

void speedUpWorker(const CMapObjectStatic& object, CMapObjectLive* settler)
{
    // A parameter above 1 means the action was sped up, and the worker's frames then get a delay
    // factor of 0.25.
    if (object.getSpeedUpParam() > 1) settler->setFramesDelayFactor(kSpedUpFrameDelay);
}

} // namespace

// --- every obstacle

Obstacle::~Obstacle()
{
    stopWorkSound();
}

void Obstacle::onObjectRemoved()
{
    CMapObjectStatic::onObjectRemoved();
    stopWorkSound();
}

void Obstacle::playWorkSound(kSoundType sound)
{
    workSound_ = sound;
    // Plays are counted so that each gets its own stop: two workers arriving make two plays and
    // later two stops. Only one sound is remembered, so an obstacle must keep to a single kind.
    ++workSoundPlays_;
    CSoundManager::shared()->playSound(sound, true, 1.0f);
}

void Obstacle::stopWorkSound()
{
    // Runs the count down to zero, which makes repeated calls harmless; removal, disappearance and
    // the destructor all call this.
    for (; workSoundPlays_ > 0; --workSoundPlays_) CSoundManager::shared()->stopSound(workSound_);
}

void Obstacle::disappear(bool replaced)
{
    stopWorkSound();
    // The successor and the position are read while the object is still on the map.
    const int successor = replaced ? getAditionalParameter() : 0;
    const engine::Vec2 position = getPosition();
    // Taking the object off the map may drop its last other reference; this one keeps it alive
    // until the method returns.
    engine::Ref<CMapObjectStatic> keep(this);
    removeFromSave();
    removeFromMap();
    if (!successor) return;
    engine::Ref<CMapObjectStatic> next = CMapObjectStatic::create(successor);
    if (!next) return;
    // The position comes first because attaching to the grid and saving both depend on it.
    next->setPosition(position);
    next->attachToMapGrid();
    next->saveObject();
    next->setTag(kMapObjectTagNormal);
    if (MapController* map = MapController::sharedController()) map->addMapObject(next, false);
}

// --- small obstacles

bool SmallObstacle::handleInteraction()
{
    CMapObjectStatic::handleInteraction();
    // Covers the time from payment to removal, as well as an open offer, so the same obstacle is
    // not paid for twice.
    if (getCollectBar() || cleared_ || popup_) return true;
    bounce();
    showSelection(false);
    ResBundle missing;
    getMissingResources(ObjectActionInfo{kObjectActionDeal, 1, getObjectID()}, missing);
    // With nothing missing the purchase callback is called directly, so both cases start the deal
    // in the same way.
    if (missing.empty()) {
        onMissingResourcesPurchased();
        return true;
    }
    popup_ = CPopupNoResources::create(missing, this);
    if (popup_) DialogsQueueController::sharedController().addDialogToQueue(popup_.get());
    return true;
}

SmallObstacle::~SmallObstacle()
{
    if (!popup_) return;
    // Detached before hiding, so the popup does not call back into a half-destroyed obstacle.
    popup_->setDelegate(nullptr);
    popup_->hideDialog();
}

void SmallObstacle::onMissingResourcesPurchased()
{
    popup_ = nullptr;
    startDeal(1);
    setTouchEnabled(false);
}

void SmallObstacle::onDialogHidden(int)
{
    popup_ = nullptr;
}

void SmallObstacle::startDeal(int deal)
{
    // The bar has to exist before its time can be set below; it stands still until the worker
    // arrives.
    addCollectBar(ManagerObject::getDealRevenue(getObjectID(), deal).getMainResourceID());
    consumeResources(ManagerObject::getDealCost(getObjectID(), deal));
    if (CollectProgressBar* bar = collectBarOf(*this))
        bar->setProgressTime(static_cast<int>(getActionDuration()));
    // A fixed 1 is stored instead of the clock, since only the fact that the clearing was paid for
    // matters: restoreAction ignores both of its numbers.
    setObjectActionStartTime(1);
    setObjectActiveDeal(deal);
    saveObject();
}

void SmallObstacle::addCollectBar(int resourceId)
{
    // An older bar is dropped first, so there is at most one.
    removeCollectBar();
    const ClearingStyle how = style();
    // A style without a picture, such as the tree's, shows the icon of the resource the clearing
    // yields.
    const std::string picture =
        how.barPicture
            ? how.barPicture
            : "resources/icons/" +
                  ManagerResources::sharedManager().getResourceAdminName(resourceId) + ".png";
    CollectProgressBar* bar = CollectProgressBar::create(picture.c_str(), this);
    if (!bar) return;
    // barHeight is a multiple of the object's own height: at 100 high, a factor of 1.5 puts the
    // bar at 150.
    bar->setPosition(engine::Vec2(getMiddlePoint().x, getContentSize().height * how.barHeight));
    engine::Node* parent = getSprite() ? static_cast<engine::Node*>(getSprite()) : this;
    parent->addChild(bar, kCollectBarZ);
    setCollectBar(bar);
    if (HintArrow* arrow = getHintArrow())
        arrow->setPositionY(bar->getPositionY() + 0.6f * bar->getContentSize().height);
}

void SmallObstacle::onWorkerArrived(CMapObjectLive* settler)
{
    if (!settler) return;
    CMapObjectStatic::onWorkerArrived(settler);
    runWorkAnimation(settler);
    // Time counts from the arrival, not from the payment.
    startCollectBar(*this);
    playWorkSound(style().workSound);
}

void SmallObstacle::collectProgressIsFinished()
{
    CQuestController::updateQuestState(kQTaskTypeDeal, getObjectID(), 1, 1);
    CMapObjectStatic::collectProgressIsFinished();
    stopWorkSound();
    // An achievement of 0 means that this kind counts toward none.
    if (const int achievement = style().achievement) advanceAchievement(achievement, 1);
    ResBundle drop;
    generateDrop(kObjectActiveActionDeal, 1, drop);
    collectDrop(drop);
    // Only marks the obstacle; update removes it, after this callback has returned.
    cleared_ = true;
}

void SmallObstacle::restoreAction(kObjectActiveAction type, int, int)
{
    // A clearing that was paid for before the game closed is finished at once on loading, without
    // a worker, so the player still gets its drop.
    if (type == kObjectActiveActionDeal) collectProgressIsFinished();
}

void SmallObstacle::update(float)
{
    updateLockedState();
    if (!cleared_) return;
    cleared_ = false;
    // Must stay the last step, because the object may be gone once disappear returns.
    disappear(style().replaced);
}

ClearingStyle ObjectPlant::style() const
{
    return {kShovelIcon, 1.5f, kSoundSettlerSap, kAchievementRemovePlants, false};
}

void ObjectPlant::runWorkAnimation(CMapObjectLive* settler) const
{
    if (ObjectLiveSettler* worker = asSettler(settler)) worker->runFlowerAnimation();
}

kGarbageKind ObjectGarbage::kindForAdminName(const std::string& name)
{
    if (name == "chest") return kGarbageChest;
    if (name == "box") return kGarbageBox;
    if (name == "mast") return kGarbageMast;
    // Tested after the exact names and matched anywhere in the name, so "stone_3" and "bigstone"
    // are both stones.
    if (name.find("stone") != std::string::npos) return kGarbageStone;
    return kGarbageOther;
}

void ObjectGarbage::onObjectCreated()
{
    kind_ = kindForAdminName(getAdminName());
    CMapObjectStatic::onObjectCreated();
}

ClearingStyle ObjectGarbage::style() const
{
    // Boxes, masts and unnamed kinds get 0 and advance no achievement.
    const int achievement = kind_ == kGarbageStone   ? kAchievementRemoveStones
                            : kind_ == kGarbageChest ? kAchievementRemoveChests
                                                     : 0;
    return {kShovelIcon, 1.5f, kSoundSettlerRake, achievement, false};
}

void ObjectGarbage::runWorkAnimation(CMapObjectLive* settler) const
{
    if (ObjectLiveSettler* worker = asSettler(settler)) worker->runGarbageAnimation();
}

ClearingStyle ObjectTree::style() const
{
    // The only small obstacle here with replaced set: a cleared tree is followed by the object its
    // additional parameter names, if that is not 0.
    return {nullptr, 1.1f, kSoundSettlerHack, kAchievementRemoveTrees, true};
}

void ObjectTree::runWorkAnimation(CMapObjectLive* settler) const
{
    if (ObjectLiveSettler* worker = asSettler(settler)) worker->runTreeAnimation();
}

engine::Vec2 ObjectStump::getApproachPoint() const
{
    if (getBuildType() == kObjectTypeBigStump) return {0.8f, 0.5f};
    return {0.5f, 0};
}

ClearingStyle ObjectStump::style() const
{
    return {kShovelIcon, 2.0f, kSoundSettlerHack, 0, false};
}

void ObjectStump::runWorkAnimation(CMapObjectLive* settler) const
{
    if (ObjectLiveSettler* worker = asSettler(settler)) worker->runTreeAnimation();
}

// --- big obstacles

bool BigObstacle::handleInteraction()
{
    if (getCollectBar()) startCollectBar(*this);
    // Any other value means the work is already sped up, so there is no window left to offer.
    if (getSpeedUpParam() != 1) return true;
    // An idle obstacle offers the deal, a running one offers to hurry it.
    if (getActiveActionType() == kObjectActiveActionNone || getCollectBar()) {
        InterfaceController::sharedController()->openOneObjectActWindow(this, kObjectActionDeal);
    } else {
        addSpeedUpWindow();
    }
    return true;
}

void BigObstacle::onDealBegan()
{
    CMapObjectStatic::onDealBegan();
    const ResBundle& revenue = ManagerObject::getDealRevenue(getObjectID(), getObjectActiveDeal());
    addFloatingIcon(kObjectIconResource, revenue.getMainResourceID(), true);
}

void BigObstacle::onWorkerArrived(CMapObjectLive* settler)
{
    CMapObjectStatic::onWorkerArrived(settler);
    ObjectLiveSettler* worker = asSettler(settler);
    // Anything that is not a settler does no work here, so the work methods may use their pointer
    // unchecked.
    if (!worker) return;
    work(worker);
    speedUpWorker(*this, worker);
}

void BigObstacle::onDealFinished(int deal)
{
    removeFloatingIcon();
    // The base finishes the deal first, so that dealRevenue_ is filled by the time collectDrop
    // takes it.
    CMapObjectStatic::onDealFinished(deal);
    CMapObjectStatic::collectProgressIsFinished();
    collectDrop(dealRevenue_);
    onCleared();
    cleared_ = true;
}

void BigObstacle::update(float dt)
{
    CMapObjectStatic::update(dt);
    if (!cleared_) return;
    // Reset before the removal, so disappear runs once for each clearing.
    cleared_ = false;
    disappear(replacedWhenCleared());
}

bool ObjectBigTree::handleInteraction()
{
    // Ignores a tap that falls between the finished deal and the update that removes the tree.
    if (cleared_) return true;
    return BigObstacle::handleInteraction();
}

void ObjectBigTree::work(ObjectLiveSettler* settler)
{
    settler->runTreeAnimation();
    playWorkSound(kSoundSettlerHack);
}

void ObjectBigTree::onCleared()
{
    // Silences the chopping as soon as the deal ends instead of waiting for the removal.
    stopWorkSound();
}

bool ObjectBigStone::handleInteraction()
{
    CMapObjectStatic::handleInteraction();
    return BigObstacle::handleInteraction();
}

void ObjectBigStone::work(ObjectLiveSettler* settler)
{
    settler->runGarbageAnimation();
}

void ObjectBigStone::onCleared()
{
    // Big stones count toward the same achievement as the small ones cleared as garbage.
    advanceAchievement(kAchievementRemoveStones, 1);
}
