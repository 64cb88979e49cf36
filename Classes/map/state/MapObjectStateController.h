#pragma once

#include <string>

#include "core/utils/ObserverList.h"
#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "map/state/MapStateController.h"

class CMapObjectStatic;

// Told whenever the edited object, or whether and why it may be dropped where it stands, changed.
class IMapObjectStateObserver
{
public:
    virtual ~IMapObjectStateObserver() = default;
    virtual void onMapObjectStateUpdated() = 0;
};

// The one object being edited in an edit mode. It keeps that object in the object state that
// matches the island's mode, carries the verdict of the last placement check for the banner, and
// cancels the edit when the mode ends.
class MapObjectStateController : public IMapStateObserver
{
public:
    static MapObjectStateController& sharedController();
    ~MapObjectStateController() override;

    static CMapObjectStatic* getActiveObject();
    // Makes the object the edited one (null ends the edit). An object already in an edit state
    // brings the island into the matching mode; any other takes the state of the island's mode
    // when it can, else nothing is edited.
    static void setActiveObject(CMapObjectStatic* object);

    static bool getStatus();
    static void setStatus(bool status);
    static const std::string& getStatusMessage();
    static void setStatusMessage(const std::string& message);

    static void addObserver(IMapObjectStateObserver* observer);
    static void removeObserver(IMapObjectStateObserver* observer);
    static bool observerExists(IMapObjectStateObserver* observer);

    void onMapStateActivated(kMapState state) override;
    void onMapStateDeactivated(kMapState state) override;

private:
    MapObjectStateController();
    friend MapObjectStateController& processWide<MapObjectStateController>();

    void notify();
    // Lets go of the edited object and cancels its edit.
    void cancelActiveObject();

    ObserverList<IMapObjectStateObserver> observers_;
    engine::Ref<CMapObjectStatic> activeObject_;
    bool status_ = false;
    std::string statusMessage_;
};
