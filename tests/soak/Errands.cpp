// What the bot does for each kind of task: the windows it opens and the buttons it presses there.

#include <algorithm>

#include "Bot.h"
#include "GameRun.h"
#include "SceneQuery.h"
#include "core/common/GameFunctions.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/tables/objects/ObjectExtras.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "interface/controller/InterfaceController.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/controller/MapController.h"
#include "map/grid/CCGrid.h"
#include "map/grid/CMapGridCell.h"
#include "map/utils/MapUtils.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/quests/CQuestController.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/tutorial/TutorialController.h"
#include "voyages/worldmap/EnemySpot.h"
#include "voyages/worldmap/WorldMapController.h"
#include "windows/buildings/barrack/WindowBarrack.h"
#include "windows/buildings/castle/WindowCastle.h"
#include "windows/buildings/deal/WindowDeal.h"
#include "windows/buildings/dwelling/WindowDwelling.h"
#include "windows/shop/action/WindowObjectAction.h"
#include "windows/shop/shop/WindowShop.h"
#include "windows/shop/storage/WindowShipStorage.h"
#include "windows/shop/unlock/WindowUnlockArea.h"
#include "windows/voyages/config/WindowExpeditionConfig.h"
#include "windows/voyages/enemy/CWindowEnemySpot.h"
#include "windows/voyages/ship/CWindowShip.h"

namespace soak {
namespace {

// Looks before waitForWindow gives up. With one frame of kSlowFrame, 0.1 s, after each look, a
// window has about 3 s of frames to come up.
constexpr int kWindowLooks = 30;
// Passed after nearly every press, so that the game has answered before the code reads what the
// press changed. A result read without it would still show the state from before the press.
constexpr double kActionSeconds = 0.5;
// A player asks the same quest for its hint again after this much game time.
constexpr double kHintAgain = 10 * 60;

// The objects of this kind that stand on the island, in the model's order; those put into storage
// are left out, and without a model the list is empty. The pointers are borrowed from the model,
// so callers fetch the list afresh for each errand and do not keep it.
std::vector<CMapObjectStatic*> placed(int objectId)
{
    std::vector<CMapObjectStatic*> found;
    if (MapModel* model = MapController::sharedController()->getModel())
        for (const auto& object : model->getObjects())
            if (object->getObjectID() == objectId && object->getObjectInStorageFlag() == 0)
                found.push_back(object.get());
    return found;
}

// More than text for notes: actOn looks a resource up by this name, and battle hands it to
// tapObject to find the spot on the sea chart. Changing what it returns changes what the bot
// finds, not just what it prints.
std::string nameOf(int objectId)
{
    return ManagerObject::getObjectAdminName(objectId);
}

// Joins the amounts into one line for a note, such as "120 a, 5 b" for two goods. An empty bundle
// gives an empty string, but the callers ask only once something is missing.
std::string lackText(const ResBundle& missing)
{
    std::string text;
    for (unsigned i = 0; i < missing.size(); ++i) {
        if (!text.empty()) text += ", ";
        text += std::to_string(missing[i].getResourceAmount()) + " " +
                ManagerResources::sharedManager().getResourceAdminName(missing[i].getResourceID());
    }
    return text;
}

// A building whose collect bar is up counts as busy although no action runs. A finished deal whose
// yield still waits does not count, which is why several callers test getDealRevenue() as well.
bool running(const CMapObjectStatic& object)
{
    return object.getActiveActionType() != kObjectActiveActionNone || object.getCollectBar();
}

// Free to take an upgrade: no upgrade, collect or yield under way, and, but for a dwelling,
// whose window opens while its rent runs, no work either.
bool upgradable(const CMapObjectStatic& object)
{
    const kObjectActiveAction action = object.getActiveActionType();
    if (action == kObjectActiveActionGrade || object.getCollectBar() ||
        !object.getDealRevenue().empty())
        return false;
    return action == kObjectActiveActionNone || object.getBuildType() == kObjectTypeDwelling;
}

} // namespace

// It looks before it runs a frame, so a window that is already up counts at once. Whichever window
// is active will do; callers check currentView() of the controller they need. False means either
// that no window came or that the run failed, and error_ tells the two apart. The frames in
// between are not drawn.
bool Bot::waitForWindow()
{
    for (int i = 0; i < kWindowLooks; ++i) {
        if (WindowsQueueController::sharedController().activeWindowExists())
            return pass(kActionSeconds);
        if (!run(1, kSlowFrame, false)) return false;
    }
    return false;
}

bool Bot::openWindowOf(CMapObjectStatic& object)
{
    // The tap goes straight to the object, so it need not be on screen. Call this for an object
    // that is free: a busy one can answer with its bubble to hurry it, which speedUp relies on,
    // instead of its window.
    object.handleInteraction();
    return waitForWindow();
}

// A task names the objects it counts; the bot works on the first that the game offers.
Bot::Outcome Bot::actOn(const CQuest& quest, const CQTask& task, std::string& note)
{
    // Depending on the task, the number is a grade or a deal. Zero or less is read as 1, so a task
    // without a number means the first grade or the first deal.
    const int act = std::max(1, task.getActNum());
    std::vector<int> ids;
    task.fetchObjectIDs(ids);
    // A task that names no object ends here without a note. Otherwise only the front entry is
    // worked on, and its type steers the cases below.
    if (ids.empty()) return Outcome::kCannot;
    const int objectId = ids.front();
    const kObjectType type = ManagerObject::getObjectType(objectId);
    const bool ship = type == kObjectTypeShip;
    switch (task.getQTaskType()) {
    case kQTaskTypeUpgradeStart:
    case kQTaskTypeUpgrade: {
        // For a ship, both upgrade kinds mean building one of its kind in the shipyard; no grade
        // is looked at.
        if (ship) return shipyard(objectId, false, note);
        std::vector<CMapObjectStatic*> have = placed(objectId);
        // The start kind differs twice. With number 1 it builds another object even if some stand
        // already, and further down it upgrades the best one even if that has reached the number.
        // The plain kind with number 3 upgrades a grade 2 object, but asks for the hint once the
        // best stands at 3.
        const bool start = task.getQTaskType() == kQTaskTypeUpgradeStart;
        // A new one is built when the task asks for a first grade or none stands yet.
        if (have.empty() || (start && act == 1)) return build(objectId, note);
        // The highest of those free for it; a dwelling's window opens while its rent runs.
        CMapObjectStatic* best = nullptr;
        for (CMapObjectStatic* object : have) {
            // Busy ones are passed over rather than waited for, so one free object is enough to go
            // on. The strict comparison keeps the first of equals: with free grades 2, 4 and 4 the
            // first 4 is taken.
            if (!upgradable(*object)) continue;
            if (!best || object->getObjectGrade() > best->getObjectGrade()) best = object;
        }
        if (!best) {
            // The note speaks of the first object only. That one failed upgradable(), so with no
            // action running and no collect bar, a yield not yet taken is the only cause left;
            // otherwise an action runs and its seconds left are shown.
            const CMapObjectStatic& first = *have.front();
            note = "waits for the " + nameOf(objectId) + " to finish its work (" +
                   (first.getCollectBar() ? "collecting"
                    : first.getActiveActionType() == kObjectActiveActionNone
                        ? "a yield waits"
                        : std::to_string(static_cast<int>(first.getActionTimeLeft())) + " s left") +
                   ")";
            return Outcome::kWaiting;
        }
        if (best->getObjectGrade() >= act && !start) {
            note = "the " + nameOf(objectId) + " stands at grade " +
                   std::to_string(best->getObjectGrade()) + " but the task has not counted it";
            return askHint(quest, note);
        }
        return upgrade(*best, note);
    }
    case kQTaskTypeDeal: {
        // A building runs deals up to its own grade, so those below the number are skipped. For
        // deal 3 with grades 2 and 3 standing, the second is used. The first that is high enough
        // decides alone: if it is busy, the errand waits for it.
        for (CMapObjectStatic* object : placed(objectId)) {
            if (object->getObjectGrade() < act) continue;
            if (running(*object) || !object->getDealRevenue().empty()) {
                note = "waits for the " + nameOf(objectId) + " to finish its work";
                return Outcome::kWaiting;
            }
            return startDeal(*object, act, note);
        }
        // Reached only when no placed building is high enough for the deal. Each call raises the
        // first one by a single grade, so deal 4 from grade 2 takes two upgrades before the loop
        // above can start it.
        std::vector<CMapObjectStatic*> have = placed(objectId);
        if (have.empty()) return build(objectId, note);
        CMapObjectStatic* first = have.front();
        if (running(*first)) return Outcome::kWaiting;
        return upgrade(*first, note);
    }
    case kQTaskTypeUpgradeSpeedup:
    case kQTaskTypeDealSpeedup:
        return speedUp(objectId, task.getQTaskType() == kQTaskTypeDealSpeedup, act, note);
    case kQTaskTypeCollect: {
        // A yield of the island: the workshops make it while the bot waits and collects.
        const int resource = ManagerResources::sharedManager().getResourceID(nameOf(objectId));
        // The id may stand for a good rather than a building; it does when its name is also a
        // resource's name. Such a task is only noted down here and waits, as this errand presses
        // nothing for it.
        if (resource > 0) {
            // Only what is still to be counted goes in: a task for 10 units with 4 done adds 6.
            collecting_.addResource(
                ResPack(resource, task.getMaxUnitsAmount() - task.getUnitsAmount()));
            // This search changes the note and nothing else. It goes through the deals each object
            // can run at its present grade and compares the main resource of their yield, so a
            // good that only a higher grade makes is reported as made by nothing.
            bool maker = false;
            if (MapModel* model = MapController::sharedController()->getModel())
                for (const auto& object : model->getObjects())
                    for (int deal = 1; deal <= object->getObjectGrade() && !maker; ++deal)
                        maker = ManagerObject::getDealRevenue(object->getObjectID(), deal)
                                    .getMainResourceID() == resource;
            if (!maker) note = "nothing on the island makes " + nameOf(objectId);
            return Outcome::kWaiting;
        }
        // Not a good, so an object is to be collected from. The first one placed decides: if it is
        // busy the errand waits, otherwise it is tapped. The hint is asked for only when none is
        // placed.
        for (CMapObjectStatic* object : placed(objectId)) {
            if (running(*object)) return Outcome::kWaiting;
            object->handleInteraction();
            if (!pass(kActionSeconds)) return Outcome::kCannot;
            return Outcome::kActed;
        }
        return askHint(quest, note);
    }
    case kQTaskTypeUnlockArea:
        if (type == kObjectTypeTerritory) return openLand(objectId, note);
        return askHint(quest, note);
    case kQTaskTypeRunExpedition:
        if (type == kObjectTypeExternalPort) {
            // A voyage that cannot go falls back on the quest's hint. What voyage wrote into the
            // note survives when the hint is followed, as askHint fills in its own words only if
            // the note is empty.
            const Outcome outcome = voyage(objectId, note);
            return outcome == Outcome::kCannot ? askHint(quest, note) : outcome;
        }
        return askHint(quest, note);
    case kQTaskTypeRepair:
        if (ship) return shipyard(objectId, true, note);
        return askHint(quest, note);
    case kQTaskTypeFindArtefact:
        if (type == kObjectTypeAnomaly) return searchAnomaly(objectId, note);
        return askHint(quest, note);
    case kQTaskTypeSmashPirates:
    case kQTaskTypeSmashNavyFleet:
    case kQTaskTypeSmashAnyEnemy:
        if (type == kObjectTypeEnemySpot) return battle(objectId, note);
        return askHint(quest, note);
    default:
        return askHint(quest, note);
    }
}

// The first ship kind of at least that class that the shipyard builds.
int Bot::shipOfClass(int shipClass) const
{
    // Picks the lowest class that is still high enough: with classes 1, 3 and 4 on offer and 2
    // asked for, the answer is 3. The first of equals is kept, and 0 means that no kind reaches
    // the class.
    std::vector<const ObjectInfo*> kinds;
    ManagerObject::fetchObjectInfos(kObjectTypeShip, kinds);
    const ObjectInfo* best = nullptr;
    for (const ObjectInfo* kind : kinds)
        if (kind->getClassNum() >= shipClass &&
            (!best || kind->getClassNum() < best->getClassNum()))
            best = kind;
    return best ? best->objectId : 0;
}

// Builds a ship of the kind, or mends a broken one, from the port's ship window: a tap on the
// port, the kind's plate, and the button of the popup that comes up.
Bot::Outcome Bot::shipyard(int shipId, bool repair, std::string& note)
{
    CShipsController& ships = *CShipsController::sharedController();
    // The unique id of the ship to mend, with 0 for none. It is not the kind's id, which is
    // shipId.
    int broken = 0;
    // One ship of the kind that is not idle holds up the whole errand, even if another of them is
    // broken and at home. A broken ship counts only while it is on no expedition; of several, the
    // last one seen is mended.
    for (const auto& [uniqueId, ship] : ships.getShips()) {
        if (ship->getShipID() != shipId) continue;
        if (ship->getShipActionType() != kShipActionIdle) {
            note = "waits for the " + nameOf(shipId) + " on the slipway";
            return Outcome::kWaiting;
        }
        if (ship->getBrokenFlag() > 0 && ship->getExpeditionID() <= 0) broken = uniqueId;
    }
    if (repair && broken == 0) {
        note = "no " + nameOf(shipId) + " is broken yet; it breaks after its sailing time";
        return Outcome::kWaiting;
    }
    const ObjectInfo* info = ManagerObject::getObjectInfo(shipId);
    // The level gate holds for building only; a ship the player already owns can be mended at any
    // level. It returns kWaiting because the level rises as the bot plays on.
    if (!repair && info && info->getUserXPLevel() > watch_.level()) {
        note = "the shipyard builds the " + nameOf(shipId) + " only from level " +
               std::to_string(info->getUserXPLevel());
        return Outcome::kWaiting;
    }
    // The pattern of the errands that cost something: work out what is missing before a window is
    // opened, add it to wanted_ so that the workshops make it first, and return kWaiting. Once
    // nothing is missing, a later call gets past this point. Building a ship is priced as its
    // grade 1.
    ResBundle missing;
    getMissingResources(
        ObjectActionInfo{repair ? kObjectActionRepair : kObjectActionGrade, 1, shipId}, missing);
    if (!missing.empty()) {
        for (unsigned i = 0; i < missing.size(); ++i) wanted_.addResource(missing[i]);
        note = std::string(repair ? "mending" : "building") + " the " + nameOf(shipId) + " lacks " +
               lackText(missing);
        return Outcome::kWaiting;
    }
    // Ports in storage are skipped, and if several stand the last in the model's order is used. It
    // must be free, as the ship window is opened by a tap on it.
    CMapObjectStatic* port = nullptr;
    for (const auto& object : MapController::sharedController()->getModel()->getObjects())
        if (object->getBuildType() == kObjectTypePort && object->getObjectInStorageFlag() == 0)
            port = object.get();
    if (!port || running(*port)) {
        note = "the port is busy or missing";
        return Outcome::kWaiting;
    }
    WindowShipStorageController& storage = WindowShipStorageController::sharedController();
    if (!openWindowOf(*port) || !storage.currentView()) {
        note = "a tap on the port opened no ship window";
        return Outcome::kCannot;
    }
    trace(std::string(repair ? "mend the " : "build a ") + nameOf(shipId));
    if (repair)
        storage.onEventRepairShip(shipId, broken);
    else
        storage.onEventBuildShip(shipId);
    // The popup is made by the press before, so it is fetched only after this pause, and its
    // button is tested before use.
    if (!pass(kActionSeconds)) return Outcome::kCannot;
    CWindowShip* popup = storage.getShipPopup();
    if (!popup || !popup->getExecuteItem()) {
        note = "the " + nameOf(shipId) + "'s popup did not come up";
        return Outcome::kCannot;
    }
    // Taken right before the press, because a build shows only as a longer list: 3 ships before, 4
    // after. A repair adds none and shows as the broken ship taking up the repair action. Without
    // either sign the press counts as kCannot.
    const size_t before = ships.getShips().size();
    popup->getExecuteItem()->activate();
    if (!pass(kActionSeconds)) return Outcome::kCannot;
    bool started = ships.getShips().size() > before;
    if (const CShip* mended = ships.getShip(broken))
        started = started || mended->getShipActionType() == kShipActionRepair;
    if (!started) note = "the " + nameOf(shipId) + "'s button started nothing";
    return started ? Outcome::kActed : Outcome::kCannot;
}

// Sends settlers to search the island's wonder from its window; what they find is collected
// with the other yields.
Bot::Outcome Bot::searchAnomaly(int objectId, std::string& note)
{
    std::vector<CMapObjectStatic*> have = placed(objectId);
    if (have.empty()) {
        note = "the island has no " + nameOf(objectId);
        return Outcome::kCannot;
    }
    CMapObjectStatic& wonder = *have.front();
    if (wonder.isLocked()) {
        // The land it lies on is opened first, as a player who wants to go there.
        const CMapGridCell* anchor = CCGrid::sharedGrid().getCellAtGridPoint(
            engine::Vec2(static_cast<float>(wonder.getObjectGridX()),
                         static_cast<float>(wonder.getObjectGridY())));
        // Area 0 stands for no locked area, and a place without a grid cell is treated the same
        // way. Both end in the note below, as there is then no territory that could be opened.
        const int area = anchor ? anchor->lockedAreaIndex : 0;
        const int territory = area > 0 ? getAreaObjectID(area) : 0;
        if (territory == 0) {
            note = "the " + nameOf(objectId) + " lies on locked land that no area names";
            return Outcome::kCannot;
        }
        // openLand must run before the note is put together, since its own reason becomes the tail
        // of it. Its outcome is passed on unchanged; the search itself starts in a later call,
        // once the land is open.
        const Outcome opened = openLand(territory, note);
        note = "the " + nameOf(objectId) + " lies on land not yet opened: " + note;
        return opened;
    }
    // A find not yet collected blocks a new search just as a running one does. The search is the
    // wonder's deal 1, for the cost below as for the check at the end.
    if (running(wonder) || !wonder.getDealRevenue().empty()) {
        note = "waits for the search of the " + nameOf(objectId);
        return Outcome::kWaiting;
    }
    ResBundle missing;
    getMissingResources(ObjectActionInfo{kObjectActionDeal, 1, objectId}, missing);
    if (!missing.empty()) {
        for (unsigned i = 0; i < missing.size(); ++i) wanted_.addResource(missing[i]);
        note = "searching the " + nameOf(objectId) + " lacks " + lackText(missing);
        return Outcome::kWaiting;
    }
    if (!openWindowOf(wonder) || !WindowObjectActionController::sharedController().currentView()) {
        note = "a tap on the " + nameOf(objectId) + " opened no window";
        return Outcome::kCannot;
    }
    trace("search the " + nameOf(objectId));
    WindowObjectActionController::sharedController().onActionButtonPressed();
    if (!pass(kActionSeconds)) return Outcome::kCannot;
    return wonder.getActiveActionType() == kObjectActiveActionDeal ? Outcome::kActed
                                                                   : Outcome::kCannot;
}

// Sails against the spot's enemy from the sea chart: the map button, a tap on the spot, the
// window's attack button; the battle itself is fought by the screen's own step. Whatever enemy
// holds the spot is fought: once beaten it leaves, and a new one, of either kind, comes later.
Bot::Outcome Bot::battle(int spotId, std::string& note)
{
    // The checks run from what only time can change to what the bot can do something about: the
    // spot's level, an enemy being there, the cost, then a ship. A lacking cost is therefore put
    // on the wanted list even while no ship is free.
    const CEnemySpot* spot = WorldMapController::sharedController()->getEnemySpotWithID(spotId);
    if (!spot) {
        note = "the sea chart has no spot " + nameOf(spotId);
        return Outcome::kCannot;
    }
    if (spot->getIsLocked()) {
        note = "the enemy at " + nameOf(spotId) + " shows only from level " +
               std::to_string(spot->getUserLevelRequired());
        return Outcome::kWaiting;
    }
    if (spot->getEnemyType() == kEnemyTypeNone) {
        note = "the enemy has left " + nameOf(spotId) + " and comes back later";
        return Outcome::kWaiting;
    }
    ResBundle missing;
    getMissingResources(spot->getCost(), missing);
    if (!missing.empty()) {
        for (unsigned i = 0; i < missing.size(); ++i) wanted_.addResource(missing[i]);
        note = "the battle at " + nameOf(spotId) + " lacks " + lackText(missing);
        return Outcome::kWaiting;
    }
    if (CShipsController::sharedController()->getAvailableShipsCount(
            spot->getShipClassRequired()) == 0) {
        // A broken ship of the class at home is mended first.
        for (const auto& [uniqueId, ship] : CShipsController::sharedController()->getShips()) {
            // Any class from the required one up will do: for a spot of class 2, a broken ship of
            // class 3 is sent to be mended. shipyard is given the kind, not this ship, and makes
            // its own choice among the broken ones.
            const ObjectInfo* kind = ManagerObject::getObjectInfo(ship->getShipID());
            if (kind && kind->getClassNum() >= spot->getShipClassRequired() &&
                ship->getBrokenFlag() > 0 && ship->getShipActionType() == kShipActionIdle &&
                ship->getExpeditionID() <= 0)
                return shipyard(ship->getShipID(), true, note);
        }
        note = "no ship of class " + std::to_string(spot->getShipClassRequired()) +
               " is whole and at home for " + nameOf(spotId);
        return Outcome::kWaiting;
    }
    InterfaceController& hud = *InterfaceController::sharedController();
    // The button is pressed only while the chart is not shown. If its picture is not on screen the
    // errand waits instead of giving up, and a later call looks again.
    if (!hud.isWorldMapShown()) {
        std::optional<engine::Vec2> map = driver::pointForPicture("btn_world_map.png");
        if (!map) {
            note = "the sea chart's button is not on screen";
            return Outcome::kWaiting;
        }
        if (!tapAt(*map, "the sea chart's button") || !pass(kActionSeconds))
            return Outcome::kCannot;
    }
    if (!tapObject(nameOf(spotId), note) || !waitForWindow()) {
        // Two failures meet here. If the run itself failed, error_ is set and the note is left as
        // it is; otherwise the note is replaced by the plain finding that no window came.
        if (!error_.empty()) return Outcome::kCannot;
        note = "a tap on " + nameOf(spotId) + " opened no window";
        return Outcome::kCannot;
    }
    CWindowEnemySpotController& window = CWindowEnemySpotController::sharedController();
    // waitForWindow accepts any window, so this makes sure that the attack below goes to the
    // spot's own.
    if (!window.currentView()) {
        note = "a tap on " + nameOf(spotId) + " opened another window";
        return Outcome::kCannot;
    }
    trace("attack " + nameOf(spotId));
    window.onEventAttackEnemy();
    if (!pass(kActionSeconds)) return Outcome::kCannot;
    return WorldMapController::sharedController()->getBattleView() ? Outcome::kActed
                                                                   : Outcome::kCannot;
}

// Opens the locked area from its window, paying gold as a player without crystals to spare.
Bot::Outcome Bot::openLand(int territoryId, std::string& note)
{
    const int area = getAreaIndex(territoryId);
    const ObjectInfo* info = ManagerObject::getObjectInfo(territoryId);
    if (area < 1 || !info) {
        note = "the task's land names no area";
        return Outcome::kCannot;
    }
    if (info->getUserXPLevel() > watch_.level()) {
        note = "the land opens only from level " + std::to_string(info->getUserXPLevel());
        return Outcome::kWaiting;
    }
    // An area that does not border open land gives kCannot, not kWaiting: nothing in this errand
    // opens the land in between.
    if (!MapController::sharedController()->canUnlockArea(area)) {
        note = "area " + std::to_string(area) + " does not border open land yet";
        return Outcome::kCannot;
    }
    // Only the gold in the territory's grade 1 cost is counted. If that cost named 500 gold and 5
    // of something else, the price here would be 500 gold. It has to match the button pressed
    // below, which is the one that pays in gold.
    ResBundle price;
    const int gold = ManagerResources::sharedManager().getGoldResourceID();
    price.addResource(
        ResPack(gold, ManagerObject::getGradeCost(territoryId, 1).getResourceAmount(gold)));
    ResBundle missing;
    getMissingResources(price, missing);
    if (!missing.empty()) {
        for (unsigned i = 0; i < missing.size(); ++i) wanted_.addResource(missing[i]);
        note = "opening area " + std::to_string(area) + " lacks " + lackText(missing);
        return Outcome::kWaiting;
    }
    trace("open area " + std::to_string(area));
    InterfaceController::sharedController()->openUnlockAreaWindow(area);
    if (!waitForWindow()) {
        note = "the window of area " + std::to_string(area) + " did not open";
        return Outcome::kCannot;
    }
    WindowUnlockAreaController::sharedController().onUnlockForGoldItemPressed();
    // kActed here says that the button was pressed and the pause went by; the area's state is not
    // read back.
    return pass(kActionSeconds) ? Outcome::kActed : Outcome::kCannot;
}

// Sends every ship of the port's kind that is at home, from the port's voyage window, and takes
// the fleet in once it is back.
Bot::Outcome Bot::voyage(int portId, std::string& note)
{
    ExpeditionController* expeditions = ExpeditionController::sharedController();
    WindowExpeditionConfigController& window = WindowExpeditionConfigController::sharedController();
    // An expedition on record means the fleet is out or has come back but is still kept there. No
    // second one is sent to the port meanwhile.
    if (expeditions->getExpedition(portId)) {
        if (!expeditions->expeditionEnded(portId)) {
            note = "the voyage to " + nameOf(portId) + " is under way";
            return Outcome::kWaiting;
        }
        // The fleet is taken in once; then its ship waits at the harbour to be collected.
        const auto taken = takenIn_.find(portId);
        // A fleet taken in at game second 1000 is left alone until 1600. If the expedition is
        // still on record then, the bot takes it in once more.
        if (taken != takenIn_.end() && gameNow() - taken->second < kHintAgain) {
            note = "the fleet from " + nameOf(portId) + " is back and waits at the harbour";
            return Outcome::kWaiting;
        }
        // Stamped before the window opens, so an attempt that fails also holds off the next one
        // for the same ten minutes.
        takenIn_[portId] = gameNow();
        trace("take in the fleet from " + nameOf(portId));
        InterfaceController::sharedController()->openExpeditionConfigWindow(portId);
        if (!waitForWindow()) return Outcome::kCannot;
        window.onEventAcceptShip(portId);
        return pass(kActionSeconds) ? Outcome::kActed : Outcome::kCannot;
    }
    InterfaceController::sharedController()->openExpeditionConfigWindow(portId);
    if (!waitForWindow() || !window.currentView()) {
        note = "the voyage window of " + nameOf(portId) + " did not open";
        return Outcome::kCannot;
    }
    CShipsController* ships = CShipsController::sharedController();
    // A copy on purpose: the list is still needed after the loop has changed the selection and
    // back() has closed the window.
    const std::vector<int> stored = window.getModel().ships;
    for (int uniqueId : stored) {
        const CShip* ship = ships->getShip(uniqueId);
        // Leaves out ships that are gone, at work, at sea, broken or already selected. What is
        // left is selected one at a time, with two frames in between for the window to follow.
        if (!ship || ship->getShipActionType() != kShipActionIdle || ship->getExpeditionID() > 0 ||
            ship->getBrokenFlag() > 0 || window.getModel().isSelected(uniqueId))
            continue;
        window.onEventSelectShip(uniqueId);
        if (!frames(2)) return Outcome::kCannot;
    }
    if (window.getModel().selectedShips.empty()) {
        note = "no ship for " + nameOf(portId) + " is whole and at home";
        // The voyage window is closed first, because shipyard opens the port's own window and
        // waitForWindow would be content with the one still up.
        if (!back() || !pass(kActionSeconds)) return Outcome::kCannot;
        // A broken ship at home is mended first, as the port's ship window offers.
        for (int uniqueId : stored)
            if (const CShip* ship = ships->getShip(uniqueId))
                if (ship->getBrokenFlag() > 0 && ship->getShipActionType() == kShipActionIdle &&
                    ship->getExpeditionID() <= 0)
                    return shipyard(ship->getShipID(), true, note);
        // The port has ships of the right kind but none to mend, so they are sailing or being
        // worked on and will come free. Only a port with no such ship at all leads to building
        // one.
        if (!stored.empty()) return Outcome::kWaiting;
        // No ship of the kind the port asks for: the port builds one.
        const ObjectPortConfig* config = ManagerObjectPort::getPortInfo(portId);
        const int shipId = config ? shipOfClass(config->getMinShipClassNum()) : 0;
        if (shipId == 0) return Outcome::kCannot;
        return shipyard(shipId, false, note);
    }
    // The tutorial's voyage goes whatever the stock.
    ResBundle missing;
    // During the tutorial nothing is looked up, so the bundle stays empty and the check below lets
    // the voyage go. Otherwise the cost is read after the ships have been selected.
    if (!TutorialController::active())
        getMissingResources(window.getModel().getExpeditionCost(), missing);
    if (!missing.empty()) {
        for (unsigned i = 0; i < missing.size(); ++i) wanted_.addResource(missing[i]);
        note = "the voyage to " + nameOf(portId) + " lacks " + lackText(missing);
        // The window was opened by this errand and must be closed before it waits, or it would
        // stand in the way of the steps that follow.
        if (!back() || !pass(kActionSeconds)) return Outcome::kCannot;
        return Outcome::kWaiting;
    }
    trace("send " + std::to_string(window.getModel().selectedShips.size()) + " ships to " +
          nameOf(portId));
    window.onEventRunExpedition();
    if (!pass(kActionSeconds)) return Outcome::kCannot;
    return expeditions->getExpedition(portId) ? Outcome::kActed : Outcome::kCannot;
}

// Buys the object in the shop and confirms the place the game finds for it.
Bot::Outcome Bot::build(int objectId, std::string& note)
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(objectId);
    if (!info) {
        note = "no such object " + std::to_string(objectId);
        return Outcome::kCannot;
    }
    if (info->getUserXPLevel() > watch_.level()) {
        note = "the shop offers the " + nameOf(objectId) + " only from level " +
               std::to_string(info->getUserXPLevel());
        return Outcome::kWaiting;
    }
    // A highest count of zero or less means no limit. Only placed objects are counted, so one in
    // storage does not use up the limit here.
    if (info->getMaxCount() > 0 &&
        static_cast<int>(placed(objectId).size()) >= info->getMaxCount()) {
        note = "the island holds as many " + nameOf(objectId) + " as it may";
        return Outcome::kCannot;
    }
    ResBundle missing;
    getMissingResources(ObjectActionInfo{kObjectActionGrade, 1, objectId}, missing);
    if (!missing.empty()) {
        for (unsigned i = 0; i < missing.size(); ++i) wanted_.addResource(missing[i]);
        note = "building the " + nameOf(objectId) + " lacks " + lackText(missing);
        return Outcome::kWaiting;
    }
    trace("shop: " + nameOf(objectId));
    InterfaceController::sharedController()->openShopWindow(objectId);
    if (!waitForWindow()) {
        note = "the shop did not open";
        return Outcome::kCannot;
    }
    // The only sign of success used below is that this count has changed, so it is taken before
    // the button is pressed.
    const size_t before = placed(objectId).size();
    WindowShopController::sharedController().onBuildButtonPressed(objectId);
    if (!pass(kActionSeconds)) return Outcome::kCannot;
    // The button is looked up again for each tap, and the loop ends as soon as it is gone. If the
    // place is not accepted, the button stays and is tapped again, five times at most.
    for (int i = 0; i < 5; ++i) {
        std::optional<engine::Vec2> ok = driver::pointForPicture("button/btn_ok.png");
        if (!ok) break;
        if (!tapAt(*ok, "the " + nameOf(objectId) + "'s place")) return Outcome::kCannot;
    }
    if (placed(objectId).size() == before) {
        note = "the " + nameOf(objectId) + " found no place on the island in view";
        // Leaves the building mode and looks at another part of the island, as a player whose
        // view is built up does: the shop places a building on the island in view.
        if (!back() || !pass(kActionSeconds)) return Outcome::kCannot;
        // Even a drag that works returns kCannot, as nothing was built; the next call tries the
        // shop again with the new view. placeSearch_ goes on counting across calls, so each
        // failure moves the search one step further.
        if (!drag(spiralStep(placeSearch_++), "on, to free land")) return Outcome::kCannot;
        return Outcome::kCannot;
    }
    // The search is over, so the next building without room starts its spiral from the first leg.
    placeSearch_ = 0;
    return Outcome::kActed;
}

// The drag of a search in a square spiral around where it began, half a frame at a time, turning
// a quarter after legs of 1, 1, 2, 2, 3, 3 ... drags; after seven rings it starts again.
engine::Vec2 Bot::spiralStep(int step)
{
    constexpr int kRings = 7;
    const engine::Size frame = engine::Director::shared().getOpenGLView()->getFrameSize();
    const float half = std::min(frame.width, frame.height) / 2;
    const engine::Vec2 ways[] = {{-half, 0}, {0, -half}, {half, 0}, {0, half}};
    // Seven rings are legs of 1, 1, 2, 2 up to 7, 7 drags, which makes 7 * 8 = 56. The remainder
    // is at most 55, so the loop below always finds its leg within the first fourteen.
    step %= kRings * (kRings + 1);
    for (int leg = 0;; ++leg) {
        // Two legs share each length. For step 4: legs 0 and 1 take one each and leave 2, leg 2
        // takes two and leaves 0, and leg 3 is the answer, a drag of {0, half}.
        const int length = leg / 2 + 1;
        if (step < length) return ways[leg % 4];
        step -= length;
    }
}

// A grade that needs other buildings first: the first that falls short is upgraded, or built.
Bot::Outcome Bot::buildNeeds(int objectId, int grade, std::string& note)
{
    // Each need reads as at least getParam2() objects of grade getParam1(). The first one that
    // falls short decides the outcome, and later ones wait for another call.
    for (const GradeDependency& need :
         ManagerObjectRelations::getGradeDependencies(objectId, grade)) {
        const int needed = need.getObjectID();
        const int count = ManagerMapObjectState::sharedManager().getObjectsCount(
            needed, need.getParam1(), kUnlimitedResource);
        if (count >= need.getParam2()) continue;
        Outcome outcome = Outcome::kWaiting;
        // The last free object below the wanted grade is raised. If there is none, because none
        // stands or those below are busy, a new one is built instead.
        CMapObjectStatic* lower = nullptr;
        for (CMapObjectStatic* object : placed(needed))
            if (object->getObjectGrade() < need.getParam1() && upgradable(*object)) lower = object;
        std::string why;
        // upgrade comes back to buildNeeds when the needed building has needs of its own, so a
        // single call can follow a chain to its lowest missing link. This ends only as long as the
        // tables hold no circle of needs.
        outcome = lower ? upgrade(*lower, why) : build(needed, why);
        note = "grade " + std::to_string(grade) + " of the " + nameOf(objectId) + " needs " +
               std::to_string(need.getParam2()) + " " + nameOf(needed) + " of grade " +
               std::to_string(need.getParam1()) + (why.empty() ? "" : ": " + why);
        return outcome;
    }
    // Reached when checkGradeDependencies refused the grade but no need fell short by the count
    // above. The bot then waits without an action of its own.
    note = "grade " + std::to_string(grade) + " of the " + nameOf(objectId) +
           " needs other buildings first";
    return Outcome::kWaiting;
}

// Opens the building's window and presses its upgrade button.
Bot::Outcome Bot::upgrade(CMapObjectStatic& object, std::string& note)
{
    const int id = object.getObjectID();
    // One grade per call. The goods for it are checked before the needed buildings, so while goods
    // are lacking, buildNeeds is not reached.
    const int grade = object.getObjectGrade() + 1;
    if (grade > object.getMaxGrade()) {
        note = "the " + nameOf(id) + " is at its highest grade";
        return Outcome::kCannot;
    }
    ResBundle missing;
    getMissingResources(ObjectActionInfo{kObjectActionGrade, grade, id}, missing);
    if (!missing.empty()) {
        for (unsigned i = 0; i < missing.size(); ++i) wanted_.addResource(missing[i]);
        note = "upgrading the " + nameOf(id) + " lacks " + lackText(missing);
        return Outcome::kWaiting;
    }
    if (!ManagerObject::checkGradeDependencies(id, grade)) return buildNeeds(id, grade, note);
    trace("upgrade the " + nameOf(id) + " to grade " + std::to_string(grade));
    const kObjectType type = object.getBuildType();
    // These two skip the tap and ask for the upgrade window directly. For the port, a tap is how
    // shipyard gets to the ship window, which has no upgrade among those tried below.
    if (type == kObjectTypeStorage || type == kObjectTypePort) {
        InterfaceController::sharedController()->openOneObjectActWindow(&object,
                                                                        kObjectActionGrade);
        if (!waitForWindow()) return Outcome::kCannot;
    } else if (!openWindowOf(object)) {
        note = "a tap on the " + nameOf(id) + " opened no window";
        return Outcome::kCannot;
    }
    // Which window stands depends on the building, so the controllers are asked in turn and the
    // first with a view gets the press. If none has one, only the note is set, and the check at
    // the end returns kCannot as no upgrade has begun.
    if (WindowDealController::sharedController().currentView())
        WindowDealController::sharedController().onEventExecuteUpgrade();
    else if (WindowDwellingController::sharedController().currentView())
        WindowDwellingController::sharedController().onUpgradeButtonPressed();
    else if (WindowCastleController::sharedController().currentView())
        WindowCastleController::sharedController().onUpgradeItemPressed();
    else if (WindowBarrackController::sharedController().currentView())
        WindowBarrackController::sharedController().onUpgradeButtonPressed();
    else if (WindowObjectActionController::sharedController().currentView())
        WindowObjectActionController::sharedController().onActionButtonPressed();
    else
        note = "the window of the " + nameOf(id) + " has no upgrade the bot knows";
    if (!pass(kActionSeconds)) return Outcome::kCannot;
    return object.getActiveActionType() == kObjectActiveActionGrade ? Outcome::kActed
                                                                    : Outcome::kCannot;
}

Bot::Outcome Bot::startDeal(CMapObjectStatic& object, int deal, std::string& note)
{
    // The caller has to make sure that the building is free and that its grade reaches the deal;
    // neither is tested here. Both actOn and speedUp do so before they call.
    const int id = object.getObjectID();
    ResBundle missing;
    getMissingResources(ObjectActionInfo{kObjectActionDeal, deal, id}, missing);
    if (!missing.empty()) {
        for (unsigned i = 0; i < missing.size(); ++i) wanted_.addResource(missing[i]);
        note = "deal " + std::to_string(deal) + " of the " + nameOf(id) + " lacks " +
               lackText(missing);
        return Outcome::kWaiting;
    }
    if (!openWindowOf(object) || !WindowDealController::sharedController().currentView()) {
        note = "a tap on the " + nameOf(id) + " opened no deal window";
        return Outcome::kCannot;
    }
    trace("deal " + std::to_string(deal) + " of the " + nameOf(id));
    WindowDealController::sharedController().onEventExecuteDeal(deal);
    if (!pass(kActionSeconds)) return Outcome::kCannot;
    return object.getActiveActionType() == kObjectActiveActionDeal ? Outcome::kActed
                                                                   : Outcome::kCannot;
}

// Taps the busy building and pays the bubble's crystals. The task counts the deal of its number,
// or the upgrade that reaches its grade (grade 1: the building of a new one).
Bot::Outcome Bot::speedUp(int objectId, bool deal, int act, std::string& note)
{
    const kObjectActiveAction wantedAction =
        deal ? kObjectActiveActionDeal : kObjectActiveActionGrade;
    // While an upgrade runs, the grade is compared with the number itself, so it is taken to show
    // the grade being reached. For number 3, a grade 2 building is upgraded further down, and a
    // later call finds it here as grade 3 with its upgrade running.
    for (CMapObjectStatic* object : placed(objectId)) {
        if (object->getActiveActionType() != wantedAction ||
            (deal ? object->getObjectActiveDeal() : object->getObjectGrade()) != act)
            continue;
        if (object->getSpeedUpParam() != 1) return Outcome::kWaiting;
        object->handleInteraction();
        if (!pass(kActionSeconds)) return Outcome::kCannot;
        // Found by its English wording, so the text has to match what the game shows. The pause
        // before it gives the tap time to bring the button up.
        std::optional<engine::Vec2> hurry = driver::pointForText("Hurry");
        if (!hurry) {
            note = "the busy " + nameOf(objectId) + " showed no button to hurry it";
            return Outcome::kCannot;
        }
        if (!tapAt(*hurry, "\"Hurry\" on the " + nameOf(objectId))) return Outcome::kCannot;
        return Outcome::kActed;
    }
    // Nothing of that kind is busy with it: start what the task wants hurried.
    std::vector<CMapObjectStatic*> have = placed(objectId);
    // Starting and hurrying take two calls: this part only sets the work going, and the next call
    // finds the building busy in the loop above. Goods that are lacking are handled by startDeal,
    // build and upgrade themselves.
    if (deal) {
        for (CMapObjectStatic* object : have)
            if (object->getObjectGrade() >= act && !running(*object) &&
                object->getDealRevenue().empty())
                return startDeal(*object, act, note);
        if (have.empty()) return build(objectId, note);
        note = "waits for a " + nameOf(objectId) + " free for deal " + std::to_string(act);
        return Outcome::kWaiting;
    }
    if (act <= 1) return build(objectId, note);
    for (CMapObjectStatic* object : have)
        if (upgradable(*object) && object->getObjectGrade() == act - 1)
            return upgrade(*object, note);
    note = "waits for a " + nameOf(objectId) + " of grade " + std::to_string(act - 1) +
           " free for an upgrade";
    return Outcome::kWaiting;
}

// As a player who does not know what to do: a tap on the quest's icon shows its errand, a second
// one its hint, and the arrows lead the way.
Bot::Outcome Bot::askHint(const CQuest& quest, std::string& note)
{
    const int number = quest.getQuestNum();
    const auto asked = hintAsked_.find(number);
    // Asked at game second 1000, the hint is not asked for again before 1600. Until then the
    // errand waits and the caller's note stays as it was.
    if (asked != hintAsked_.end() && gameNow() - asked->second < kHintAgain)
        return Outcome::kWaiting;
    hintAsked_[number] = gameNow();
    for (int i = 0; i < 2; ++i) {
        // Looked up before each of the two taps, as the first may have changed what is on screen.
        std::optional<engine::Vec2> icon = driver::pointForQuest(number);
        if (!icon) {
            note = "its icon cannot be pressed";
            return Outcome::kCannot;
        }
        if (!tapAt(*icon, "quest " + std::to_string(number) + "'s icon")) return Outcome::kCannot;
    }
    // A fresh hint starts this count from zero, so taps that led nowhere under an earlier hint do
    // not weigh on this one.
    hintTapsWithoutChange_ = 0;
    if (note.empty()) note = "the bot followed its hint";
    return Outcome::kActed;
}

} // namespace soak
