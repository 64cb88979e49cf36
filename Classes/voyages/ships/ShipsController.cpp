/*
 * Keeps the player's ships in a map by unique id and carries each one through building, travel,
 * wreck and repair. initialize() must run before anything else: it fills the class table, builds
 * the ships from their stored states and hooks update() to the scheduler. Requests such as
 * buildShip() and repairShip() only start an action and tell the delegates. Its end is noticed
 * later in update(), which tells the delegates again and then credits quests and achievements.
 * Calls that name an unknown ship do nothing.
 */
#include "voyages/ships/ShipsController.h"
#include "voyages/quests/CQuestController.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/common/GameFunctions.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/params/ManagerMainParam.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "voyages/achievements/AchievementIDs.h"

namespace {

// An integer parameter of a ship class; 0 when it is missing or of another type.
int classParam(const std::string& ns, const char* name)
{
    const CParam* param = ManagerMainParam::getParam(ns, name);
    if (!param || param->getType() != kParamTypeInt) return 0;
    return std::atoi(param->getValue().c_str());
}

} // namespace

// The instance is made on the first call and never deleted, so the pointer stays good until the
// process ends.
CShipsController* CShipsController::sharedController()
{
    static CShipsController* shared = new CShipsController();
    return shared;
}

void CShipsController::initialize()
{
    // A repeated call stops here, so the stored ships are loaded and the frame pass is scheduled
    // once.
    if (initialized_) return;
    initialized_ = true;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("ships/ships.plist");
    // Classes must come before ships, because loadShips() skips every ship whose class is not yet
    // in the table.
    loadShipClasses();
    loadShips();
    engine::Director::shared().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this,
                                                             0);
}

void CShipsController::loadShipClasses()
{
    classes_.clear();
    maxShipClass_ = 0;
    // Classes are numbered from 1 without gaps, since the first missing namespace ends the loop.
    // With ship_class1, ship_class2 and ship_class4 present, the fourth is not read and
    // maxShipClass_ stays 2.
    for (int n = 1;; ++n) {
        const std::string ns = "ship_class" + std::to_string(n);
        if (!ManagerMainParam::namespaceExists(ns)) break;
        // The travel limit is kept multiplied by 60, so a max_travel_time of 90 becomes 5400. A
        // missing parameter gives 0.
        classes_[n] = {n, classParam(ns, "capacity"), classParam(ns, "max_travel_time") * 60};
        maxShipClass_ = n;
    }
}

void CShipsController::loadShips()
{
    for (const auto& [uniqueId, state] : ManagerShipState::sharedManager().getShipStates()) {
        const ObjectInfo* info = ManagerObject::getObjectInfo(state.getObjectID());
        const ShipClassInfo* shipClass = info ? getShipClass(info->getClassNum()) : nullptr;
        // A stored ship without object info or a known class is left out of ships_, so getShip()
        // returns null for its id.
        if (!shipClass) continue;
        CShip* ship = CShip::create(state.getObjectID(), *shipClass, uniqueId);
        if (!ship) continue;
        ship->load();
        ships_[uniqueId] = ship;
    }
}

CShip* CShipsController::getShip(int uniqueID) const
{
    auto it = ships_.find(uniqueID);
    return it == ships_.end() ? nullptr : it->second.get();
}

const ShipClassInfo* CShipsController::getShipClass(int classNum) const
{
    auto it = classes_.find(classNum);
    // This points into the map itself. It stays valid while other classes are added, but not past
    // the clear() in loadShipClasses().
    return it == classes_.end() ? nullptr : &it->second;
}

int CShipsController::getShipCapacity(int classNum) const
{
    const ShipClassInfo* shipClass = getShipClass(classNum);
    return shipClass ? shipClass->capacity : kDefaultCapacity;
}

// All three tests are needed: a wrecked ship and a ship at sea can both be idle, as neither being
// away nor being broken is an action.
bool CShipsController::readyAtHome(const CShip& ship)
{
    return ship.getShipActionType() == kShipActionIdle && ship.getExpeditionID() < 1 &&
           ship.getBrokenFlag() <= 0;
}

int CShipsController::getReadyShipsCount(int shipID) const
{
    int count = 0;
    for (const auto& [id, ship] : ships_)
        if (ship->getShipID() == shipID && readyAtHome(*ship)) ++count;
    return count;
}

// Higher classes count too: with minClass 2, ready ships of class 2, 3 and above are all included.
int CShipsController::getAvailableShipsCount(int minClass) const
{
    int count = 0;
    for (const auto& [id, ship] : ships_)
        if (ship->getClass() >= minClass && readyAtHome(*ship)) ++count;
    return count;
}

int CShipsController::getBrokenShipsCount(int shipID) const
{
    int count = 0;
    for (const auto& [id, ship] : ships_)
        if (ship->getShipID() == shipID && ship->getBrokenFlag() > 0) ++count;
    return count;
}

int CShipsController::buildShip(int shipID)
{
    // The limit is checked against the stored ship states, not against ships_. With four of a kind
    // stored, a fifth is refused.
    if (ManagerShipState::sharedManager().getShipsCount(shipID) >= kMaxShipsPerKind) return 0;
    const ObjectInfo* info = ManagerObject::getObjectInfo(shipID);
    const ShipClassInfo* shipClass = info ? getShipClass(info->getClassNum()) : nullptr;
    if (!shipClass) return 0;
    // A new ship starts with id 0 and its real id is read only after save(). If that is still
    // below 1, the ship is dropped and never enters ships_.
    engine::Ref<CShip> ship = CShip::create(shipID, *shipClass, 0);
    if (!ship) return 0;
    ship->startBuild();
    ship->save();
    const int uniqueId = ship->getUniqueID();
    if (uniqueId < 1) return 0;
    ships_[uniqueId] = ship;
    // The ship is already in ships_ here, so a delegate may look it up by the id it receives.
    delegates_.notify([&](IShipControllerDelegate* delegate) {
        delegate->onEventShipBuildStarted(shipID, uniqueId);
    });
    return uniqueId;
}

void CShipsController::repairShip(int uniqueID)
{
    CShip* ship = getShip(uniqueID);
    // A whole ship, or one already being repaired, has nothing to repair.
    if (!ship || ship->getBrokenFlag() <= 0 || ship->getShipActionType() != kShipActionIdle) return;
    ship->startRepair();
    ship->save();
    const int shipId = ship->getShipID();
    delegates_.notify([&](IShipControllerDelegate* delegate) {
        delegate->onEventShipRepairStarted(shipId, uniqueID);
    });
}

void CShipsController::speedupShipAction(int uniqueID)
{
    CShip* ship = getShip(uniqueID);
    if (!ship || ship->getShipActionType() == kShipActionIdle) return;
    // This only marks the action as sped up. The ending still goes through update(), which clears
    // the mark.
    ship->setAcceleratedFlag(true);
    const int shipId = ship->getShipID();
    delegates_.notify([&](IShipControllerDelegate* delegate) {
        delegate->onEventShipActionAccelerated(shipId, uniqueID);
    });
}

void CShipsController::beginShipTravel(int uniqueID, int portID)
{
    CShip* ship = getShip(uniqueID);
    if (!ship) return;
    // The port's id serves as the expedition id; any value from 1 up takes the ship out of
    // readyAtHome().
    ship->setExpeditionID(portID);
    if (saveProgress_) ship->save();
}

void CShipsController::endShipTravel(int uniqueID, int seconds)
{
    CShip* ship = getShip(uniqueID);
    if (!ship) return;
    ship->setExpeditionID(0);
    const int total = ship->getTravelTime() + seconds;
    // Reaching the limit exactly wrecks the ship. With a limit of 3600 and 3000 already travelled,
    // a voyage of 500 stores 3500, while one of 600 gives 3600, so the count returns to 0 and the
    // broken flag is set.
    if (total >= ship->getMaxTravelTime()) {
        ship->setTravelTime(0);
        ship->setBrokenFlag(1);
    } else {
        ship->setTravelTime(total);
    }
    if (saveProgress_) ship->save();
}

void CShipsController::bindShipDelegate(int uniqueID, IShipDelegate* delegate)
{
    // An unknown id is ignored without a sign to the caller, so the ship has to exist before a
    // delegate is bound.
    if (CShip* ship = getShip(uniqueID)) ship->addDelegate(delegate);
}

void CShipsController::unbindShipDelegate(int uniqueID, IShipDelegate* delegate)
{
    if (CShip* ship = getShip(uniqueID)) ship->removeDelegate(delegate);
}

// Every ship gets the frame's time, so a long absence is made good for all of them at once; only
// one ending is handled per frame, and a later ship that is due ends in the next one.
void CShipsController::update(float)
{
    bool oneEnded = false;
    // The loop walks a copy that holds its own references, so a delegate that starts a build in
    // the middle does not change the list being walked.
    std::vector<engine::Ref<CShip>> fleet;
    fleet.reserve(ships_.size());
    for (const auto& [id, ship] : ships_) fleet.push_back(ship);
    for (const engine::Ref<CShip>& ship : fleet) {
        // The type is read before advance(), because an action that has ended can no longer be
        // told from the ship's state.
        const kShipActionType before = ship->getShipActionType();
        if (!ship->advance(!oneEnded)) continue;
        oneEnded = true;
        // Cleared before the delegates hear of the ending, so they don't see a finished ship still
        // marked as sped up.
        ship->setAcceleratedFlag(false);
        if (before == kShipActionRepair)
            onEndShipRepair(ship->getUniqueID(), ship->getShipID());
        else if (before == kShipActionBuild)
            onEndShipBuild(ship->getUniqueID(), ship->getShipID());
    }
}

void CShipsController::onEndShipRepair(int uniqueID, int shipID)
{
    delegates_.notify([&](IShipControllerDelegate* delegate) {
        delegate->onEventShipRepairEnded(shipID, uniqueID);
    });
    CQuestController::updateQuestState(kQTaskTypeRepair, shipID, 1, 1);
    advanceAchievement(kAchievementRepairShips, 1);
}

void CShipsController::onEndShipBuild(int uniqueID, int shipID)
{
    delegates_.notify([&](IShipControllerDelegate* delegate) {
        delegate->onEventShipBuildEnded(shipID, uniqueID);
    });
    // A finished build counts towards quests as an upgrade task, not as a build task of its own.
    CQuestController::updateQuestState(kQTaskTypeUpgrade, shipID, 1, 1);
    advanceAchievement(kAchievementBuildShips, 1);
}
