/*
 * Takes crystals from the shared resource store, or swaps the current window for the bank.
 */
#include "interface/popups/CrystalPayment.h"

#include "core/tables/resources/ManagerResources.h"
#include "interface/controller/InterfaceController.h"
#include "interface/windows/WindowsQueueController.h"

bool payCrystals(int price)
{
    ManagerResources& resources = ManagerResources::sharedManager();
    const int crystal = resources.getCrystalResourceID();
    // With 5 crystals a price of 5 passes and 6 fails; a price of 0 succeeds without a
    // subtraction.
    if (price < 0 || resources.getAmount(crystal) < price) return false;
    if (price > 0) resources.subtractResource(crystal, price);
    return true;
}

void closeWindowAndOpenBank()
{
    WindowsQueueController::sharedController().closeCurrentWindow();
    if (InterfaceController::exists()) InterfaceController::sharedController()->openBankWindow();
}
