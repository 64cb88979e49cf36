/*
 * Carries an object of the island from its design record to its running action. initWithObjectInfo
 * copies the design and sizes the grids, loadObject adds the saved state, and onEnter builds the
 * look and then resumes a saved action with the time that has passed. From then on update moves
 * the action forward frame by frame, unless an edit mode, missing workers or a freeze holds it.
 * Load an object before it enters the scene, since the resuming happens in onEnter.
 */
#include "map/objects/static/CMapObjectStatic.h"

#include <algorithm>
#include <utility>

#include "core/clock/Timer.h"
#include "core/tables/objects/ObjectInfo.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "voyages/hints/CHintController.h"

using engine::Vec2;

CMapObjectStatic::~CMapObjectStatic()
{
    // The cast picks the ITouchHandler part of the object, whose address may differ from that of
    // the whole because the class has several bases.
    CHintController::sharedController().removeTouchHandler(static_cast<ITouchHandler*>(this));
    TutorialController::removeDelegate(&tutorialLink_);
    DialogsQueueController::sharedController().forgetDelegate(this);
    if (animationSprite_) animationSprite_->stopAllActions();
    dealAnimationWanted_ = false;
    freeAllWorkers();
    // In a destructor a virtual call runs this class's version, so a kind's override of
    // detachSettler is not reached from here.
    detachSettler(nullptr);
    landCollectedDrop();
}

void CMapObjectStatic::TutorialLink::onTutorialStepActivated()
{
    object_.onTutorialStepActivated(TutorialController::sharedController().getQTaskType());
}

void CMapObjectStatic::TutorialLink::onTutorialStepCompleted()
{
    object_.onTutorialStepCompleted(TutorialController::sharedController().getQTaskType());
}

bool CMapObjectStatic::initWithObjectInfo(const ObjectInfo* info)
{
    if (!info || !Node::init()) return false;
    objectID_ = info->objectId;
    buildType_ = info->getType();
    adminName_ = info->adminName;
    tileRectangleSize_ = info->size;
    animationAnchor_ = info->animationAnchorPoint;
    animFramesCount_ = info->animationFragmentCount;
    aditionalParameter_ = info->additionalParameter;
    isMovable_ = info->movable;
    isRemovable_ = info->removable;
    maxGrade_ = info->maxGrade;
    setAnchorPoint(info->anchorPoint);
    setTag(kMapObjectTagBuild);
    CCGrid::sharedGrid().generateObjectMatrix(tileRectangleSize_, objectMatrix_);
    // The local grid takes the shape of the object matrix row by row, every cell 0.
    localGrid_.assign(objectMatrix_.size(), {});
    for (size_t i = 0; i < objectMatrix_.size(); ++i)
        localGrid_[i].assign(objectMatrix_[i].size(), 0);
    return true;
}

void CMapObjectStatic::onEnter()
{
    Node::onEnter();
    onObjectCreated();
    // loaded_ is set only by loadObject, so a newly made object has nothing to resume.
    if (loaded_) onObjectLoaded();
}

void CMapObjectStatic::onObjectCreated()
{
    updateImage(false);
    const Vec2 middle = CCGrid::sharedGrid().getMiddlePointForObject(
        static_cast<int>(tileRectangleSize_.width), static_cast<int>(tileRectangleSize_.height));
    middlePoint_ = middle + getAnchorPointInPoints();
    placeOverheadNodes();
    if (canBeHidden()) createBasement();
}

bool CMapObjectStatic::loadObject(const MapObjectState& state)
{
    // A state saved for another design is refused before any field changes.
    if (state.getObjectID() != objectID_) return false;
    objectUniqueID_ = state.getUniqueID();
    objectGridX_ = state.getGridX();
    objectGridY_ = state.getGridY();
    objectGrade_ = state.getGrade();
    objectActiveDeal_ = state.getActiveDeal();
    objectActionStartTime_ = state.getActionStartTime();
    objectInStorageFlag_ = state.getInStorageFlag();
    dealRevenue_ = state.getDealRevenue();
    goodGenerated_ = state.getGoodGenerated();
    // The qualified call goes straight to Node and skips this class's own setPosition.
    Node::setPosition(CCGrid::sharedGrid().convertGridToMapPos(Vec2(objectGridX_, objectGridY_)));
    updateLocalGrid();
    loaded_ = true;
    return true;
}

void CMapObjectStatic::saveObject()
{
    ManagerMapObjectState::sharedManager().saveMapObjectState(this);
}

void CMapObjectStatic::removeFromSave()
{
    // A unique id of 0 means there is no saved entry to remove.
    if (objectUniqueID_)
        ManagerMapObjectState::sharedManager().removeMapObjectState(objectUniqueID_);
}

void CMapObjectStatic::onObjectRemoved()
{
    // Undone by onObjectRestored: an object that made 40 takes 40 away here and gives 40 back
    // there. goodGenerated_ itself stays as it is, or the second step would not know the amount.
    if (goodGenerated_ > 0) {
        auto& resources = ManagerResources::sharedManager();
        resources.subtractResource(resources.getGoodResourceID(), goodGenerated_);
    }
}

void CMapObjectStatic::onObjectRestored()
{
    if (goodGenerated_ > 0) {
        auto& resources = ManagerResources::sharedManager();
        resources.addResource(resources.getGoodResourceID(), goodGenerated_);
    }
}

void CMapObjectStatic::onObjectLoaded()
{
    // An object taken out of storage is only shown; it starts acting once it is placed.
    if (objectInStorageFlag_ || objectActionStartTime_ < 1) return;
    const int now = static_cast<int>(engine::Clock::unixSeconds());
    int elapsed = now - objectActionStartTime_;
    if (elapsed < 0) {
        // Said once a start: every running action meets the same clock.
        static bool told = false;
        if (!std::exchange(told, true))
            engine::log("[CMapObjectStatic] actions began %d s after the system clock's time "
                        "(the clock was set back); they go on from now\n",
                        -elapsed);
        // With a saved start of 1300 and a clock at 1000, elapsed is -300; the start moves to 1000
        // and the action resumes from 0. Saving it keeps the next load from meeting the same
        // future start.
        objectActionStartTime_ = now;
        elapsed = 0;
        saveObject();
    }
    // No action type is saved: an active deal other than 0 means a deal was running, and 0 means a
    // grade was.
    if (objectActiveDeal_)
        restoreAction(kObjectActiveActionDeal, objectActiveDeal_, elapsed);
    else
        restoreAction(kObjectActiveActionGrade, objectGrade_, elapsed);
}

// --- timer delegates

void CMapObjectStatic::addTimerDelegate(IMapObjectTimerDelegate* delegate)
{
    if (!delegate) return;
    // Adding a delegate twice lists it once, but it still gets the tick below. The list holds
    // plain pointers, so a delegate must be removed before it is destroyed.
    if (std::find(timerDelegates_.begin(), timerDelegates_.end(), delegate) ==
        timerDelegates_.end()) {
        timerDelegates_.push_back(delegate);
        delegate->onEventTimerActivated();
    }
    delegate->onEventTimerTick(0, actionDuration_);
}

void CMapObjectStatic::removeTimerDelegate(IMapObjectTimerDelegate* delegate)
{
    auto found = std::find(timerDelegates_.begin(), timerDelegates_.end(), delegate);
    if (found == timerDelegates_.end()) return;
    timerDelegates_.erase(found);
    delegate->onEventTimerDeactivated();
}

void CMapObjectStatic::updateTimerDelegates(double progress, float duration)
{
    // Goes through a copy, because a delegate may add or remove one during its tick and so
    // invalidate the list's iterators. One removed during the round still gets this tick.
    const std::vector<IMapObjectTimerDelegate*> listed = timerDelegates_;
    for (IMapObjectTimerDelegate* delegate : listed) delegate->onEventTimerTick(progress, duration);
}

// --- the frame

void CMapObjectStatic::update(float)
{
    updateLockedState();
    // In an edit mode the action stands still; only the footprint's grid is kept up to date.
    if (currentState_ != kMapObjectStateNone) {
        updateLocalGrid();
        return;
    }
    if (activeActionType_ == kObjectActiveActionNone) return;
    if (numPersonsRequired_ > 0 && getArrivedWorkersCount() < numPersonsRequired_) return;
    // Runs before the time is added, so a frozen action still reports its unchanged progress each
    // frame.
    updateActionProgress(actionProgressTime_);
    if (activeActionType_ == kObjectActiveActionNone) return; // it finished
    if (gradeProgressFrozen_ && activeActionType_ == kObjectActiveActionGrade) return;
    if (dealProgressFrozen_ && activeActionType_ == kObjectActiveActionDeal) return;
    // Time comes from Timer, not from the frame's dt. With a speed-up of 30, 0.02 s elapsed adds
    // 0.6 s of progress.
    actionProgressTime_ += Timer::getElapsedTime() * static_cast<double>(speedUpParam_);
}
