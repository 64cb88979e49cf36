#include "windows/voyages/common/FleetSpeedups.h"

#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "interface/popups/CrystalPayment.h"
#include "online/statistics/StatisticsManager.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/ships/ShipsController.h"

namespace {

// False, with the bank opened in place of the window, when the crystals fall short.
bool affordable(int price)
{
    ManagerResources& resources = ManagerResources::sharedManager();
    if (resources.getShortage(resources.getCrystalResourceID(), price).getResourceAmount() <= 0)
        return true;
    closeWindowAndOpenBank();
    return false;
}

void record(EExchangeSource source, const std::string& receiveName, int receiveAmount, int price)
{
    ManagerResources& resources = ManagerResources::sharedManager();
    SStatExchange exchange;
    exchange.spendName = "crystal";
    exchange.spendAmount = price;
    exchange.receiveName = receiveName;
    exchange.receiveAmount = receiveAmount;
    exchange.location = "-";
    exchange.source = source;
    exchange.balanceSpend = resources.getAmount(resources.getCrystalResourceID());
    CStatisticsManager::sharedManager()->logSpendHardEvent(exchange);
}

} // namespace

void speedUpShipWithCrystals(int uniqueId, int price)
{
    if (!affordable(price)) return;
    CShip* ship = CShipsController::sharedController()->getShip(uniqueId);
    if (!ship) return;
    record(ship->getBrokenFlag() ? EExchangeSource::kRepair : EExchangeSource::kUpgrade,
           ManagerObject::getObjectAdminName(ship->getShipID()), static_cast<int>(ship->timeLeft()),
           price);
    if (!payCrystals(price)) return;
    CShipsController::sharedController()->speedupShipAction(uniqueId);
}

void speedUpExpeditionWithCrystals(int portId, int price, kSpeedupRecord when)
{
    if (!affordable(price)) return;
    ExpeditionController& voyages = *ExpeditionController::sharedController();
    auto write = [&] {
        const CExpedition* voyage = voyages.getExpedition(portId);
        record(EExchangeSource::kExpedition, ManagerObject::getObjectAdminName(portId),
               voyage ? static_cast<int>(voyage->timeLeft()) : 1, price);
    };
    if (when == kSpeedupRecordBeforePaying) write();
    voyages.speedupExpedition(
        portId, ResPack(ManagerResources::sharedManager().getCrystalResourceID(), price));
    if (when == kSpeedupRecordAfterPaying) write();
}
