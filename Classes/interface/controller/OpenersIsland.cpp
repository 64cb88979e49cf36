// The openers of the island's windows: a building's deal, upgrade and actions, the storage, the
// shop and the locked areas.
#include "interface/controller/InterfaceController.h"
#include "interface/hud/InterfaceView.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "windows/buildings/barrack/WindowBarrack.h"
#include "windows/buildings/castle/WindowCastle.h"
#include "windows/buildings/collect/WindowCollectAll.h"
#include "windows/buildings/deal/WindowDeal.h"
#include "windows/buildings/dwelling/WindowDwelling.h"
#include "windows/shop/shortdeal/WindowShortDeal.h"
#include "windows/shop/unlock/WindowUnlockArea.h"

namespace {
void queue(CWindowView* view)
{
    if (view) WindowsQueueController::sharedController().addWindowToQueue(view);
}
} // namespace

void InterfaceController::openShortDealWindow(int settlerId, const ResPack& cost,
                                              const ResBundle& revenue)
{
    queue(WindowShortDealController::sharedController().view(settlerId, cost, revenue));
}

void InterfaceController::openUnlockAreaWindow(int areaId)
{
    auto& areas = WindowUnlockAreaController::sharedController();
    areas.setTargetAreaID(areaId);
    queue(areas.view());
}

// The shop cannot open over the world map.
void InterfaceController::openShopWindow(int objectId)
{
    if (isWorldMapShown()) return;
    (void)objectId;
    // TODO(WindowShopController): switchToObjectWithID(objectId) when above 0, pushWindow(view())
}

void InterfaceController::openBarrackWindow(CMapObjectStatic* building)
{
    queue(WindowBarrackController::sharedController().view(building));
}

void InterfaceController::openCastleWindow(CMapObjectStatic* building)
{
    WindowCastleController& castle = WindowCastleController::sharedController();
    castle.setTargetObject(building);
    queue(castle.view());
}

void InterfaceController::openPortRepairWindow(CMapObjectStatic* building)
{
    (void)building;
    // TODO(WindowPortRepairController): setTargetObject(building), queue(view())
}

// An upgrade is priced at the next grade, a deal at the grade the building has.
void InterfaceController::openOneObjectActWindow(CMapObjectStatic* building, kObjectActionType type)
{
    if (!building) return;
    const int level = building->getObjectGrade() + (type == kObjectActionGrade ? 1 : 0);
    (void)level;
    // TODO(WindowObjectActionController): setTargetObject, setActionType(type),
    // setActionLevel(level), queue(view())
}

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
    (void)building;
    // TODO(WindowStorageController): queue(createView(building)); building may be none
}

void InterfaceController::openShipStorageWindow(CMapObjectStatic* building)
{
    (void)building;
    // TODO(WindowShipStorageController): queue(view(building))
}

void InterfaceController::clickCollectAll()
{
    queue(WindowCollectAllController::sharedController().view());
}
