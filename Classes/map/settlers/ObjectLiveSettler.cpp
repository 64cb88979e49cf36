/*
 * Moves a settler between idle strolls, jobs from the map's queue, applause and its final
 * departure. Whenever it falls idle it looks for a queued job first and only then picks a random
 * activity; at the end of the path moveWithFinishAction() either plays that activity or reports to
 * the object that hired it. The busy flag ties these parts together: while it is set, touches are
 * refused, the small trade's countdown rests, new applause does not start and a due departure
 * waits. Leaving plays one last animation, after which onEndAnimation() has the settler removed.
 */
#include "map/settlers/ObjectLiveSettler.h"

#include "core/clock/Timer.h"
#include "core/common/GameFunctions.h"
#include "core/sound/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "interface/controller/InterfaceController.h"
#include "map/controller/MapController.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "map/settlers/SettlersController.h"
#include "map/state/MapStateController.h"

using engine::Vec2;

namespace {

// Names the delayed stop, so that a new celebration can cancel it.
const char* const kStopClappingKey = "stop_clapping";
const char* const kBuildSoundKey = "build_sound";
constexpr float kFinishOtherWorkDelay = 0.04f;
constexpr float kClappingDelay = 0.08f;

// One row pairs an action with its animation and the number of loops. processIdleState() picks a
// row by index, so the first three rows must stay in step with its kSelectors.
struct Activity
{
    kSettlerActionType action;
    const char* animation;
    int loops;
};

// What a settler does at the end of an idle walk.
const Activity kActivities[] = {
    {kSettlerActionSit, "sit", 10},          {kSettlerActionPiss, "piss", 1},
    {kSettlerActionEat, "eat", 5},           {kSettlerActionLay, "lay", 5},
    {kSettlerActionSneezing, "sneezing", 1}, {kSettlerActionCatchingBee, "catching_bee", 1},
    {kSettlerActionPeace, "peace", 1},
};

// Null for actions that are not idle activities, such as going to work or clapping;
// moveWithFinishAction() uses this to tell strolls from jobs.
const Activity* activityOf(kSettlerActionType action)
{
    for (const Activity& activity : kActivities)
        if (activity.action == action) return &activity;
    return nullptr;
}

} // namespace

ObjectLiveSettler* ObjectLiveSettler::create()
{
    return createWithName<ObjectLiveSettler>("settler", kWalkSpeed, kRunSpeed);
}

bool ObjectLiveSettler::init(const std::string& name, float walkSpeed, float runSpeed)
{
    if (!CMapObjectLivePerson::init(name, walkSpeed, runSpeed)) return false;
    setTag(kTag);
    // The centre holds its observers; the settlers controller lets go when the settler leaves.
    if (CNotificationCenter* center =
            InterfaceController::sharedController()->getNotificationCenter()) {
        center->addObserver(kEventCelebrationBegan, this);
        center->addObserver(kEventCelebrationEnded, this);
    }
    return true;
}

ObjectLiveSettler::~ObjectLiveSettler() = default;

// An unchanged rate returns early, which spares the interface a refresh of its member figures.
void ObjectLiveSettler::setEmploymentRate(kSettlerEmploymentRate rate)
{
    if (rate == employmentRate_) return;
    employmentRate_ = rate;
    InterfaceController::sharedController()->updateMembersInfo();
}

// attached_ is cleared before the object is called, so when the object calls back through
// forgetAttachedObject() there is nothing left to undo.
void ObjectLiveSettler::detachFromObject()
{
    if (CMapObjectStatic* object = attached_) {
        attached_ = nullptr;
        object->detachSettler(this);
    }
}

// Gives up the previous object even when the new one is null, so a settler holds at most one.
void ObjectLiveSettler::attachTo(CMapObjectStatic* object)
{
    detachFromObject();
    if (!object) return;
    attached_ = object;
    object->attachSettler(this);
}

void ObjectLiveSettler::setContentSize(const engine::Size& size)
{
    CMapObjectLivePerson::setContentSize(size);
    // Only marks the cloud for placing; update() does it on the next frame, and the mark waits if
    // there is no cloud yet.
    placeCloud_ = true;
}

// --- the frame

void ObjectLiveSettler::update(float dt)
{
    CMapObjectLivePerson::update(dt);

    // The offer's time runs only while the settler is free. An offer with 20 seconds left still
    // has 20 after a long job, and its cloud is hidden meanwhile.
    if (miniDeal_) {
        if (isBusy_) {
            hideCloud();
        } else {
            miniDealTimeLeft_ -= dt;
            if (miniDealTimeLeft_ <= 0)
                removeMiniDeal();
            else
                showCloud();
        }
    }

    const bool editing = MapStateController::getActiveState() != kMapStateNone;
    // A guest's stay does not grow while it is halted or while the map is in a state other than
    // kMapStateNone. Once set, leaving_ is not taken back here.
    if (guestFlag_ == 1 && !halted_ && !editing) {
        residenceTime_ += Timer::getElapsedTime();
        if (residenceTime_ > maxResidenceDuration_) leaving_ = true;
    } else if (banishedFlag_ != 0) {
        leaving_ = true;
    }
    // A settler at work finishes first. The expiring_ test stops the farewell from starting again
    // on later frames.
    if (leaving_ && !isBusy_ && !expiring_) processResidenceExpiry();

    if (placeCloud_ && cloud_) {
        const engine::Size& size = getContentSize();
        // The middle of the cloud's lower edge sits on the middle of the settler's upper edge: for
        // a size of 40 by 60 that is the point (20, 60).
        cloud_->setAnchorPoint(Vec2(0.5f, 0));
        cloud_->setPosition(Vec2(size.width / 2, size.height));
        placeCloud_ = false;
    }
}

// --- walking

void ObjectLiveSettler::runWithPath(const std::vector<Vec2>& path,
                                    CCMapObjectLiveDelegate* delegate)
{
    detachFromObject();
    // Only a walk on behalf of an object makes the settler busy; without a delegate it can still
    // be hired on the way.
    if (delegate) isBusy_ = true;
    setIsRunning(true);
    hideCloud();
    // moveWithFinishAction() reads this at the end of the path to know that it must report to the
    // delegate.
    actionType_ = kSettlerActionGoingToWork;
    CMapObjectLivePerson::runWithPath(path, delegate);
}

// Decides what follows a stretch of the walk. While points remain, the base class goes on walking;
// with an empty path an activity is played, or the delegate is told that its worker has arrived.
void ObjectLiveSettler::moveWithFinishAction()
{
    const bool arrived = getPath().empty();
    if (activityOf(actionType_)) {
        if (arrived) {
            playActivity();
            return;
        }
    } else if (actionType_ == kSettlerActionGoingToWork && arrived) {
        if (CCMapObjectLiveDelegate* delegate = getObjectLiveDelegate())
            delegate->runWithPathActionEnded(this);
        else
            setState(kMapObjectLiveStateIdle);
        return;
    }
    CMapObjectLivePerson::moveWithFinishAction();
}

// The action must be one from kActivities, as the lookup is used without a test. Only the state
// becomes busy, not isBusy_, so an object may still hire a settler who sits or eats.
void ObjectLiveSettler::playActivity()
{
    const Activity* activity = activityOf(actionType_);
    stopAllActions();
    setState(kMapObjectLiveStateBusy);
    addAnimation(activity->animation, false, activity->loops, kAnimationDelay);
}

void ObjectLiveSettler::onEndAnimation()
{
    detachFromObject();
    if (expiring_) {
        setState(kMapObjectLiveStateBusy);
        // Removal can drop the last other reference, so this one keeps the settler alive until the
        // call returns.
        engine::Ref<ObjectLiveSettler> keep(this);
        SettlersController::sharedController().removeSettler(this);
        return;
    }
    CMapObjectLivePerson::onEndAnimation();
}

// --- idle

void ObjectLiveSettler::processIdleState()
{
    // A settler that is still employed, for example reserved by hireWorkers(), must not wander
    // off.
    if (employmentRate_ != kSettlerEmploymentFree) {
        setState(kMapObjectLiveStateBusy);
        return;
    }
    detachFromObject();
    setObjectLiveDelegate(nullptr);
    // Work goes before strolling. A false result can also mean that the departure has just begun,
    // so leaving_ is tested next; a second call to processResidenceExpiry() does nothing.
    if (checkMapObjectsQueue()) return;
    if (leaving_) {
        processResidenceExpiry();
        return;
    }
    setIsRunning(false);
    isBusy_ = false;
    setEmploymentRate(kSettlerEmploymentFree);

    // Picks 0 to 2 need a fitting place: 0 sits at a bench, 1 goes to a tree, 2 eats under a
    // lantern. Picks 3 to 6 are done on any walkable cell.
    const int pick = engine::Random::range(0, 6);
    static const int kSelectors[] = {kObjectTypeBench, kObjectTypeTree, kObjectTypeLantern};
    const bool anywhere = pick >= 3;
    const int selector = anywhere ? kGridCellsWalkable : kSelectors[pick];
    const kSettlerActionType action = kActivities[pick].action;

    const CCGrid& grid = CCGrid::sharedGrid();
    const std::vector<CMapGridCell*> cells = grid.getCellsByType(selector, this);
    if (cells.empty()) return;
    const CMapGridCell* cell = cells[engine::Random::range(0, static_cast<int>(cells.size()) - 1)];
    Vec2 goal = cell->mapPosition;
    CMapObjectStatic* object = nullptr;
    if ((action == kSettlerActionSit || action == kSettlerActionEat) && cell->mapObject) {
        object = cell->mapObject;
        // To sit or eat, the settler heads for the object's approach point instead of the cell
        // that was drawn.
        goal = object->getApproachMapPoint();
    }
    const std::vector<Vec2> path =
        livewalk::pathTo(this, goal, anywhere ? CMapObjectLivePerson::kIdleWalkPoints : 0);
    if (path.empty()) {
        // With a walkable edge at hand the goal was merely out of reach and the settler stays put.
        // Otherwise it is stuck, so it moves up a row and turns invisible.
        if (livewalk::hasWalkableEdge(this)) return;
        livewalk::stepUpOneRow(this);
        setOpacity(0);
        return;
    }
    // Attached only once a path is known, so a bench out of reach is not taken.
    attachTo(object);
    actionType_ = action;
    setPath(path);
    stopAllActions();
    showCloud();
    moveWithFinishAction();
}

// Takes the front entry of the map's queue and returns true if there was one. False does not
// promise a free settler, since a leaving one is busy by then; releaseWorker() therefore asks
// getIsBusy() instead.
bool ObjectLiveSettler::checkMapObjectsQueue()
{
    CMapObjectStatic* queued = nullptr;
    MapController* map = MapController::sceneLoaded() ? MapController::sharedController() : nullptr;
    engine::Ref<CMapObjectStatic> held;
    if (map && !map->getObjectsQueue().empty()) {
        // Holds the object, since its queue entry is removed before the object is used.
        held = map->getObjectsQueue().front();
        queued = held.get();
        map->removeObjectFromQueue(queued);
    }
    if (queued) {
        const Vec2 target = queued->getApproachMapPoint();
        const std::vector<Vec2> path = livewalk::pathTo(this, target);
        if (!path.empty()) {
            runWithPath(path, queued);
        } else {
            // Without a path the settler is put straight into the object. Signing on, changing the
            // parent and reporting arrival keep this order, so onWorkerArrived() finds it already
            // inside.
            engine::Ref<ObjectLiveSettler> keep(this);
            isBusy_ = true;
            setObjectLiveDelegate(queued);
            queued->runWithPathActionBegan(this);
            removeFromParent();
            setPosition(queued->convertMapToObjectPos(target));
            queued->addChild(this, kInsideZ);
            queued->runWithPathActionEnded(this);
            setState(kMapObjectLiveStateBusy);
        }
        return true;
    }
    if (leaving_) {
        processResidenceExpiry();
        return false;
    }
    isBusy_ = false;
    setState(kMapObjectLiveStateIdle);
    setEmploymentRate(kSettlerEmploymentFree);
    return false;
}

// Busy and employed together keep the settler from being hired during the farewell. When the
// single loop ends, onEndAnimation() sees expiring_ and removes it.
void ObjectLiveSettler::processResidenceExpiry()
{
    if (expiring_) return;
    isBusy_ = true;
    expiring_ = true;
    stopAllActions();
    setEmploymentRate(kSettlerEmploymentEmployed);
    setState(kMapObjectLiveStateBusy);
    addAnimation("peace", false, 1, kAnimationDelay);
}

void ObjectLiveSettler::exitObstructions()
{
    const CCGrid& grid = CCGrid::sharedGrid();
    const float mapHeight = grid.getMapContentSize().height;
    while (!livewalk::hasWalkableEdge(this)) {
        const Vec2 cell = grid.convertMapToGridPos(getPosition());
        const Vec2 above = grid.convertGridToMapPos(Vec2(cell.x, cell.y - 1));
        // Ends the climb at the upper edge of the map; without this limit a fully blocked column
        // would keep the loop running.
        if (above.y > mapHeight) return;
        setPosition(above);
    }
}

// --- work animations

void ObjectLiveSettler::runWorkAnimation(const char* name, bool flip, float delay,
                                         kSettlerAnimationType type, bool withBuildSound)
{
    isBusy_ = true;
    lastAnimationType_ = type;
    engine::CallFunc* start =
        withBuildSound
            ? engine::CallFunc::create(engine::CallFunc::Plain([this] { onBuildAnimationLoop(); }))
            : nullptr;
    addAnimation(name, flip, -1, delay, start);
}

// The flip was set by the hiring object: workers on its second edge play the animation mirrored.
void ObjectLiveSettler::runBuildingAnimation()
{
    runWorkAnimation("build_right_back", isFlipBuilding_ != 0, kAnimationDelay,
                     kSettlerAnimationBuilding, true);
}

void ObjectLiveSettler::runTreeAnimation()
{
    runWorkAnimation("hack", false, 0.02f, kSettlerAnimationTree);
}

void ObjectLiveSettler::runFlowerAnimation()
{
    runWorkAnimation("hoe_right_back", false, kAnimationDelay, kSettlerAnimationFlower);
}

void ObjectLiveSettler::runGatherAnimation()
{
    runWorkAnimation("gather", false, kAnimationDelay, kSettlerAnimationGather);
}

void ObjectLiveSettler::runGarbageAnimation()
{
    runWorkAnimation("dig", false, kAnimationDelay, kSettlerAnimationGarbage);
}

void ObjectLiveSettler::onBuildAnimationLoop()
{
    if (!isVisible()) return;
    // The delay stretches with the animation: a frames delay factor of 2 moves the sound from 0.36
    // to 0.72 seconds. Using one key leaves a single pending sound per settler.
    scheduleOnce([this](float) { playSoundBuild(); }, kBuildSoundKey,
                 kBuildSoundDelay * getFramesDelayFactor());
}

void ObjectLiveSettler::playSoundBuild()
{
    CSoundManager::shared()->playSound(kSoundSettlerBuild);
}

void ObjectLiveSettler::runFinishBuildingAnimation()
{
    addAnimation("building_tired", false, 1,
                 static_cast<Selector>(&ObjectLiveSettler::onEndFinishAnimation), this,
                 kAnimationDelay);
    setState(kMapObjectLiveStateBusy);
}

void ObjectLiveSettler::runFinishOtherWorkAnimation()
{
    static const char* const kEndings[] = {"dance_front", "peace", "bow"};
    actionType_ = kSettlerActionFinishingOtherWork;
    addAnimation(kEndings[engine::Random::range(0, 2)], false, 1,
                 static_cast<Selector>(&ObjectLiveSettler::onEndFinishAnimation), this,
                 kFinishOtherWorkDelay);
    setState(kMapObjectLiveStateBusy);
}

// After the usual end of an animation, a settler who is not busy looks for its next job at once.
void ObjectLiveSettler::onEndFinishAnimation()
{
    onEndAnimation();
    if (!isBusy_) checkMapObjectsQueue();
}

// --- celebration

void ObjectLiveSettler::runClappingAnimation()
{
    detachFromObject();
    actionType_ = kSettlerActionClapping;
    addAnimation(engine::Random::range(0, 1) == 0 ? "clapping_cool" : "clapping", false, -1,
                 kClappingDelay);
    lastAnimationType_ = kSettlerAnimationClapping;
    setState(kMapObjectLiveStateBusy);
}

void ObjectLiveSettler::handleNotification(INotificationCenter* center, int event, engine::Object*)
{
    const CNotificationCenter* hud =
        InterfaceController::sharedController()->getNotificationCenter();
    // Events are bare numbers, so a 0 or 1 from any centre but the HUD's would be mistaken for a
    // celebration.
    if (!center || center != hud) return;
    onCelebrationEvent(event);
}

void ObjectLiveSettler::onCelebrationEvent(int event)
{
    if (event == kEventCelebrationBegan) {
        if (isBusy_) return;
        // A celebration that begins while the last applause is fading out cancels the pending
        // stop.
        unschedule(kStopClappingKey);
        stopAllActions();
        runClappingAnimation();
        clapping_ = true;
        ++clapCounter_;
    } else if (event == kEventCelebrationEnded) {
        // Counts overlapping celebrations. After two beginnings, the first end lowers 2 to 1 and
        // the applause goes on; the second finds 1 and schedules the stop. A settler who was busy
        // at the beginning finds 0, and the reset keeps the counter from going negative.
        const int before = clapCounter_--;
        if (before <= 1) {
            clapCounter_ = 0;
            unschedule(kStopClappingKey);
            scheduleOnce([this](float) { scheduleStopClapping(); }, kStopClappingKey,
                         kStopClappingDelay);
        }
    }
}

void ObjectLiveSettler::scheduleStopClapping()
{
    // The settler may have taken up work or another action during the delay, which must not be
    // interrupted.
    if (actionType_ != kSettlerActionClapping || isBusy_) return;
    clapping_ = false;
    stopAllActions();
    setState(kMapObjectLiveStateIdle);
    checkMapObjectsQueue();
}

// --- the small trade's window

void ObjectLiveSettler::halt()
{
    halted_ = true;
    stopAllActions();
    // Busy pauses the offer's countdown and blocks touches, while halted_ stops the clock of a
    // guest's stay. idle() takes both back.
    isBusy_ = true;
    setState(kMapObjectLiveStateBusy);
    addAnimation("dance_front", false, -1, kAnimationDelay);
}

void ObjectLiveSettler::idle()
{
    halted_ = false;
    stopAllActions();
    isBusy_ = false;
    setState(kMapObjectLiveStateIdle);
    setEmploymentRate(kSettlerEmploymentFree);
}

// --- the small trade

void ObjectLiveSettler::attachMiniDeal(const CSettlerDealInfo& deal)
{
    // One offer at a time: a second is ignored until removeMiniDeal() has cleared the first.
    if (miniDeal_) return;
    miniDeal_ = std::make_unique<CSettlerDealInfo>(deal);
    miniDealTimeLeft_ = deal.getDeactivationTime();
    dealTime_ = getCurrentUnixTime();
    if (!cloud_) {
        cloud_ = CMapObjectLiveCloud::create();
        if (cloud_) addChild(cloud_.get());
        placeCloud_ = true;
    }
    if (cloud_) cloud_->setIconType(kCloudIconResource, deal.getCost().getResourceID());
}

// Called by update() when the time is up, among others. The deal is cleared before the controller
// is told, so a repeated call stops at the first test.
void ObjectLiveSettler::removeMiniDeal()
{
    if (!miniDeal_) return;
    miniDeal_.reset();
    if (cloud_) {
        cloud_->hide(true);
        cloud_ = nullptr;
    }
    SettlersController::sharedController().finishMiniDeal(this);
}

void ObjectLiveSettler::showCloud()
{
    if (cloud_) cloud_->show();
}

void ObjectLiveSettler::hideCloud()
{
    if (cloud_) cloud_->hide(false);
}

// --- touch

bool ObjectLiveSettler::onTouchBegan(engine::Touch* touch)
{
    if (isBusy_) return false;
    // The cloud gets the touch first; the settler's own picture is asked only if the cloud
    // declines.
    if (cloud_ && cloud_->onTouchBegan(touch)) return true;
    return CMapObjectLivePerson::onTouchBegan(touch);
}

// With a cloud, a touch accepted by either the cloud or the settler opens the trade. Without one
// the base class alone decides, and no trade starts.
bool ObjectLiveSettler::onTouchEnded(engine::Touch* touch)
{
    if (isBusy_) return false;
    if (!cloud_) return CMapObjectLivePerson::onTouchEnded(touch);
    if (!cloud_->onTouchEnded(touch) && !CMapObjectLivePerson::onTouchEnded(touch)) return false;
    SettlersController::sharedController().startMiniDeal(this);
    return true;
}
