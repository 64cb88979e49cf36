/*
 * Holds the island's one current edit mode and tells observers when it ends or starts. It also
 * converts between mode and object state, which share their numbers.
 */
#include "map/state/MapStateController.h"

// Numbers outside Build to Sale become None: 2 gives kMapObjectStateMove, 7 gives
// kMapObjectStateNone.
kMapObjectState getObjectStateForMapState(int state)
{
    return (state >= kMapStateBuild && state <= kMapStateSale) ? static_cast<kMapObjectState>(state)
                                                               : kMapObjectStateNone;
}

kMapState getMapStateForObjectState(int state)
{
    return (state >= kMapObjectStateBuild && state <= kMapObjectStateSale)
               ? static_cast<kMapState>(state)
               : kMapStateNone;
}

MapStateController& MapStateController::sharedController()
{
    return processWide<MapStateController>();
}

kMapState MapStateController::getActiveState()
{
    return sharedController().activeState_;
}

// Activating the current mode again is silent. Passing kMapStateNone just ends the current mode,
// with no start announced.
void MapStateController::activateState(kMapState state)
{
    MapStateController& self = sharedController();
    if (state == self.activeState_) return;
    resetActiveState();
    self.activeState_ = state;
    if (state != kMapStateNone)
        self.observers_.notify([state](IMapStateObserver* o) { o->onMapStateActivated(state); });
}

void MapStateController::resetActiveState()
{
    MapStateController& self = sharedController();
    const kMapState old = self.activeState_;
    if (old == kMapStateNone) return;
    // Cleared before the observers are told, so getActiveState already answers None during their
    // callbacks; the old mode reaches them as the argument.
    self.activeState_ = kMapStateNone;
    self.observers_.notify([old](IMapStateObserver* o) { o->onMapStateDeactivated(old); });
}

void MapStateController::addObserver(IMapStateObserver* observer)
{
    sharedController().observers_.add(observer);
}

void MapStateController::removeObserver(IMapStateObserver* observer)
{
    sharedController().observers_.remove(observer);
}

bool MapStateController::observerExists(IMapStateObserver* observer)
{
    return sharedController().observers_.contains(observer);
}
