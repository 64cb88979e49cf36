/*
 * Creates the world map's spots from the object tables, keeps them in maps by object id and runs
 * their timers. The create methods attach the observer to each spot, after which the two frame
 * passes first apply what has fallen due and then let the spots save and report. Lookups and
 * setters find spots in the same maps, and an id they don't know gives null or does nothing.
 */
#include "voyages/worldmap/WorldMapModel.h"

#include <limits>
#include <vector>

#include "core/common/GameFunctions.h"
#include "core/db/DataBaseManager.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/ManagerMainParam.h"
#include "core/tables/resources/ManagerResources.h"

namespace {

constexpr double kDefaultRefreshInterval = 300.0;

// One transaction for a whole pass: every port restocks in the same frame, and every spot is
// written on the first one.
class PassTransaction
{
public:
    PassTransaction() { CDataBaseManager::shared()->beginTransaction(); }
    // Commits when the pass leaves its scope, after the last spot has had its update.
    ~PassTransaction() { CDataBaseManager::shared()->commitTransaction(); }
    PassTransaction(const PassTransaction&) = delete;
    PassTransaction& operator=(const PassTransaction&) = delete;
};

// Set the spot's lock off when the player has reached its level.
template <class Spot>
void unlockForLevel(Spot& spot, int level)
{
    // Works in one direction only: a spot for level 7 opens at level 7 or above, but a lower level
    // never locks it again. The new lock state is saved and reported by a later pass.
    if (spot.getIsLocked() && level >= spot.getUserLevelRequired()) spot.setIsLocked(false);
}

} // namespace

WorldMapModel* WorldMapModel::create()
{
    return engine::createWith<WorldMapModel>();
}

// Ports choose what they demand among the produced goods, and wood must always be one of them.
WorldMapModel::WorldMapModel()
{
    ManagerResources& resources = ManagerResources::sharedManager();
    resources.setProductionActive(resources.getResourceID("wood"), true);
}

void WorldMapModel::createPortsOfType(kObjectType type, IWorldMapPortObserver* observer,
                                      Ports& into)
{
    std::vector<const ObjectInfo*> infos;
    ManagerObject::fetchObjectInfos(type, infos);
    for (const ObjectInfo* info : infos) {
        CWorldMapPort* port = CWorldMapPort::create(info);
        // An object from which no port can be built is left out, and the others are still created.
        if (!port) continue;
        port->addObserver(observer);
        // The map's reference makes the model an owner of the port. Should an id come twice, the
        // later port replaces the earlier one.
        into[port->getObjectID()] = port;
    }
}

void WorldMapModel::createPorts(IWorldMapPortObserver* observer)
{
    createPortsOfType(kObjectTypeExternalPort, observer, ports_);
    const int interval = ManagerMainParam::getInt("world_map", "ports_refresh_interval", 0);
    // A setting of zero or less would make every port restock on each frame, so the default of 300
    // seconds takes its place.
    refreshInterval_ = interval > 0 ? interval : kDefaultRefreshInterval;
}

void WorldMapModel::createEventPorts(IWorldMapPortObserver* observer)
{
    createPortsOfType(kObjectTypeExternalEventPort, observer, eventPorts_);
}

void WorldMapModel::createEnemySpots(IEnemySpotObserver* observer)
{
    std::vector<const ObjectInfo*> infos;
    ManagerObject::fetchObjectInfos(kObjectTypeEnemySpot, infos);
    for (const ObjectInfo* info : infos) {
        CEnemySpot* spot = CEnemySpot::create(info);
        if (!spot) continue;
        spot->addObserver(observer);
        enemySpots_[spot->getObjectID()] = spot;
    }
}

// A port with a voyage under way keeps its stock and demand, and is not even saved, until the
// voyage's row is gone. Event ports never restock, but their lock and service are saved and shown
// like a port's.
void WorldMapModel::updatePorts()
{
    // Leaves before the transaction is opened, so a model without ports doesn't touch the database
    // every frame.
    if (ports_.empty() && eventPorts_.empty()) return;
    PassTransaction transaction;
    const int now = getCurrentUnixTime();
    for (const auto& [id, port] : ports_) {
        if (port->isBusy()) continue;
        const int last = port->getLastRefreshTime();
        // A port that was never restocked has time 0 and gets a huge elapsed time, so it restocks
        // at once. Otherwise, with an interval of 300 and a last restock at 1000, it waits at 1299
        // and restocks at 1300.
        const double elapsed =
            last > 0 ? double(now - last) : double(std::numeric_limits<float>::max());
        if (elapsed >= refreshInterval_) port->refreshPort();
        // Comes after the restock, so the new stock is saved and shown in the same frame.
        port->update();
    }
    for (const auto& [id, port] : eventPorts_)
        if (!port->isBusy()) port->update();
}

void WorldMapModel::updateEnemySpots()
{
    if (enemySpots_.empty()) return;
    PassTransaction transaction;
    const int now = getCurrentUnixTime();
    for (const auto& [id, spot] : enemySpots_) {
        const int deactivated = spot->getDeactivationTime();
        // Time 0 means that an enemy is present, and without that test it would be replaced on
        // every frame. With a cooldown of 600, an enemy beaten at 1000 has a successor at 1600.
        if (deactivated > 0 && now - deactivated >= spot->getCooldown()) spot->refresh();
    }
    // Runs for all spots, not just the refreshed ones, since locks and finished battles also leave
    // changes to save.
    for (const auto& [id, spot] : enemySpots_) spot->update();
}

void WorldMapModel::unlockSpotsForLevel(int level)
{
    for (const auto& [id, port] : ports_) unlockForLevel(*port, level);
    for (const auto& [id, spot] : enemySpots_) unlockForLevel(*spot, level);
    for (const auto& [id, port] : eventPorts_) unlockForLevel(*port, level);
}

CWorldMapPort* WorldMapModel::getPortWithID(int objectId) const
{
    // Should an id stand in both maps, the event port wins. findPort() looks only at the ordinary
    // ports, which is why the setters below can't reach an event port.
    if (auto it = eventPorts_.find(objectId); it != eventPorts_.end()) return it->second.get();
    return findPort(objectId);
}

CWorldMapPort* WorldMapModel::findPort(int portId) const
{
    auto it = ports_.find(portId);
    return it != ports_.end() ? it->second.get() : nullptr;
}

CEnemySpot* WorldMapModel::getEnemySpotWithID(int objectId) const
{
    auto it = enemySpots_.find(objectId);
    return it != enemySpots_.end() ? it->second.get() : nullptr;
}

void WorldMapModel::setReputationGrade(int portId, int grade)
{
    if (CWorldMapPort* port = findPort(portId)) port->setReputationGrade(grade);
}

void WorldMapModel::setPortExplored(int portId)
{
    if (CWorldMapPort* port = findPort(portId)) port->setExploredFlag(1);
}

void WorldMapModel::consumePortResources(int portId, int amount)
{
    if (CWorldMapPort* port = findPort(portId)) port->subtractResource(amount);
}
