// The openers of the voyages' windows: ports, expeditions, enemy spots and the trade ship.
#include "interface/controller/InterfaceController.h"
#include "interface/windows/WindowsQueueController.h"
#include "windows/voyages/config/WindowExpeditionConfig.h"
#include "windows/voyages/enemy/CWindowEnemySpot.h"
#include "windows/voyages/port/CWindowEventPort.h"
#include "windows/voyages/ports/WindowExpeditionPorts.h"
#include "windows/voyages/trade/WindowConfirmSendShip.h"
#include "windows/voyages/trade/WindowFillTradeShip.h"
#include "windows/voyages/trade/WindowWaitTradeShip.h"

namespace {

// Null means there is no window to show, and the call then ends without touching the queue.
void queue(CWindowView* view)
{
    if (view) WindowsQueueController::sharedController().addWindowToQueue(view);
}

} // namespace

// The three trade ship windows take no id: whatever they need to know about the ship has to be
// with their controllers already.
void InterfaceController::openWaitTradeShipWindow()
{
    queue(WindowWaitTradeShipController::sharedController().view());
}

void InterfaceController::openConfirmSendShipWindow()
{
    queue(WindowConfirmSendShipController::sharedController().view());
}

void InterfaceController::openFillTradeShipWindow()
{
    queue(WindowFillTradeShipController::sharedController().view());
}

// The id is a port's or an enemy spot's: a returned ship reports its port.
void InterfaceController::openExpeditionRevenueWindow(int expeditionId)
{
    (void)expeditionId;
    // TODO(WindowExpeditionRevenueController): queue(view(expeditionId))
}

// The port's id is handed on unchecked, so the controller decides what an unknown port leads to; a
// null view from it queues nothing.
void InterfaceController::openExpeditionConfigWindow(int portId)
{
    queue(WindowExpeditionConfigController::sharedController().view(portId));
}

// Expects the id of an enemy spot, where the openers around it expect a port's. Both are plain
// ints, so the compiler will not catch a mix-up.
void InterfaceController::openEnemySpotWindow(int spotId)
{
    queue(CWindowEnemySpotController::sharedController().view(spotId));
}

void InterfaceController::openExpeditionWindow(int portId)
{
    queue(WindowExpeditionSliderController::sharedController().view(portId));
}

void InterfaceController::openEventPortWindow(int portId)
{
    queue(CWindowEventPortController::sharedController().view(portId));
}

// Covers the expeditions as a list, hence no port to pass.
void InterfaceController::openExpeditionListWindow()
{
    queue(WindowExpeditionListController::sharedController().view());
}
