#pragma once

#include <vector>

#include "engine/base/Object.h"
#include "interface/windows/CMapWindow.h"
#include "map/lock/CCMapLock.h"
#include "map/objects/kinds/ObjectShip.h"
#include "map/objects/live/CMapObjectLive.h"
#include "map/objects/static/CMapObjectStatic.h"

// Whoever shows the island's object lists; it has nothing to be told yet.
class MapModelDelegate
{
public:
    virtual ~MapModelDelegate() = default;
};

// The island's object lists: the placed static objects, the walkers, the buildings waiting for
// workers, the locked areas and the ship that came back from a voyage. The lists hold their
// members; the map view decides how they are drawn.
class MapModel : public engine::Object
{
public:
    static MapModel* create();
    bool init() { return true; }

    virtual MapModelDelegate* getObserver() const { return observer_; }
    virtual void setObserver(MapModelDelegate* observer) { observer_ = observer; }
    virtual const std::vector<engine::Ref<CMapObjectStatic>>& getObjects() const
    {
        return objects_;
    }
    virtual const std::vector<engine::Ref<CMapObjectLive>>& getObjectsLive() const
    {
        return objectsLive_;
    }
    virtual const std::vector<engine::Ref<CMapObjectStatic>>& getObjectsQueue() const
    {
        return objectsQueue_;
    }
    virtual const std::vector<engine::Ref<CCMapLock>>& getMapLocks() const { return mapLocks_; }
    // The bubble open over the island, if any.
    virtual CMapWindow* getMapWindow() const { return mapWindow_.get(); }
    virtual void setMapWindow(CMapWindow* window) { mapWindow_ = window; }
    virtual bool getMapObjectsVisibility() const { return mapObjectsVisibility_; }
    virtual void setMapObjectsVisibility(bool visible) { mapObjectsVisibility_ = visible; }

    void addMapObject(CMapObjectStatic* object);
    void removeMapObject(CMapObjectStatic* object);
    void addObjectLive(CMapObjectLive* object);
    void removeObjectLive(CMapObjectLive* object);
    // A null object is ignored, and so is one already waiting.
    void addObjectToObjectsQueue(CMapObjectStatic* object);
    void removeObjectFromObjectsQueue(CMapObjectStatic* object);
    void addMapLock(CCMapLock* lock);
    CCMapLock* getMapLock(int areaId) const;
    // Grows by one with every addition to or removal from the placed objects.
    unsigned long getObjectsRevision() const { return objectsRevision_; }

    // The ship back from a voyage, moored at the port until its revenue is taken.
    void addObjectShip(ObjectShip* ship) { arrivedShip_ = ship; }
    void removeObjectShip() { arrivedShip_ = nullptr; }
    ObjectShip* getArrivedShip() const { return arrivedShip_.get(); }

protected:
    MapModel() = default;
    ~MapModel() override;

private:
    MapModelDelegate* observer_ = nullptr;
    std::vector<engine::Ref<CMapObjectStatic>> objects_;
    std::vector<engine::Ref<CMapObjectLive>> objectsLive_;
    std::vector<engine::Ref<CMapObjectStatic>> objectsQueue_;
    std::vector<engine::Ref<CCMapLock>> mapLocks_;
    engine::Ref<CMapWindow> mapWindow_;
    bool mapObjectsVisibility_ = false;
    unsigned long objectsRevision_ = 0;
    engine::Ref<ObjectShip> arrivedShip_;

    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
};
