#pragma once

#include "core/utils/ObserverList.h"
#include "core/utils/Singleton.h"

// The island's edit modes. A map object's edit state uses the same numbers.
enum kMapState {
    kMapStateNone = 0,
    kMapStateBuild = 1,
    kMapStateMove = 2,
    kMapStateToStorage = 3,
    kMapStateSale = 4,
};

enum kMapObjectState {
    kMapObjectStateNone = 0,
    kMapObjectStateBuild = 1,
    kMapObjectStateMove = 2,
    kMapObjectStateToStorage = 3,
    kMapObjectStateSale = 4,
};

kMapObjectState getObjectStateForMapState(int state);
kMapState getMapStateForObjectState(int state);

class IMapStateObserver
{
public:
    virtual ~IMapStateObserver() = default;
    virtual void onMapStateActivated(kMapState state) = 0;
    virtual void onMapStateDeactivated(kMapState state) = 0;
};

// Which edit mode the island is in. Starting a mode ends the one before it, so observers always
// hear the old mode end before the new one starts.
class MapStateController
{
public:
    static MapStateController& sharedController();
    virtual ~MapStateController() = default;

    static kMapState getActiveState();
    static void activateState(kMapState state);
    static void resetActiveState();

    static void addObserver(IMapStateObserver* observer);
    static void removeObserver(IMapStateObserver* observer);
    static bool observerExists(IMapStateObserver* observer);

private:
    MapStateController() = default;
    friend MapStateController& processWide<MapStateController>();

    kMapState activeState_ = kMapStateNone;
    ObserverList<IMapStateObserver> observers_;
};
