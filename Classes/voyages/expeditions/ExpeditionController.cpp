/*
 * Runs the voyages from sailing to collection and keeps ships, stored state, world map,
 * achievements and delegates in step with them. runExpedition builds a voyage and adds it to the
 * list, the per-frame update advances it and announces its arrival, and completeExpedition frees
 * the ships and takes it off the list. An arrived voyage therefore stays listed, marked as ended,
 * until it is collected. At start-up loadExpeditions rebuilds the list from the stored states and
 * the ports' present figures. Tutorial voyages take the same path, but with saving of ships
 * switched off and payment postponed.
 */
#include "voyages/expeditions/ExpeditionController.h"
#include "map/controller/MapController.h"
#include "voyages/hints/CHintController.h"
#include "voyages/quests/CQuestController.h"
#include "voyages/tutorial/TutorialController.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "voyages/worldmap/WorldMapPort.h"

namespace {

// The values are passed to the achievement functions as they stand, so renumbering them would
// advance other achievements.
enum kExpeditionAchievement : int {
    kAchievementVoyagesCollected = 45,
    kAchievementMilitaryVoyages = 46,
    kAchievementVoyagesSpedUp = 47,
    kAchievementGoodsShipped = 50,
};

// The seconds until a voyage arrives at its present speed.
double effectiveTimeLeft(const CExpedition& expedition)
{
    // An accelerated voyage of 3600 seconds has factor 1800, so 1800 seconds left count as 1. A
    // factor of zero cannot divide and falls back to the plain time left.
    const double factor = expedition.getTimeFactor();
    return factor > 0 ? expedition.timeLeft() / factor : expedition.timeLeft();
}

} // namespace

ExpeditionController* ExpeditionController::sharedController()
{
    // Allocated once and not deleted here, so the pointer can be used until the process ends.
    static ExpeditionController* shared = new ExpeditionController();
    return shared;
}

bool ExpeditionController::initialize()
{
    if (initialized_) return true;
    initialized_ = true;
    // The port source must be installed before this: without it no port is found, every stored
    // voyage is skipped, and a second call does not try again.
    loadExpeditions();
    engine::Director::shared().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this,
                                                             0);
    return true;
}

CWorldMapPort* ExpeditionController::findPort(int portID) const
{
    return portSource_ ? portSource_(portID) : nullptr;
}

bool ExpeditionController::tutorialAction(int portID, bool speedup)
{
    // An action belongs to the tutorial only while the tutorial runs and allows this port. A
    // speed-up needs a current quest task as well.
    if (!TutorialController::active() || !TutorialController::objectAllowed(portID)) return false;
    return !speedup || TutorialController::sharedController().getQTaskType() != kQTaskTypeNone;
}

std::vector<engine::Ref<CExpedition>>::iterator ExpeditionController::find(int portID)
{
    return std::find_if(expeditions_.begin(), expeditions_.end(), [portID](const auto& expedition) {
        return expedition->getPortID() == portID;
    });
}

CExpedition* ExpeditionController::getExpedition(int portID) const
{
    for (const auto& expedition : expeditions_)
        if (expedition->getPortID() == portID) return expedition.get();
    return nullptr;
}

void ExpeditionController::runExpedition(int portID, const std::vector<int>& shipUniqueIDs)
{
    CWorldMapPort* port = findPort(portID);
    // One voyage per port: a second one would lose the first's ships and row.
    if (!port || getExpedition(portID)) return;
    const bool tutorial = tutorialAction(portID, false);
    CShipsController& ships = *CShipsController::sharedController();
    // Ship changes of a tutorial voyage must not be saved. The flag is global to the ships
    // controller and is switched back on in the last line, so an early return added in between
    // would leave saving off.
    ships.setSaveProgressFlag(!tutorial);

    engine::Ref<CExpedition> expedition = CExpedition::create(portID);
    expedition->setTutorialFlag(tutorial);
    expedition->setExpeditionDuration(port->getExpeditionDuration());
    int weight = 0;
    for (int uid : shipUniqueIDs) {
        const CShip* ship = ships.getShip(uid);
        if (!ship) continue;
        weight += ship->getCapacity();
        expedition->attachShip(uid);
        ships.beginShipTravel(uid, portID);
    }
    const int count = static_cast<int>(shipUniqueIDs.size());
    expedition->setRevenue(port->calculateRevenue(count));
    expedition->setCost(port->calculateCost(count));
    expedition->setExpeditionStartTime(getCurrentUnixTime());
    expedition->setExpeditionWeight(weight);
    expeditions_.push_back(expedition);

    const ResBundle& cost = expedition->getCost();
    // Resetting first keeps repeated tutorial voyages from adding up in the counter.
    if (tutorial) setAchievementValue(kAchievementGoodsShipped, 0);
    advanceAchievement(kAchievementGoodsShipped, cost.getResourceAmount(port->getResourceID()));
    ManagerResources& resources = ManagerResources::sharedManager();
    for (int id : cost.resourceIds()) {
        if (resources.isMilitaryResource(id)) {
            advanceAchievement(kAchievementMilitaryVoyages, 1);
            // One military resource is enough: the voyage counts once, even if its cost lists
            // several.
            break;
        }
    }
    if (!tutorial) {
        ManagerExpedition::sharedManager().saveExpeditionState(*expedition);
        resources.subtractResources(cost);
        CQuestController::updateQuestState(kQTaskTypeRunExpedition, portID, 1, 1);
    }
    if (MapController::sceneLoaded()) MapController::sharedController()->onExpeditionBegan();
    // Delegates hear of the new voyage before they get the sorted list that contains it.
    tell([&](ExpeditionControllerDelegate* d) { d->onExpeditionStarted(expedition.get()); });
    reorderExpeditions();
    ships.setSaveProgressFlag(true);
}

void ExpeditionController::speedupExpedition(int portID, const ResPack& price)
{
    const bool tutorial = tutorialAction(portID, true);
    if (CExpedition* expedition = getExpedition(portID)) {
        // Keeps the voyage alive through update, whose delegates might cause it to be removed from
        // the list.
        engine::Ref<CExpedition> hold = expedition;
        expedition->setAcceleratedFlag(true);
        expedition->setAccelerationCostCharged(price);
        if (!tutorial) {
            ManagerExpedition::sharedManager().saveExpeditionState(*expedition);
            ManagerResources::sharedManager().subtractResource(price);
        }
        // The factor is recalculated only inside update, so this has to run before the world map
        // is given the factor and before the list is sorted by it.
        expedition->update(0);
        WorldMapController::sharedController()->speedupExpedition(
            portID, static_cast<float>(expedition->getTimeFactor()));
    }
    tell([&](ExpeditionControllerDelegate* d) { d->onExpeditionAccelerated(portID); });
    reorderExpeditions();
    advanceAchievement(kAchievementVoyagesSpedUp, 1);
}

void ExpeditionController::completeExpedition(int portID)
{
    const bool tutorial = tutorialAction(portID, false);
    CQuestController::updateQuestState(kQTaskTypeRunExpedition, portID, 1, 1);
    CShipsController& ships = *CShipsController::sharedController();
    ships.setSaveProgressFlag(!tutorial);

    // Stays 0 when the port has no voyage; the world map and the delegates are told all the same.
    int capacity = 0;
    auto it = find(portID);
    if (it != expeditions_.end()) {
        // The reference keeps the voyage alive on its own, but the iterator is used again by the
        // erase below, so nothing in between may change expeditions_.
        engine::Ref<CExpedition> expedition = *it;
        if (tutorial) {
            ManagerResources& resources = ManagerResources::sharedManager();
            resources.subtractResources(expedition->getCost());
            // The speed-up price was only noted on the voyage during the tutorial, so it falls due
            // here together with the cost.
            resources.subtractResource(expedition->getAccelerationCostCharged());
        } else {
            ManagerExpedition::sharedManager().completeExpedition(portID);
        }
        const int seconds = static_cast<int>(expedition->getExpeditionDuration());
        for (int uid : expedition->getAttachedShips()) {
            const CShip* ship = ships.getShip(uid);
            if (!ship) continue;
            capacity += ship->getCapacity();
            ships.endShipTravel(uid, seconds);
        }
        expeditions_.erase(it);
    }
    if (MapController::sceneLoaded()) MapController::sharedController()->removeArrivedShip();
    WorldMapController* worldMap = WorldMapController::sharedController();
    worldMap->consumePortResources(portID, capacity);
    worldMap->completeExpedition(portID);
    // The voyage has already left the list, so a delegate that asks for it by port gets null.
    tell([&](ExpeditionControllerDelegate* d) { d->onExpeditionCompleted(portID); });
    if (tutorial) setAchievementValue(kAchievementVoyagesCollected, 0);
    advanceAchievement(kAchievementVoyagesCollected, 1);
    ships.setSaveProgressFlag(true);
}

void ExpeditionController::update(float)
{
    // Delegates told in this loop may collect or send voyages, which changes expeditions_. The
    // copy keeps the iteration valid and its references keep the voyages alive.
    const std::vector<engine::Ref<CExpedition>> running = expeditions_;
    for (const engine::Ref<CExpedition>& expedition : running) {
        if (expedition->isEnded()) continue;
        expedition->update(0);
        if (expedition->getProgress() < 1) continue;
        CHintController::sharedController().jumpForwardToHintStep(kHintTypeSelectExpedition,
                                                                  kHintTypeExpeditionList);
        // Marked before the delegates are told, so that expeditionEnded already answers true to
        // them and the next frame does not announce the arrival again.
        expedition->end();
        const int portID = expedition->getPortID();
        tell([&](ExpeditionControllerDelegate* d) { d->onExpeditionEnded(portID); });
    }
}

void ExpeditionController::loadExpeditions()
{
    for (const auto& [portID, state] : ManagerExpedition::sharedManager().getExpeditionStates()) {
        CWorldMapPort* port = findPort(portID);
        // A stored voyage whose port is not found is left out of the list, but its stored state is
        // not touched here. The same holds for a port without a duration.
        if (!port) continue;
        engine::Ref<CExpedition> expedition = CExpedition::create(portID);
        // Ships and start time are read from the voyage below, so its state must be loaded first.
        // Duration, revenue and cost are not restored but taken afresh from the port.
        ManagerExpedition::sharedManager().loadExpeditionState(*expedition);
        const double duration = port->getExpeditionDuration();
        if (duration <= 0) continue;
        expedition->setExpeditionDuration(duration);
        const int count = static_cast<int>(expedition->getAttachedShips().size());
        expedition->setRevenue(port->calculateRevenue(count));
        expedition->setCost(port->calculateCost(count));
        const int now = getCurrentUnixTime();
        // A voyage that sailed after the clock's time (the clock was set back) sails on from now.
        if (expedition->getExpeditionStartTime() > now) {
            expedition->setExpeditionStartTime(now);
            ManagerExpedition::sharedManager().saveExpeditionState(*expedition);
        }
        const float elapsed = static_cast<float>(now - expedition->getExpeditionStartTime());
        // A voyage of 3600 seconds that sailed 900 seconds ago resumes at 0.25. After 7200 seconds
        // away the share is 2; the first update limits it to the full duration and the arrival is
        // announced then.
        expedition->setProgress(elapsed / static_cast<float>(duration));
        expeditions_.push_back(expedition);
        tell([&](ExpeditionControllerDelegate* d) { d->onExpeditionStarted(expedition.get()); });
    }
    reorderExpeditions();
}

void ExpeditionController::reorderExpeditions()
{
    // A stable sort keeps voyages with equal times in their present order, so they do not swap
    // places from one call to the next.
    std::stable_sort(expeditions_.begin(), expeditions_.end(), [](const auto& a, const auto& b) {
        return effectiveTimeLeft(*a) < effectiveTimeLeft(*b);
    });
    std::vector<CExpedition*> list;
    for (const auto& expedition : expeditions_) list.push_back(expedition.get());
    tell([&](ExpeditionControllerDelegate* d) { d->onExpeditionsReordered(list); });
}

bool ExpeditionController::expeditionEnded(int portID) const
{
    const CExpedition* expedition = getExpedition(portID);
    return !expedition || expedition->isEnded();
}

// The reference points into the voyage itself, so it must not be kept beyond the voyage's
// collection. A port without a voyage yields the shared empty bundle.
const ResBundle& ExpeditionController::getExpeditionCost(int portID) const
{
    const CExpedition* expedition = getExpedition(portID);
    return expedition ? expedition->getCost() : ResBundle::kEmpty;
}

const ResBundle& ExpeditionController::getExpeditionRevenue(int portID) const
{
    const CExpedition* expedition = getExpedition(portID);
    return expedition ? expedition->getRevenue() : ResBundle::kEmpty;
}

int ExpeditionController::getExpeditionIDWithShip(int shipUniqueID) const
{
    for (const auto& expedition : expeditions_) {
        // The ships come back by value, so they are held in a local: begin and end taken from two
        // calls would belong to different vectors.
        const std::vector<int> ships = expedition->getAttachedShips();
        if (std::find(ships.begin(), ships.end(), shipUniqueID) != ships.end())
            return expedition->getPortID();
    }
    // 0 means that no voyage carries the ship.
    return 0;
}

std::vector<float> ExpeditionController::getCurrentExpeditionTime() const
{
    std::vector<float> times;
    // These are plain voyage seconds, not divided by the speed factor, so their order can differ
    // from that of expeditions_ and they are sorted separately.
    for (const auto& expedition : expeditions_)
        if (expedition->timeLeft() != 0)
            times.push_back(static_cast<float>(expedition->timeLeft()));
    std::sort(times.begin(), times.end());
    return times;
}

void ExpeditionController::bindExpeditionDelegate(int portID, IExpeditionDelegate* delegate)
{
    // Without a voyage at the port the call has no effect. The binding belongs to this one voyage,
    // so the next voyage to the same port needs a new one.
    if (CExpedition* expedition = getExpedition(portID)) expedition->addDelegate(delegate);
}

void ExpeditionController::unbindExpeditionDelegate(int portID, IExpeditionDelegate* delegate)
{
    if (CExpedition* expedition = getExpedition(portID)) expedition->removeDelegate(delegate);
}

void ExpeditionController::addDelegate(ExpeditionControllerDelegate* delegate)
{
    if (!delegates_.add(delegate)) return;
    // The loop walks expeditions_ itself, so a delegate must not start or collect a voyage from
    // within these calls.
    for (const auto& expedition : expeditions_) {
        delegate->onExpeditionStarted(expedition.get());
        // An arrival is announced once in update, so a newcomer has to be told separately of
        // voyages that arrived earlier and still wait to be collected.
        if (expedition->isEnded()) delegate->onExpeditionEnded(expedition->getPortID());
    }
}
