/*
 * Tracks the single object under edit and ties it to the island's mode in both directions:
 * choosing an object may switch the mode, and the end of a mode cancels the edit. The static
 * methods all work on one shared instance, which listens to MapStateController. Changes of the
 * object, the status or its message are announced to the observers, who then read the values back
 * through the getters.
 */
#include "map/state/MapObjectStateController.h"

#include "map/objects/static/CMapObjectStatic.h"

MapObjectStateController& MapObjectStateController::sharedController()
{
    return processWide<MapObjectStateController>();
}

MapObjectStateController::MapObjectStateController()
{
    MapStateController::addObserver(this);
}

MapObjectStateController::~MapObjectStateController()
{
    MapStateController::removeObserver(this);
}

CMapObjectStatic* MapObjectStateController::getActiveObject()
{
    return sharedController().activeObject_.get();
}

void MapObjectStateController::setActiveObject(CMapObjectStatic* object)
{
    MapObjectStateController& self = sharedController();
    // Choosing the same object again changes nothing, so the status and message survive and
    // observers are not told.
    if (object == self.activeObject_.get()) return;
    self.status_ = false;
    self.statusMessage_.clear();
    self.cancelActiveObject();
    if (object) {
        const kMapState objectMode = getMapStateForObjectState(object->getCurrentState());
        if (objectMode != kMapStateNone) {
            // The mode changes before the object is stored. Ending an old mode calls
            // cancelActiveObject, which would otherwise cancel the edit that is just beginning.
            MapStateController::activateState(objectMode);
            self.activeObject_ = object;
        } else {
            const kMapObjectState state =
                getObjectStateForMapState(MapStateController::getActiveState());
            if (object->canEnterState(state)) {
                // Stored before enterState, so that code run from there already finds it as the
                // active object.
                self.activeObject_ = object;
                object->enterState(state);
            }
        }
    }
    // Also reached when the object was refused, since the previous edit and its status are gone by
    // then.
    self.notify();
}

bool MapObjectStateController::getStatus()
{
    return sharedController().status_;
}

// Notifies on every call, changed or not. Status and message are set separately, so after the
// first of the two calls observers see one new value and one old.
void MapObjectStateController::setStatus(bool status)
{
    sharedController().status_ = status;
    sharedController().notify();
}

const std::string& MapObjectStateController::getStatusMessage()
{
    return sharedController().statusMessage_;
}

void MapObjectStateController::setStatusMessage(const std::string& message)
{
    sharedController().statusMessage_ = message;
    sharedController().notify();
}

void MapObjectStateController::addObserver(IMapObjectStateObserver* observer)
{
    sharedController().observers_.add(observer);
}

void MapObjectStateController::removeObserver(IMapObjectStateObserver* observer)
{
    sharedController().observers_.remove(observer);
}

bool MapObjectStateController::observerExists(IMapObjectStateObserver* observer)
{
    return sharedController().observers_.contains(observer);
}

// An object that cannot enter the matching state stays active in the state it has.
void MapObjectStateController::onMapStateActivated(kMapState state)
{
    if (!activeObject_) return;
    const kMapObjectState objectState = getObjectStateForMapState(state);
    if (activeObject_->canEnterState(objectState)) activeObject_->enterState(objectState);
}

void MapObjectStateController::onMapStateDeactivated(kMapState)
{
    cancelActiveObject();
}

void MapObjectStateController::notify()
{
    observers_.notify([](IMapObjectStateObserver* o) { o->onMapObjectStateUpdated(); });
}

// The edit ends before the object hears of it, so that its cancel sees no edited object.
void MapObjectStateController::cancelActiveObject()
{
    if (!activeObject_) return;
    // The local reference keeps the object alive while it leaves its state. A nested
    // setActiveObject(nullptr) from there finds nothing active and returns at once.
    engine::Ref<CMapObjectStatic> previous = std::move(activeObject_);
    activeObject_ = nullptr;
    previous->exitCurrentState(false);
}
