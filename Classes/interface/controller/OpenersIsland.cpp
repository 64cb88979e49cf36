// The openers of the island's windows: a building's deal, upgrade and actions, the storage, the
// shop and the locked areas.
#include "interface/controller/InterfaceController.h"
#include "interface/hud/InterfaceView.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/controller/MapController.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "windows/buildings/barrack/WindowBarrack.h"
#include "windows/buildings/castle/WindowCastle.h"
#include "windows/buildings/collect/WindowCollectAll.h"
#include "windows/buildings/deal/WindowDeal.h"
#include "windows/buildings/dwelling/WindowDwelling.h"
#include "windows/shop/action/WindowObjectAction.h"
#include "windows/shop/repair/WindowPortRepair.h"
#include "windows/shop/shop/WindowShopView.h"
#include "windows/shop/shortdeal/WindowShortDeal.h"
#include "windows/shop/speedup/WindowSpeedUp.h"
#include "windows/shop/storage/WindowShipStorage.h"
#include "windows/shop/storage/WindowStorage.h"
#include "windows/shop/unlock/WindowUnlockArea.h"

namespace {
// A null view is dropped here, so the openers below need no check of their own before queueing.
void queue(CWindowView* view)
{
    if (view) WindowsQueueController::sharedController().addWindowToQueue(view);
}
} // namespace

// The settler, the cost and the revenue all travel as arguments of view, so nothing has to be set
// on the controller beforehand.
void InterfaceController::openShortDealWindow(int settlerId, const ResPack& cost,
                                              const ResBundle& revenue)
{
    queue(WindowShortDealController::sharedController().view(settlerId, cost, revenue));
}

void InterfaceController::openUnlockAreaWindow(int areaId)
{
    auto& areas = WindowUnlockAreaController::sharedController();
    // Must precede view(), which takes no argument and can learn the area only from the
    // controller.
    areas.setTargetAreaID(areaId);
    queue(areas.view());
}

// The shop cannot open over the world map.
void InterfaceController::openShopWindow(int objectId)
{
    if (isWorldMapShown()) return;
    WindowShopController& shop = WindowShopController::sharedController();
    // An id of 0 or below opens the shop without choosing an object. A real id is selected before
    // the view is asked for.
    if (objectId > 0) shop.switchToObjectWithID(objectId);
    // The shop is pushed, where the other windows of this file that go to the windows controller
    // are added to its queue.
    if (WindowShopView* view = shop.view())
        WindowsQueueController::sharedController().pushWindow(view);
}

// Only looks the object up; unlike openShopWindow it does not switch the shop to it.
bool InterfaceController::shopSellsObject(int objectId) const
{
    return WindowShopController::sharedController().findObjectWithID(objectId);
}

// The bubble belongs to the map and not to the windows queue, so it needs a loaded island scene
// and does nothing without one. Each call creates a new bubble.
void InterfaceController::openSpeedUpWindow(CMapObjectStatic* building, int resourceId)
{
    if (!MapController::sceneLoaded()) return;
    if (WindowSpeedUp* bubble = WindowSpeedUp::create(resourceId, building))
        MapController::sharedController()->addMapWindow(bubble);
}

void InterfaceController::openBarrackWindow(CMapObjectStatic* building)
{
    queue(WindowBarrackController::sharedController().view(building));
}

// The castle's controller is shared between calls, so the building has to be set before view() is
// asked for; the port's repair below keeps the same order.
void InterfaceController::openCastleWindow(CMapObjectStatic* building)
{
    WindowCastleController& castle = WindowCastleController::sharedController();
    castle.setTargetObject(building);
    queue(castle.view());
}

void InterfaceController::openPortRepairWindow(CMapObjectStatic* building)
{
    WindowPortRepairController& repair = WindowPortRepairController::sharedController();
    repair.setTargetObject(building);
    queue(repair.view());
}

// An upgrade is priced at the next grade, a deal at the grade the building has.
void InterfaceController::openOneObjectActWindow(CMapObjectStatic* building, kObjectActionType type)
{
    // Checked first because the grade is read from the building on the next line.
    if (!building) return;
    // For a building of grade 2 an upgrade gives level 3, while any other action type gives level
    // 2.
    const int level = building->getObjectGrade() + (type == kObjectActionGrade ? 1 : 0);
    WindowObjectActionController& actions = WindowObjectActionController::sharedController();
    // Target, type and level form one request and must all be set before view(). Leaving one out
    // would let the shared controller keep the value set by an earlier call, such as another
    // building's level.
    actions.setTargetObject(building);
    actions.setActionType(type);
    actions.setActionLevel(level);
    queue(actions.view());
}

// Nothing is read from the building here; the controller receives it exactly as the caller passed
// it.
void InterfaceController::openDealWindow(CMapObjectStatic* building)
{
    queue(WindowDealController::sharedController().view(building));
}

void InterfaceController::openUpgradeWindow(CMapObjectStatic* building)
{
    queue(WindowDwellingController::sharedController().view(building));
}

void InterfaceController::openStorageWindow(CMapObjectStatic* building)
{
    queue(WindowStorageController::sharedController().createView(building));
}

void InterfaceController::openShipStorageWindow(CMapObjectStatic* building)
{
    queue(WindowShipStorageController::sharedController().view(building));
}

// The HUD button's handler doubles as the opener, and it concerns no single building, so none is
// passed.
void InterfaceController::clickCollectAll()
{
    queue(WindowCollectAllController::sharedController().view());
}
