/*
 * Turns the object table into the shop's tabs and carries out what a plate's build button asks
 * for. Control starts in view(), which moves the model to the object wanted by the tutorial or a
 * hint before the view is made. A pressed button arrives in onBuildButtonPressed with an object
 * id, which is stored with its type because buildObject and the callbacks of the costed action
 * take no arguments and read those fields. Shortages are sorted out there, and only then does
 * buildObject run, directly or through the costed action, and close the window.
 */
#include <algorithm>

#include "core/tables/design/DesignTables.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "map/controller/MapController.h"
#include "map/grid/CCGrid.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "map/utils/MapUtils.h"
#include "online/statistics/StatisticsManager.h"
#include "voyages/hints/CHintController.h"
#include "voyages/ships/ShipsController.h"
#include "voyages/tutorial/TutorialController.h"
#include "windows/shop/shop/WindowShop.h"
#include "windows/shop/shop/WindowShopView.h"

bool WindowShopModel::init()
{
    loadObjectGroups();
    return true;
}

// A kind without a case here falls to the default and is dropped by loadObjectGroups, so a new
// object type stays out of the shop until it is given a tab.
unsigned WindowShopModel::groupForType(int objectType)
{
    switch (objectType) {
    case kObjectTypeDwelling:
        return kShopGroupDwellings;
    case kObjectTypeStorage:
    case kObjectTypeProduction:
    case kObjectTypeMango:
        return kShopGroupProduction;
    case kObjectTypeBarrack:
    case kObjectTypeMilitary:
        return kShopGroupMilitary;
    case kObjectTypeDecoration:
    case kObjectTypeRoad:
    case kObjectTypeStoneFence:
    case kObjectTypeFence:
    case kObjectTypeBench:
    case kObjectTypeLantern:
    case kObjectTypeNewYearTree:
        return kShopGroupDecorations;
    case kObjectTypeShip:
        return kShopGroupShips;
    default:
        return kShopGroupNone;
    }
}

// Each tab lists its objects by the experience level they need; objects of one level keep the
// order of their ids, which the object map already walks in.
void WindowShopModel::loadObjectGroups()
{
    // Both maps are ordered, so walking them yields tabs and then levels in rising order. If ids 7
    // and 12 need level 3 and id 9 needs level 1, the tab's list becomes 9, 7, 12.
    std::map<unsigned, std::map<int, std::vector<int>>> byLevel;
    for (const auto& [objectId, info] : ManagerObject::sharedManager().getObjects()) {
        if (!CDTEvent::eventActive(info.getEventID())) continue;
        const unsigned group = groupForType(info.getType());
        if (group == kShopGroupNone) continue;
        byLevel[group][info.getUserXPLevel()].push_back(objectId);
    }
    // Emptied first because the lists are appended to below; a second init() would otherwise list
    // every object twice.
    groups_.clear();
    for (const auto& [group, levels] : byLevel) {
        std::vector<int>& list = groups_[group];
        for (const auto& [level, ids] : levels) list.insert(list.end(), ids.begin(), ids.end());
    }
}

const std::vector<int>& WindowShopModel::getObjectIds(unsigned group)
{
    // The subscript adds an empty list for a tab that has none, which gives the returned reference
    // something to refer to and is why the method cannot be const.
    return groups_[group == kShopGroupNone ? activeGroup_ : group];
}

bool WindowShopModel::findObjectWithID(int objectId) const
{
    for (const auto& [group, ids] : groups_)
        if (std::find(ids.begin(), ids.end(), objectId) != ids.end()) return true;
    return false;
}

void WindowShopModel::switchToObjectWithID(int objectId)
{
    for (const auto& [group, ids] : groups_) {
        const auto found = std::find(ids.begin(), ids.end(), objectId);
        if (found == ids.end()) continue;
        activeGroup_ = group;
        // This is the place in the tab's list, not a row; the view divides it by the objects per
        // row. An id that no tab sells leaves tab and index as they were.
        activeObjectIndex_ = static_cast<int>(found - ids.begin());
        return;
    }
}

// The shop never takes a building's cost: the build mode does, once the player has placed it. So
// the costed action only checks, and buying what was missing leads straight to the build.
WindowShopController::WindowShopController()
    : build_([this] { return ManagerObject::getGradeCost(chosenObjectId_, 1); },
             [this] { buildObject(); })
{}

WindowShopView* WindowShopController::view()
{
    // Leave before touching the model: a built view highlights the tab it selected, while its list
    // reads the model's active tab, and switching here would set the two apart.
    if (WindowShopView* shown = currentView()) return shown;
    if (TutorialController::active()) {
        const std::vector<int>& ids = TutorialController::getObjectIDs();
        if (!ids.empty()) switchToObjectWithID(ids.front());
    } else {
        CHintController& hints = CHintController::sharedController();
        hints.removeHintObjects();
        const kQTaskType task = hints.getQTaskType();
        // The shop sells the first grade only, so a hint whose action number is higher leaves the
        // tab alone.
        if ((task == kQTaskTypeUpgrade || task == kQTaskTypeUpgradeStart) &&
            hints.getActionNumber() == 1 && !hints.getHintedObjectIDs().empty())
            switchToObjectWithID(hints.getHintedObjectIDs().front());
    }
    return existingOrNewView();
}

void WindowShopController::onBuildButtonPressed(int objectId)
{
    // A second press is dropped while a popup waits, since its callbacks read chosenObjectId_
    // later and would go on with another object than the one it was opened for.
    if (build_.isBusy()) return;
    const ObjectInfo* info = ManagerObject::getObjectInfo(objectId);
    if (!info) return;
    chosenObjectId_ = objectId;
    chosenType_ = info->getType();

    // Crystals are bought in the bank, not in the popup: a crystal shortage sends the player there
    // whatever else is missing, unless buying the shortage could not be stored anyway.
    ManagerResources& resources = ManagerResources::sharedManager();
    ResBundle missing;
    getMissingResources(ObjectActionInfo{kObjectActionGrade, 1, objectId}, missing);
    if (missing.empty()) {
        buildObject();
        return;
    }
    // Has to come before the crystal loop, so that a player who could not store the purchase is
    // told so and is not sent to the bank.
    if (!resources.getOverage(missing).empty()) {
        showNoStorageSpacePopup();
        return;
    }
    const int crystal = resources.getCrystalResourceID();
    for (unsigned i = 0; i < missing.size(); ++i) {
        if (missing[i].getResourceID() == crystal && missing[i].getResourceAmount() >= 1) {
            if (WindowShopView* shown = currentView()) shown->removeWindow();
            InterfaceController::sharedController()->openBankWindow();
            return;
        }
    }
    // Only a shortage without crystals gets this far, for example 50 gold. The action ends in
    // buildObject once it is covered.
    build_.run();
}

void WindowShopController::buildObject()
{
    if (chosenType_ == kObjectTypeShip) {
        // The cost is taken only after the fleet has returned a positive result, so a ship that
        // was refused costs nothing.
        if (CShipsController::sharedController()->buildShip(chosenObjectId_) > 0)
            ManagerResources::sharedManager().subtractResources(
                ManagerObject::getGradeCost(chosenObjectId_, 1));
    } else if (engine::Ref<CMapObjectStatic> object = CMapObjectStatic::create(chosenObjectId_)) {
        // The tutorial's first building goes onto the tile it has chosen; anything else onto the
        // free spot of the visible island that suits its footprint best.
        engine::Vec2 point = engine::Vec2::ZERO;
        const auto& tiles = TutorialController::getAvailableTiles();
        if (!TutorialController::objectLocked(chosenObjectId_) && !tiles.empty())
            point = CCGrid::sharedGrid().convertGridToMapPos(
                {static_cast<float>(tiles.front().first),
                 static_cast<float>(tiles.front().second)});
        MapController* map = MapController::sharedController();
        // Vec2::ZERO stands for "no tile chosen". The search then gets the visible screen
        // converted to map coordinates, together with the object's footprint.
        if (point == engine::Vec2::ZERO) {
            const engine::Director& director = engine::Director::shared();
            const engine::Rect screen(director.getVisibleOrigin(), director.getVisibleSize());
            point = CCGrid::sharedGrid().getSuitableMapPos(map->convertScreenToMapRect(screen),
                                                           object->getTileRectangleSize());
        }
        object->setPosition(point);
        object->enterState(kMapObjectStateBuild);
        map->addMapObject(object, true);
    }
    if (WindowShopView* shown = currentView()) shown->removeWindow();
}

void WindowShopController::openAnimationEnded(CWindowView& view)
{
    (void)view;
    playSound(kSoundOpenShop);
    CStatisticsManager::sharedManager()->logScreen("screen_shop_open");
}

void WindowShopController::removeAnimationBegan(CWindowView& view)
{
    (void)view;
    // A popup left waiting could still lead to buildObject after the shop has gone.
    removeDialog();
}

void WindowShopController::removeAnimationEnded(CWindowView& view)
{
    WindowController::removeAnimationEnded(view);
    CStatisticsManager::sharedManager()->logScreen("screen_shop_close");
}
