#pragma once

#include <map>

#include "core/tables/objects/ObjectTypes.h"
#include "engine/base/Object.h"
#include "voyages/worldmap/EnemySpot.h"
#include "voyages/worldmap/WorldMapInterfaces.h"
#include "voyages/worldmap/WorldMapPort.h"

// The live spots of the world map: ports, event ports and enemy spots, each by its design object
// id. Ports restock on a timer and enemies come back after their cooldown; the model runs both
// once a frame, and every spot saves itself and tells its observers when it changed.
class WorldMapModel : public engine::Object
{
public:
    static WorldMapModel* create();

    WorldMapModelDelegate* getObserver() const { return observer_; }
    void setObserver(WorldMapModelDelegate* observer) { observer_ = observer; }

    void createPorts(IWorldMapPortObserver* observer);
    void createEventPorts(IWorldMapPortObserver* observer);
    void createEnemySpots(IEnemySpotObserver* observer);

    // The per-frame passes.
    void updatePorts();
    void updateEnemySpots();

    void unlockSpotsForLevel(int level);

    // Event ports are looked at first.
    CWorldMapPort* getPortWithID(int objectId) const;
    CEnemySpot* getEnemySpotWithID(int objectId) const;

    // These three reach ports of kind 28 only.
    void setReputationGrade(int portId, int grade);
    void setPortExplored(int portId);
    void consumePortResources(int portId, int amount);

    using Ports = std::map<int, engine::Ref<CWorldMapPort>>;
    using EnemySpots = std::map<int, engine::Ref<CEnemySpot>>;
    const Ports& getPorts() const { return ports_; }
    const Ports& getEventPorts() const { return eventPorts_; }
    const EnemySpots& getEnemySpots() const { return enemySpots_; }
    // Seconds between two restocks of a port.
    double getPortRefreshInterval() const { return refreshInterval_; }

private:
    WorldMapModel();
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
    bool init() { return true; }

    CWorldMapPort* findPort(int portId) const;
    static void createPortsOfType(kObjectType type, IWorldMapPortObserver* observer, Ports& into);

    WorldMapModelDelegate* observer_ = nullptr;
    Ports ports_;
    Ports eventPorts_;
    EnemySpots enemySpots_;
    double refreshInterval_ = 300.0;
};
