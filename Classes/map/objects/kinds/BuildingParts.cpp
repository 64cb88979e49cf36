/*
 * Runs the steps buildings share when a collect or a grade action starts, and keeps the waiting
 * revenue's icon in step with storage. A collect goes from beginCollect to startCollect, which
 * calls back the object's own creditCollect, and the object undoes the fade with
 * unfadeAfterCollect. RevenueBuilding listens to the resource manager only while revenue waits,
 * and each relevant change marks its icon again.
 */
#include "map/objects/kinds/BuildingParts.h"

#include "core/sound/SoundManager.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInterval.h"
#include "interface/widgets/ProgressWidgets.h"
#include "map/icons/FloatingIcon.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "voyages/tutorial/TutorialController.h"

namespace {

constexpr float kFadeTime = 0.3f;
constexpr uint8_t kCollectOpacity = 128;
constexpr float kSpedUpFrameDelay = 0.25f;

void fadeSprite(CMapObjectStatic& object, uint8_t opacity)
{
    if (engine::Sprite* sprite = object.getSprite())
        sprite->runAction(engine::FadeTo::create(kFadeTime, opacity));
}

} // namespace

TutorialStepView tutorialStepFor(int objectId)
{
    // The shared controller is asked only while a tutorial is active; otherwise the default view
    // says no step, not allowed and not locked.
    if (!TutorialController::active()) return {};
    const TutorialController& tutorial = TutorialController::sharedController();
    return {true, tutorial.getQTaskType(), TutorialController::objectAllowed(objectId),
            TutorialController::objectLocked(objectId), tutorial.getActiveQuestNum()};
}

ObjectLiveSettler* asSettler(CMapObjectLive* object)
{
    return dynamic_cast<ObjectLiveSettler*>(object);
}

CollectProgressBar* collectBarOf(const CMapObjectStatic& object)
{
    return dynamic_cast<CollectProgressBar*>(object.getCollectBar());
}

void startCollectBar(const CMapObjectStatic& object)
{
    if (CollectProgressBar* bar = collectBarOf(object)) bar->startProgress();
}

void startCollect(CMapObjectStatic& object)
{
    CollectProgressBar* bar = collectBarOf(object);
    if (bar) bar->startProgress();
    object.creditCollect();
    // With no bar to fill, nothing would report the end later, so the finish follows directly,
    // after the credit it has to show.
    if (!bar) object.collectProgressIsFinished();
}

void beginCollect(CMapObjectStatic& building)
{
    building.bounce();
    fadeSprite(building, kCollectOpacity);
    building.showSelection(false);
    CSoundManager::shared()->playSound(kSoundButtonPress);
    building.removeFloatingIcon();
    // The bar has to exist before startCollect, which looks it up and would otherwise finish the
    // collect at once.
    building.addCollectBar(building.getDealRevenue().getShownResourceID());
    startCollect(building);
}

void unfadeAfterCollect(CMapObjectStatic& building)
{
    fadeSprite(building, 255);
}

void runGradeWork(CMapObjectStatic& building, CMapObjectLive* settler, const engine::Vec2& at)
{
    if (!settler) return;
    if (ObjectLiveSettler* builder = asSettler(settler)) builder->runBuildingAnimation();
    // The faster frames apply to any walker, while the hammering needs a settler.
    if (building.getSpeedUpParam() > 1) settler->setFramesDelayFactor(kSpedUpFrameDelay);
    building.addGradeEmitter(at);
}

RevenueBuilding::~RevenueBuilding()
{
    // The manager must not keep a pointer to a destroyed building, whether or not revenue was
    // still waiting.
    ManagerResources::sharedManager().removeListener(this);
}

void RevenueBuilding::showPendingRevenue(EmptyIcon empty)
{
    auto& resources = ManagerResources::sharedManager();
    const ResBundle& revenue = getDealRevenue();
    if (revenue.empty()) {
        resources.removeListener(this);
        if (empty == EmptyIcon::kIdle)
            addFloatingIcon(kObjectIconResource, 0, false);
        else
            removeFloatingIcon();
        return;
    }
    resources.addListener(this, revenue);
    addFloatingIcon(kObjectIconResource, revenue.getShownResourceID(), false);
    markRevenueIcon();
}

void RevenueBuilding::markRevenueIcon()
{
    if (FloatingIcon* icon = getFloatingIcon())
        icon->setInvalid(checkDropOverage(getDealRevenue()));
}

void RevenueBuilding::onResourceAmountChanged(int resourceId, int, int)
{
    if (resourceId == getDealRevenue().getShownResourceID()) markRevenueIcon();
}

void RevenueBuilding::onResourceLimitChanged(int resourceId, int)
{
    if (resourceId == getDealRevenue().getShownResourceID()) markRevenueIcon();
}
