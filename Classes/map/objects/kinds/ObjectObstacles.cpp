#include "map/objects/kinds/ObjectObstacles.h"

#include "core/common/GameFunctions.h"
#include "core/sound/SoundManager.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "map/objects/kinds/BuildingParts.h"
#include "voyages/quests/CQuestController.h"

namespace {

constexpr int kCollectBarZ = 100;
constexpr float kSpedUpFrameDelay = 0.25f;
constexpr const char* kShovelIcon = "interface/icons/icon_shovel.png";

void speedUpWorker(const CMapObjectStatic& object, CMapObjectLive* settler)
{
    if (object.getSpeedUpParam() > 1) settler->setFramesDelayFactor(kSpedUpFrameDelay);
}

// What the player lacks of the resources a cost takes away.
ResBundle consumableShortage(const ResBundle& cost)
{
    auto& resources = ManagerResources::sharedManager();
    ResBundle missing;
    for (unsigned i = 0; i < cost.size(); ++i) {
        if (!resources.isConsumableResource(cost[i].getResourceID())) continue;
        const ResPack lack = resources.getShortage(cost[i]);
        if (lack.getResourceAmount() > 0) missing.addResource(lack);
    }
    return missing;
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
    ++workSoundPlays_;
    CSoundManager::shared()->playSound(sound, true, 1.0f);
}

void Obstacle::stopWorkSound()
{
    for (; workSoundPlays_ > 0; --workSoundPlays_) CSoundManager::shared()->stopSound(workSound_);
}

void Obstacle::disappear(bool replaced)
{
    stopWorkSound();
    const int successor = replaced ? getAditionalParameter() : 0;
    const engine::Vec2 position = getPosition();
    engine::Ref<CMapObjectStatic> keep(this);
    removeFromSave();
    removeFromMap();
    if (!successor) return;
    engine::Ref<CMapObjectStatic> next = CMapObjectStatic::create(successor);
    if (!next) return;
    next->setPosition(position);
    next->attachToMapGrid();
    next->saveObject();
    next->setTag(kMapObjectTagNormal);
    // TODO(MapController): addMapObject(next)
}

// --- small obstacles

bool SmallObstacle::handleInteraction()
{
    CMapObjectStatic::handleInteraction();
    if (getCollectBar() || cleared_ || popupPending_) return true;
    bounce();
    showSelection(false);
    // TODO(MapUtils): getMissingResources({deal, 1, getObjectID()}), which also counts free
    // settlers for the member resource, in place of the consumables' shortage alone
    const ResBundle missing = consumableShortage(ManagerObject::getDealCost(getObjectID(), 1));
    if (missing.empty()) {
        onMissingResourcesPurchased();
        return true;
    }
    // TODO(CPopupNoResources): create(missing, this) kept as the pending popup and queued with
    // DialogsQueueController::addDialogToQueue; popupPending_ stays set until it is hidden
    return true;
}

void SmallObstacle::onMissingResourcesPurchased()
{
    popupPending_ = false;
    startDeal(1);
    setTouchEnabled(false);
}

void SmallObstacle::onDialogHidden(int)
{
    popupPending_ = false;
}

void SmallObstacle::startDeal(int deal)
{
    addCollectBar(ManagerObject::getDealRevenue(getObjectID(), deal).getMainResourceID());
    consumeResources(ManagerObject::getDealCost(getObjectID(), deal));
    if (CollectProgressBar* bar = collectBarOf(*this))
        bar->setProgressTime(static_cast<int>(getActionDuration()));
    setObjectActionStartTime(1);
    setObjectActiveDeal(deal);
    saveObject();
}

void SmallObstacle::addCollectBar(int resourceId)
{
    removeCollectBar();
    const ClearingStyle how = style();
    const std::string picture =
        how.barPicture
            ? how.barPicture
            : "resources/icons/" +
                  ManagerResources::sharedManager().getResourceAdminName(resourceId) + ".png";
    CollectProgressBar* bar = CollectProgressBar::create(picture.c_str(), this);
    if (!bar) return;
    bar->setPosition(engine::Vec2(getMiddlePoint().x, getContentSize().height * how.barHeight));
    engine::Node* parent = getSprite() ? static_cast<engine::Node*>(getSprite()) : this;
    parent->addChild(bar, kCollectBarZ);
    setCollectBar(bar);
    // TODO(HintArrow): a hint arrow moves to the bar's y + 0.6 x the bar's height
}

void SmallObstacle::onWorkerArrived(CMapObjectLive* settler)
{
    if (!settler) return;
    CMapObjectStatic::onWorkerArrived(settler);
    runWorkAnimation(settler);
    startCollectBar(*this);
    playWorkSound(style().workSound);
}

void SmallObstacle::collectProgressIsFinished()
{
    CQuestController::updateQuestState(kQTaskTypeDeal, getObjectID(), 1, 1);
    CMapObjectStatic::collectProgressIsFinished();
    stopWorkSound();
    if (const int achievement = style().achievement) advanceAchievement(achievement, 1);
    ResBundle drop;
    generateDrop(kObjectActiveActionDeal, 1, drop);
    collectDrop(drop);
    cleared_ = true;
}

void SmallObstacle::restoreAction(kObjectActiveAction type, int, int)
{
    if (type == kObjectActiveActionDeal) collectProgressIsFinished();
}

void SmallObstacle::update(float)
{
    updateLockedState();
    if (!cleared_) return;
    cleared_ = false;
    disappear(style().replaced);
}

ClearingStyle ObjectPlant::style() const
{
    return {kShovelIcon, 1.5f, kSoundSettlerSap, kAchievementRemovePlants, false};
}

void ObjectPlant::runWorkAnimation(CMapObjectLive*) const
{
    // TODO(ObjectLiveSettler): runFlowerAnimation()
}

kGarbageKind ObjectGarbage::kindForAdminName(const std::string& name)
{
    if (name == "chest") return kGarbageChest;
    if (name == "box") return kGarbageBox;
    if (name == "mast") return kGarbageMast;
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
    const int achievement = kind_ == kGarbageStone   ? kAchievementRemoveStones
                            : kind_ == kGarbageChest ? kAchievementRemoveChests
                                                     : 0;
    return {kShovelIcon, 1.5f, kSoundSettlerRake, achievement, false};
}

void ObjectGarbage::runWorkAnimation(CMapObjectLive*) const
{
    // TODO(ObjectLiveSettler): runGarbageAnimation()
}

ClearingStyle ObjectTree::style() const
{
    return {nullptr, 1.1f, kSoundSettlerHack, kAchievementRemoveTrees, true};
}

void ObjectTree::runWorkAnimation(CMapObjectLive*) const
{
    // TODO(ObjectLiveSettler): runTreeAnimation()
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

void ObjectStump::runWorkAnimation(CMapObjectLive*) const
{
    // TODO(ObjectLiveSettler): runTreeAnimation()
}

// --- big obstacles

bool BigObstacle::handleInteraction()
{
    if (getCollectBar()) startCollectBar(*this);
    if (getSpeedUpParam() != 1) return true;
    if (getActiveActionType() == kObjectActiveActionNone || getCollectBar()) {
        // TODO(InterfaceController): openOneObjectActWindow(this, 2)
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
    if (settler) speedUpWorker(*this, settler);
}

void BigObstacle::onDealFinished(int deal)
{
    removeFloatingIcon();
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
    cleared_ = false;
    disappear(replacedWhenCleared());
}

bool ObjectBigTree::handleInteraction()
{
    if (cleared_) return true;
    return BigObstacle::handleInteraction();
}

void ObjectBigTree::onWorkerArrived(CMapObjectLive* settler)
{
    BigObstacle::onWorkerArrived(settler);
    if (!settler) return;
    // TODO(ObjectLiveSettler): runTreeAnimation()
    playWorkSound(kSoundSettlerHack);
}

void ObjectBigTree::onCleared()
{
    stopWorkSound();
}

bool ObjectBigStone::handleInteraction()
{
    CMapObjectStatic::handleInteraction();
    return BigObstacle::handleInteraction();
}

void ObjectBigStone::onWorkerArrived(CMapObjectLive* settler)
{
    BigObstacle::onWorkerArrived(settler);
    // TODO(ObjectLiveSettler): runGarbageAnimation()
}

void ObjectBigStone::onCleared()
{
    advanceAchievement(kAchievementRemoveStones, 1);
}
