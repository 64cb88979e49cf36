/*
 * Opens the warehouse window, carries out what is pressed in it and clears up when it closes.
 * createView() puts the target and fresh entries into the model before the view is made, and plate
 * presses come back through onWarehouseItemActivated(). Restoring or storing a building closes the
 * window, while using an extra amount changes only the stock and the model. The grade upgrade runs
 * through upgrade_, and while that is busy further presses are dropped.
 */
#include "windows/shop/storage/WindowStorage.h"

#include <algorithm>
#include <climits>

#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "map/controller/MapController.h"
#include "map/grid/CCGrid.h"
#include "map/state/MapStateController.h"
#include "map/utils/MapUtils.h"
#include "voyages/events/CEventController.h"

namespace {

// Produced resources less the currencies and the level counters, then the event resources of no
// event or of the one running.
std::vector<int> listedResources()
{
    auto& resources = ManagerResources::sharedManager();
    const int hidden[] = {resources.getGoodResourceID(), resources.getXPResourceID(),
                          resources.getGoldResourceID(), resources.getCrystalResourceID()};
    std::vector<int> ids;
    std::vector<const ResourceInfo*> infos;
    resources.selectResourcesByType(kResourceTypeProduced, infos, INT_MIN, INT_MAX);
    for (const ResourceInfo* info : infos) {
        if (std::find(std::begin(hidden), std::end(hidden), info->getID()) == std::end(hidden))
            ids.push_back(info->getID());
    }
    const int activeEvent = CEventController::shared().getActiveEventID();
    resources.selectResourcesByType(kResourceTypeEvent, infos, INT_MIN, INT_MAX);
    for (const ResourceInfo* info : infos) {
        // Resources with an event id of 0 or less are listed at all times. With event 5 active,
        // those of event 5 are added and those of event 6 left out.
        if (info->getEventID() <= 0 || info->getEventID() == activeEvent)
            ids.push_back(info->getID());
    }
    return ids;
}

std::vector<int> listedArmy()
{
    std::vector<int> ids;
    std::vector<const ResourceInfo*> infos;
    ManagerResources::sharedManager().selectResourcesByType(kResourceTypeMilitary, infos, INT_MIN,
                                                            INT_MAX);
    for (const ResourceInfo* info : infos) ids.push_back(info->getID());
    return ids;
}

} // namespace

WindowStorageController::WindowStorageController()
    : upgrade_(
          [this] {
              // The target is read when the cost is asked for, not when the controller is made. A
              // building at grade 2 gives the cost of grade 3; no target gives an empty bundle.
              CMapObjectStatic* target = model().getTargetObject();
              return target ? ManagerObject::getGradeCost(target->getObjectID(),
                                                          target->getObjectGrade() + 1)
                            : ResBundle();
          },
          [this] {
              // The local Ref keeps the building alive through startUpgrade(), even if the model
              // lets go of it meanwhile.
              if (engine::Ref<CMapObjectStatic> target = model().getTargetObject())
                  target->startUpgrade();
              closeWindow();
          },
          {true, kAfterPurchaseCheckAgain})
{
    model().setResourceIDs(listedResources());
    model().setMilitaryResourcesIDs(listedArmy());
}

WindowStorageView* WindowStorageController::createView(CMapObjectStatic* storage)
{
    // A view already built is returned before prepare(), so its entries are not replaced under it;
    // the storage passed in is then ignored.
    if (WindowStorageView* shown = currentView()) return shown;
    prepare(storage);
    return existingOrNewView();
}

void WindowStorageController::removeAnimationBegan(CWindowView& view)
{
    // Only the current view's closing cancels the upgrade; another view has no say in it.
    if (&view == currentView()) upgrade_.cancel();
}

void WindowStorageController::removeAnimationEnded(CWindowView& view)
{
    // Compared before the base call, after which currentView() may no longer be this view. The
    // target is dropped last, and only for the current view.
    const bool current = &view == currentView();
    Base::removeAnimationEnded(view);
    if (current) model().setTargetObject(nullptr);
}

void WindowStorageController::prepare(CMapObjectStatic* storage)
{
    model().setTargetObject(storage);
    model().loadWarehouseItems();
}

void WindowStorageController::onUpgradeButtonPressed()
{
    if (!upgrade_.isBusy()) upgradeStorage();
}

void WindowStorageController::onWarehouseItemActivated(int type, int id)
{
    if (upgrade_.isBusy()) return;
    // Whatever is neither a building nor an extra amount, such as kWarehouseItemAdd, starts the
    // storing mode.
    if (type == kWarehouseItemBuilding)
        restoreBuild(id);
    else if (type == kWarehouseItemExtraResource)
        useExtraResource(id);
    else
        storeBuild();
}

// The first stored copy goes on the map in move mode, where the player chooses its spot;
// cancelling there takes it off the map again, so that it stays stored.
void WindowStorageController::restoreBuild(int objectId)
{
    // The ids are in ascending order, so the copy with the lowest unique id goes first. The checks
    // up to loadObject() come before the map is touched: if one fails, the window stays open and
    // the building stays stored.
    const std::vector<int>& stored = model().getStoredStates(objectId);
    if (stored.empty()) return;
    const MapObjectState* state =
        ManagerMapObjectState::sharedManager().getMapObjectState(stored[0]);
    MapController* map = MapController::sharedController();
    if (!state || !map) return;
    engine::Ref<CMapObjectStatic> object = CMapObjectStatic::create(objectId);
    if (!object || !object->loadObject(*state)) return;
    // The saved grid cell is only the starting spot for the move.
    object->setPosition(CCGrid::sharedGrid().convertGridToMapPos(engine::Vec2(
        static_cast<float>(state->getGridX()), static_cast<float>(state->getGridY()))));
    object->enterState(kMapObjectStateMove);
    map->addMapObject(object, true);
    closeWindow();
}

// As much as fits moves into the regular stock; the rest stays in the warehouse.
void WindowStorageController::useExtraResource(int resourceId)
{
    const int amount = model().getWarehouseItemAmount(kWarehouseItemExtraResource, resourceId);
    if (amount < 1) return;
    auto& resources = ManagerResources::sharedManager();
    // The overage is the part that finds no room. With 50 in the warehouse and room for 30 it is
    // 20: 30 are credited and the entry drops to 20.
    const int overage = resources.getOverage(resourceId, amount).getResourceAmount();
    if (overage < amount) {
        // The credit is made here, so that it is made once whether or not a plate shows the
        // entry; the plate lets the drop fly to the counter.
        resources.useExtraResource(resourceId);
        resources.addResource(resourceId, amount - overage);
        // Comes after the credit, because it tells the model's observer, which may then read the
        // new stock.
        model().updateWarehouseItemAmount(kWarehouseItemExtraResource, resourceId, overage);
        return;
    }
    // Reached only when nothing fits at all; stock and entry are unchanged, and the popup depends
    // on which kind of space is short.
    if (resources.isMilitaryResource(resourceId))
        showNoBarracksSpacePopup();
    else
        showNoStorageSpacePopup();
}

void WindowStorageController::storeBuild()
{
    MapStateController::activateState(kMapStateToStorage);
    closeWindow();
}

void WindowStorageController::upgradeStorage()
{
    // Opened from the HUD, the warehouse has no building to raise, so the press just closes it.
    if (!model().getTargetObject()) {
        closeWindow();
        return;
    }
    upgrade_.run();
}

void WindowStorageController::closeWindow()
{
    // Does nothing when no view is up, so callers need not check.
    if (WindowStorageView* shown = currentView()) shown->removeWindow();
}
